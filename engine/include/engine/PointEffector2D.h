#pragma once
// A force away from (positive magnitude) or towards (negative) the effector object's position.
// Constant: the magnitude; InverseLinear: magnitude / (distance × distanceScale);
// InverseSquared: magnitude / (distance × distanceScale)².
#include "engine/Effector2D.h"

namespace engine {

enum class EffectorForceMode2D { Constant, InverseLinear, InverseSquared };

class PointEffector2D final : public Effector2D {
    ENGINE_COMPONENT(PointEffector2D)
    static void DeclareFields(FieldList<PointEffector2D>& f);
    float forceMagnitude = 0.0f;  // newtons
    float forceVariation = 0.0f;
    float distanceScale = 1.0f;
    EffectorForceMode2D forceMode = EffectorForceMode2D::InverseLinear;
    float drag = 0.0f;
    float angularDrag = 0.0f;
    EffectorSelection2D forceTarget = EffectorSelection2D::Rigidbody;

private:
    void Apply(b2Body* body, Vector2 at) override;
};

}  // namespace engine
