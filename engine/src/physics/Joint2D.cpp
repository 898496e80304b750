// Joint components. Box2D's body A is the connected body (or the world's ground body) and
// body B the joint's own body, so reaction forces are those on the own body and a revolute
// joint's angle (B − A) is this body's rotation relative to the connected one.
#include "engine/Joint2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Rigidbody2D.h"
#include "physics/PhysicsWorld.h"

namespace engine {

namespace {
// Box2D lets a spring stretch only when minLength < maxLength; this is "unlimited" here.
constexpr float kSpringMaxLength = 10000.0f;

// The point goes into the frame of the body's Transform, not of the b2Body, so anchors agree with
// the world points ResolveAnchors took from transforms. For a null Rigidbody2D, FrameOf gives the
// identity and the world point comes back unchanged. The frame holds no scale, so the result is in
// world units.
b2Vec2 LocalTo(const b2Body* body, Vector2 world) {
    return b2MulT(FrameOf(RigidbodyOf(body)), ToB2(world));
}
// In degrees. A body without a Rigidbody2D, such as the world's ground, counts as unrotated.
float AngleOf(const b2Body* body) {
    const Rigidbody2D* rb = RigidbodyOf(body);
    return rb ? rb->transform()->eulerZ() : 0.0f;
}
}  // namespace

// --- Joint2D ------------------------------------------------------------------------------

void Joint2D::OnEnable() {
    // Only registers the joint. The Box2D joint is made by a later Flush, once the bodies it links
    // exist.
    PhysicsWorld::Ensure().Add(this);
}
void Joint2D::OnDisable() {
    // Instance() rather than Ensure(), so that disabling a joint after the world was shut down
    // does not create a new one.
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Remove(this);
}
void Joint2D::OnDestroy() {
    // Harmless after an earlier OnDisable, since Remove returns at once for a joint that is no
    // longer registered.
    OnDisable();
}

Rigidbody2D* Joint2D::attachedRigidbody() const {
    return GetComponent<Rigidbody2D>();
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    // A reference to a destroyed body reads as null through get() but not through raw(). Comparing
    // both lets SetConnectedBody(nullptr) replace such a dead reference, and so link the joint to
    // the world.
    if (connectedBody_.get() == body && connectedBody_.raw() == body) return;
    connectedBody_ = body;
    Rebuild();
}

void Joint2D::SetEnableCollision(bool on) {
    if (enableCollision_ == on) return;
    enableCollision_ = on;
    // Box2D takes collideConnected only when a joint is created, so the change needs a new joint.
    Rebuild();
}

// Drops the Box2D joint and leaves making the new one to the next Flush, so several changes in a
// row cost one build. An unregistered joint needs nothing here: Create reads the fields when its
// turn comes. A broken joint stays unlinked, because Flush passes over it.
void Joint2D::Rebuild() {
    if (!live_->registered) return;
    PhysicsWorld* w = PhysicsWorld::Instance();
    if (!w) return;
    w->DestroyJointOf(this);
    w->MarkDirty();
}

// Runs pending work first, so a joint can be used right after it was added or changed. The result
// can still be null: the joint may be broken or unregistered, or wait for a body that is not live.
b2Joint* Joint2D::Linked() const {
    if (live_->registered && !live_->joint && !live_->broken)
        if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Flush();
    return live_->joint;
}

bool Joint2D::isLinked() const {
    return Linked() != nullptr;
}

Vector2 Joint2D::reactionForce() const {
    // The Box2D joint is gone after a break, so the answer is the load that CheckBreaks recorded
    // just before destroying it.
    if (live_->broken) return live_->forceAtBreak;
    b2Joint* j = Linked();
    // Box2D keeps the impulse of the last step and multiplies it by the inverse step time. With a
    // step of 0.02 s, an impulse of 0.2 N·s reads as 10 N.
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
    // In automatic mode ResolveAnchors overwrites this value at the next build, so rebuilding for
    // it would change nothing.
    if (!autoConfigureConnectedAnchor_) Rebuild();
}
void AnchoredJoint2D::SetAutoConfigureConnectedAnchor(bool on) {
    // Takes effect at the next build; a joint that is already linked keeps its anchors.
    autoConfigureConnectedAnchor_ = on;
}

// Gives both anchors as world points for Create. In automatic mode it also writes
// connectedAnchor_, so that the field shows the value in use.
void AnchoredJoint2D::ResolveAnchors(Vector2& ownWorld, Vector2& connectedWorld) {
    const Vector3 w = transform()->TransformPoint({anchor_.x, anchor_.y, 0});
    ownWorld = w.xy();
    Rigidbody2D* other = connectedBody();
    if (autoConfigureConnectedAnchor_) {
        // Expresses the joint's own anchor in the connected body's local space, or in world space
        // without one. If the anchor lies at (3, 1) and the connected body stands unrotated and
        // unscaled at (1, 1), connectedAnchor_ becomes (2, 0).
        connectedAnchor_ = other ? other->transform()->InverseTransformPoint(w).xy() : ownWorld;
        connectedWorld = ownWorld;
    } else {
        connectedWorld =
            other ? other->transform()->TransformPoint({connectedAnchor_.x, connectedAnchor_.y, 0}).xy()
                  : connectedAnchor_;
    }
}

// --- HingeJoint2D -------------------------------------------------------------------------

b2Joint* HingeJoint2D::Create(PhysicsWorld& world, b2Body* a, b2Body* b) {
    Vector2 own, connected;
    ResolveAnchors(own, connected);
    b2RevoluteJointDef d;
    d.bodyA = a;
    d.bodyB = b;
    d.localAnchorA = LocalTo(a, connected);
    d.localAnchorB = LocalTo(b, own);
    // Box2D measures against the continuous body angles, which the transforms carry.
    referenceAngle_ = AngleOf(b) - AngleOf(a);
    // Makes the pose at build time the joint's zero. With this body at 30° and the connected one
    // at 10° the reference is 20°, the joint angle starts at 0 and the limits count from there.
    d.referenceAngle = referenceAngle_ * kDeg2Rad;
    d.enableLimit = useLimits_;
    // Sorted because Box2D asserts that the lower limit is not above the upper: limits of (45,
    // -45) act as -45 to 45.
    d.lowerAngle = std::min(limits_.min, limits_.max) * kDeg2Rad;
    d.upperAngle = std::max(limits_.min, limits_.max) * kDeg2Rad;
    d.enableMotor = useMotor_;
    d.motorSpeed = motor_.motorSpeed * kDeg2Rad;
    d.maxMotorTorque = motor_.maxMotorTorque;
    d.collideConnected = enableCollision();
    return world.world().CreateJoint(&d);
}

// Changes the linked joint in place, which keeps its reference angle; a rebuild would take the
// present pose as the new zero. Without a linked joint the fields simply wait for Create.
void HingeJoint2D::ApplyMotorAndLimits() {
    auto* j = static_cast<b2RevoluteJoint*>(Linked());
    if (!j) return;
    j->EnableMotor(useMotor_);
    j->SetMotorSpeed(motor_.motorSpeed * kDeg2Rad);
    j->SetMaxMotorTorque(motor_.maxMotorTorque);
    j->EnableLimit(useLimits_);
    j->SetLimits(std::min(limits_.min, limits_.max) * kDeg2Rad,
                 std::max(limits_.min, limits_.max) * kDeg2Rad);
    // Box2D does not solve a joint whose bodies sleep, so a new motor speed or limit would show no
    // effect until something else woke them.
    j->GetBodyA()->SetAwake(true);
    j->GetBodyB()->SetAwake(true);
}

void HingeJoint2D::SetUseMotor(bool on) {
    useMotor_ = on;
    ApplyMotorAndLimits();
}
void HingeJoint2D::SetMotor(JointMotor2D m) {
    motor_ = m;
    ApplyMotorAndLimits();
}
void HingeJoint2D::SetUseLimits(bool on) {
    useLimits_ = on;
    ApplyMotorAndLimits();
}
void HingeJoint2D::SetLimits(JointAngleLimits2D l) {
    limits_ = l;
    ApplyMotorAndLimits();
}

float HingeJoint2D::referenceAngle() const {
    return referenceAngle_;
}
float HingeJoint2D::jointAngle() const {
    auto* j = static_cast<b2RevoluteJoint*>(Linked());
    return j ? j->GetJointAngle() * kRad2Deg : 0.0f;
}
float HingeJoint2D::jointSpeed() const {
    auto* j = static_cast<b2RevoluteJoint*>(Linked());
    return j ? j->GetJointSpeed() * kRad2Deg : 0.0f;
}

// --- SpringJoint2D ------------------------------------------------------------------------

b2Joint* SpringJoint2D::Create(PhysicsWorld& world, b2Body* a, b2Body* b) {
    Vector2 own, connected;
    ResolveAnchors(own, connected);
    // The spacing at build time becomes the rest length, and replaces distance_ at each build
    // while the mode is on.
    if (autoConfigureDistance_) distance_ = Vector2::Distance(own, connected);
    b2DistanceJointDef d;
    d.bodyA = a;
    d.bodyB = b;
    d.localAnchorA = LocalTo(a, connected);
    d.localAnchorB = LocalTo(b, own);
    // A distance joint needs a length above zero, so a distance of 0 becomes Box2D's linear slop.
    d.length = std::max(distance_, static_cast<float>(b2_linearSlop));
    if (frequency_ > 0) {
        // Initialize() would set min = max, which 2.4.1 treats as a rigid rod.
        d.minLength = 0;
        d.maxLength = kSpringMaxLength;
        // Stiffness and damping are derived from the masses of both bodies. Flush therefore
        // applies masses before it builds joints.
        b2LinearStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, a, b);
    } else {
        // Equal limits make a rigid rod, which is what a frequency of 0 stands for.
        d.minLength = d.maxLength = d.length;
    }
    d.collideConnected = enableCollision();
    return world.world().CreateJoint(&d);
}

void SpringJoint2D::ApplySpring() {
    auto* j = static_cast<b2DistanceJoint*>(Linked());
    if (!j) return;
    // SetLength returns the length after Box2D's own clamping, so the rod's limits below use the
    // value actually in force.
    const float length = j->SetLength(std::max(distance_, static_cast<float>(b2_linearSlop)));
    if (frequency_ > 0) {
        j->SetMinLength(0);
        j->SetMaxLength(kSpringMaxLength);
        float k = 0, c = 0;
        b2LinearStiffness(k, c, frequency_, dampingRatio_, j->GetBodyA(), j->GetBodyB());
        j->SetStiffness(k);
        j->SetDamping(c);
    } else {
        j->SetMaxLength(length);
        j->SetMinLength(length);
        j->SetStiffness(0);
        j->SetDamping(0);
    }
    j->GetBodyA()->SetAwake(true);
    j->GetBodyB()->SetAwake(true);
}

void SpringJoint2D::SetDistance(float d) {
    // NaN and infinity leave the old value, and negative numbers become 0. The other spring
    // setters follow the same rule.
    distance_ = std::isfinite(d) ? std::max(d, 0.0f) : distance_;
    ApplySpring();
}
void SpringJoint2D::SetFrequency(float hz) {
    frequency_ = std::isfinite(hz) ? std::max(hz, 0.0f) : frequency_;
    ApplySpring();
}
void SpringJoint2D::SetDampingRatio(float r) {
    dampingRatio_ = std::isfinite(r) ? std::max(r, 0.0f) : dampingRatio_;
    ApplySpring();
}
// Read by Create alone, so switching it on does not measure the distance until the next build.
void SpringJoint2D::SetAutoConfigureDistance(bool on) {
    autoConfigureDistance_ = on;
}

// --- FixedJoint2D -------------------------------------------------------------------------

b2Joint* FixedJoint2D::Create(PhysicsWorld& world, b2Body* a, b2Body* b) {
    Vector2 own, connected;
    ResolveAnchors(own, connected);
    b2WeldJointDef d;
    d.bodyA = a;
    d.bodyB = b;
    d.localAnchorA = LocalTo(a, connected);
    d.localAnchorB = LocalTo(b, own);
    // The weld holds the relative rotation found at build time.
    d.referenceAngle = (AngleOf(b) - AngleOf(a)) * kDeg2Rad;
    // Without this call stiffness stays 0, which Box2D's weld joint treats as fully rigid.
    if (frequency_ > 0) b2AngularStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, a, b);
    d.collideConnected = enableCollision();
    return world.world().CreateJoint(&d);
}

void FixedJoint2D::SetFrequency(float hz) {
    frequency_ = std::isfinite(hz) ? std::max(hz, 0.0f) : frequency_;
    // The rebuild runs Create again, so the weld also takes the bodies' present relative angle as
    // the one to hold.
    Rebuild();
}
void FixedJoint2D::SetDampingRatio(float r) {
    dampingRatio_ = std::isfinite(r) ? std::max(r, 0.0f) : dampingRatio_;
    Rebuild();
}

// Fields are bound to setters, so a value assigned by name goes through the same checks and
// rebuilds as one set from code.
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

// Limits are written "min,max" (degrees), a motor "speed,maxTorque" (degrees per second, N·m).
void HingeJoint2D::DeclareFields(FieldList<HingeJoint2D>& f) {
    f.Inherit<AnchoredJoint2D>();
    f.Value("useLimits", &HingeJoint2D::SetUseLimits);
    f.Value<Vector2>("limits", [](HingeJoint2D& j, Vector2 l) { j.SetLimits({l.x, l.y}); });
    f.Value("useMotor", &HingeJoint2D::SetUseMotor);
    f.Value<Vector2>("motor", [](HingeJoint2D& j, Vector2 m) { j.SetMotor({m.x, m.y}); });
}

void SpringJoint2D::DeclareFields(FieldList<SpringJoint2D>& f) {
    f.Inherit<AnchoredJoint2D>();
    f.Value("distance", &SpringJoint2D::SetDistance);
    f.Value("frequency", &SpringJoint2D::SetFrequency);
    f.Value("dampingRatio", &SpringJoint2D::SetDampingRatio);
    f.Value("autoConfigureDistance", &SpringJoint2D::SetAutoConfigureDistance);
}

void FixedJoint2D::DeclareFields(FieldList<FixedJoint2D>& f) {
    f.Inherit<AnchoredJoint2D>();
    f.Value("frequency", &FixedJoint2D::SetFrequency);
    f.Value("dampingRatio", &FixedJoint2D::SetDampingRatio);
}

}  // namespace engine
