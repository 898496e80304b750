// The world's life: making Box2D objects for registered components, the step with its
// transform exchange, joint breaks, and the notifications after the step.
//
// Contacts are counted per pair of colliders (a collider may have several fixtures), so a
// pair enters once when its first fixtures start touching and exits once when the last stop.
// The count is settled at dispatch: a pair whose fixtures were remade between two steps
// (a collider rebuilt, a body changing type) ends and begins in the same batch and is not
// reported again.
#include "physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/World.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "physics/Geometry2D.h"

namespace engine {

// Outlines reach Box2D as convex pieces; b2PolygonShape::Set takes no more corners than this.
static_assert(geometry2d::kMaxPieceCorners <= b2_maxPolygonVertices);

// Stored apart from the world, so settings can be made before a world exists and outlive Shutdown.
PhysicsSettings& Settings2D() {
    static PhysicsSettings s;
    return s;
}

// The planar part of a transform: x, y and the rotation about z. Box2D transforms have no scale,
// so BuildShapes must work the scale into the shapes themselves.
b2Transform PoseOf(const Transform* t) {
    const Vector3 p = t->position();
    return b2Transform(b2Vec2(p.x, p.y), b2Rot(t->eulerZ() * kDeg2Rad));
}

// The identity for null stands for world space, which suits the ground body: it lies at the
// origin, unrotated.
b2Transform FrameOf(const Rigidbody2D* rb) {
    if (!rb) {
        b2Transform identity;
        identity.SetIdentity();
        return identity;
    }
    return PoseOf(rb->transform());
}

namespace {
// Rigidbody2D that a collider belongs to: the nearest on its object or above, if it is live.
Rigidbody2D* NearestBody(const Collider2D* c) {
    // When the nearest body is disabled the search does not go on to one higher up; the collider
    // becomes static instead.
    Rigidbody2D* rb = c->GetComponentInParent<Rigidbody2D>();
    return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

// Lets a lambda serve as Box2D's query callback. The function returns true to continue and false
// to stop the query.
template <class F>
struct QueryAdapter final : b2QueryCallback {
    explicit QueryAdapter(F f) : fn(std::move(f)) {}
    bool ReportFixture(b2Fixture* fixture) override { return fn(fixture); }
    F fn;
};
// Box2D matches its enlarged broad-phase boxes, so the fixtures reported are candidates. Callers
// that need real overlap must test the shapes themselves.
template <class F>
void Query(b2World& w, const b2AABB& box, F fn) {
    QueryAdapter<F> q(std::move(fn));
    w.QueryAABB(&q, box);
}

// Ensures a piece that Box2D would reject (or silently replace) never reaches it.
void CheckPiece(const ShapePiece2D& piece, Vector2 scale) {
    const std::string scaled =
        " at the object's lossy scale (" + std::to_string(scale.x) + ", " + std::to_string(scale.y) + ")";
    switch (piece.kind) {
        case ShapePiece2D::Polygon: {
            // Uses the same hull and weld distance as BuildShapes. A box 1 by 0.004 has its corner
            // pairs merged, as Box2D's slop is 0.005, so fewer than three corners remain and it is
            // refused.
            const auto hull = geometry2d::ConvexHull(piece.points, b2_linearSlop);
            if (hull.size() < 3 || geometry2d::SignedArea(hull) < 1e-6)
                throw std::invalid_argument("the shape is too thin to collide" + scaled);
            if (!std::isfinite(piece.radius) || piece.radius < 0)
                throw std::invalid_argument("the edge radius must be zero or more");
            break;
        }
        case ShapePiece2D::Circle:
            // Written as !(radius > 0) so that NaN, which fails every comparison, is refused along
            // with zero and negative sizes.
            if (!(piece.radius > 0) || !std::isfinite(piece.radius) || !std::isfinite(piece.center.x) ||
                !std::isfinite(piece.center.y))
                throw std::invalid_argument("the circle has no size" + scaled);
            break;
        case ShapePiece2D::Segment:
            // The negated comparison refuses NaN coordinates as well as ends closer than the slop.
            if (piece.points.size() != 2 ||
                !(Vector2::Distance(piece.points[0], piece.points[1]) >= b2_linearSlop))
                throw std::invalid_argument("a segment is too short to collide" + scaled);
            break;
    }
}

// Asked again before each component is called, because an earlier handler may have destroyed or
// deactivated the object.
bool Deliverable(const GameObject* go) {
    return go && go->activeInHierarchy() && !go->destroying();
}

// A root has depth 0 and its child depth 1. SyncAfterStep sorts bodies by this to write parents
// first.
int DepthOf(const Transform* t) {
    int d = 0;
    for (const Transform* p = t->parent(); p; p = p->parent()) ++d;
    return d;
}
}  // namespace

// --- registration -----------------------------------------------------------------------

PhysicsWorld& PhysicsWorld::Storage() {
    static PhysicsWorld w;
    return w;
}

// Null before the first Ensure and after Shutdown. Code that only reads or tidies up uses this, so
// that it does not bring a world into being.
PhysicsWorld* PhysicsWorld::Instance() {
    PhysicsWorld& w = Storage();
    return w.world_ ? &w : nullptr;
}

PhysicsWorld& PhysicsWorld::Ensure() {
    PhysicsWorld& w = Storage();
    if (!w.world_) {
        w.world_ = std::make_unique<b2World>(ToB2(Settings2D().gravity));
        // This object serves as listener, contact filter and destruction listener at once, so
        // destroying bodies calls back into it.
        w.world_->SetContactListener(&w);
        w.world_->SetContactFilter(&w);
        w.world_->SetDestructionListener(&w);
        // A default body definition is static and at the origin. Joints without a connected body
        // are attached to it, and Bodies() leaves it out.
        b2BodyDef ground;
        w.ground_ = w.world_->CreateBody(&ground);
    }
    Loop::AddSubsystem(&w);
    return w;
}

void PhysicsWorld::Add(Rigidbody2D* rb) {
    if (rb->live_->registered) return;
    rb->live_->registered = true;
    bodies_.Add(rb);
    // A new body may break the parents-first order, so the next step must measure depths and sort
    // again.
    depthsAt_ = kCountUnknown;
    dirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody2D* rb) {
    if (!rb->live_->registered) return;
    if (b2Body* b = rb->live_->body) {
        // Velocities go back to the component before the body is destroyed; BuildBody starts the
        // next body with them, so disabling and enabling keeps the motion.
        rb->velocity_ = FromB2(b->GetLinearVelocity());
        rb->angularVelocity_ = b->GetAngularVelocity() * kRad2Deg;
        // This runs while live_ is still filled: the SayGoodbye calls it causes mark the attached
        // colliders for rebuilding.
        world_->DestroyBody(b);  // says goodbye to its fixtures and joints
        BodiesChanged();
    }
    bodies_.Remove(rb);
    *rb->live_ = {};
    dirty_ = true;  // its colliders fall back to static bodies
}

void PhysicsWorld::Add(Collider2D* c) {
    if (c->live_->registered) return;
    c->live_->registered = true;
    // Also clears an earlier failure, so a collider whose shape was refused gets another attempt
    // when it is enabled again.
    c->live_->dirty = true;
    c->live_->failed = false;
    colliders_.Add(c);
    dirty_ = true;
}

void PhysicsWorld::Remove(Collider2D* c) {
    if (!c->live_->registered) return;
    // Must come before live_ is wiped, since that holds the only list of fixtures to destroy.
    // Ended contacts are counted on the way and reported at the next Dispatch.
    DestroyShapesOf(c);
    colliders_.Remove(c);
    *c->live_ = {};
}

void PhysicsWorld::Add(Joint2D* j) {
    if (j->live_->registered) return;
    j->live_->registered = true;
    // Lets a configuration error be logged once more after the joint is enabled again.
    j->live_->warned = false;
    joints_.Add(j);
    dirty_ = true;
}

void PhysicsWorld::Remove(Joint2D* j) {
    if (!j->live_->registered) return;
    DestroyJointOf(j);
    // The broken mark outlives the wipe; otherwise the next Flush after re-enabling would quietly
    // link a broken joint again.
    const bool broken = j->live_->broken;
    joints_.Remove(j);
    *j->live_ = {};
    j->live_->broken = broken;
}

// Effectors own no Box2D objects, so there is nothing to build and the world is not marked dirty.
void PhysicsWorld::Add(Effector2D* e) {
    if (e->live_->registered) return;
    e->live_->registered = true;
    effectors_.Add(e);
}

void PhysicsWorld::Remove(Effector2D* e) {
    if (!e->live_->registered) return;
    e->live_->registered = false;
    effectors_.Remove(e);
}

void PhysicsWorld::DestroyJointOf(Joint2D* j) {
    if (b2Joint* joint = j->live_->joint) {
        // Box2D calls SayGoodbye for joints lost along with a body, not for a joint destroyed
        // directly, so the pointer has to be cleared here.
        j->live_->joint = nullptr;
        world_->DestroyJoint(joint);
    }
}

// Takes away all Box2D objects of a collider, whether its fixtures sit on a shared body or on a
// static body of its own. A collider without any passes through unharmed, which BuildShapes relies
// on.
void PhysicsWorld::DestroyShapesOf(Collider2D* c) {
    auto& live = *c->live_;
    b2Body* own = live.ownStatic;
    // The list is emptied before destruction. Destroying an own static body calls SayGoodbye for
    // its fixtures, which then finds none listed and does not mark the collider for rebuilding.
    std::vector<b2Fixture*> fixtures = std::move(live.fixtures);
    live.fixtures.clear();
    live.ownStatic = nullptr;
    live.body = nullptr;
    if (own) {
        world_->DestroyBody(own);
    } else {
        for (b2Fixture* f : fixtures) f->GetBody()->DestroyFixture(f);
    }
    BodiesChanged();
    if (Rigidbody2D* rb = live.rigidbody) {
        // The body lost part of its shape, so its mass has to be worked out again.
        rb->live_->massDirty = true;
        if (!flushing_) dirty_ = true;  // a flush sets masses after the shapes anyway
    }
    live.rigidbody = nullptr;
}

// Called when a destroyed body takes its joints along. The component stays registered, so a later
// Flush links it again once its bodies are back.
void PhysicsWorld::SayGoodbye(b2Joint* joint) {
    auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer);  // NOLINT(performance-no-int-to-ptr)
    if (!j) return;
    j->live_->joint = nullptr;
    dirty_ = true;
}

// Reached when a Rigidbody2D's body is destroyed under its colliders. Each lost fixture marks its
// collider dirty, and the next Flush attaches the collider to another live body above it or makes
// it static.
void PhysicsWorld::SayGoodbye(b2Fixture* fixture) {
    Collider2D* c = ColliderOf(fixture);
    if (!c) return;
    auto& list = c->live_->fixtures;
    const auto it = std::find(list.begin(), list.end(), fixture);
    if (it == list.end()) return;  // its own static body, being removed on purpose
    list.erase(it);
    if (list.empty()) {
        c->live_->body = nullptr;
        c->live_->rigidbody = nullptr;
    }
    c->live_->dirty = true;
    dirty_ = true;
}

// --- making Box2D objects -------------------------------------------------------------

void PhysicsWorld::Flush() {
    // Does nothing when called from within a flush, for instance through Linked(), since the lists
    // are being walked and objects are half built.
    if (!world_ || !dirty_ || flushing_) return;
    flushing_ = true;
    // Cleared before the work, not after, so that a request raised while building, such as a
    // collider still waiting for its body, is kept for the next flush.
    dirty_ = false;
    // The order matters: fixtures need their bodies, masses need the fixtures, and spring joints
    // need the masses. Joints come last for that reason.
    for (Rigidbody2D* rb : bodies_)
        if (!rb->live_->body) BuildBody(rb);
    for (Collider2D* c : colliders_)
        if (c->live_->dirty) BuildShapes(c);
    for (Rigidbody2D* rb : bodies_)
        if (rb->live_->massDirty) rb->ApplyMass();
    for (Joint2D* j : joints_)
        if (!j->live_->joint && !j->live_->broken) BuildJoint(j);
    flushing_ = false;
}

void PhysicsWorld::BuildBody(Rigidbody2D* rb) {
    Transform* t = rb->transform();
    const Vector3 p = t->position();
    const float rot = t->eulerZ();
    b2BodyDef d;
    d.type = ToB2(rb->bodyType_);
    d.position.Set(p.x, p.y);
    d.angle = rot * kDeg2Rad;
    // The velocity comes from the component: either set before a body existed or saved by Remove.
    d.linearVelocity = ToB2(rb->velocity_);
    d.angularVelocity = rb->angularVelocity_ * kDeg2Rad;
    d.linearDamping = rb->drag_;
    d.angularDamping = rb->angularDrag_;
    d.gravityScale = rb->gravityScale_;
    d.fixedRotation = rb->freezeRotation();
    d.enabled = rb->simulated_;
    d.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    auto& live = *rb->live_;
    live.body = world_->CreateBody(&d);
    BodiesChanged();
    // Records the pose the body was made at, so that the next SyncBeforeStep does not take it for
    // a move made by code.
    live.syncedPosition = {p.x, p.y};
    live.syncedRotation = rot;
    live.syncedVersion = t->poseVersion();
    live.frozenPosition = {p.x, p.y};
    live.massDirty = true;
    // Colliders that were static or on a parent's body move onto this one (they are at or
    // below its object).
    for (Collider2D* c : rb->gameObject()->GetComponentsInChildren<Collider2D>(true))
        if (c->live_->registered && NearestBody(c) == rb && c->live_->rigidbody != rb) c->live_->dirty = true;
}

// Builds from scratch: old fixtures go first, then the pieces are made, checked and attached. The
// collider ends up with fixtures, marked failed, or still dirty while it waits for its body.
void PhysicsWorld::BuildShapes(Collider2D* c) {
    DestroyShapesOf(c);
    auto& live = *c->live_;
    live.dirty = false;
    live.failed = false;
    Rigidbody2D* rb = NearestBody(c);
    if (rb && !rb->live_->body) {
        live.dirty = true;  // its body comes first
        dirty_ = true;
        return;
    }
    Transform* t = c->transform();
    const Vector3 lossy = t->lossyScale();
    // Box2D knows no scale, so the collider is asked for its pieces already scaled. They remain in
    // the object's unrotated local axes.
    const Vector2 scale{lossy.x, lossy.y};
    std::vector<ShapePiece2D> pieces;
    try {
        pieces = c->Shape(scale);
        for (const ShapePiece2D& piece : pieces) CheckPiece(piece, scale);
    } catch (const std::exception& e) {
        Debug::LogError(std::string(c->TypeName()) + " on '" + c->gameObject()->name() + "': " + e.what());
        // With dirty already cleared, a refused shape is not tried and logged again at each flush;
        // it waits until something marks the collider dirty.
        live.failed = true;
        return;
    }

    const b2Transform objectPose = PoseOf(t);
    b2Body* body = nullptr;
    b2Transform frame;
    if (rb) {
        // The collider may sit on a child object, so its points must be moved from that object's
        // pose into the body's frame.
        body = rb->live_->body;
        frame = FrameOf(rb);
    } else {
        // Without a live Rigidbody2D the collider gets a static body at its own pose. A later move
        // then only places this body and leaves the fixtures as they are.
        b2BodyDef d;
        d.type = b2_staticBody;
        d.position = objectPose.p;
        d.angle = t->eulerZ() * kDeg2Rad;
        body = world_->CreateBody(&d);
        BodiesChanged();
        live.ownStatic = body;
        frame = objectPose;
        const Vector3 p = t->position();
        // The same record that bodies keep, so TakeMove can serve static colliders too.
        live.syncedPosition = {p.x, p.y};
        live.syncedRotation = t->eulerZ();
        live.syncedVersion = t->poseVersion();
    }
    // From the object's axes to world space, then into the body's frame. For a child at (3, 0) of
    // a body at (1, 0), both unrotated, the corner (0.5, 0) becomes (3.5, 0) and then (2.5, 0).
    auto toBody = [&](Vector2 v) { return b2MulT(frame, b2Mul(objectPose, ToB2(v))); };

    b2FixtureDef def;
    def.density = c->density_;
    def.friction = c->material_.friction;
    def.restitution = c->material_.bounciness;
    def.isSensor = c->isTrigger_;
    // ColliderOf finds the way back from a fixture through this pointer, in contacts and queries
    // alike.
    def.userData.pointer = reinterpret_cast<uintptr_t>(c);
    for (const ShapePiece2D& piece : pieces) {
        // These can live on the stack because CreateFixture clones the shape it is given.
        b2PolygonShape polygon;
        b2CircleShape circle;
        b2EdgeShape edge;
        switch (piece.kind) {
            case ShapePiece2D::Polygon: {
                std::vector<Vector2> local;
                for (Vector2 v : piece.points) local.push_back(FromB2(toBody(v)));
                // Computed again in body space, as b2PolygonShape::Set would weld near points
                // itself. A convex piece of at most 8 corners cannot gain any here, which keeps it
                // within Box2D's limit.
                const auto hull = geometry2d::ConvexHull(local, b2_linearSlop);
                std::vector<b2Vec2> corners;
                corners.reserve(hull.size());
                for (Vector2 v : hull) corners.push_back(ToB2(v));
                polygon.Set(corners.data(), static_cast<int32>(corners.size()));
                // Box2D gives polygons a thin skin by default; a larger edge radius replaces it, a
                // smaller one does not shrink it.
                polygon.m_radius = std::max(piece.radius, static_cast<float>(b2_polygonRadius));
                def.shape = &polygon;
                break;
            }
            case ShapePiece2D::Circle:
                circle.m_p = toBody(piece.center);
                circle.m_radius = piece.radius;
                def.shape = &circle;
                break;
            case ShapePiece2D::Segment:
                // Two-sided edges collide from both sides, so the order of the end points does not
                // matter.
                edge.SetTwoSided(toBody(piece.points[0]), toBody(piece.points[1]));
                def.shape = &edge;
                break;
        }
        live.fixtures.push_back(body->CreateFixture(&def));
        BodiesChanged();
    }
    live.body = body;
    live.rigidbody = rb;
    // Remembered so that SyncBeforeStep can tell when the object changes layer and its contacts
    // need filtering again.
    live.layer = c->gameObject()->layer();
    if (rb) rb->live_->massDirty = true;
}

void PhysicsWorld::BuildJoint(Joint2D* j) {
    auto& live = *j->live_;
    // Flush tries an unlinked joint again each time it runs, so a lasting mistake is logged once
    // per registration.
    auto complain = [&](const std::string& why) {
        if (live.warned) return;
        live.warned = true;
        Debug::LogError(std::string(j->TypeName()) + " on '" + j->gameObject()->name() + "': " + why);
    };
    Rigidbody2D* own = j->GetComponent<Rigidbody2D>();
    // A missing Rigidbody2D is an error; one that is merely disabled is a normal wait and stays
    // silent.
    if (!own || !own->live_->registered) {
        if (!own) complain("needs a Rigidbody2D on the same object");
        return;
    }
    if (!own->live_->body) return;
    // A connected body that was destroyed leaves the joint unlinked rather than pinned to the world.
    if (j->connectedBody_.raw() && !j->connectedBody_.get()) return;
    Rigidbody2D* other = j->connectedBody_.get();
    // Box2D asserts that the two bodies of a joint differ.
    if (other == own) {
        complain("connectedBody: is the joint's own body");
        return;
    }
    // Without this, a joint type that makes no sense against the world would be tied to the ground
    // body.
    if (!other && j->NeedsConnectedBody()) return;
    if (other && !other->live_->body) return;  // waits until that body is live
    b2Joint* joint = j->Create(*this, other ? other->live_->body : ground_, own->live_->body);
    // Lets SayGoodbye find the component if Box2D destroys the joint along with a body.
    joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(j);
    live.joint = joint;
}

// --- the step ---------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
    if (!world_) return;
    bodies_.Compact();
    colliders_.Compact();
    joints_.Compact();
    effectors_.Compact();
    // Objects are completed before poses are exchanged, so components added since the last step
    // take part in this one.
    Flush();
    SyncBeforeStep(dt);
    world_->SetGravity(ToB2(Settings2D().gravity));
    step(*world_, dt);
    // Follows the step directly, because the reaction forces it reads are those of the step just
    // taken.
    CheckBreaks(dt);
    SyncAfterStep(dt);
    UpdateKinematicOverlaps();
    // Comes last: handlers may move, destroy or create anything, and by now the step is over, the
    // transforms are written and no list is being walked.
    Dispatch();
}

namespace {
// Whether code moved the transform since `live` last synced with it (bodies and static colliders
// keep the same record); if so, the record takes the new pose. An unchanged pose version is an
// unchanged pose, so most transforms are not read at all.
template <class Live>
bool TakeMove(const Transform& t, Live& live) {
    if (t.poseVersion() == live.syncedVersion) return false;
    live.syncedVersion = t.poseVersion();
    const Vector3 p = t.position();
    const float rot = t.eulerZ();
    // A changed version may still mean the same pose, for example after the same values were
    // written again. The version is recorded, but the body is left undisturbed.
    if (p.x == live.syncedPosition.x && p.y == live.syncedPosition.y && rot == live.syncedRotation)
        return false;
    live.syncedPosition = {p.x, p.y};
    live.syncedRotation = rot;
    return true;
}
}  // namespace

void PhysicsWorld::SyncBeforeStep(float dt) {
    // A static body cannot wake what rests on it. The contact list reaches neighbours at the old
    // place, which would otherwise hang asleep in the air; the box query reaches dynamic bodies at
    // the new place.
    auto wakeAround = [this](b2Body* b) {
        for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) e->other->SetAwake(true);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            Query(*world_, f->GetAABB(0), [](b2Fixture* g) {
                if (g->GetBody()->GetType() == b2_dynamicBody) g->GetBody()->SetAwake(true);
                return true;
            });
    };
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->live_->body;
        if (!b) continue;
        auto& live = *rb->live_;
        if (TakeMove(*rb->transform(), live)) {
            place(*b, ToB2(live.syncedPosition), live.syncedRotation * kDeg2Rad);
            if (b->GetType() == b2_staticBody)
                wakeAround(b);
            else
                b->SetAwake(true);
            // A move made by code also moves the spot that frozen axes are held to; otherwise
            // SyncAfterStep would pull the body back.
            live.frozenPosition = live.syncedPosition;
        }
        if (b->GetType() == b2_staticBody) {
            // Targets mean nothing to a static body. Dropping them keeps a stale one from acting
            // after a later change of type.
            live.hasMoveTarget = live.hasRotationTarget = false;
            continue;
        }
        // The lent velocity is what the body must keep over the step: Box2D damps a dynamic
        // body's velocity first (so it is lent grown by the damping), and would cut a longer
        // move short by scaling the whole velocity, which could not be taken back (so it is
        // capped).
        const bool damped = b->GetType() == b2_dynamicBody;
        const float linearDamping = damped ? b->GetLinearDamping() : 0.0f;
        const float angularDamping = damped ? b->GetAngularDamping() : 0.0f;
        if (live.hasMoveTarget) {
            live.hasMoveTarget = false;
            live.lentLinear = true;
            live.ownVelocity = FromB2(b->GetLinearVelocity());
            // The velocity that covers the whole way in one step: from x = 1 to a target of 1.5 in
            // 0.02 s is 25 m/s.
            live.lentVelocity = (live.moveTarget - FromB2(b->GetPosition())) / dt;
            // Box2D allows 2 m of travel per step, so at 0.02 s the cap is 100 m/s. A target
            // farther off is not reached in this step, and is not kept for the next.
            const float speed = live.lentVelocity.Magnitude(), most = b2_maxTranslation / dt;
            if (speed > most) live.lentVelocity *= most / speed;
            // With damping 1 and a step of 0.02 s, 25 m/s is lent as 25.5; Box2D divides by 1.02
            // and 25 remains.
            b->SetLinearVelocity(ToB2(live.lentVelocity * (1 + dt * linearDamping)));
            b->SetAwake(true);
        }
        if (live.hasRotationTarget) {
            live.hasRotationTarget = false;
            live.lentAngular = true;
            live.ownAngularVelocity = b->GetAngularVelocity();
            // Box2D turns a body by at most a quarter turn per step. The difference below is not
            // wrapped: from 350°, a target of 370° turns 20° forward, while 10° turns 340° back,
            // cut by the cap.
            const float most = b2_maxRotation / dt;
            live.lentAngularVelocity =
                std::clamp((live.rotationTarget * kDeg2Rad - b->GetAngle()) / dt, -most, most);
            b->SetAngularVelocity(live.lentAngularVelocity * (1 + dt * angularDamping));
            b->SetAwake(true);
        }
        // Comes after lending, so a move target cannot carry a body along a frozen axis either.
        // What contacts add during the step is undone in SyncAfterStep.
        if (rb->constraints_ & RigidbodyConstraints2D::FreezePosition) {
            b2Vec2 v = b->GetLinearVelocity();
            if (rb->constraints_ & RigidbodyConstraints2D::FreezePositionX) v.x = 0;
            if (rb->constraints_ & RigidbodyConstraints2D::FreezePositionY) v.y = 0;
            b->SetLinearVelocity(v);
        }
    }
    // Layers are looked at again only after one changed somewhere: then every collider is
    // walked, refiltered and placed in turn, as Box2D's move buffer keeps that order.
    const std::uint64_t layerChanges = World::Get().layerChanges;
    const bool layersChanged = layerChanges != layersAt_;
    layersAt_ = layerChanges;
    // The list spares a walk over the whole collider list in steps where no layer changed. It must
    // be gathered again before use once the flag is raised, since it holds plain pointers.
    if (ownStaticStale_) {
        ownStaticStale_ = false;
        ownStatic_.clear();
        for (Collider2D* c : colliders_)
            if (c->live_->ownStatic && !c->live_->fixtures.empty()) ownStatic_.push_back(c);
    }
    auto placeOwnStatic = [&](Collider2D* c) {
        auto& live = *c->live_;
        // Compares position and rotation only. A change of scale alters the shape itself and needs
        // a rebuild, not a placement.
        if (!TakeMove(*c->transform(), live)) return;
        place(*live.ownStatic, ToB2(live.syncedPosition), live.syncedRotation * kDeg2Rad);
        wakeAround(live.ownStatic);
    };
    if (layersChanged) {
        for (Collider2D* c : colliders_) {
            auto& live = *c->live_;
            if (live.fixtures.empty()) continue;
            if (c->gameObject()->layer() != live.layer) {
                live.layer = c->gameObject()->layer();
                // Makes Box2D ask ShouldCollide again for existing contacts, and look for new ones
                // that the old layer ruled out.
                for (b2Fixture* f : live.fixtures) f->Refilter();
            }
            if (live.ownStatic) placeOwnStatic(c);  // fixtures checked above
        }
    } else {
        for (Collider2D* c : ownStatic_) placeOwnStatic(c);
    }
    // Runs after bodies and colliders are in place, so the forces fit the current poses and act in
    // the step that follows.
    ApplyEffectors();
}

void PhysicsWorld::CheckBreaks(float dt) {
    const float inv = 1.0f / dt;
    for (Joint2D* j : joints_) {
        b2Joint* joint = j->live_->joint;
        if (!joint) continue;
        // An infinite limit means unbreakable. A joint with neither limit finite is skipped
        // without asking Box2D for its load.
        const bool byForce = std::isfinite(j->breakForce_), byTorque = std::isfinite(j->breakTorque_);
        if (!byForce && !byTorque) continue;
        const b2Vec2 force = joint->GetReactionForce(inv);
        const float torque = joint->GetReactionTorque(inv);
        if ((byForce && force.Length() > j->breakForce_) ||
            (byTorque && std::fabs(torque) > j->breakTorque_)) {
            j->live_->broken = true;
            // Read and stored before DestroyJointOf frees the Box2D joint; reactionForce and
            // reactionTorque answer from these values afterwards.
            j->live_->forceAtBreak = FromB2(force);
            j->live_->torqueAtBreak = torque;
            DestroyJointOf(j);
            // The notification waits for Dispatch, so no handler can change the joint list during
            // this loop. A Ref is queued because the joint may be gone by then.
            brokenJoints_.emplace_back(j);
        }
    }
}

void PhysicsWorld::SyncAfterStep(float dt) {
    // Parents first, so that writing a child's world pose is not undone by its parent's.
    // Depths are taken again after code reparented anything or a body joined.
    const std::uint64_t reparents = World::Get().reparents;
    if (reparents != depthsAt_) {
        depthsAt_ = reparents;
        for (Rigidbody2D* rb : bodies_) rb->live_->depth = DepthOf(rb->transform());
        auto shallower = [](const Rigidbody2D* a, const Rigidbody2D* b) {
            return a->live_->depth < b->live_->depth;
        };
        auto& order = bodies_.items;
        // The stable sort keeps bodies of equal depth in their previous order, so results do not
        // shift between steps without cause.
        if (!std::is_sorted(order.begin(), order.end(), shallower)) {
            std::stable_sort(order.begin(), order.end(), shallower);
            // The slot is a body's index in this list and must follow the sort.
            for (std::size_t i = 0; i < order.size(); ++i) order[i]->live_->slot = i;
        }
    }
    // In this order a body's pose is final once written: only a parent's write could move it
    // again. Each body is settled and written back in one visit.
    for (Rigidbody2D* rb : bodies_) {
        auto& live = *rb->live_;
        b2Body* b = live.body;
        if (!b) continue;
        // A kinematic body moves only by its velocity, lent or its own: without one it is still
        // where the transform put it, and writing it back would only add rounding.
        live.stood = b->GetType() == b2_kinematicBody && !live.lentLinear && !live.lentAngular &&
                     !live.placed && b->GetLinearVelocity() == b2Vec2_zero && b->GetAngularVelocity() == 0;
        // Give back the body's own velocity, damped as the step would have. What contacts and
        // joints did to it in this step pushed against the lent velocity only: kept, it would
        // pile up step after step into a spin or speed that a step without a target lets loose.
        const bool damped = b->GetType() == b2_dynamicBody;
        if (live.lentLinear) {
            live.lentLinear = false;
            // The saved velocity skipped the step's damping, so it is applied here: 10 m/s with
            // damping 1 and a step of 0.02 s comes back as about 9.8.
            const float keep = damped ? 1 / (1 + dt * b->GetLinearDamping()) : 1.0f;
            b->SetLinearVelocity(ToB2(live.ownVelocity * keep));
        }
        if (live.lentAngular) {
            live.lentAngular = false;
            const float keep = damped ? 1 / (1 + dt * b->GetAngularDamping()) : 1.0f;
            b->SetAngularVelocity(live.ownAngularVelocity * keep);
        }
        if (b->GetType() != b2_staticBody && (rb->constraints_ & RigidbodyConstraints2D::FreezePosition)) {
            b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
            // Contacts and joints may still have pushed the body along a frozen axis during the
            // step, so position and velocity are both put right.
            if (rb->constraints_ & RigidbodyConstraints2D::FreezePositionX) {
                p.x = live.frozenPosition.x;
                v.x = 0;
            }
            if (rb->constraints_ & RigidbodyConstraints2D::FreezePositionY) {
                p.y = live.frozenPosition.y;
                v.y = 0;
            }
            // Skipped when nothing drifted, since SetTransform also updates the fixtures in the
            // broad phase.
            if (p != b->GetPosition()) b->SetTransform(p, b->GetAngle());
            b->SetLinearVelocity(v);
        }
        // A sleeping body did not move (one that code moved was woken before the step).
        if (b->GetType() == b2_staticBody || !b->IsAwake()) continue;
        Transform* t = rb->transform();
        // A still kinematic body is left alone unless a parent's write just moved its transform.
        if (live.stood && t->poseVersion() == live.syncedVersion) continue;
        live.placed = false;
        const b2Vec2 p = b->GetPosition();
        const float degrees = b->GetAngle() * kRad2Deg;
        // Sets a world pose, which also carries child transforms along. Bodies further down the
        // hierarchy come later in this loop and write their own pose over that.
        t->SetPlanarPose({p.x, p.y}, degrees);
        // Not read back: until something moves the transform again its version says it is
        // where the body is.
        live.syncedPosition = {p.x, p.y};
        live.syncedRotation = degrees;
        // Taken after the write, so the next TakeMove does not mistake the engine's own change for
        // one made by code.
        live.syncedVersion = t->poseVersion();
    }
}

void PhysicsWorld::ApplyEffectors() {
    if (effectors_.empty()) return;
    // In creation order of the colliders, not hash order, so that a replay pushes (and draws
    // random variations) in the same order even though instance ids differ between runs.
    auto& touching = touchingScratch_;  // kept from step to step
    // The entries point into pairs_, so they are good only within this call; the list is filled
    // anew whenever there are effectors to run.
    touching.clear();
    for (const auto& [key, p] : pairs_)
        if (p.box2d + p.extra > 0) touching.emplace_back(key, &p);
    std::sort(touching.begin(), touching.end(), [](const auto& x, const auto& y) {
        return x.first.a != y.first.a ? x.first.a < y.first.a : x.first.b < y.first.b;
    });
    for (Effector2D* e : effectors_) {
        if (!e->isActiveAndEnabled()) continue;
        const GameObject* go = e->gameObject();
        std::vector<b2Body*> pushed;
        for (const auto& [key, p] : touching) {
            Collider2D* a = p->a.get();
            Collider2D* b = p->b.get();
            if (!a || !b) continue;
            Collider2D* other = nullptr;
            // An effector works through a collider on its own object that is marked for it;
            // whatever touches that collider from the other side is pushed.
            if (a->gameObject() == go && a->usedByEffector_)
                other = b;
            else if (b->gameObject() == go && b->usedByEffector_)
                other = a;
            if (!other || other->live_->fixtures.empty()) continue;
            // Bit n of the mask admits layer n: a mask of 8 shifted right by 3 gives 1, so layer 3
            // passes.
            if (e->useColliderMask &&
                !((static_cast<unsigned>(e->colliderMask) >> (other->gameObject()->layer() & 31)) & 1u))
                continue;
            b2Body* body = other->live_->body;
            if (body->GetType() != b2_dynamicBody || !body->IsEnabled()) continue;
            // A body that touches with several colliders is still pushed once per effector and
            // step.
            if (std::find(pushed.begin(), pushed.end(), body) != pushed.end()) continue;
            pushed.push_back(body);
            // The force acts at the centre of one box around the fixtures of this collider, not at
            // the body's centre, so an off-centre collider can also turn the body.
            b2AABB box = other->live_->fixtures.front()->GetAABB(0);
            for (b2Fixture* f : other->live_->fixtures) box.Combine(f->GetAABB(0));
            e->Apply(body, FromB2(box.GetCenter()));
        }
    }
}

// --- contacts ---------------------------------------------------------------------------

PhysicsWorld::PairKey PhysicsWorld::KeyOf(const Collider2D* x, const Collider2D* y) {
    const auto a = x->GetInstanceID(), b = y->GetInstanceID();
    // The smaller id goes first, so (7, 3) and (3, 7) both give the key (3, 7) and share one
    // entry.
    return a < b ? PairKey{a, b} : PairKey{b, a};
}

PhysicsWorld::Pair& PhysicsWorld::PairFor(Collider2D* x, Collider2D* y) {
    const PairKey key = KeyOf(x, y);
    auto [it, made] = pairs_.try_emplace(key);
    if (made) {
        const bool xFirst = x->GetInstanceID() < y->GetInstanceID();
        // a and b follow the order of the key, whichever way round the caller passed them. Normals
        // and velocities stored in the pair depend on this.
        it->second.a = xFirst ? x : y;
        it->second.b = xFirst ? y : x;
        // Fixed when the pair is made, so its exit is reported as the same kind of event as its
        // enter, even if isTrigger changes in between.
        it->second.trigger = x->isTrigger_ || y->isTrigger_;
    }
    return it->second;
}

// Lists a pair once per batch however often its counts change. The flag is lowered again by
// Dispatch.
void PhysicsWorld::Queue(const PairKey& k, Pair& p) {
    if (p.queued) return;
    p.queued = true;
    changed_.push_back(k);
}

// Called while the Box2D world is locked, so it counts and records but runs no handlers and
// changes no bodies.
void PhysicsWorld::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    if (!ca || !cb) return;
    Pair& p = PairFor(ca, cb);
    ++p.box2d;
    // Details come from the first fixtures to touch in a pair not yet reported; later fixtures of
    // the same two colliders only raise the count. Box2D normally calls this before its solver
    // runs, so the velocities are those before the impact.
    if (!p.hasTouch && !p.reported) {
        p.hasTouch = true;
        // Box2D may name the two fixtures in the opposite order to the pair. Then the normal is
        // reversed and the velocities are swapped, so that they still run from a to b.
        const bool flip = p.a.raw() != ca;
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        const b2Vec2 normal = flip ? -wm.normal : wm.normal;
        p.points.clear();
        // Sensor contacts have no manifold points, so triggers leave this list empty.
        for (int i = 0; i < contact->GetManifold()->pointCount; ++i)
            p.points.push_back({FromB2(wm.points[i]), FromB2(normal), wm.separations[i]});
        const Vector2 va = FromB2(fa->GetBody()->GetLinearVelocity());
        const Vector2 vb = FromB2(fb->GetBody()->GetLinearVelocity());
        p.velocityA = flip ? vb : va;
        p.velocityB = flip ? va : vb;
    }
    Queue(KeyOf(ca, cb), p);
}

// Also called outside a step, when fixtures or bodies are destroyed. The pair is only looked up,
// never created, and its exit waits for the next Dispatch.
void PhysicsWorld::EndContact(b2Contact* contact) {
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb) return;
    const PairKey key = KeyOf(ca, cb);
    auto it = pairs_.find(key);
    if (it == pairs_.end()) return;
    --it->second.box2d;
    Queue(key, it->second);
}

// Replaces Box2D's category and mask filter: layers alone decide. UpdateKinematicOverlaps calls it
// directly for the pairs Box2D does not consider.
bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    if (!ca || !cb) return true;
    return !Settings2D().Ignored(ca->gameObject()->layer(), cb->gameObject()->layer());
}

void PhysicsWorld::UpdateKinematicOverlaps() {
    // Box2D pairs no two bodies of which neither is dynamic; triggers still see kinematic bodies.
    // The kinematic bodies and the static or kinematic ones with a trigger, in the world's
    // order, taken again only after a body or shape came, went or changed type.
    if (overlapBodiesStale_) {
        overlapBodiesStale_ = false;
        kinematicBodies_.clear();
        fixedSensorBodies_.clear();
        for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
            // Pairs with a dynamic body are counted through BeginContact; including them here
            // would count them twice.
            if (b->GetType() == b2_dynamicBody) continue;
            if (b->GetType() == b2_kinematicBody) kinematicBodies_.push_back(b);
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
                if (f->IsSensor()) {
                    fixedSensorBodies_.push_back(b);
                    break;
                }
        }
    }
    // A pair needs a trigger on one side: a solid kinematic fixture only looks for triggers of
    // static and kinematic bodies, when there are any.
    const bool fixedTriggers = std::any_of(fixedSensorBodies_.begin(), fixedSensorBodies_.end(),
                                           [](const b2Body* b) { return b->IsEnabled(); });
    // One entry per overlapping pair of fixtures, counted per pair of colliders below. The
    // buffers are kept from step to step.
    auto& now = overlapsNow_;
    now.clear();
    for (b2Body* b : kinematicBodies_) {
        if (!b->IsEnabled()) continue;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* cf = ColliderOf(f);
            // When no static or kinematic body has an active trigger, a solid fixture has nothing
            // to find and its query is saved.
            if (!cf || (!f->IsSensor() && !fixedTriggers)) continue;
            Query(*world_, f->GetAABB(0), [&](b2Fixture* g) {
                b2Body* o = g->GetBody();
                if (o == b || o->GetType() == b2_dynamicBody || !o->IsEnabled()) return true;
                // Two kinematic bodies find each other from both sides, so the one with the lower
                // address keeps the entry. std::less gives a valid order even for unrelated
                // pointers.
                if (o->GetType() == b2_kinematicBody && !std::less<b2Body*>()(b, o))
                    return true;  // once per pair
                if (!f->IsSensor() && !g->IsSensor()) return true;
                Collider2D* cg = ColliderOf(g);
                if (!cg || !ShouldCollide(f, g)) return true;
                if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, b->GetTransform(), o->GetTransform()))
                    return true;
                now.push_back({KeyOf(cf, cg), 1, cf, cg});
                return true;
            });
        }
    }
    // In creation order of the colliders, as the effectors (see there); changes are queued in
    // that order.
    auto before = [](const Overlap& x, const Overlap& y) {
        return x.key.a != y.key.a ? x.key.a < y.key.a : x.key.b < y.key.b;
    };
    // Sorting also puts equal keys side by side, which both the merging below and the comparison
    // with the previous step depend on.
    std::sort(now.begin(), now.end(), before);
    std::size_t n = 0;
    // Merges equal keys in place: the entries K, K, L become K with count 2 and L with count 1,
    // and n ends at 2.
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (n > 0 && now[n - 1].key == now[i].key) {
            ++now[n - 1].count;
            continue;
        }
        // Makes sure the pair exists, since the update below only looks pairs up. One that already
        // exists is left as it is.
        PairFor(now[i].a, now[i].b);
        now[n++] = now[i];
    }
    now.resize(n);
    auto changed = [this](const PairKey& key, int count) {
        auto it = pairs_.find(key);
        if (it == pairs_.end()) return;
        // Held apart from box2d, so the two sources do not disturb each other; a pair touches
        // while their sum is above zero.
        it->second.extra = count;
        Queue(key, it->second);
    };
    const auto& old = kinematicOverlaps_;
    // Walks both sorted lists together. If the last step had P with 1 and Q with 2, and this one
    // has Q with 3 and R with 1, then P is set to 0, Q to 3 and R to 1. Unchanged counts are not
    // queued.
    std::size_t i = 0, j = 0;
    while (i < now.size() || j < old.size()) {
        if (j == old.size() || (i < now.size() && before(now[i], old[j]))) {
            changed(now[i].key, now[i].count);
            ++i;
        } else if (i == now.size() || before(old[j], now[i])) {
            changed(old[j].key, 0);
            ++j;
        } else {
            if (now[i].count != old[j].count) changed(now[i].key, now[i].count);
            ++i;
            ++j;
        }
    }
    // This step's list becomes the one to compare with next time, and the old buffer is reused
    // without a new allocation.
    std::swap(kinematicOverlaps_, overlapsNow_);
}

// Holds its own copy of everything needed, because the pair may be erased before delivery. The
// colliders are Refs, so one destroyed by an earlier handler reads as null.
struct PhysicsWorld::ContactEvent {
    Ref<Collider2D> a, b;
    bool enter = false;
    std::vector<ContactPoint2D> points;  // normals from a towards b
    Vector2 velocityA, velocityB;
};

void PhysicsWorld::Deliver(GameObject* go, const char* what, const std::function<void(Component*)>& call) {
    if (!Deliverable(go)) return;
    // The components are listed beforehand as Refs, since a handler may add or remove some while
    // the loop runs. Those added meanwhile do not get this call.
    std::vector<Ref<Component>> list;
    for (const auto& c : go->components()) list.emplace_back(c.get());
    for (auto& r : list) {
        Component* c = r.get();
        if (!c || c->destroying() || !c->awoken() || !Deliverable(go)) continue;
        SafeCall(c, what, [&] { call(c); });
    }
}

namespace {
// The collider's object, and its body's object when that is another one.
std::vector<GameObject*> ReceiversOf(const Collider2D* c) {
    // A script beside the Rigidbody2D thus hears of contacts on colliders of child objects. When
    // both are on one object it is listed once.
    std::vector<GameObject*> out{c->gameObject()};
    if (Rigidbody2D* rb = c->attachedRigidbody(); rb && rb->gameObject() != c->gameObject())
        out.push_back(rb->gameObject());
    return out;
}
}  // namespace

void PhysicsWorld::DeliverTrigger(const ContactEvent& e) {
    const char* what = e.enter ? "OnTriggerEnter2D" : "OnTriggerExit2D";
    auto side = [&](const Ref<Collider2D>& self, const Ref<Collider2D>& other) {
        // Checked for each side, because handlers of the first side may have destroyed either
        // collider.
        if (!self || !other) return;
        for (GameObject* go : ReceiversOf(self.get()))
            Deliver(go, what, [&](Component* c) {
                // Checked once more per component: the previous one may have destroyed the other
                // collider.
                if (!other) return;
                if (e.enter)
                    c->OnTriggerEnter2D(other.get());
                else
                    c->OnTriggerExit2D(other.get());
            });
    };
    side(e.a, e.b);
    side(e.b, e.a);
}

void PhysicsWorld::DeliverCollision(const ContactEvent& e) {
    const char* what = e.enter ? "OnCollisionEnter2D" : "OnCollisionExit2D";
    auto side = [&](const Ref<Collider2D>& self, const Ref<Collider2D>& other, bool selfIsA) {
        if (!self || !other) return;
        // Built per side, from the receiver's view: collider is the other one and otherCollider
        // its own.
        Collision2D col;
        col.collider = other.get();
        col.otherCollider = self.get();
        col.rigidbody = other->attachedRigidbody();
        col.otherRigidbody = self->attachedRigidbody();
        col.gameObject = other->gameObject();
        col.transform = other->transform();
        for (ContactPoint2D cp : e.points) {
            // Stored from a towards b; the receiver wants it pointing at itself.
            if (selfIsA) cp.normal = -cp.normal;
            col.contacts.push_back(cp);
        }
        if (e.enter) {
            // The other's velocity minus the receiver's, as recorded at first touch. With a moving
            // at (3, 0) and b at rest, a's side gets (-3, 0) and b's side (3, 0).
            col.relativeVelocity = selfIsA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
        } else {
            // An exit has no recorded velocities of its own moment, so the current ones are used;
            // a collider without a body counts as standing still.
            const Vector2 vo = col.rigidbody ? col.rigidbody->velocity() : Vector2{};
            const Vector2 vs = col.otherRigidbody ? col.otherRigidbody->velocity() : Vector2{};
            col.relativeVelocity = vo - vs;
        }
        for (GameObject* go : ReceiversOf(self.get()))
            Deliver(go, what, [&](Component* c) {
                if (!self || !other) return;
                if (e.enter)
                    c->OnCollisionEnter2D(col);
                else
                    c->OnCollisionExit2D(col);
            });
    };
    side(e.a, e.b, true);
    side(e.b, e.a, false);
}

void PhysicsWorld::Dispatch() {
    if (changed_.empty() && brokenJoints_.empty()) return;
    // Taken out before any handler runs. A handler that destroys a collider queues new changes,
    // and those belong to the next dispatch.
    std::vector<PairKey> changed = std::move(changed_);
    changed_.clear();
    std::vector<ContactEvent> triggers, collisions;
    for (const PairKey& key : changed) {
        auto it = pairs_.find(key);
        if (it == pairs_.end()) continue;
        Pair& p = it->second;
        p.queued = false;
        const bool touching = p.box2d + p.extra > 0;
        // Compares the final count with what was last reported, so a pair that ended and began
        // again within the batch produces no event.
        if (touching != p.reported) {
            p.reported = touching;
            ContactEvent e{p.a, p.b, touching, std::move(p.points), p.velocityA, p.velocityB};
            (p.trigger ? triggers : collisions).push_back(std::move(e));
        }
        // Allows the next first touch to be recorded afresh, also when nothing was reported this
        // time.
        p.hasTouch = false;
        p.points.clear();
        if (!touching) pairs_.erase(it);
    }
    // Bookkeeping for the whole batch is finished by now, so handlers that ask Touching() get the
    // new state. Triggers are delivered before collisions.
    for (const ContactEvent& e : triggers) DeliverTrigger(e);
    for (const ContactEvent& e : collisions) DeliverCollision(e);

    std::vector<Ref<Joint2D>> broken = std::move(brokenJoints_);
    brokenJoints_.clear();
    for (Ref<Joint2D>& r : broken) {
        Joint2D* j = r.get();
        if (!j) continue;
        Deliver(j->gameObject(), "OnJointBreak2D", [&](Component* c) {
            if (Joint2D* still = r.get()) c->OnJointBreak2D(still);
        });
        // The component is destroyed after its object was told, and looked up again because a
        // handler may already have done so.
        if (Joint2D* still = r.get()) Destroy(still);
    }
}

// --- queries ----------------------------------------------------------------------------

namespace {
// The filter shared by the queries. A null collider, one being destroyed or one on an inactive
// object does not show, and triggers do only if the settings allow it.
bool Visible(const Collider2D* c, int layerMask) {
    if (!c || c->destroying() || !c->gameObject() || !c->gameObject()->activeInHierarchy()) return false;
    if (c->isTrigger() && !Settings2D().queriesHitTriggers) return false;
    return (static_cast<unsigned>(layerMask) >> (c->gameObject()->layer() & 31)) & 1u;
}
// Top-most first: nearer the camera (smaller z), then the newer collider.
void SortTopMost(std::vector<Collider2D*>& list) {
    std::stable_sort(list.begin(), list.end(), [](const Collider2D* a, const Collider2D* b) {
        const float za = a->transform()->position().z, zb = b->transform()->position().z;
        if (za != zb) return za < zb;
        return a->GetInstanceID() > b->GetInstanceID();
    });
}
}  // namespace

std::vector<Collider2D*> PhysicsWorld::CollidersAt(Vector2 point, int layerMask) {
    std::vector<Collider2D*> out;
    if (!world_ || !std::isfinite(point.x) || !std::isfinite(point.y)) return out;
    // Colliders added or changed since the last step are built first, so the query sees them.
    Flush();
    const b2Vec2 p = ToB2(point);
    b2AABB box;
    // The broad phase needs a box, so a tiny one is put around the point; TestPoint then decides
    // exactly. Box2D's edges contain no point, so segment colliders are not found this way.
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    Query(*world_, box, [&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        if (Visible(c, layerMask) && f->TestPoint(p) && std::find(out.begin(), out.end(), c) == out.end())
            out.push_back(c);
        return true;
    });
    SortTopMost(out);
    return out;
}

std::vector<Collider2D*> PhysicsWorld::CollidersInCircle(Vector2 center, float radius, int layerMask) {
    std::vector<Collider2D*> out;
    if (!world_ || !std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(radius)) return out;
    Flush();
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    // A negative radius counts as 0.
    circle.m_radius = std::max(radius, 0.0f);
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    circle.ComputeAABB(&box, identity, 0);
    Query(*world_, box, [&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        // A collider can have several fixtures, so it is listed only once. The cheap checks come
        // before the shape test.
        if (Visible(c, layerMask) && std::find(out.begin(), out.end(), c) == out.end() &&
            b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
            out.push_back(c);
        return true;
    });
    SortTopMost(out);
    return out;
}

RaycastHit2D PhysicsWorld::CastRay(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    RaycastHit2D hit;
    if (!world_ || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return hit;
    const float length = direction.Magnitude();
    // A direction that is too short or not finite becomes zero. The ray then goes nowhere, but the
    // start point is still tested below.
    const Vector2 dir = length > 1e-6f && std::isfinite(length) ? direction / length : Vector2{};
    auto fill = [&](Collider2D* c) {
        hit.collider = c;
        hit.rigidbody = c->attachedRigidbody();
        hit.transform = c->transform();
    };
    // Box2D does not report a shape that holds the ray's start.
    const auto inside = CollidersAt(origin, layerMask);
    if (!inside.empty()) {
        fill(inside.front());
        hit.point = origin;
        // There is no surface at a start inside a shape, so the normal points back against the
        // ray.
        hit.normal = -dir;
        return hit;
    }
    if (dir == Vector2{}) return hit;
    // NaN becomes 0, and infinity is cut to a finite length because Box2D needs a finite end
    // point.
    const float reach = std::isnan(distance) ? 0.0f : std::min(distance, Physics2D::kUnlimitedRayLength);
    const b2Vec2 p1 = ToB2(origin);
    const b2Vec2 p2 = ToB2(origin + dir * reach);
    // Box2D asserts that a ray has length. The second test also catches a reach so small that it
    // vanishes in rounding far from the origin.
    if (!(reach > 0) || (p2 - p1).LengthSquared() <= 0) return hit;

    struct Closest final : b2RayCastCallback {
        int mask = 0;
        b2Fixture* fixture = nullptr;
        b2Vec2 point, normal;
        float fraction = 1;
        // Returning -1 makes Box2D ignore the fixture; returning the fraction shortens the ray to
        // this hit. Later reports can therefore only be nearer, and the last one stored is the
        // closest.
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
            if (!Visible(ColliderOf(f), mask)) return -1;
            fixture = f;
            point = p;
            normal = n;
            fraction = frac;
            return frac;
        }
    } cb;
    cb.mask = layerMask;
    world_->RayCast(&cb, p1, p2);
    if (!cb.fixture) return hit;
    fill(ColliderOf(cb.fixture));
    hit.point = FromB2(cb.point);
    hit.normal = FromB2(cb.normal);
    hit.fraction = cb.fraction;
    // The fraction is relative to the ray actually cast: 0.25 of a reach of 10 is 2.5.
    hit.distance = cb.fraction * reach;
    return hit;
}

// Answers from what Dispatch last settled, not from the running counts, so it agrees with the
// enter and exit calls.
bool PhysicsWorld::Touching(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b) return false;
    auto it = pairs_.find(KeyOf(a, b));
    return it != pairs_.end() && it->second.reported;
}

// Goes by the links made when shapes were built, not by the hierarchy. Colliders without fixtures,
// such as refused ones, are left out.
std::vector<Collider2D*> PhysicsWorld::CollidersOf(const Rigidbody2D* rb) const {
    std::vector<Collider2D*> out;
    for (Collider2D* c : colliders_)
        if (c->live_->rigidbody == rb && !c->live_->fixtures.empty()) out.push_back(c);
    return out;
}

std::vector<ColliderShape2D> PhysicsWorld::Shapes() const {
    std::vector<ColliderShape2D> out;
    for (const Collider2D* c : colliders_) {
        for (const b2Fixture* f : c->live_->fixtures) {
            const b2Body* body = f->GetBody();
            // Box2D stores shapes in the body's frame; this transform brings their points to world
            // space.
            const b2Transform& xf = body->GetTransform();
            ColliderShape2D s;
            s.collider = c;
            s.isTrigger = f->IsSensor();
            s.bodyType = FromB2(body->GetType());
            s.awake = body->IsAwake();
            const b2Shape* shape = f->GetShape();
            switch (shape->GetType()) {
                case b2Shape::e_polygon: {
                    const auto* poly = static_cast<const b2PolygonShape*>(shape);
                    s.kind = ShapePiece2D::Polygon;
                    for (int i = 0; i < poly->m_count; ++i)
                        s.points.push_back(FromB2(b2Mul(xf, poly->m_vertices[i])));
                    s.center = FromB2(b2Mul(xf, poly->m_centroid));
                    // Includes the thin skin that Box2D adds around polygons, so it is not 0 for a
                    // plain box.
                    s.radius = poly->m_radius;
                    break;
                }
                case b2Shape::e_circle: {
                    const auto* circle = static_cast<const b2CircleShape*>(shape);
                    s.kind = ShapePiece2D::Circle;
                    s.center = FromB2(b2Mul(xf, circle->m_p));
                    s.radius = circle->m_radius;
                    break;
                }
                // BuildShapes makes only polygons, circles and edges, so what is left here is an
                // edge.
                default: {
                    const auto* edge = static_cast<const b2EdgeShape*>(shape);
                    s.kind = ShapePiece2D::Segment;
                    s.points = {FromB2(b2Mul(xf, edge->m_vertex1)), FromB2(b2Mul(xf, edge->m_vertex2))};
                    break;
                }
            }
            out.push_back(std::move(s));
        }
    }
    return out;
}

std::vector<PhysicsBody2D> PhysicsWorld::Bodies() const {
    std::vector<PhysicsBody2D> out;
    for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        if (b == ground_) continue;
        PhysicsBody2D info;
        info.rigidbody = RigidbodyOf(b);
        // A static body made for a single collider has no Rigidbody2D; its object is found through
        // its first fixture.
        if (info.rigidbody)
            info.gameObject = info.rigidbody->gameObject();
        else if (b->GetFixtureList())
            info.gameObject = ColliderOf(b->GetFixtureList())->gameObject();
        info.bodyType = FromB2(b->GetType());
        info.position = FromB2(b->GetPosition());
        info.rotation = b->GetAngle() * kRad2Deg;
        info.awake = b->IsAwake();
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++info.fixtureCount;
        out.push_back(info);
    }
    return out;
}

// Needed after the layer table changes, as Box2D would otherwise go on using its earlier answers
// for existing contacts.
void PhysicsWorld::RefilterLayers() {
    for (Collider2D* c : colliders_)
        for (b2Fixture* f : c->live_->fixtures) f->Refilter();
}

// --- input ------------------------------------------------------------------------------

void PhysicsWorld::PumpInput() {
    const PhysicsSettings& s = Settings2D();
    if (!s.screenToWorld || !world_) return;
    // A copy: a handler may feed input of its own.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
    const std::vector<Input::PointerEvent> events = Input::FramePointerEvents();
    for (const Input::PointerEvent& ev : events) {
        if (ev.kind == Input::PointerEvent::Down) {
            // A new press forgets the previous one, even when it is blocked or hits nothing, so a
            // later release cannot be matched to an old press.
            pressed_ = nullptr;
            if (s.pointerBlocked && s.pointerBlocked(ev.position)) continue;
            const auto under = CollidersAt(s.screenToWorld(ev.position), Physics2D::kAllLayers);
            if (under.empty()) continue;
            GameObject* go = under.front()->gameObject();
            // Stored before the handler runs, as a Ref: if the handler destroys the object, the
            // release finds null and is dropped.
            pressed_ = go;
            Deliver(go, "OnMouseDown", [](Component* c) { c->OnMouseDown(); });
        } else if (ev.kind == Input::PointerEvent::Cancel) {
            pressed_ = nullptr;  // taken away: no OnMouseUp
        } else if (ev.kind == Input::PointerEvent::Up) {
            GameObject* go = pressed_.get();
            pressed_ = nullptr;
            if (!go) continue;
            // OnMouseUp is sent only when the release is over the object that was pressed and it
            // is still on top there. A release is not checked against pointerBlocked.
            const auto under = CollidersAt(s.screenToWorld(ev.position), Physics2D::kAllLayers);
            if (!under.empty() && under.front()->gameObject() == go)
                Deliver(go, "OnMouseUp", [](Component* c) { c->OnMouseUp(); });
        }
    }
}

// --- reset ------------------------------------------------------------------------------

void PhysicsWorld::Shutdown() {
    // The components outlive the world. Their records are wiped so that they hold no pointers to
    // Box2D objects about to be freed, and count as unregistered.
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
    kinematicBodies_.clear();
    fixedSensorBodies_.clear();
    // The cached lists were just emptied, so the flags make the next world gather them again.
    overlapBodiesStale_ = true;
    ownStatic_.clear();
    ownStaticStale_ = true;
    brokenJoints_.clear();
    pressed_ = nullptr;
    dirty_ = false;
    // The unknown count forces the next world to measure depths and look at layers in its first
    // step.
    depthsAt_ = layersAt_ = kCountUnknown;
    if (world_) {
        // The listeners are taken off first, so that tearing the world down does not call back
        // into this half-reset object.
        world_->SetDestructionListener(nullptr);
        world_->SetContactListener(nullptr);
        world_.reset();
    }
    // The ground body was freed together with the world.
    ground_ = nullptr;
    Loop::RemoveSubsystem(this);
}

}  // namespace engine
