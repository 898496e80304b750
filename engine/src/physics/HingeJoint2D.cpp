/*
 * Connects two bodies by a pivot with an optional motor and angle limits. Create reads all
 * settings when the world builds the joint; later motor and limit changes are applied to the
 * existing joint. Fields and accessors work in degrees, Box2D in radians, so values are converted
 * at each crossing.
 */
#include "engine/HingeJoint2D.h"

#include <algorithm>
#include <cmath>

#include "physics/JointAnchors.h"
#include "physics/PhysicsWorld.h"

namespace engine {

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
    // Makes the joint angle count from the pose at creation: with the own body at 50 degrees and
    // the connected one at 20, the reference is 30 and the joint starts at 0.
    d.referenceAngle = referenceAngle_ * kDeg2Rad;
    d.enableLimit = useLimits_;
    // Limits may be given in either order; Box2D needs lower <= upper, so 45 and -10 become -10 to
    // 45.
    d.lowerAngle = std::min(limits_.min, limits_.max) * kDeg2Rad;
    d.upperAngle = std::max(limits_.min, limits_.max) * kDeg2Rad;
    d.enableMotor = useMotor_;
    d.motorSpeed = motor_.motorSpeed * kDeg2Rad;
    d.maxMotorTorque = motor_.maxMotorTorque;
    d.collideConnected = enableCollision();
    return world.world().CreateJoint(&d);
}

// Updates the joint in place. A rebuild would take a new reference angle and so shift what the
// limits are measured from.
void HingeJoint2D::ApplyMotorAndLimits() {
    auto* j = static_cast<b2RevoluteJoint*>(Linked());
    // Without a joint the values simply stay in the fields, where Create picks them up.
    if (!j) return;
    j->EnableMotor(useMotor_);
    j->SetMotorSpeed(motor_.motorSpeed * kDeg2Rad);
    j->SetMaxMotorTorque(motor_.maxMotorTorque);
    j->EnableLimit(useLimits_);
    j->SetLimits(std::min(limits_.min, limits_.max) * kDeg2Rad,
                 std::max(limits_.min, limits_.max) * kDeg2Rad);
    // Box2D does not simulate sleeping bodies, so both are woken for the new settings to have an
    // effect.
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

// The value from the latest Create; unlike jointAngle, this does not ask the world to build a
// pending joint.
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

// Limits are written "min,max" (degrees), a motor "speed,maxTorque" (degrees per second, N·m).
void HingeJoint2D::DeclareFields(FieldList<HingeJoint2D>& f) {
    f.Inherit<AnchoredJoint2D>();
    f.Value("useLimits", &HingeJoint2D::SetUseLimits);
    f.Value<Vector2>("limits", [](HingeJoint2D& j, Vector2 l) { j.SetLimits({l.x, l.y}); });
    f.Value("useMotor", &HingeJoint2D::SetUseMotor);
    f.Value<Vector2>("motor", [](HingeJoint2D& j, Vector2 m) { j.SetMotor({m.x, m.y}); });
}

}  // namespace engine
