// The joints' common part: registration with the world, connected body, break limits and
// anchors. Each kind makes its own Box2D joint (HingeJoint2D.cpp, SpringJoint2D.cpp, ...).
#include "engine/Joint2D.h"

#include "engine/Rigidbody2D.h"
#include "physics/PhysicsWorld.h"

namespace engine {

void Joint2D::OnEnable() {
    PhysicsWorld::Ensure().Add(this);
}
void Joint2D::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Remove(this);
}
void Joint2D::OnDestroy() {
    OnDisable();
}

Rigidbody2D* Joint2D::attachedRigidbody() const {
    return GetComponent<Rigidbody2D>();
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    // Both forms are compared because a destroyed body reads as null through get() but not through
    // raw(). Setting null then must still clear the reference, or BuildJoint would go on leaving
    // the joint unlinked.
    if (connectedBody_.get() == body && connectedBody_.raw() == body) return;
    connectedBody_ = body;
    Rebuild();
}

void Joint2D::SetEnableCollision(bool on) {
    if (enableCollision_ == on) return;
    enableCollision_ = on;
    Rebuild();
}

// Drops the current Box2D joint and leaves its replacement to the next Flush, so several changes
// in a row cost one creation. An unregistered joint needs nothing, as its fields are read when it
// is built.
void Joint2D::Rebuild() {
    if (!live_->registered) return;
    PhysicsWorld* w = PhysicsWorld::Instance();
    if (!w) return;
    w->DestroyJointOf(this);
    w->MarkDirty();
}

// Returns the Box2D joint, building it first if it is still pending. The result may be null: the
// joint may be broken, unregistered or waiting for a body.
b2Joint* Joint2D::Linked() const {
    if (live_->registered && !live_->joint && !live_->broken)
        if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Flush();
    return live_->joint;
}

bool Joint2D::isLinked() const {
    return Linked() != nullptr;
}

Vector2 Joint2D::reactionForce() const {
    // After a break there is no joint left to ask, so the force recorded at that moment is
    // returned.
    if (live_->broken) return live_->forceAtBreak;
    b2Joint* j = Linked();
    // Box2D keeps impulses; multiplying by the inverse of the fixed time step turns them into a
    // force.
    return j ? FromB2(j->GetReactionForce(1.0f / Physics2D::kFixedTimeStep)) : Vector2{};
}

float Joint2D::reactionTorque() const {
    if (live_->broken) return live_->torqueAtBreak;
    b2Joint* j = Linked();
    return j ? j->GetReactionTorque(1.0f / Physics2D::kFixedTimeStep) : 0.0f;
}

// --- AnchoredJoint2D ----------------------------------------------------------------------

void AnchoredJoint2D::SetAnchor(Vector2 a) {
    anchor_ = a;
    Rebuild();
}
void AnchoredJoint2D::SetConnectedAnchor(Vector2 a) {
    connectedAnchor_ = a;
    // With automatic configuration on, ResolveAnchors overwrites this value at the next creation,
    // so a rebuild would gain nothing.
    if (!autoConfigureConnectedAnchor_) Rebuild();
}
void AnchoredJoint2D::SetAutoConfigureConnectedAnchor(bool on) {
    // Only records the choice; it is read the next time the joint is created.
    autoConfigureConnectedAnchor_ = on;
}

// Gives both anchors in world space for Create. In automatic mode they coincide, and
// connectedAnchor_ is rewritten to match: with anchor (1, 0) on an object at (2, 0) and the
// connected object at (5, 0), both unrotated and unscaled, the world point is (3, 0) and
// connectedAnchor_ becomes (-2, 0). Without a connected body, connectedAnchor_ is a world
// position.
void AnchoredJoint2D::ResolveAnchors(Vector2& ownWorld, Vector2& connectedWorld) {
    const Vector3 w = transform()->TransformPoint({anchor_.x, anchor_.y, 0});
    ownWorld = w.xy();
    Rigidbody2D* other = connectedBody();
    if (autoConfigureConnectedAnchor_) {
        connectedAnchor_ = other ? other->transform()->InverseTransformPoint(w).xy() : ownWorld;
        connectedWorld = ownWorld;
    } else {
        connectedWorld =
            other ? other->transform()->TransformPoint({connectedAnchor_.x, connectedAnchor_.y, 0}).xy()
                  : connectedAnchor_;
    }
}

void Joint2D::DeclareFields(FieldList<Joint2D>& f) {
    f.Ref("connectedBody", &Joint2D::connectedBody_, &Joint2D::SetConnectedBody);
    f.Value("enableCollision", &Joint2D::SetEnableCollision);
    f.Value("breakForce", &Joint2D::SetBreakForce);
    f.Value("breakTorque", &Joint2D::SetBreakTorque);
}

void AnchoredJoint2D::DeclareFields(FieldList<AnchoredJoint2D>& f) {
    f.Inherit<Joint2D>();
    f.Value("anchor", &AnchoredJoint2D::SetAnchor);
    f.Value("connectedAnchor", &AnchoredJoint2D::SetConnectedAnchor);
    f.Value("autoConfigureConnectedAnchor", &AnchoredJoint2D::SetAutoConfigureConnectedAnchor);
}

}  // namespace engine
