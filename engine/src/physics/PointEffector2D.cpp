/*
 * Pushes a body straight away from the effector's position, or towards it when the magnitude is
 * negative, with a force that can fade with distance, then damps the body whether or not it was
 * pushed.
 */
#include "engine/PointEffector2D.h"

#include <algorithm>
#include <cmath>

#include "physics/EffectorPush.h"
#include "physics/PhysicsWorld.h"

namespace engine {

void PointEffector2D::Apply(b2Body* body, Vector2 at) {
    const Vector2 target = forceTarget == EffectorSelection2D::Collider ? at : FromB2(body->GetWorldCenter());
    const Vector2 offset = target - transform()->position().xy();
    const float distance = offset.Magnitude();
    // At the effector's own position there is no direction to push in, and the division by
    // distance below would fail.
    if (distance > 1e-4f) {
        // The floor keeps the divisors away from zero. With a magnitude of 10, distance 2 and
        // distanceScale 1, Constant gives 10, InverseLinear 5 and InverseSquared 2.5.
        const float scaled = std::max(distance * distanceScale, 1e-3f);
        float magnitude = effectors::Varied(forceMagnitude, forceVariation);
        if (forceMode == EffectorForceMode2D::InverseLinear) magnitude /= scaled;
        if (forceMode == EffectorForceMode2D::InverseSquared) magnitude /= scaled * scaled;
        body->ApplyForce(ToB2(offset / distance * magnitude), ToB2(target), true);
    }
    effectors::Damp(body, drag, angularDrag);
}

void PointEffector2D::DeclareFields(FieldList<PointEffector2D>& f) {
    f.Inherit<Effector2D>();
    f.Value("forceMagnitude", &PointEffector2D::forceMagnitude);
    f.Value("forceVariation", &PointEffector2D::forceVariation);
    f.Value("distanceScale", &PointEffector2D::distanceScale);
    f.Enum("forceMode", &PointEffector2D::forceMode,
           {{"Constant", EffectorForceMode2D::Constant},
            {"InverseLinear", EffectorForceMode2D::InverseLinear},
            {"InverseSquared", EffectorForceMode2D::InverseSquared}});
    f.Value("drag", &PointEffector2D::drag);
    f.Value("angularDrag", &PointEffector2D::angularDrag);
}

}  // namespace engine
