/*
 * Plays a level with no input, frame by frame, and turns what wins, drifts, leans or comes loose
 * into one-line problems. CheckIdle starts the session, puts a witness on the stickman's bodies
 * and records where the props stand, and only then runs frames, since later measures are
 * differences from that start. The frame loop keeps largest values and first times; the messages
 * are built from them once it has ended. CheckIdleAtPaces repeats the whole run from a new start
 * at another frame rate.
 */
#include "IdleCheck.h"

#include <cmath>
#include <functional>
#include <iomanip>
#include <map>
#include <set>
#include <sstream>

#include "engine/HingeJoint2D.h"
#include "engine/Loop.h"
#include "engine/Rigidbody2D.h"
#include "engine/Time.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/StickmanController.h"
#include "game/gameplay/TurrnOffHint.h"
#include "game/gameplay/traps/AddForceBomb.h"
#include "game/gameplay/traps/MoveCarTrap.h"
#include "game/gameplay/traps/MoveTrap.h"
#include "game/gameplay/traps/ScaleOnCollision.h"
#include "game/gameplay/traps/TrapBoom.h"

namespace level_tool {
namespace fs = std::filesystem;
using engine::GameObject;
using engine::Vector2;
using namespace Zorvin::RagdollBreak;

namespace {

// One matching tag or one of three components is enough. Parents are not asked, so a hazard's
// child object counts only if it carries a tag or component of its own.
bool IsHazard(const GameObject* go) {
    for (const char* t : {"Trap", "Die", "Heo", "Fire"})
        if (go->CompareTag(t)) return true;
    return go->GetComponent<AddForceBomb>() || go->GetComponent<TrapBoom>() ||
           go->GetComponent<ScaleOnCollision>();
}

// The object as the level file names it: a prefab's inner object is named by the level object
// that placed the prefab ("'Press' (id 34)").
std::string Name(const GameObject* go, const fs::path& file) {
    // Climbs from the object towards the root and takes the first label that comes from the level
    // file. An inner prefab object whose label names another file is passed over in favour of the
    // object that placed it.
    for (const GameObject* g = go; g;
         g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr) {
        const auto where = Labels::Of(g, "");
        if (where.file == file.string()) return where.object;
    }
    // Nothing on the way up belongs to the level file, so the object's own label has to do.
    return Labels::Of(go, "").object;
}

std::string Seconds(float s) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(2) << s << " s";
    return out.str();
}

std::string Degrees(float d) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(0) << d << "°";
    return out.str();
}

// The result lies in -180..180, so the short way round is measured: a prop going from 1° to 359°
// gives remainder(358, 360) = -2, a turn of 2° and not 358°.
float Wrap(float degrees) {
    return std::remainder(degrees, 360.0f);
}

// The names are copied as text at the moment of contact, so the report does not need the touching
// objects to exist later. `at` counts seconds from the start of the run.
struct Touch {
    float at = 0;
    std::string part, other;
};

// Sits on every stickman body and notes what hazards touch it, for the report of a win.
class HazardWitness : public engine::Component {
    ENGINE_COMPONENT(HazardWitness)
public:
    // Empty until CheckIdle sets it just after adding the component; Note drops contacts while it
    // is empty.
    std::function<void(const GameObject* part, const GameObject* other)> seen;
    void OnCollisionEnter2D(const engine::Collision2D& c) override { Note(c.gameObject); }
    void OnTriggerEnter2D(engine::Collider2D* other) override {
        if (other) Note(other->gameObject());
    }

private:
    void Note(const GameObject* other) {
        if (seen && other && IsHazard(other)) seen(gameObject(), other);
    }
};

// `start` and `startAngle` are fixed before the first frame. `shift` and `turn` hold the largest
// deviation so far, not the latest, and `firstOut` stays at -1 until a limit is passed.
struct Prop {
    engine::Ref<GameObject> go;
    std::string name;
    Vector2 start;
    float startAngle = 0;
    float shift = 0, turn = 0, firstOut = -1;
};

engine::Rigidbody2D* BodyOf(const engine::Component* c) {
    return c ? c->GetComponent<engine::Rigidbody2D>() : nullptr;
}

}  // namespace

// The walk begins at the object itself, so a member of `roots` counts as below itself.
bool Below(const GameObject* go, const std::set<const GameObject*>& roots) {
    for (const engine::Transform* t = go->transform(); t; t = t->parent())
        if (roots.count(t->gameObject())) return true;
    return false;
}

// Gathers just the topmost moving objects; callers pair the set with Below, which extends it to
// their descendants. A MoveTrap adds the object it moves rather than itself, and a car adds itself
// and its listed bodies, which may sit elsewhere in the tree. A motorised hinge adds the object
// that carries it, not the one it is joined to.
std::set<const GameObject*> MovingByDesign(const GameObject& root) {
    std::set<const GameObject*> out;
    std::function<void(const GameObject&)> walk = [&](const GameObject& go) {
        if (Labels::MarkedMoving(&go)) out.insert(&go);
        if (const auto* m = go.GetComponent<MoveTrap>(); m && m->trapMove)
            out.insert(m->trapMove->gameObject());
        if (const auto* car = go.GetComponent<MoveCarTrap>()) {
            out.insert(&go);
            for (const auto& rb : car->rbs)
                if (rb) out.insert(rb->gameObject());
        }
        for (const engine::HingeJoint2D* h : go.GetComponents<engine::HingeJoint2D>())
            if (h->useMotor()) out.insert(&go);
        for (const engine::Transform* c : go.transform()->children()) walk(*c->gameObject());
    };
    walk(root);
    return out;
}

// Uses the same condition as FrameClock::Next, so a range is printed just when the frames really
// jitter: {60, 30} gives "30-60 fps", {60} gives "60 fps".
std::string FramePace::Name() const {
    std::ostringstream out;
    if (slowestFps > 0 && slowestFps < fps) out << slowestFps << "-";
    out << fps << " fps";
    return out.str();
}

// The order matters: CheckIdleAtPaces stops at the first pace with problems, so an earlier entry
// hides what later ones would show.
const std::vector<FramePace>& StandardPaces() {
    static const std::vector<FramePace> paces = {{60}, {30}, {144}, {60, 30}};
    return paces;
}

double FrameClock::Next() {
    // The higher rate gives the shortest frame. For {60, 30} the bounds are 1/60 = 0.0167 s and
    // 1/30 = 0.0333 s, and a draw of u = 0.5 gives 0.025 s. A steady pace returns before drawing a
    // number.
    const double shortest = 1.0 / pace_.fps;
    if (!(pace_.slowestFps > 0 && pace_.slowestFps < pace_.fps)) return shortest;
    // The mapping from the generator's words is ours, so every standard library draws the same.
    const double u = static_cast<double>(random_()) / static_cast<double>(std::mt19937::max());
    return shortest + u * (1.0 / pace_.slowestFps - shortest);
}

// Takes the options by value because it overwrites their pace; the pace the caller put there has
// no effect. An empty list of paces plays nothing and reports no problems.
std::vector<std::string> CheckIdleAtPaces(LevelSession& session, const fs::path& file, int level,
                                          IdleOptions o, const std::vector<FramePace>& paces) {
    for (const FramePace& pace : paces) {
        o.pace = pace;
        auto problems = CheckIdle(session, file, level, o);
        if (!problems.empty()) return problems;
    }
    return {};
}

std::vector<std::string> CheckIdle(LevelSession& session, const fs::path& file, int level,
                                   const IdleOptions& o) {
    std::vector<std::string> problems;
    const std::string head =
        file.string() + ": left alone for " + Seconds(o.seconds) + " at " + o.pace.Name() + ": ";
    // One of the first ten starts: a hazard contact wins at once.
    LevelController* lc = session.Start(file, level, 1, 0);
    if (!lc || !lc->stickman) return {head + "the level has no stickman"};
    const GameObject* root = lc->gameObject();
    StickmanController* stickman = lc->stickman.get();
    const GameObject* stickmanGo = stickman->gameObject();

    // Times in the report are differences from this moment, so they do not depend on the engine
    // clock starting at zero.
    const float t0 = engine::Time::time();
    std::vector<Touch> touches;
    for (engine::Rigidbody2D* rb : stickmanGo->GetComponentsInChildren<engine::Rigidbody2D>())
        rb->gameObject()->AddComponent<HazardWitness>()->seen =
            [&touches, &file, t0](const GameObject* part, const GameObject* other) {
                touches.push_back({engine::Time::time() - t0, part->name(), Name(other, file)});
            };

    // Worked out once, before the first frame, so a motor switched on during the run does not
    // excuse its object.
    const auto moving = MovingByDesign(*root);
    std::vector<Prop> props;
    std::function<void(const GameObject&)> collect = [&](const GameObject& go) {
        // Returning here also leaves out everything below. The stickman's limbs are judged by pose
        // further down, and an object that is off at the start stays unmeasured even if it is
        // switched on later.
        if (&go == stickmanGo || !go.activeInHierarchy()) return;
        const auto* rb = go.GetComponent<engine::Rigidbody2D>();
        const bool hint = go.GetComponent<TurrnOffHint>() != nullptr;
        // A hint counts even without a body of its own, while a static body without a hint is left
        // out.
        if (((rb && rb->bodyType() != engine::RigidbodyType2D::Static) || hint) && !Below(&go, moving)) {
            Prop p;
            p.go = const_cast<GameObject*>(&go);
            p.name = Name(&go, file);
            p.start = go.transform()->position().xy();
            p.startAngle = go.transform()->eulerZ();
            props.push_back(p);
        }
        for (const engine::Transform* c : go.transform()->children()) collect(*c->gameObject());
    };
    collect(*root);
    // Hints below moving objects are included here, unlike in `props`: being meant to move does
    // not excuse a hint from being cut loose.
    std::vector<std::pair<engine::Ref<TurrnOffHint>, std::string>> hints;
    for (TurrnOffHint* h : root->GetComponentsInChildren<TurrnOffHint>())
        hints.emplace_back(h, Name(h->gameObject(), file));
    float hintLoose = -1;
    std::string looseHint;

    engine::Rigidbody2D* torso = BodyOf(stickman->body.get());
    engine::Rigidbody2D* headBody = BodyOf(stickman->head.get());
    std::vector<std::pair<engine::Rigidbody2D*, engine::Rigidbody2D*>> knees;
    // Pairs thighs and shins by index up to the shorter list; a pair lacking either body is
    // dropped.
    for (size_t i = 0; i < std::min(stickman->upperLegs.size(), stickman->lowerLegs.size()); ++i)
        if (auto* a = BodyOf(stickman->upperLegs[i].get()), *b = BodyOf(stickman->lowerLegs[i].get()); a && b)
            knees.emplace_back(a, b);
    // False when the stickman or a parent of his is marked as moving. Lean, knees and walking are
    // then not measured, but a win, the props and the hints still are.
    const bool standing = !Below(stickmanGo, moving);
    // Taken at the start and not after `settle`, so ground lost while settling counts towards the
    // walk.
    const Vector2 torsoStart = torso ? torso->position() : Vector2{};
    float tilt = 0, knee = 0, walk = 0, firstFall = -1, firstWalk = -1;

    const GameplayController* g = session.gameplay();
    // Reads the status afresh at each call; without a gameplay controller the level counts as not
    // won.
    auto won = [g] { return g && g->gameplayStatus == Zorvin::GameplayStatus::Win; };
    FrameClock clock(o.pace);
    float now = 0;
    // Stopping at a win leaves `now` at the time of the win, which the report prints.
    while (now < o.seconds && !won()) {
        engine::Loop::Frame(clock.Next());
        now = engine::Time::time() - t0;
        for (Prop& p : props) {
            // A prop destroyed during the run is no longer measured, but keeps the figures it had
            // reached.
            if (!p.go) continue;
            p.shift = std::max(p.shift, Vector2::Distance(p.go->transform()->position().xy(), p.start));
            p.turn = std::max(p.turn, std::abs(Wrap(p.go->transform()->eulerZ() - p.startAngle)));
            // Set once, at the first breach. With the default limits a shift of 0.12 units or a
            // turn of 6° sets it, and later frames can only raise the figures.
            if (p.firstOut < 0 && (p.shift > o.maxShift || p.turn > o.maxTurn)) p.firstOut = now;
        }
        // Only the first hint found with a disabled joint is kept, so one run names one loose
        // hint.
        for (const auto& [h, name] : hints)
            if (h && hintLoose < 0)
                for (const auto& j : h->hintJoints)
                    if (j && !j->enabled()) {
                        hintLoose = now;
                        looseHint = name;
                    }
        // Leaning is measured from rotation 0, which stands for upright, and only once the ragdoll
        // has had `settle` seconds to come to rest.
        if (standing && torso && now >= o.settle) {
            float worstTilt = std::abs(Wrap(torso->rotation()));
            if (headBody) worstTilt = std::max(worstTilt, std::abs(Wrap(headBody->rotation())));
            float worstKnee = 0;
            // A knee's bend is the angle between thigh and shin, whatever the leg's own lean:
            // thigh at 20° and shin at 5° give 15°, over the default limit of 10°.
            for (const auto& [thigh, shin] : knees)
                worstKnee = std::max(worstKnee, std::abs(Wrap(thigh->rotation() - shin->rotation())));
            tilt = std::max(tilt, worstTilt);
            knee = std::max(knee, worstKnee);
            // Compares this frame's values while `tilt` and `knee` keep the maxima, so the message
            // pairs the time of the first breach with the worst lean of the run.
            if (firstFall < 0 && (worstTilt > o.maxTilt || worstKnee > o.maxKnee)) firstFall = now;
            walk = std::max(walk, Vector2::Distance(torso->position(), torsoStart));
            if (firstWalk < 0 && walk > o.maxWalk) firstWalk = now;
        }
    }

    if (won()) {
        std::string by = "with nothing touching him";
        // The loop ended at the win, so the last contact noted is the nearest to it and is the one
        // named.
        if (!touches.empty()) {
            const Touch& t = touches.back();
            by = t.other + " touched the stickman's '" + t.part + "' at " + Seconds(t.at);
        }
        problems.push_back(head + "the level wins by itself at " + Seconds(now) + ": " + by +
                           "; keep the hazards away from the idle stickman");
    }
    // Reported after a win as well, so one run can show both the win and the prop that left its
    // place.
    for (const Prop& p : props)
        if (p.firstOut >= 0) {
            std::ostringstream why;
            why << std::fixed << std::setprecision(2) << "object " << p.name << " leaves its place at "
                << Seconds(p.firstOut) << " (moved " << p.shift << " units, turned " << Degrees(p.turn)
                << "); fix it in place, or give it `moves = true` if it is meant to move";
            problems.push_back(head + why.str());
        }
    if (hintLoose >= 0)
        problems.push_back(head + "hint " + looseHint + " is cut loose at " + Seconds(hintLoose) +
                           "; keep what snaps hinges away from it until the player acts");
    // The two stickman checks are skipped after a win, which has its own line already.
    if (!won() && firstFall >= 0)
        problems.push_back(head + "the stickman does not stand (from " + Seconds(firstFall) + " he leans " +
                           Degrees(tilt) + ", his knees bend " + Degrees(knee) +
                           "); put him on flat ground with room around him");
    if (!won() && firstWalk >= 0) {
        std::ostringstream why;
        why << std::fixed << std::setprecision(2) << "the stickman is carried " << walk
            << " units from where he stands (from " << Seconds(firstWalk)
            << "); give the Stickman object `moves = true` if the level means it";
        problems.push_back(head + why.str());
    }
    return problems;
}

}  // namespace level_tool
