/*
 * Looks for a drag of the stickman that wins a level by playing throws through the game loop with
 * injected input. Solve takes its moves from Candidates, which scouts the level with Look, and
 * gives them to Play one by one until one wins. Each attempt is a new Start with the same seed, so
 * a winning move can be played again for the film. Throw turns a Move into press, drag and release
 * events, and PlaySeries uses it for several throws in one run, asking its callback for each throw
 * after the first. Throw aims from where the body is when it is called, so the wait before the
 * press has to be run first.
 */
#include "Solver.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <iomanip>
#include <map>
#include <random>

#include "engine/Camera.h"
#include "engine/InputInjector.h"
#include "engine/Loop.h"
#include "engine/Physics2D.h"
#include "engine/Rendering.h"
#include "engine/Time.h"
#include "game/gameplay/ActiveTrap.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/Registration.h"
#include "game/gameplay/StickmanController.h"
#include "game/gameplay/traps/AddForceBomb.h"
#include "game/gameplay/traps/ScaleOnCollision.h"
#include "game/gameplay/traps/TrapBoom.h"

namespace level_tool {
namespace fs = std::filesystem;
using engine::Vector2;
using namespace Zorvin::RagdollBreak;

namespace {

constexpr const char* kHazardTags[] = {"Trap", "Die", "Heo", "Fire"};

// Tags alone do not decide: an object with one of these three trap components is a target whatever
// its tag.
bool IsHazard(const engine::GameObject* go) {
    for (const char* t : kHazardTags)
        if (go->CompareTag(t)) return true;
    return go->GetComponent<AddForceBomb>() || go->GetComponent<TrapBoom>() ||
           go->GetComponent<ScaleOnCollision>();
}

bool Won() {
    const GameplayController* g = GameplayController::instance.get();
    return g && g->gameplayStatus == Zorvin::GameplayStatus::Win;
}

// The stickman's grabbable bodies, heaviest first (name order breaks ties).
std::vector<engine::Rigidbody2D*> Bodies(const LevelController* level) {
    // Empty when there is no level or no stickman, which callers take as nothing to grab. Bodies
    // without a collider are left out, since a press could not hit them.
    std::vector<engine::Rigidbody2D*> out;
    if (!level || !level->stickman) return out;
    for (engine::Rigidbody2D* rb :
         level->stickman->gameObject()->GetComponentsInChildren<engine::Rigidbody2D>())
        if (rb->gameObject()->layer() == kPlayerLayer && !rb->GetAttachedColliders().empty())
            out.push_back(rb);
    // Survey takes the first body as the stickman's place and Candidates aims with the first four,
    // so the order has to come from the level itself and not from the order of the search.
    std::stable_sort(out.begin(), out.end(), [](const engine::Rigidbody2D* a, const engine::Rigidbody2D* b) {
        if (a->mass() != b->mass()) return a->mass() > b->mass();
        return a->gameObject()->name() < b->gameObject()->name();
    });
    return out;
}

// Moves name their body because each Start builds new objects and a pointer would not outlive the
// attempt. If two share a name, the heavier one is taken.
engine::Rigidbody2D* FindBody(const LevelController* level, const std::string& name) {
    for (engine::Rigidbody2D* rb : Bodies(level))
        if (rb->gameObject()->name() == name) return rb;
    return nullptr;
}

Vector2 ToScreen(const engine::Camera* cam, Vector2 world) {
    const engine::Vector3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
}

// Finger positions for frames 1..frames after the press, along the path at an even speed.
std::vector<Vector2> Sample(const std::vector<Vector2>& path, int frames) {
    // `along` holds the path's length up to each point. For (0,0), (3,0), (3,1) it is {0, 3, 4},
    // and 4 frames give (1,0), (2,0), (3,0) and (3,1). The path needs at least two points, because
    // the first leg is read in any case.
    std::vector<float> along{0};
    for (size_t i = 1; i < path.size(); ++i)
        along.push_back(along.back() + Vector2::Distance(path[i - 1], path[i]));
    std::vector<Vector2> out;
    const float total = along.back();
    for (int f = 1; f <= frames; ++f) {
        const float d = total * static_cast<float>(f) / static_cast<float>(frames);
        size_t i = 1;
        while (i + 1 < path.size() && along[i] < d) ++i;
        const float seg = along[i] - along[i - 1];
        // A leg between two equal points has no length; the finger is put at its end instead of
        // dividing by zero.
        const float t = seg > 0 ? (d - along[i - 1]) / seg : 1.0f;
        out.push_back(Vector2::Lerp(path[i - 1], path[i], std::clamp(t, 0.0f, 1.0f)));
    }
    return out;
}

// Formats in a stream of its own, so the precision set on the caller's stream neither changes the
// two decimals nor is changed by them.
std::string Point(Vector2 p) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(2) << "(" << p.x << ", " << p.y << ")";
    return s.str();
}

// What is in the world now.
Sight Survey(const LevelController* level) {
    Sight s;
    for (engine::Rigidbody2D* rb : Bodies(level)) s.bodies.push_back(rb->gameObject()->name());
    // The heaviest body stands for the whole stickman: distances and aims are measured from it.
    if (!s.bodies.empty()) s.stickman = FindBody(level, s.bodies.front())->position();
    // Hazards at the centre of their outlines as the physics has them.
    std::map<const engine::GameObject*, std::pair<Vector2, int>> sums;
    for (const engine::ColliderShape2D& shape : engine::Physics2D::GetColliderShapes()) {
        const engine::GameObject* go = shape.collider->gameObject();
        // Parts on the player's layer are skipped even when they carry a hazard tag, so the
        // stickman is not aimed at himself.
        if (!IsHazard(go) || go->layer() == kPlayerLayer) continue;
        // Summed per object, so a hazard with several colliders is one target. A circle adds its
        // centre and an outline adds its corners: (0,0), (2,0), (2,2), (0,2) sum to (4,4), and a
        // quarter of that is (1,1).
        auto& [sum, n] = sums[go];
        if (shape.kind == engine::ShapePiece2D::Circle) {
            sum += shape.center;
            ++n;
        }
        for (Vector2 p : shape.points) {
            sum += p;
            ++n;
        }
    }
    for (const auto& [go, acc] : sums)
        if (acc.second > 0) s.hazards.push_back(acc.first / static_cast<float>(acc.second));
    if (level)
        for (const ActiveTrap* t : level->gameObject()->GetComponentsInChildren<ActiveTrap>())
            s.switches.push_back(t->transform()->position().xy());
    // `sums` is ordered by address, which says nothing about the level; sorting by distance puts
    // the nearest hazards first, and Candidates tries them in that order.
    const Vector2 from = s.stickman;
    std::stable_sort(s.hazards.begin(), s.hazards.end(), [from](Vector2 a, Vector2 b) {
        return Vector2::Distance(a, from) < Vector2::Distance(b, from);
    });
    return s;
}

}  // namespace

Solver::Solver(LevelSession& session, fs::path file, SolveOptions options)
    : session_(session), file_(std::move(file)), options_(options) {
    // A level given in the options wins, then the number in the file name. A name without a number
    // yields 0, which is raised to 1.
    level_ = options_.level > 0 ? options_.level : std::max(1, LevelNumberOf(file_));
}

Sight Solver::Look(int frame) {
    LevelController* level = session_.Start(file_, level_, options_.seed);
    // Runs frame - 1 frames, as Play does before a press, so Look(30) shows the world a press on
    // frame 30 would meet. No switches are pressed here.
    for (int f = 1; f < frame; ++f) engine::Loop::Frame(LevelSession::kFrameSeconds);
    return Survey(level);
}

std::vector<Vector2> Solver::Switches() {
    return Look(1).switches;
}

// Builds the attempts in the order they are played: aimed throws first, then random ones up to
// maxAttempts. Positions come from a single scouting run at frame 30, also for the throws that
// press at another time. Without a body to grab the list is empty.
std::vector<Move> Solver::Candidates() {
    constexpr int kPress = 30;
    const Sight scout = Look(kPress);
    std::vector<Move> out;
    if (scout.bodies.empty()) return out;
    const size_t aimedBodies = std::min<size_t>(4, scout.bodies.size());

    // Aimed: fling past each hazard, push into it and hold, or lob onto it from above.
    for (int variant = 0; variant < 3; ++variant) {
        for (Vector2 h : scout.hazards) {
            for (size_t b = 0; b < aimedBodies; ++b) {
                Move m;
                m.body = scout.bodies[b];
                m.pressFrame = kPress;
                const Vector2 dir = (h - scout.stickman).Normalized();
                if (variant == 0) {
                    // The end lies 2 units beyond the hazard, so the finger is still moving when
                    // it gets there: from (0,0) past a hazard at (4,0) it goes to (6,0).
                    m.via = {h + dir * 2.0f};
                    m.dragFrames = 8;
                } else if (variant == 1) {
                    m.via = {h};
                    m.dragFrames = 24;
                    m.holdFrames = 40;
                } else {
                    // The way leads over a point halfway and 3.5 units up: from (0,0) to (4,0) it
                    // passes (2, 3.5) and comes down onto the hazard.
                    m.via = {Vector2::Lerp(scout.stickman, h, 0.5f) + Vector2{0, 3.5f}, h};
                    m.dragFrames = 16;
                }
                out.push_back(m);
            }
        }
    }

    // Random throws in every direction, at different moments.
    std::mt19937 rng(options_.seed);
    // This generator is separate from engine::Random, so drawing moves takes no numbers from the
    // game's own stream, and the same seed gives the same list again.
    auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    while (static_cast<int>(out.size()) < options_.maxAttempts) {
        Move m;
        m.body = scout.bodies[static_cast<size_t>(pick(0, static_cast<int>(scout.bodies.size()) - 1))];
        // At 60 frames a second this is a third of a second to four seconds after the start, which
        // lets traps that move be met at different points of their way.
        m.pressFrame = pick(20, 240);
        const float angle = uniform(0, 2 * engine::kPi);
        const float reach = uniform(2, 9);
        const Vector2 end = scout.stickman + Vector2{std::cos(angle), std::sin(angle)} * reach;
        if (pick(0, 2) == 0) {
            // A wind-up: back first, then the throw.
            m.via = {scout.stickman - Vector2{std::cos(angle), std::sin(angle)} * 1.5f, end};
        } else {
            m.via = {end};
        }
        m.dragFrames = pick(3, 25);
        // One throw in four is held for a while at its end; the others let go on the last frame of
        // the drag, with the finger still at speed.
        m.holdFrames = pick(0, 3) == 0 ? pick(5, 60) : 0;
        out.push_back(m);
    }
    // The aimed moves alone may exceed the limit. Cutting from the back drops the lobs first and
    // keeps the flings.
    if (static_cast<int>(out.size()) > options_.maxAttempts)
        out.resize(static_cast<size_t>(options_.maxAttempts));
    for (Move& m : out) m.taps = scout.switches;
    return out;
}

// Plays one move from a fresh start until it wins or the time limit passes. A body that cannot be
// found ends the attempt with `grabbed` empty, which Solve counts as a press that caught nothing.
Outcome Solver::Play(const Move& move, bool film) {
    Outcome o;
    LevelController* level = session_.Start(file_, level_, options_.seed);
    const float t0 = engine::Time::time();
    int shot = 0;
    auto frame = [&] {
        engine::Loop::Frame(LevelSession::kFrameSeconds);
        // Pictures are numbered by `shot`, not by frame, so their names run on without gaps when
        // only some frames are saved. filmEvery must not be 0.
        if (film && engine::Time::frameCount() % options_.filmEvery == 0) {
            char name[32];
            std::snprintf(name, sizeof name, "frame_%04d.png", shot++);
            engine::Rendering::SaveFrame(options_.filmDir / name);
        }
    };
    if (film) engine::Rendering::UseOffscreen();
    auto timeUp = [&] { return engine::Time::time() - t0 >= options_.timeLimit; };
    // Switches are pressed from the fifth frame on, three frames apart, each let go at once.
    if (const GameplayController* rig = session_.gameplay(); rig && rig->cam)
        for (size_t i = 0; i < move.taps.size(); ++i) {
            // With three switches the presses come 5, 8 and 11 frames from now and the last
            // release after 12. The move's pressFrame has to be later than that, or the drag would
            // begin among the taps.
            const int at = engine::Time::frameCount() + 5 + 3 * static_cast<int>(i);
            engine::InputInjector::Press(at, ToScreen(rig->cam, move.taps[i]));
            engine::InputInjector::Release(at + 1, ToScreen(rig->cam, move.taps[i]));
        }
    // Runs pressFrame - 1 frames; Throw presses on the next one, which makes it frame pressFrame
    // of the attempt.
    for (int f = 1; f < move.pressFrame && !Won(); ++f) frame();
    if (Won()) {  // the level broke the stickman by itself
        // The path stays empty, by which PrintResult knows that no throw was made.
        o.won = true;
        o.winSeconds = engine::Time::time() - t0;
        return o;
    }
    int release = 0;
    if (!Throw(level, move, o, release)) return o;
    // Throw only queues its events. This frame delivers the press, and the drag spring then shows
    // which body was really caught; it need not be the one the move names.
    frame();
    const GameplayController* g = session_.gameplay();
    if (g->springJoint2D && g->springJoint2D->connectedBody())
        o.grabbed = g->springJoint2D->connectedBody()->gameObject()->name();
    while (!Won() && !timeUp()) frame();
    if (Won()) {
        o.won = true;
        // Taken before the extra film frames, and counted from the start of the level, so it
        // includes the wait before the press.
        o.winSeconds = engine::Time::time() - t0;
        // The film goes on a little, to show what the win looks like.
        if (film)
            for (int f = 0; f < 90; ++f) frame();
    }
    if (film) engine::Rendering::UseNull();
    return o;
}

// Queues the whole gesture at once by frame number; the caller only has to run frames. Returns
// false, with nothing queued, when the rig, its camera or the body is missing.
bool Solver::Throw(LevelController* level, const Move& move, Outcome& o, int& releaseFrame) {
    GameplayController* g = session_.gameplay();
    engine::Rigidbody2D* body = FindBody(level, move.body);
    if (!g || !g->cam || !body) return false;
    o.grabPoint = body->position() + move.grabOffset;
    o.path = {o.grabPoint};
    // Points are places in the world unless viaFromGrab is set. With a grab at (1,2), the point
    // (3,0) means (3,0) itself, or (4,2) when counted from the grab.
    for (Vector2 v : move.via) o.path.push_back(move.viaFromGrab ? o.grabPoint + v : v);
    o.grabScreen = ToScreen(g->cam, o.grabPoint);
    const int next = engine::Time::frameCount() + 1;
    engine::InputInjector::Press(next, o.grabScreen);
    // All points are turned into screen positions now, with the camera as it stands at the press.
    const auto steps = Sample(o.path, move.dragFrames);
    for (size_t i = 0; i < steps.size(); ++i)
        engine::InputInjector::Move(next + 1 + static_cast<int>(i), ToScreen(g->cam, steps[i]));
    // A press on frame 31 with 8 drag frames puts the last move on frame 39. Without a hold the
    // release falls on that same frame; a hold of 40 moves it to frame 79.
    releaseFrame = next + move.dragFrames + move.holdFrames;
    engine::InputInjector::Release(releaseFrame, ToScreen(g->cam, o.path.back()));
    return true;
}

// Repeats what Play does before its throw and has to stay in step with it, or a move found by Play
// would meet another world in a series. Returns false when the level was won before any throw.
bool Solver::StartAndWait(const Move& move, int& startFrame, float& startTime) {
    session_.Start(file_, level_, options_.seed);
    startFrame = engine::Time::frameCount();
    startTime = engine::Time::time();
    // As Play presses them.
    if (const GameplayController* rig = session_.gameplay(); rig && rig->cam)
        for (size_t i = 0; i < move.taps.size(); ++i) {
            const int at = engine::Time::frameCount() + 5 + 3 * static_cast<int>(i);
            engine::InputInjector::Press(at, ToScreen(rig->cam, move.taps[i]));
            engine::InputInjector::Release(at + 1, ToScreen(rig->cam, move.taps[i]));
        }
    for (int f = 1; f < move.pressFrame && !Won(); ++f) engine::Loop::Frame(LevelSession::kFrameSeconds);
    return !Won();
}

namespace {

// Come to rest, to a player's eye: the stickman's centre of mass has kept within a small box
// for half a second. (A man standing sways and swings his arms; one carried along keeps going.)
class RestWatch {
public:
    static constexpr size_t kFrames = 30;
    static constexpr float kSpan = 0.3f;  // units, the box's diagonal

    // Watches one more frame; true once he is at rest. His bodies stay the same until he breaks.
    bool Watch(const LevelController* level) {
        if (bodies_.empty())
            for (engine::Rigidbody2D* rb : Bodies(level)) bodies_.emplace_back(rb);
        float mass = 0;
        Vector2 sum;
        for (const engine::Ref<engine::Rigidbody2D>& rb : bodies_) {
            if (!rb) continue;
            mass += rb->mass();
            sum += rb->position() * rb->mass();
        }
        if (mass <= 0) return false;
        // The centre is weighted by mass, so a light limb hardly shifts it: with masses 3 and 1,
        // moving the lighter body by 0.4 moves the centre by 0.1.
        recent_.push_back(sum / mass);
        if (recent_.size() > kFrames) recent_.pop_front();
        // No verdict before the window is full, so the earliest answer comes on the thirtieth
        // watched frame.
        if (recent_.size() < kFrames) return false;
        Vector2 lo = recent_.front(), hi = lo;
        for (Vector2 p : recent_) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        // The diagonal bounds drift in both directions together: a box of 0.2 by 0.2 measures
        // about 0.28 and is rest, one of 0.3 by 0.1 measures about 0.32 and is not.
        return Vector2::Distance(lo, hi) < kSpan;
    }

private:
    std::vector<engine::Ref<engine::Rigidbody2D>> bodies_;
    std::deque<Vector2> recent_;
};

}  // namespace

// Plays up to `throws` throws in one level, the first given and the others asked of `next` once
// the stickman has come to rest or the window is over. wonAt is the number of the throw credited
// with the win. Any press that catches nothing ends the series with what is known so far.
Series Solver::PlaySeries(const Move& first, int throws, float window, const NextThrow& next) {
    Series s;
    const auto frame = [] { engine::Loop::Frame(LevelSession::kFrameSeconds); };
    const auto level = [this] {
        const GameplayController* g = session_.gameplay();
        return g ? g->levelController : nullptr;
    };
    const auto grabbed = [this] {
        const GameplayController* g = session_.gameplay();
        return g && g->springJoint2D && g->springJoint2D->connectedBody();
    };
    int f0 = 0;
    float t0 = 0;
    // The level broke the stickman by itself: no throw won it.
    if (!StartAndWait(first, f0, t0)) return s;
    Outcome o;
    int release = 0;
    if (!Throw(level(), first, o, release)) return s;
    frame();
    if (!grabbed()) return s;
    s.grabbed = true;
    // The first throw as Play plays it, over its whole time, noting when he first came to rest.
    int rest = -1;
    // Rest is looked for only after the release, because a stickman held still by the finger has
    // not come to rest. The frame is kept relative to f0, so it can be found again in a second
    // run.
    for (RestWatch watch; !Won() && engine::Time::time() - t0 < options_.timeLimit;) {
        frame();
        if (rest < 0 && engine::Time::frameCount() > release && watch.Watch(level()))
            rest = engine::Time::frameCount() - f0;
    }
    if (Won()) {
        // A win 5 s after the start with the release on frame 90 counts as 3.5 s. A win while he
        // is still held would come out negative and is raised to 0.
        s.firstWon = true;
        s.wonAt = 1;
        // As the grade has always timed a win: from the release's frame, counted from the start.
        s.winSeconds = std::max(0.0f, engine::Time::time() - t0 - static_cast<float>(release - f0) / 60.0f);
        return s;
    }
    if (throws <= 1) return s;
    // He came to rest before the time was up: the same throw again, up to that moment.
    if (rest >= 0) {
        // The first run went on past the rest to see whether the throw wins late, and the world
        // cannot be wound back, so the level is played again up to that frame. If he never rested,
        // the series goes on from where the first run stopped.
        if (!StartAndWait(first, f0, t0) || !Throw(level(), first, o, release)) return s;
        while (!Won() && engine::Time::frameCount() - f0 < rest) frame();
        if (Won()) return s;  // cannot happen: the same input plays the same way
    }
    for (int n = 2; n <= throws; ++n) {
        // The callback is given the world as it is now, so it can aim from where the stickman
        // lies. Its pressFrame counts from this moment, not from the start of the level, and its
        // taps are not pressed.
        const Move m = next(n, Survey(level()));
        for (int f = 1; f < m.pressFrame && !Won(); ++f) frame();
        if (Won()) {  // while the player waited to throw
            // The throw before set this win going, so it gets the credit: waiting for throw 3, the
            // win belongs to throw 2.
            s.wonAt = n - 1;
            return s;
        }
        if (!Throw(level(), m, o, release)) return s;
        frame();
        if (!grabbed()) return s;
        // The window runs from the release: 2.5 s are 150 frames. Rounding keeps a product just
        // under a whole number from losing a frame.
        const int until = release + static_cast<int>(std::lround(window * 60.0f));
        // A new watch for each throw, so positions from before it cannot count towards its rest.
        RestWatch watch;
        // The last throw has its whole window: nothing comes after it to wait for.
        for (bool rested = false; !Won() && engine::Time::frameCount() < until && !rested;) {
            frame();
            rested = n < throws && engine::Time::frameCount() > release && watch.Watch(level());
        }
        if (Won()) {
            s.wonAt = n;
            return s;
        }
    }
    return s;
}

SolveResult Solver::Solve(std::ostream& log) {
    SolveResult r;
    constexpr int kBlindAttempts = 10;
    const std::vector<Move> moves = Candidates();
    int grabs = 0;
    for (const Move& m : moves) {
        ++r.attempts;
        const Outcome o = Play(m);
        grabs += !o.grabbed.empty();
        // Ten attempts without a single grab point to input that does not arrive, so the search
        // stops with an error instead of going through the whole list. One grab turns this test
        // off for the rest of the search.
        if (!o.won && grabs == 0 && r.attempts >= kBlindAttempts) {
            r.error = "no press of " + std::to_string(r.attempts) +
                      " attempts grabbed a body of the stickman; the touch surface gets no input";
            break;
        }
        if (options_.verbose)
            log << "attempt " << r.attempts << ": " << m.body << " -> " << Point(m.via.back()) << " over "
                << m.dragFrames << "+" << m.holdFrames << " frames: "
                << (o.won               ? "won"
                    : o.grabbed.empty() ? "grabbed nothing"
                                        : "no win")
                << "\n";
        if (o.won) {
            r.won = true;
            r.move = m;
            r.outcome = o;
            break;
        }
    }
    // The film is a second play of the winning move, which repeats because file, level and seed
    // are the same. The attempts themselves are therefore played without saving pictures.
    if (r.won && !options_.filmDir.empty()) {
        std::filesystem::create_directories(options_.filmDir);
        Play(r.move, true);
    }
    return r;
}

void PrintResult(std::ostream& out, const fs::path& file, const SolveResult& r) {
    if (!r.error.empty()) {
        out << file.string() << ": " << r.error << "\n";
        return;
    }
    if (!r.won) {
        out << file.string() << ": no win found in " << r.attempts << " attempts\n";
        return;
    }
    const Outcome& o = r.outcome;
    out << file.string() << ": won in " << std::fixed << std::setprecision(2) << o.winSeconds
        << " s of game time (attempt " << r.attempts << ")\n";
    if (o.path.empty()) {
        out << "  no move needed: the level broke the stickman by itself\n";
        return;
    }
    if (!r.move.taps.empty()) {
        out << "  switches pressed first:";
        for (size_t i = 0; i < r.move.taps.size(); ++i) out << (i ? ", " : " ") << Point(r.move.taps[i]);
        out << "\n";
    }
    // Names the body the spring really held, and the one the move asked for only if none was
    // noted. The precision of 0 set here applies to the screen position; the points keep their two
    // decimals.
    out << "  grab: '" << (o.grabbed.empty() ? r.move.body : o.grabbed) << "' at " << Point(o.grabPoint)
        << " (screen " << std::setprecision(0) << o.grabScreen.x << ", " << o.grabScreen.y << ") on frame "
        << r.move.pressFrame << "\n";
    out << "  drag:";
    for (size_t i = 0; i < o.path.size(); ++i) out << (i ? " -> " : " ") << Point(o.path[i]);
    out << " over " << r.move.dragFrames << " frames, held " << r.move.holdFrames << "\n";
    out << "  release: frame " << r.move.releaseFrame() << "\n";
}

}  // namespace level_tool
