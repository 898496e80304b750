#pragma once
// A pin about the anchor. jointAngle is this body's rotation relative to the connected body
// (or the world) since the joint was made, counter-clockwise positive; the limits bound it,
// and a positive motor speed turns this body counter-clockwise relative to the other.
#include "engine/Joint2D.h"

namespace engine {

class HingeJoint2D final : public AnchoredJoint2D {
    ENGINE_COMPONENT(HingeJoint2D)
    static void DeclareFields(FieldList<HingeJoint2D>& f);
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool on);
    JointMotor2D motor() const { return motor_; }
    void SetMotor(JointMotor2D m);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool on);
    JointAngleLimits2D limits() const { return limits_; }
    void SetLimits(JointAngleLimits2D l);

    float referenceAngle() const;  // degrees
    float jointAngle() const;      // degrees
    float jointSpeed() const;      // degrees per second
    const char* TypeName() const override { return "HingeJoint2D"; }

private:
    b2Joint* Create(PhysicsWorld& world, b2Body* a, b2Body* b) override;
    void ApplyMotorAndLimits();
    bool useMotor_ = false;
    JointMotor2D motor_;
    bool useLimits_ = false;
    JointAngleLimits2D limits_;
    float referenceAngle_ = 0.0f;
};

}  // namespace engine
