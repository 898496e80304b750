#include "game/gameplay/PaintedBounds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/Collider2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpriteRenderer.h"
#include "game/gameplay/traps/MoveTrap.h"

namespace Zorvin::RagdollBreak {

using engine::GameObject;
using engine::Rect;

namespace {

// Seams between bands of colour are float sums: a hair between them is no gap.
constexpr float kSeam = 1e-3f;

bool Near(float a, float b) {
    return std::fabs(a - b) <= kSeam;
}

// The world rectangle a renderer paints solidly, if it paints one.
std::optional<Rect> SolidRect(const engine::SpriteRenderer& r) {
    if (!r.sprite || r.sprite->shape() != engine::SpriteShape::Rectangle || r.color.a < 0.999f)
        return std::nullopt;
    const auto c = r.WorldCorners();  // bottom-left, bottom-right, top-right, top-left
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    // Upright only: every corner on the box's edges.
    for (const auto& p : c)
        if (!(Near(p.x, x0) || Near(p.x, x1)) || !(Near(p.y, y0) || Near(p.y, y1))) return std::nullopt;
    return Rect::MinMax(x0, y0, x1, y1);
}

// Whether the rectangles leave no gap in `area`: column by column between their edges, their
// spans must reach from its bottom to its top.
bool Covered(const std::vector<Rect>& rects, const Rect& area) {
    std::vector<float> xs{area.xMin(), area.xMax()};
    for (const Rect& r : rects)
        for (float x : {r.xMin(), r.xMax()})
            if (x > area.xMin() && x < area.xMax()) xs.push_back(x);
    std::sort(xs.begin(), xs.end());
    std::vector<std::pair<float, float>> spans;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        if (xs[i + 1] - xs[i] <= kSeam) continue;
        const float x = (xs[i] + xs[i + 1]) / 2;
        spans.clear();
        for (const Rect& r : rects)
            if (r.xMin() <= x && x < r.xMax() && r.yMax() > area.yMin() && r.yMin() < area.yMax())
                spans.emplace_back(r.yMin(), r.yMax());
        std::sort(spans.begin(), spans.end());
        float reach = area.yMin();
        for (const auto& [from, to] : spans) {
            if (from > reach + kSeam) return false;
            reach = std::max(reach, to);
        }
        if (reach < area.yMax() - kSeam) return false;
    }
    return true;
}

// The still scenery of a level: no body moves it, no collider makes it part of the play.
std::vector<Rect> Scenery(const GameObject& level) {
    std::vector<const GameObject*> moved;
    for (const MoveTrap* m : level.GetComponentsInChildren<MoveTrap>())
        if (m->trapMove) moved.push_back(m->trapMove->gameObject());
    std::vector<Rect> out;
    std::function<void(const GameObject&, bool)> walk = [&](const GameObject& go, bool moving) {
        if (!go.activeInHierarchy()) return;
        moving = moving || go.GetComponent<engine::Rigidbody2D>() ||
                 std::find(moved.begin(), moved.end(), &go) != moved.end();
        if (!moving && !go.GetComponent<engine::Collider2D>())
            for (const engine::SpriteRenderer* r : go.GetComponents<engine::SpriteRenderer>())
                if (r->enabled())
                    if (const auto box = SolidRect(*r)) out.push_back(*box);
        for (const engine::Transform* child : go.transform()->children()) walk(*child->gameObject(), moving);
    };
    walk(level, false);
    return out;
}

}  // namespace

std::optional<Rect> PaintedBounds(const GameObject& level, const Rect& picture) {
    const std::vector<Rect> rects = Scenery(level);
    if (!Covered(rects, picture)) return std::nullopt;
    std::vector<float> xs, ys;
    for (const Rect& r : rects) {
        xs.insert(xs.end(), {r.xMin(), r.xMax()});
        ys.insert(ys.end(), {r.yMin(), r.yMax()});
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    // Each side in turn goes out edge by edge while what it takes in is covered; a side may go
    // further once another has, so round again until none moves.
    float x0 = picture.xMin(), x1 = picture.xMax(), y0 = picture.yMin(), y1 = picture.yMax();
    for (bool moved = true; moved;) {
        moved = false;
        for (auto it = std::lower_bound(xs.begin(), xs.end(), x0); it != xs.begin();) {
            if (!Covered(rects, Rect::MinMax(*--it, y0, x1, y1))) break;
            x0 = *it, moved = true;
        }
        for (auto it = std::upper_bound(xs.begin(), xs.end(), x1); it != xs.end(); ++it) {
            if (!Covered(rects, Rect::MinMax(x0, y0, *it, y1))) break;
            x1 = *it, moved = true;
        }
        for (auto it = std::lower_bound(ys.begin(), ys.end(), y0); it != ys.begin();) {
            if (!Covered(rects, Rect::MinMax(x0, *--it, x1, y1))) break;
            y0 = *it, moved = true;
        }
        for (auto it = std::upper_bound(ys.begin(), ys.end(), y1); it != ys.end(); ++it) {
            if (!Covered(rects, Rect::MinMax(x0, y0, x1, *it))) break;
            y1 = *it, moved = true;
        }
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

CameraView KeepInside(const Rect& bounds, CameraView wanted, float aspect, float smallest) {
    const float fits = std::min(bounds.height / 2, bounds.width / 2 / aspect);
    CameraView v{wanted.center, std::max(smallest, std::min(wanted.size, fits))};
    auto place = [](float at, float half, float lo, float hi) {
        return hi - lo >= 2 * half ? std::clamp(at, lo + half, hi - half) : (lo + hi) / 2;
    };
    v.center.x = place(wanted.center.x, v.size * aspect, bounds.xMin(), bounds.xMax());
    v.center.y = place(wanted.center.y, v.size, bounds.yMin(), bounds.yMax());
    return v;
}

}  // namespace Zorvin::RagdollBreak
