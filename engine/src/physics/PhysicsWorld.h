#pragma once
// The one Box2D world behind the physics components, and the subsystem that steps it.
// Components register when they are enabled and the world makes their Box2D objects lazily
// (before a step, a query, or an accessor that needs them), so the order in which a batch of
// components wakes does not matter. Box2D callbacks only record; everything that reaches game
// code happens after the step, when the world is unlocked.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Loop.h"
#include "engine/Physics2D.h"

namespace engine {

struct PhysicsSettings {
    Vector2 gravity{0.0f, -9.81f};
    bool queriesHitTriggers = true;
    std::array<std::uint32_t, 32> ignore{};  // bit b of ignore[a]: layers a and b do not touch
    std::function<Vector2(Vector2)> screenToWorld;
    std::function<bool(Vector2)> pointerBlocked;
    bool Ignored(int a, int b) const { return (ignore[a & 31] >> (b & 31)) & 1u; }
};
PhysicsSettings& Settings2D();

class PhysicsWorld final : public Subsystem, b2ContactListener, b2ContactFilter, b2DestructionListener {
public:
    // The world if anything has registered since the last reset, else null.
    static PhysicsWorld* Instance();
    // Makes the world and joins the loop if needed.
    static PhysicsWorld& Ensure();

    b2World& world() { return *world_; }
    // Box2D's own step of the world. A benchmark may wrap it to time the steps inside frames.
    using StepFunction = void (*)(b2World& world, float dt);
    static inline StepFunction step = [](b2World& w, float dt) {
        w.Step(dt, Physics2D::kVelocityIterations, Physics2D::kPositionIterations);
    };
    // Box2D's placing of a body whose transform code moved (a teleport): its broad phase moves
    // the body's shapes there, outside the step. A benchmark may wrap it as it wraps the step.
    using PlaceFunction = void (*)(b2Body& body, b2Vec2 position, float radians);
    static inline PlaceFunction place = [](b2Body& b, b2Vec2 p, float radians) {
        b.SetTransform(p, radians);
    };

    void Add(Rigidbody2D* rb);
    void Remove(Rigidbody2D* rb);
    void Add(Collider2D* c);
    void Remove(Collider2D* c);
    void Add(Joint2D* j);
    void Remove(Joint2D* j);
    void Add(Effector2D* e);
    void Remove(Effector2D* e);
    void MarkDirty() { dirty_ = true; }
    // A Box2D body or shape came, went or changed type: the kinematic overlap pass and the
    // list of colliders with a static body of their own are taken again.
    void BodiesChanged() { overlapBodiesStale_ = ownStaticStale_ = true; }
    // Makes every pending body, shape and joint.
    void Flush();
    // Physics2D::RebuildWorld.
    void Rebuild();
    // Physics2D::PressAt and ReleaseAt.
    void PressAt(Vector2 world);
    void ReleaseAt(Vector2 world);
    void DestroyJointOf(Joint2D* j);
    void DestroyShapesOf(Collider2D* c);
    void RefilterLayers();

    // Fixtures under the point that pass the mask and the trigger switch, top-most first.
    std::vector<Collider2D*> CollidersAt(Vector2 p, int layerMask);
    std::vector<Collider2D*> CollidersInCircle(Vector2 c, float r, int layerMask);
    RaycastHit2D CastRay(Vector2 origin, Vector2 dir, float length, int layerMask);
    bool Touching(const Collider2D* a, const Collider2D* b) const;
    std::vector<Collider2D*> CollidersOf(const Rigidbody2D* rb) const;
    std::vector<ColliderShape2D> Shapes() const;
    std::vector<PhysicsBody2D> Bodies() const;

    // Subsystem.
    void PumpInput() override;
    void FixedStep(float dt) override;
    void Shutdown() override;

private:
    PhysicsWorld() = default;
    static PhysicsWorld& Storage();
    void MakeWorld();
    void Deliver(GameObject* go, const char* what, const std::function<void(Component*)>& call);
    struct ContactEvent;
    void DeliverTrigger(const ContactEvent& e);
    void DeliverCollision(const ContactEvent& e);

    // b2ContactListener: only counts pairs and records the first touch.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    // b2ContactFilter: the layer matrix.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    // b2DestructionListener: a body took its fixtures and joints with it.
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    void BuildBody(Rigidbody2D* rb);
    void BuildShapes(Collider2D* c);
    void BuildJoint(Joint2D* j);
    void SyncBeforeStep(float dt);
    void SyncAfterStep(float dt);
    void CheckBreaks(float dt);
    void UpdateKinematicOverlaps();
    void ApplyEffectors();
    void Dispatch();

    struct PairKey {
        std::uint64_t a, b;
        bool operator==(const PairKey&) const = default;
    };
    struct PairHash {
        size_t operator()(const PairKey& k) const { return std::hash<std::uint64_t>()(k.a * 1000003u ^ k.b); }
    };
    struct Pair {
        Ref<Collider2D> a, b;  // a has the smaller instance id
        int box2d = 0;         // touching Box2D contacts between their fixtures
        int extra = 0;         // overlaps found by the kinematic trigger pass
        bool reported = false;
        bool trigger = false;
        bool queued = false;
        bool hasTouch = false;               // first-touch data of the current batch
        std::vector<ContactPoint2D> points;  // normals from a towards b
        Vector2 velocityA, velocityB;
    };
    static PairKey KeyOf(const Collider2D* x, const Collider2D* y);
    Pair& PairFor(Collider2D* x, Collider2D* y);
    void Queue(const PairKey& k, Pair& p);

    // Registered components in the order they joined. One that leaves empties its slot, and the
    // holes are closed between steps, so taking a level apart costs what its size does.
    template <class T>
    struct Registered {
        std::vector<T*> items;  // null where one left
        std::size_t holes = 0;

        void Add(T* t) {
            t->live_->slot = items.size();
            items.push_back(t);
        }
        void Remove(T* t) {
            items[t->live_->slot] = nullptr;
            ++holes;
        }
        void Compact() {
            if (holes == 0) return;
            std::size_t n = 0;
            for (T* t : items)
                if (t) {
                    t->live_->slot = n;
                    items[n++] = t;
                }
            items.resize(n);
            holes = 0;
        }
        void Clear() {
            items.clear();
            holes = 0;
        }
        bool empty() const { return items.size() == holes; }
        // Skips the empty slots; tolerates components joining during the walk.
        struct Iterator {
            const Registered* list;
            std::size_t i;
            T* operator*() const { return list->items[i]; }
            Iterator& operator++() {
                ++i;
                Skip();
                return *this;
            }
            bool operator!=(const Iterator& o) const { return i != o.i; }
            void Skip() {
                while (i < list->items.size() && !list->items[i]) ++i;
            }
        };
        Iterator begin() const {
            Iterator it{this, 0};
            it.Skip();
            return it;
        }
        Iterator end() const { return {this, items.size()}; }
    };

    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;  // the world side of joints without a connected body
    bool flushing_ = false;
    Registered<Rigidbody2D> bodies_;
    Registered<Collider2D> colliders_;
    Registered<Joint2D> joints_;
    Registered<Effector2D> effectors_;
    bool dirty_ = false;
    // The world's reparent count when the bodies' depths were last taken.
    static constexpr std::uint64_t kCountUnknown = ~std::uint64_t{0};
    std::uint64_t depthsAt_ = kCountUnknown;
    // The world's layer-change count when the colliders' layers were last compared.
    std::uint64_t layersAt_ = kCountUnknown;

    std::unordered_map<PairKey, Pair, PairHash> pairs_;
    std::vector<PairKey> changed_;
    // Pairs of colliders that the kinematic pass found overlapping, by key, with the number of
    // fixture pairs; the last step's and this step's.
    struct Overlap {
        PairKey key;
        int count = 0;
        Collider2D *a = nullptr, *b = nullptr;
    };
    std::vector<Overlap> kinematicOverlaps_, overlapsNow_;
    std::vector<std::pair<PairKey, const Pair*>> touchingScratch_;  // the effectors' pass
    // The static and kinematic bodies with shapes, as the kinematic pass last saw them.
    struct FixedBody {
        b2Body* body = nullptr;
        bool kinematic = false, trigger = false, enabled = false;
        b2Transform pose;
        b2AABB box;  // around its shapes, with room
    };
    bool overlapBodiesStale_ = true;
    std::vector<FixedBody> fixedBodies_;
    // What the pass may pair, taken with the bodies: a kinematic body and another fixed body
    // with a trigger on one side (indices into fixedBodies_), and for each such pair its
    // fixture pairs with a sensor on one side and a collider on both, in [first, last) of
    // overlapFixtures_.
    struct OverlapCandidate {
        std::uint32_t k = 0, e = 0, first = 0, last = 0;
    };
    struct FixturePair {
        b2Fixture *f = nullptr, *g = nullptr;
        Collider2D *cf = nullptr, *cg = nullptr;
    };
    std::vector<OverlapCandidate> overlapCandidates_;
    std::vector<FixturePair> overlapFixtures_;
    // The layer-change count and the layer matrix the pass last saw.
    std::uint64_t overlapLayersAt_ = kCountUnknown;
    std::array<std::uint32_t, 32> overlapIgnore_{};
    // The colliders that own a static body (no Rigidbody2D), in the colliders' order: the only
    // ones whose transform is read before a step.
    bool ownStaticStale_ = true;
    std::vector<Collider2D*> ownStatic_;
    std::vector<Ref<Joint2D>> brokenJoints_;
    Ref<GameObject> pressed_;
};

// Helpers shared by the component sources.
inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}
inline b2BodyType ToB2(RigidbodyType2D t) {
    return t == RigidbodyType2D::Dynamic
               ? b2_dynamicBody
               : (t == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_staticBody);
}
inline RigidbodyType2D FromB2(b2BodyType t) {
    return t == b2_dynamicBody
               ? RigidbodyType2D::Dynamic
               : (t == b2_kinematicBody ? RigidbodyType2D::Kinematic : RigidbodyType2D::Static);
}
// Box2D keeps user data as an integer and hands it out through non-const accessors only.
inline Collider2D* ColliderOf(const b2Fixture* f) {
    const uintptr_t p = const_cast<b2Fixture*>(f)->GetUserData().pointer;
    return reinterpret_cast<Collider2D*>(p);  // NOLINT(performance-no-int-to-ptr)
}
inline Rigidbody2D* RigidbodyOf(const b2Body* b) {
    const uintptr_t p = const_cast<b2Body*>(b)->GetUserData().pointer;
    return reinterpret_cast<Rigidbody2D*>(p);  // NOLINT(performance-no-int-to-ptr)
}
// Calls fn(fixture) for each fixture whose broad-phase box meets `box`, while it returns true.
template <class F>
void QueryFixtures(b2World& w, const b2AABB& box, F fn) {
    struct Adapter final : b2QueryCallback {
        explicit Adapter(F f) : fn(std::move(f)) {}
        bool ReportFixture(b2Fixture* fixture) override { return fn(fixture); }
        F fn;
    } q(std::move(fn));
    w.QueryAABB(&q, box);
}
// The world pose of an object's transform as a Box2D transform (position and rotation only).
b2Transform PoseOf(const Transform* t);
// The pose that a body's local points are measured in: its object's pose, or the world origin.
b2Transform FrameOf(const Rigidbody2D* rb);

}  // namespace engine
