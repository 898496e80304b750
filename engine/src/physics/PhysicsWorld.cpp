// The world's life: made on the first registration, components joining and leaving it, Box2D
// telling it what a destroyed body took along, and the reset that empties it.
#include "physics/PhysicsWorld.h"

#include <algorithm>

namespace engine {

// Kept apart from PhysicsWorld, so settings can be made before a world exists and outlast Shutdown
// and Rebuild.
PhysicsSettings& Settings2D() {
    static PhysicsSettings s;
    return s;
}

b2Transform PoseOf(const Transform* t) {
    const Vector3 p = t->position();
    // The z position is dropped and the angle turned from degrees to radians, so 90 becomes about
    // 1.571.
    return b2Transform(b2Vec2(p.x, p.y), b2Rot(t->eulerZ() * kDeg2Rad));
}

b2Transform FrameOf(const Rigidbody2D* rb) {
    if (!rb) {
        b2Transform identity;
        identity.SetIdentity();
        return identity;
    }
    return PoseOf(rb->transform());
}

// --- registration -----------------------------------------------------------------------

PhysicsWorld& PhysicsWorld::Storage() {
    static PhysicsWorld w;
    return w;
}

PhysicsWorld* PhysicsWorld::Instance() {
    PhysicsWorld& w = Storage();
    // The storage object exists for the whole program, so it is the Box2D world inside it that
    // tells whether anything is running. After Shutdown this gives null until Ensure is called
    // again.
    return w.world_ ? &w : nullptr;
}

PhysicsWorld& PhysicsWorld::Ensure() {
    PhysicsWorld& w = Storage();
    if (!w.world_) w.MakeWorld();
    Loop::AddSubsystem(&w);
    return w;
}

void PhysicsWorld::MakeWorld() {
    world_ = std::make_unique<b2World>(ToB2(Settings2D().gravity));
    world_->SetContactListener(this);
    world_->SetContactFilter(this);
    world_->SetDestructionListener(this);
    // A default body definition is a static body at the origin. It gets no fixtures, so it
    // collides with nothing and the kinematic overlap pass leaves it out.
    b2BodyDef ground;
    ground_ = world_->CreateBody(&ground);
}

void PhysicsWorld::Rebuild() {
    if (!world_) return;
    // Box2D reuses the slots of what was destroyed in the order it was destroyed, and orders
    // its contacts by them: only a world with no past steps the same way twice.
    const auto taken = [](const auto& list) {
        std::vector<std::remove_pointer_t<typename std::decay_t<decltype(list.items)>::value_type>*> out;
        for (auto* item : list) out.push_back(item);
        return out;
    };
    // The lists are copied before the removals, which empty their slots. The copies keep the
    // joining order, so everything registers again in the same order.
    const auto bodies = taken(bodies_);
    const auto colliders = taken(colliders_);
    const auto joints = taken(joints_);
    const auto effectors = taken(effectors_);
    // Joints go first and bodies last, so each joint and shape is taken down by its own Remove and
    // not as a side effect of its body's destruction. Remove also saves each body's velocities in
    // its component, so they outlast the old world.
    for (Joint2D* j : joints) Remove(j);
    for (Collider2D* c : colliders) Remove(c);
    for (Rigidbody2D* rb : bodies) Remove(rb);
    for (Effector2D* e : effectors) Remove(e);
    bodies_.Clear();
    colliders_.Clear();
    joints_.Clear();
    effectors_.Clear();
    pairs_.clear();
    changed_.clear();
    kinematicOverlaps_.clear();
    overlapsNow_.clear();
    touchingScratch_.clear();
    fixedBodies_.clear();
    overlapCandidates_.clear();
    overlapFixtures_.clear();
    overlapBodiesStale_ = ownStaticStale_ = true;
    ownStatic_.clear();
    brokenJoints_.clear();
    // No real count is expected to reach this value, so the next comparison with each counter
    // finds a difference and takes the data afresh.
    depthsAt_ = layersAt_ = overlapLayersAt_ = kCountUnknown;
    world_->SetDestructionListener(nullptr);
    world_->SetContactListener(nullptr);
    world_.reset();
    MakeWorld();
    // Add only registers and marks; the Box2D objects are made by a later flush. A joint's broken
    // flag passes through, as Remove keeps it and Add leaves it alone.
    for (Rigidbody2D* rb : bodies) Add(rb);
    for (Collider2D* c : colliders) Add(c);
    for (Joint2D* j : joints) Add(j);
    for (Effector2D* e : effectors) Add(e);
}

void PhysicsWorld::Add(Rigidbody2D* rb) {
    if (rb->live_->registered) return;
    rb->live_->registered = true;
    bodies_.Add(rb);
    // The depths were taken without this body, so they count as unknown even if no object was
    // reparented.
    depthsAt_ = kCountUnknown;
    dirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody2D* rb) {
    if (!rb->live_->registered) return;
    if (b2Body* b = rb->live_->body) {
        // The velocities live in the Box2D body while there is one and must be read before it is
        // destroyed. Box2D turns in radians per second, the component in degrees.
        rb->velocity_ = FromB2(b->GetLinearVelocity());
        rb->angularVelocity_ = b->GetAngularVelocity() * kRad2Deg;
        // Box2D calls SayGoodbye for each attached joint and fixture during this call, which
        // clears their pointers and marks the colliders for rebuilding.
        world_->DestroyBody(b);  // says goodbye to its fixtures and joints
        BodiesChanged();
    }
    // Must come before the live data is reset, because the list finds the component by the slot
    // stored there.
    bodies_.Remove(rb);
    *rb->live_ = {};
    dirty_ = true;  // its colliders fall back to static bodies
}

void PhysicsWorld::Add(Collider2D* c) {
    if (c->live_->registered) return;
    c->live_->registered = true;
    c->live_->dirty = true;
    // A failure from an earlier registration is not carried over.
    c->live_->failed = false;
    colliders_.Add(c);
    dirty_ = true;
}

void PhysicsWorld::Remove(Collider2D* c) {
    if (!c->live_->registered) return;
    // Reads the body and fixtures from the live data, so it has to run before that is reset.
    DestroyShapesOf(c);
    colliders_.Remove(c);
    *c->live_ = {};
}

void PhysicsWorld::Add(Joint2D* j) {
    if (j->live_->registered) return;
    j->live_->registered = true;
    j->live_->warned = false;
    joints_.Add(j);
    dirty_ = true;
}

void PhysicsWorld::Remove(Joint2D* j) {
    if (!j->live_->registered) return;
    DestroyJointOf(j);
    // The broken flag outlives the reset of the live data, so leaving the world does not make a
    // broken joint look whole.
    const bool broken = j->live_->broken;
    joints_.Remove(j);
    *j->live_ = {};
    j->live_->broken = broken;
}

void PhysicsWorld::Add(Effector2D* e) {
    if (e->live_->registered) return;
    e->live_->registered = true;
    // An effector has no Box2D object of its own, so nothing is marked for the next flush.
    effectors_.Add(e);
}

void PhysicsWorld::Remove(Effector2D* e) {
    if (!e->live_->registered) return;
    e->live_->registered = false;
    effectors_.Remove(e);
}

void PhysicsWorld::DestroyJointOf(Joint2D* j) {
    if (b2Joint* joint = j->live_->joint) {
        j->live_->joint = nullptr;
        world_->DestroyJoint(joint);
    }
}

void PhysicsWorld::DestroyShapesOf(Collider2D* c) {
    auto& live = *c->live_;
    b2Body* own = live.ownStatic;
    // The fixture list is emptied before anything is destroyed. SayGoodbye then finds no entry for
    // a fixture that goes with its own static body, and does not mark the collider dirty for a
    // removal that was asked for.
    std::vector<b2Fixture*> fixtures = std::move(live.fixtures);
    live.fixtures.clear();
    live.ownStatic = nullptr;
    live.body = nullptr;
    // A static body made for this collider alone goes whole, fixtures included. Otherwise the body
    // belongs to a Rigidbody2D and may carry other colliders, so only this one's fixtures are
    // removed.
    if (own) {
        world_->DestroyBody(own);
    } else {
        for (b2Fixture* f : fixtures) f->GetBody()->DestroyFixture(f);
    }
    BodiesChanged();
    if (Rigidbody2D* rb = live.rigidbody) {
        // The body lost some of its shapes, so its mass has to be worked out again.
        rb->live_->massDirty = true;
        if (!flushing_) dirty_ = true;  // a flush sets masses after the shapes anyway
    }
    live.rigidbody = nullptr;
}

void PhysicsWorld::SayGoodbye(b2Joint* joint) {
    auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer);  // NOLINT(performance-no-int-to-ptr)
    if (!j) return;
    // Box2D frees the joint right after this call, so the pointer must not be kept. The component
    // stays registered, and the dirty mark has the next flush look at it again. DestroyJointOf
    // does not come through here, as Box2D reports only joints that fall with a body.
    j->live_->joint = nullptr;
    dirty_ = true;
}

void PhysicsWorld::SayGoodbye(b2Fixture* fixture) {
    Collider2D* c = ColliderOf(fixture);
    if (!c) return;
    auto& list = c->live_->fixtures;
    const auto it = std::find(list.begin(), list.end(), fixture);
    if (it == list.end()) return;  // its own static body, being removed on purpose
    list.erase(it);
    // The body is let go only with the last fixture: of three, the first two calls leave the
    // pointers in place and the third clears them.
    if (list.empty()) {
        c->live_->body = nullptr;
        c->live_->rigidbody = nullptr;
    }
    c->live_->dirty = true;
    dirty_ = true;
}

// --- reset ------------------------------------------------------------------------------

void PhysicsWorld::Shutdown() {
    // The components outlive the world, so their live data is blanked while the lists can still
    // reach them. With registered false again, a later Add takes them like new ones. Unlike
    // Remove, this does not save the velocities.
    for (Rigidbody2D* rb : bodies_) *rb->live_ = {};
    for (Collider2D* c : colliders_) *c->live_ = {};
    for (Joint2D* j : joints_) *j->live_ = {};
    for (Effector2D* e : effectors_) *e->live_ = {};
    bodies_.Clear();
    colliders_.Clear();
    joints_.Clear();
    effectors_.Clear();
    pairs_.clear();
    changed_.clear();
    kinematicOverlaps_.clear();
    overlapsNow_.clear();
    touchingScratch_.clear();
    fixedBodies_.clear();
    overlapCandidates_.clear();
    overlapFixtures_.clear();
    overlapBodiesStale_ = true;
    overlapLayersAt_ = kCountUnknown;
    ownStatic_.clear();
    ownStaticStale_ = true;
    brokenJoints_.clear();
    pressed_ = nullptr;
    dirty_ = false;
    depthsAt_ = layersAt_ = kCountUnknown;
    if (world_) {
        // The listeners are detached first, so that tearing down the world calls nothing on this
        // object, whose lists are already empty.
        world_->SetDestructionListener(nullptr);
        world_->SetContactListener(nullptr);
        world_.reset();
    }
    // The ground body was freed with the world; MakeWorld sets a new one.
    ground_ = nullptr;
    Loop::RemoveSubsystem(this);
}

}  // namespace engine
