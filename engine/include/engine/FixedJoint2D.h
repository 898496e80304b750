#pragma once
// Holds the two bodies in their present relative pose, rigidly or (with a frequency) softly.
#include "engine/Joint2D.h"

namespace engine {

class FixedJoint2D final : public AnchoredJoint2D {
    ENGINE_COMPONENT(FixedJoint2D)
    static void DeclareFields(FieldList<FixedJoint2D>& f);
    float frequency() const { return frequency_; }
    void SetFrequency(float hz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float r);
    const char* TypeName() const override { return "FixedJoint2D"; }

private:
    b2Joint* Create(PhysicsWorld& world, b2Body* a, b2Body* b) override;
    float frequency_ = 0.0f;
    float dampingRatio_ = 0.0f;
};

}  // namespace engine
