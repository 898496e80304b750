#pragma once
// A stretchable spring that pulls the anchors towards `distance` apart with `frequency` (Hz)
// and `dampingRatio` (0 none, 1 critical). It pulls and damps along the line between the
// anchors only: a body swinging around the anchor keeps swinging unless its own drag calms it.
// A frequency of 0 makes it a rigid rod. Without a connected body it pulls nothing.
#include "engine/Joint2D.h"

namespace engine {

class SpringJoint2D final : public AnchoredJoint2D {
    ENGINE_COMPONENT(SpringJoint2D)
    static void DeclareFields(FieldList<SpringJoint2D>& f);
    float distance() const { return distance_; }
    void SetDistance(float d);
    float frequency() const { return frequency_; }
    void SetFrequency(float hz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float r);
    // Takes the anchors' distance when the joint is made as `distance`.
    bool autoConfigureDistance() const { return autoConfigureDistance_; }
    void SetAutoConfigureDistance(bool on);
    const char* TypeName() const override { return "SpringJoint2D"; }

private:
    b2Joint* Create(PhysicsWorld& world, b2Body* a, b2Body* b) override;
    bool NeedsConnectedBody() const override { return true; }
    void ApplySpring();
    float distance_ = 1.0f;
    float frequency_ = 1.0f;
    float dampingRatio_ = 0.0f;
    bool autoConfigureDistance_ = true;
};

}  // namespace engine
