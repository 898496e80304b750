/*
 * Pushes bodies with forces that depend on the effector's settings and transform. The area
 * effector applies one direction everywhere, while the point effector works along the line between
 * itself and the target; both then add damping through Damp. Each Apply call handles a single body
 * and a world point, and effectors join the physics world when enabled and leave it when disabled.
 */
#include "engine/Effector2D.h"

#include <cmath>

#include "engine/Random.h"
#include "physics/PhysicsWorld.h"

namespace engine {

namespace {
// Draws a new value on each call, and the sign of the variation does not matter: 10 with variation
// -2 lies between 8 and 12. Zero variation leaves the random sequence untouched.
float Varied(float magnitude, float variation) {
    return variation != 0 ? magnitude + Random::Range(-std::fabs(variation), std::fabs(variation))
                          : magnitude;
}
// Damping as a force, so that it adds to Box2D's own damping of the body.
void Damp(b2Body* body, float drag, float angularDrag) {
    // Multiplying by mass makes the slowdown equal for light and heavy bodies: drag 2 at speed 3
    // decelerates by 6.
    if (drag > 0) body->ApplyForceToCenter(-drag * body->GetMass() * body->GetLinearVelocity(), true);
    if (angularDrag > 0) {
        const b2Vec2 c = body->GetLocalCenter();
        // Box2D reports inertia about the body origin, but torque acts about the centre of mass.
        // Subtracting mass times squared distance converts it: inertia 5, mass 2 and distance 1
        // give 3.
        const float inertia = body->GetInertia() - body->GetMass() * b2Dot(c, c);
        body->ApplyTorque(-angularDrag * inertia * body->GetAngularVelocity(), true);
    }
}
}  // namespace

void Effector2D::OnEnable() {
    PhysicsWorld::Ensure().Add(this);
}
void Effector2D::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Remove(this);
}
void Effector2D::OnDestroy() {
    OnDisable();
}

void AreaEffector2D::Apply(b2Body* body, Vector2 at) {
    // Angles are in degrees and turn with the transform unless global: forceAngle 30 on an object
    // rotated by 60 pushes straight up.
    const float angle = (forceAngle + (useGlobalAngle ? 0.0f : transform()->eulerZ())) * kDeg2Rad;
    const float magnitude = Varied(forceMagnitude, forceVariation);
    const b2Vec2 force(std::cos(angle) * magnitude, std::sin(angle) * magnitude);
    // A force at the given point can also spin the body; one at the centre of mass cannot.
    if (forceTarget == EffectorSelection2D::Collider)
        body->ApplyForce(force, ToB2(at), true);
    else
        body->ApplyForceToCenter(force, true);
    Damp(body, drag, angularDrag);
}

void PointEffector2D::Apply(b2Body* body, Vector2 at) {
    const Vector2 target = forceTarget == EffectorSelection2D::Collider ? at : FromB2(body->GetWorldCenter());
    // Points from the effector to the target, so a positive magnitude repels and a negative one
    // attracts.
    const Vector2 offset = target - transform()->position().xy();
    const float distance = offset.Magnitude();
    // At the effector's own position there is no direction to normalise, so only the damping
    // applies.
    if (distance > 1e-4f) {
        // The floor keeps the divisions below finite. Distance 4 with distanceScale 0.5 gives 2,
        // so magnitude 8 becomes 4 for InverseLinear and 2 for InverseSquared.
        const float scaled = std::max(distance * distanceScale, 1e-3f);
        float magnitude = Varied(forceMagnitude, forceVariation);
        if (forceMode == EffectorForceMode2D::InverseLinear) magnitude /= scaled;
        if (forceMode == EffectorForceMode2D::InverseSquared) magnitude /= scaled * scaled;
        body->ApplyForce(ToB2(offset / distance * magnitude), ToB2(target), true);
    }
    Damp(body, drag, angularDrag);
}

void Effector2D::DeclareFields(FieldList<Effector2D>& f) {
    f.Value("useColliderMask", &Effector2D::useColliderMask);
    f.Value("colliderMask", &Effector2D::colliderMask);
    f.Value("enabled", &Component::SetEnabled);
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
