#include "PlayAreaCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

#include "IdleCheck.h"
#include "engine/Collider2D.h"
#include "engine/Loop.h"
#include "game/gameplay/ActiveTrap.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/StickmanController.h"
#include "game/gameplay/StickmanPart.h"
#include "game/gameplay/traps/AddForceBomb.h"
#include "game/gameplay/traps/ChangeTagTrap.h"
#include "game/gameplay/traps/DoShakeTrap.h"
#include "game/gameplay/traps/MoveCarTrap.h"
#include "game/gameplay/traps/ScaleOnCollision.h"
#include "game/gameplay/traps/TrapBonCau.h"
#include "game/gameplay/traps/TrapBoom.h"
#include "game/gameplay/traps/TrapKinematic.h"
#include "game/screens/PlayArea.h"

namespace level_tool {
namespace fs = std::filesystem;
using engine::GameObject;
using engine::Rect;
using engine::ShapePiece2D;
using engine::Vector2;
using namespace Zorvin::RagdollBreak;
namespace PlayArea = Zorvin::PlayArea;

namespace {

// How much of one object's shape shows, by sample points of its colliders.
struct Sight {
    int samples = 0;
    int outside = 0;           // beyond the picture
    std::vector<int> covered;  // under each cover of PlayArea::Covers(), in its order
    int hidden() const {
        int n = outside;
        for (int c : covered) n += c;
        return n;
    }
};

// The stickman is looked at as first drawn and once he stands (balance lifts him).
constexpr float kStandsAfter = 2.0f;

// Less than this share of a hazard in sight, and the player cannot be expected to aim at it.
constexpr float kLeastSeen = 0.5f;
// At most this many samples per object: a long lava floor is sampled more coarsely.
constexpr int kMostSamples = 40000;

// A piece in world units.
struct WorldPiece {
    ShapePiece2D::Kind kind;
    std::vector<Vector2> points;
    Vector2 center;
    float radius = 0;
};

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

bool Inside(const WorldPiece& p, Vector2 q) {
    switch (p.kind) {
        case ShapePiece2D::Circle:
            return (q - p.center).SqrMagnitude() <= p.radius * p.radius;
        case ShapePiece2D::Polygon: {
            // Convex, either winding (a mirrored object turns it over).
            int sign = 0;
            for (size_t i = 0; i < p.points.size(); ++i) {
                const float c = Cross(p.points[(i + 1) % p.points.size()] - p.points[i], q - p.points[i]);
                if (std::fabs(c) < 1e-9f) continue;
                const int s = c > 0 ? 1 : -1;
                if (sign != 0 && s != sign) return false;
                sign = s;
            }
            return true;
        }
        case ShapePiece2D::Segment:
            return false;  // sampled along its length instead
    }
    return false;
}

std::vector<WorldPiece> PiecesOf(const engine::Collider2D& c) {
    const engine::Transform* t = c.transform();
    const engine::Vector3 s = t->lossyScale();
    const float widest = std::max(std::fabs(s.x), std::fabs(s.y));
    std::vector<WorldPiece> out;
    for (const ShapePiece2D& piece : c.Shape({1, 1})) {
        WorldPiece w{piece.kind, {}, {}, piece.radius * widest};
        for (Vector2 p : piece.points) w.points.push_back(t->TransformPoint({p.x, p.y, 0}).xy());
        w.center = t->TransformPoint({piece.center.x, piece.center.y, 0}).xy();
        out.push_back(std::move(w));
    }
    return out;
}

Rect Bounds(const std::vector<WorldPiece>& pieces) {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    auto grow = [&](Vector2 p, float r) {
        x0 = std::min(x0, p.x - r), y0 = std::min(y0, p.y - r);
        x1 = std::max(x1, p.x + r), y1 = std::max(y1, p.y + r);
    };
    for (const WorldPiece& p : pieces) {
        if (p.kind == ShapePiece2D::Circle) grow(p.center, p.radius);
        for (Vector2 q : p.points) grow(q, 0);
    }
    return x0 <= x1 ? Rect::MinMax(x0, y0, x1, y1) : Rect();
}

struct Covers {
    std::vector<PlayArea::Cover> list = PlayArea::Covers();
    std::vector<Rect> world;
    Rect view = PlayArea::PlayView();
    Covers() {
        for (const auto& c : list) world.push_back(PlayArea::ToWorld(c.box));
    }
};

const Covers& TheCovers() {
    static const Covers c;
    return c;
}

void Count(Sight& s, Vector2 p) {
    const Covers& covers = TheCovers();
    ++s.samples;
    if (!covers.view.Contains(p)) {
        ++s.outside;
        return;
    }
    for (size_t i = 0; i < covers.world.size(); ++i)
        if (covers.world[i].Contains(p)) {
            ++s.covered[i];
            return;
        }
}

// The trap components whose own colliders are what the player aims at or presses.
bool IsTrap(const GameObject& go) {
    return go.GetComponent<AddForceBomb>() || go.GetComponent<TrapBoom>() || go.GetComponent<TrapBonCau>() ||
           go.GetComponent<ScaleOnCollision>() || go.GetComponent<TrapKinematic>() ||
           go.GetComponent<DoShakeTrap>() || go.GetComponent<MoveCarTrap>() ||
           go.GetComponent<ChangeTagTrap>() || go.GetComponent<ActiveTrap>();
}

bool IsHazard(const GameObject& go) {
    static constexpr std::array<std::string_view, 4> kTags{"Trap", "Die", "Heo", "Fire"};
    return std::find(kTags.begin(), kTags.end(), go.tag()) != kTags.end();
}

// The object of this level's file that `go` was built for: prefab parts name their placing.
const GameObject* FileObject(const GameObject* go, const fs::path& file) {
    for (const GameObject* at = go; at;
         at = at->transform()->parent() ? at->transform()->parent()->gameObject() : nullptr)
        if (Labels::Of(at, "").file == file.string()) return at;
    return go;
}

std::string Percent(int part, int whole) {
    return std::to_string(whole ? (part * 100 + whole / 2) / whole : 0) + " %";
}

// The cover that hides most of `s`, or -1 (nothing, or more of it is beyond the picture).
int WorstCover(const Sight& s) {
    int worst = -1;
    for (size_t i = 0; i < s.covered.size(); ++i)
        if (s.covered[i] > 0 && (worst < 0 || s.covered[i] > s.covered[static_cast<size_t>(worst)]))
            worst = static_cast<int>(i);
    return worst;
}

// Every collider of `go` (not of its children), sampled about every `step` units.
Sight SightOf(const GameObject& go, float step = 0.05f) {
    Sight s;
    s.covered.assign(TheCovers().list.size(), 0);
    for (const engine::Collider2D* c : go.GetComponents<engine::Collider2D>()) {
        std::vector<WorldPiece> pieces;
        try {
            pieces = PiecesOf(*c);
        } catch (const std::invalid_argument&) {
            continue;  // the loader has named the shape that cannot be built
        }
        const Rect box = Bounds(pieces);
        float d = step;
        while ((box.width / d + 1) * (box.height / d + 1) > kMostSamples) d *= 1.5f;
        for (const WorldPiece& p : pieces) {
            if (p.kind != ShapePiece2D::Segment) continue;
            const Vector2 a = p.points[0], b = p.points[1];
            const int n = std::max(1, static_cast<int>((b - a).Magnitude() / d));
            for (int i = 0; i <= n; ++i)
                Count(s, a + (b - a) * (static_cast<float>(i) / static_cast<float>(n)));
        }
        // Sample points at the centres of a grid's cells, so a shape on the grid's lines is
        // not counted twice.
        for (float y = box.yMin() + d / 2; y < box.yMax(); y += d)
            for (float x = box.xMin() + d / 2; x < box.xMax(); x += d) {
                const Vector2 q{x, y};
                if (std::any_of(pieces.begin(), pieces.end(),
                                [q](const WorldPiece& p) { return Inside(p, q); }))
                    Count(s, q);
            }
    }
    return s;
}

}  // namespace

std::vector<std::string> CheckPlayArea(LevelSession& session, const fs::path& file, int level) {
    const Covers& covers = TheCovers();
    std::vector<std::string> out;
    auto message = [&](const GameObject* go, const std::string& why) {
        const Zorvin::Levels::FieldSource at = Labels::Of(FileObject(go, file), "y");
        out.push_back(at.file + ": object " + at.object + ": field '" + at.field + "': " + why);
    };
    auto cover = [&](int i) { return std::string(covers.list[static_cast<size_t>(i)].what); };

    const LevelController* lc = session.Start(file, level, 1, 0);
    if (!lc || !lc->stickman) return out;  // the level checks have said why
    engine::Loop::RunFrames(2, LevelSession::kFrameSeconds);
    const GameObject* root = lc->gameObject();
    const StickmanController* stickman = lc->stickman.get();

    // Hazards and traps as first drawn: at least half of each in sight.
    const auto moving = MovingByDesign(*root);
    std::function<void(const GameObject&)> walk = [&](const GameObject& go) {
        if (!go.activeInHierarchy() || &go == stickman->gameObject()) return;
        if ((IsHazard(go) || IsTrap(go)) && go.GetComponent<engine::Collider2D>()) {
            Sight s = SightOf(go);
            // What comes and goes by itself may be beyond the picture now; what is in it counts.
            const bool comes = Below(&go, moving);
            if (comes) {
                s.samples -= s.outside;
                s.outside = 0;
            }
            const int seen = s.samples - s.hidden();
            if (s.samples > 0 && static_cast<float>(seen) < kLeastSeen * static_cast<float>(s.samples)) {
                const int worst = WorstCover(s);
                const std::string what = (IsHazard(go) ? "the hazard '" : "the trap '") + go.name() + "'";
                const std::string share = " of it, " + Percent(seen, s.samples) + " in sight";
                if (worst >= 0 && s.covered[static_cast<size_t>(worst)] >= s.outside)
                    message(&go, what + " is under " + cover(worst) + " at the start (" +
                                     Percent(s.covered[static_cast<size_t>(worst)], s.samples) + share +
                                     "): move it into the play area");
                else
                    message(&go, what + " is beyond the picture at the start (" +
                                     Percent(s.outside, s.samples) + share + "): move it into the play area");
            }
        }
        for (const engine::Transform* child : go.transform()->children()) walk(*child->gameObject());
    };
    walk(*root);

    // The stickman, as first drawn and once he stands: every part clear of the covers.
    std::map<int, std::vector<std::string>> under;  // cover -> his parts under it
    auto look = [&] {
        for (const auto& part : stickman->stickmanParts) {
            if (!part) continue;
            const Sight s = SightOf(*part->gameObject());
            for (size_t i = 0; i < s.covered.size(); ++i) {
                auto& parts = under[static_cast<int>(i)];
                const std::string& name = part->gameObject()->name();
                if (s.covered[i] > 0 && std::find(parts.begin(), parts.end(), name) == parts.end())
                    parts.push_back(name);
            }
        }
    };
    look();
    engine::Loop::RunSeconds(kStandsAfter, LevelSession::kFrameSeconds);
    if (lc->stickman) look();
    for (const auto& [i, parts] : under) {
        if (parts.empty()) continue;
        std::string names;
        for (const std::string& p : parts) names += (names.empty() ? "" : ", ") + p;
        message(stickman->gameObject(), "the stickman is under " + cover(i) + " at the start (" + names +
                                            "): a press there cannot grab him; move him clear of it");
    }
    return out;
}

}  // namespace level_tool
