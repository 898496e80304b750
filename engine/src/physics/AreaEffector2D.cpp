/*
 * Pushes a physics body with a force of set direction and strength, then damps it, and declares
 * the fields that tune this.
 */
#include "engine/AreaEffector2D.h"

#include <algorithm>
#include <cmath>

#include "physics/EffectorPush.h"
#include "physics/PhysicsWorld.h"

namespace engine {

void AreaEffector2D::Apply(b2Body* body, Vector2 at) {
    // Unless useGlobalAngle is set, the object's own rotation is added: forceAngle 30 on an object
    // turned by 60 pushes at 90 degrees.
    const float angle = (forceAngle + (useGlobalAngle ? 0.0f : transform()->eulerZ())) * kDeg2Rad;
    const float magnitude = effectors::Varied(forceMagnitude, forceVariation);
    const b2Vec2 force(std::cos(angle) * magnitude, std::sin(angle) * magnitude);
    // A force applied away from the centre of mass also turns the body; one at the centre does
    // not.
    if (forceTarget == EffectorSelection2D::Collider)
        body->ApplyForce(force, ToB2(at), true);
    else
        body->ApplyForceToCenter(force, true);
    effectors::Damp(body, drag, angularDrag);
}

void AreaEffector2D::DeclareFields(FieldList<AreaEffector2D>& f) {
    f.Inherit<Effector2D>();
    f.Value("useGlobalAngle", &AreaEffector2D::useGlobalAngle);
    f.Value("forceAngle", &AreaEffector2D::forceAngle);
    f.Value("forceMagnitude", &AreaEffector2D::forceMagnitude);
    f.Value("forceVariation", &AreaEffector2D::forceVariation);
    f.Value("drag", &AreaEffector2D::drag);
    f.Value("angularDrag", &AreaEffector2D::angularDrag);
}

}  // namespace engine
