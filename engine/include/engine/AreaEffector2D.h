#pragma once
// A uniform force over an area, e.g. wind or a current.
#include "engine/Effector2D.h"

namespace engine {

class AreaEffector2D final : public Effector2D {
    ENGINE_COMPONENT(AreaEffector2D)
    static void DeclareFields(FieldList<AreaEffector2D>& f);
    // The force's direction in degrees: in world space with useGlobalAngle, otherwise added to
    // the object's rotation.
    bool useGlobalAngle = false;
    float forceAngle = 0.0f;
    float forceMagnitude = 0.0f;  // newtons
    // Each step's magnitude is forceMagnitude plus a random amount in ±forceVariation.
    float forceVariation = 0.0f;
    // Extra damping (per second) of the bodies inside.
    float drag = 0.0f;
    float angularDrag = 0.0f;
    // Push at the body's centre of mass or at the centre of the touching collider.
    EffectorSelection2D forceTarget = EffectorSelection2D::Rigidbody;

private:
    void Apply(b2Body* body, Vector2 at) override;
};

}  // namespace engine
