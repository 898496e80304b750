// Making Box2D objects for registered components, lazily: before a step, a query, or an accessor
// that needs them. Bodies come first, then the shapes on them (a collider without a body gets a
// static body of its own), then masses, then joints between bodies that are live.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Log.h"
#include "physics/Geometry2D.h"
#include "physics/PhysicsWorld.h"

namespace engine {

// Outlines reach Box2D as convex pieces; b2PolygonShape::Set takes no more corners than this.
static_assert(geometry2d::kMaxPieceCorners <= b2_maxPolygonVertices);

namespace {
// Rigidbody2D that a collider belongs to: the nearest on its object or above, if it is live.
Rigidbody2D* NearestBody(const Collider2D* c) {
    Rigidbody2D* rb = c->GetComponentInParent<Rigidbody2D>();
    // A nearest body that is not live gives null; the search does not go on to a body further up,
    // so BuildShapes then treats the collider as static.
    return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

// Ensures a piece that Box2D would reject (or silently replace) never reaches it.
void CheckPiece(const ShapePiece2D& piece, Vector2 scale) {
    // The scale goes into the messages because fields that are valid by themselves can still
    // collapse through it, as a box does when one scale axis is 0.
    const std::string scaled =
        " at the object's lossy scale (" + std::to_string(scale.x) + ", " + std::to_string(scale.y) + ")";
    switch (piece.kind) {
        case ShapePiece2D::Polygon: {
            // Uses the same weld distance as the hull in BuildShapes, so corners that would merge
            // there are already merged when they are counted here.
            const auto hull = geometry2d::ConvexHull(piece.points, b2_linearSlop);
            if (hull.size() < 3 || geometry2d::SignedArea(hull) < 1e-6)
                throw std::invalid_argument("the shape is too thin to collide" + scaled);
            if (!std::isfinite(piece.radius) || piece.radius < 0)
                throw std::invalid_argument("the edge radius must be zero or more");
            break;
        }
        case ShapePiece2D::Circle:
            if (!(piece.radius > 0) || !std::isfinite(piece.radius) || !std::isfinite(piece.center.x) ||
                !std::isfinite(piece.center.y))
                throw std::invalid_argument("the circle has no size" + scaled);
            break;
        case ShapePiece2D::Segment:
            // Written as a negated >= so that a NaN distance is rejected too; a plain < would let
            // it through.
            if (piece.points.size() != 2 ||
                !(Vector2::Distance(piece.points[0], piece.points[1]) >= b2_linearSlop))
                throw std::invalid_argument("a segment is too short to collide" + scaled);
            break;
    }
}
}  // namespace

// Brings Box2D up to date with the registered components. The passes hand work on through flags:
// BuildBody marks colliders dirty for the second pass, and both BuildBody and BuildShapes set
// massDirty for the third. The flushing_ guard makes a nested call, for example from an accessor
// used while building, return at once.
void PhysicsWorld::Flush() {
    if (!world_ || !dirty_ || flushing_) return;
    flushing_ = true;
    // Cleared before the passes, not after, because BuildShapes may set it again to ask for
    // another flush.
    dirty_ = false;
    for (Rigidbody2D* rb : bodies_)
        if (!rb->live_->body) BuildBody(rb);
    for (Collider2D* c : colliders_)
        if (c->live_->dirty) BuildShapes(c);
    for (Rigidbody2D* rb : bodies_)
        if (rb->live_->massDirty) rb->ApplyMass();
    // A broken joint stays broken: it is passed over here until its broken flag is cleared.
    for (Joint2D* j : joints_)
        if (!j->live_->joint && !j->live_->broken) BuildJoint(j);
    flushing_ = false;
}

// Creates the Box2D body from the component's stored settings and the transform's current pose,
// converting degrees to radians. It adds no fixtures itself; it marks the colliders that belong on
// the body, and Flush builds them in its next pass.
void PhysicsWorld::BuildBody(Rigidbody2D* rb) {
    Transform* t = rb->transform();
    const Vector3 p = t->position();
    const float rot = t->eulerZ();
    b2BodyDef d;
    d.type = ToB2(rb->bodyType_);
    d.position.Set(p.x, p.y);
    d.angle = rot * kDeg2Rad;
    d.linearVelocity = ToB2(rb->velocity_);
    d.angularVelocity = rb->angularVelocity_ * kDeg2Rad;
    d.linearDamping = rb->drag_;
    d.angularDamping = rb->angularDrag_;
    d.gravityScale = rb->gravityScale_;
    d.fixedRotation = rb->freezeRotation();
    d.enabled = rb->simulated_;
    // Lets code that holds only the b2Body get back to its component.
    d.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    auto& live = *rb->live_;
    live.body = world_->CreateBody(&d);
    BodiesChanged();
    // The synced values start out equal to the pose the body was just created with, so body and
    // transform begin in agreement.
    live.syncedPosition = {p.x, p.y};
    live.syncedRotation = rot;
    live.syncedVersion = t->poseVersion();
    live.frozenPosition = {p.x, p.y};
    // The mass has to wait until the fixtures exist, so it is only flagged here and applied in
    // Flush's third pass.
    live.massDirty = true;
    // Colliders that were static or on a parent's body move onto this one (they are at or
    // below its object).
    for (Collider2D* c : rb->gameObject()->GetComponentsInChildren<Collider2D>(true))
        if (c->live_->registered && NearestBody(c) == rb && c->live_->rigidbody != rb) c->live_->dirty = true;
}

// Replaces all of a collider's fixtures. The old ones go first, so a collider whose new shape is
// rejected ends up with no fixtures instead of outdated ones.
void PhysicsWorld::BuildShapes(Collider2D* c) {
    DestroyShapesOf(c);
    auto& live = *c->live_;
    // Cleared even if building fails below, so a bad shape is logged once and not on every flush.
    // MarkChanged sets it again when a field changes.
    live.dirty = false;
    live.failed = false;
    Rigidbody2D* rb = NearestBody(c);
    // A live Rigidbody2D without a Box2D body means waiting: both flags are set again so that a
    // later Flush retries, instead of putting the collider on a static body for now.
    if (rb && !rb->live_->body) {
        live.dirty = true;  // its body comes first
        dirty_ = true;
        return;
    }
    Transform* t = c->transform();
    const Vector3 lossy = t->lossyScale();
    const Vector2 scale{lossy.x, lossy.y};
    std::vector<ShapePiece2D> pieces;
    // Every piece is checked before any fixture is made, so one bad piece rejects the whole
    // collider and never leaves it half built. Errors from Shape and from CheckPiece are both
    // reported with the object's name.
    try {
        pieces = c->Shape(scale);
        for (const ShapePiece2D& piece : pieces) CheckPiece(piece, scale);
    } catch (const std::exception& e) {
        Debug::LogError(std::string(c->TypeName()) + " on '" + c->gameObject()->name() + "': " + e.what());
        live.failed = true;
        return;
    }

    const b2Transform objectPose = PoseOf(t);
    b2Body* body = nullptr;
    b2Transform frame;
    // With a Rigidbody2D the fixtures join its body and are expressed in its frame. Otherwise the
    // collider gets a static body at its own pose, kept in ownStatic.
    if (rb) {
        body = rb->live_->body;
        frame = FrameOf(rb);
    } else {
        b2BodyDef d;
        d.type = b2_staticBody;
        d.position = objectPose.p;
        d.angle = t->eulerZ() * kDeg2Rad;
        body = world_->CreateBody(&d);
        BodiesChanged();
        live.ownStatic = body;
        frame = objectPose;
        const Vector3 p = t->position();
        live.syncedPosition = {p.x, p.y};
        live.syncedRotation = t->eulerZ();
        live.syncedVersion = t->poseVersion();
    }
    // Pieces arrive scaled but in the collider object's frame; this takes them through world space
    // into the body's. With the object at (5, 2) and the body at (3, 2), both unrotated, the point
    // (1, 0) becomes (6, 2) in the world and (3, 0) on the body. For a static body of its own the
    // two frames are equal and points stay as they are.
    auto toBody = [&](Vector2 v) { return b2MulT(frame, b2Mul(objectPose, ToB2(v))); };

    b2FixtureDef def;
    def.density = c->density_;
    def.friction = c->material_.friction;
    def.restitution = c->material_.bounciness;
    def.isSensor = c->isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(c);
    for (const ShapePiece2D& piece : pieces) {
        // CreateFixture clones the shape, so these locals only have to outlive that call, and def
        // can be reused for the next piece.
        b2PolygonShape polygon;
        b2CircleShape circle;
        b2EdgeShape edge;
        switch (piece.kind) {
            case ShapePiece2D::Polygon: {
                std::vector<Vector2> local;
                for (Vector2 v : piece.points) local.push_back(FromB2(toBody(v)));
                // Taking the hull again after the transform restores counter-clockwise order,
                // which a negative scale on one axis reverses.
                const auto hull = geometry2d::ConvexHull(local, b2_linearSlop);
                std::vector<b2Vec2> corners;
                corners.reserve(hull.size());
                for (Vector2 v : hull) corners.push_back(ToB2(v));
                polygon.Set(corners.data(), static_cast<int32>(corners.size()));
                // An edge radius of 0 still leaves Box2D's own polygon skin in place; a larger one
                // replaces it and rounds the corners.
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
                edge.SetTwoSided(toBody(piece.points[0]), toBody(piece.points[1]));
                def.shape = &edge;
                break;
        }
        live.fixtures.push_back(body->CreateFixture(&def));
        BodiesChanged();
    }
    // Records which body the fixtures are really on. rigidbody is null for a static collider, and
    // attachedRigidbody answers from it while fixtures exist.
    live.body = body;
    live.rigidbody = rb;
    live.layer = c->gameObject()->layer();
    if (rb) rb->live_->massDirty = true;
}

void PhysicsWorld::BuildJoint(Joint2D* j) {
    auto& live = *j->live_;
    auto complain = [&](const std::string& why) {
        if (live.warned) return;
        live.warned = true;
        Debug::LogError(std::string(j->TypeName()) + " on '" + j->gameObject()->name() + "': " + why);
    };
    Rigidbody2D* own = j->GetComponent<Rigidbody2D>();
    // Only a missing Rigidbody2D is an error; one that exists but is not registered is simply
    // waited for.
    if (!own || !own->live_->registered) {
        if (!own) complain("needs a Rigidbody2D on the same object");
        return;
    }
    if (!own->live_->body) return;
    // A connected body that was destroyed leaves the joint unlinked rather than pinned to the world.
    if (j->connectedBody_.raw() && !j->connectedBody_) return;
    // Null at this point means no connected body was set, so the joint is pinned to the ground
    // body unless its kind needs a partner.
    Rigidbody2D* other = j->connectedBody_.get();
    if (other == own) {
        complain("connectedBody: is the joint's own body");
        return;
    }
    if (!other && j->NeedsConnectedBody()) return;
    if (other && !other->live_->body) return;  // waits until that body is live
    // The order matters: connected body or ground first, own body second, as the anchors and
    // angles in each Create assume.
    b2Joint* joint = j->Create(*this, other ? other->live_->body : ground_, own->live_->body);
    joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(j);
    live.joint = joint;
}

}  // namespace engine
