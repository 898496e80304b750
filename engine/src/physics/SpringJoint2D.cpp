/*
 * Ties two bodies together with a Box2D distance joint that acts as a spring when the frequency is
 * above 0. Create builds the joint from the stored settings. The setters for distance, frequency
 * and damping store a checked value and pass it to a joint that already exists through
 * ApplySpring.
 */
#include "engine/SpringJoint2D.h"

#include <algorithm>
#include <cmath>

#include "physics/JointAnchors.h"
#include "physics/PhysicsWorld.h"

namespace engine {

namespace {
// Box2D lets a spring stretch only when minLength < maxLength; this is "unlimited" here.
constexpr float kSpringMaxLength = 10000.0f;
}  // namespace

b2Joint* SpringJoint2D::Create(PhysicsWorld& world, b2Body* a, b2Body* b) {
    Vector2 own, connected;
    ResolveAnchors(own, connected);
    // Overwrites the stored distance with the gap between the anchors at creation, so a value set
    // earlier is lost while this option is on.
    if (autoConfigureDistance_) distance_ = Vector2::Distance(own, connected);
    b2DistanceJointDef d;
    d.bodyA = a;
    d.bodyB = b;
    d.localAnchorA = LocalTo(a, connected);
    d.localAnchorB = LocalTo(b, own);
    // A distance of 0 is raised to Box2D's linear slop.
    d.length = std::max(distance_, static_cast<float>(b2_linearSlop));
    if (frequency_ > 0) {
        // Initialize() would set min = max, which 2.4.1 treats as a rigid rod.
        d.minLength = 0;
        d.maxLength = kSpringMaxLength;
        b2LinearStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, a, b);
    } else {
        d.minLength = d.maxLength = d.length;
    }
    d.collideConnected = enableCollision();
    return world.world().CreateJoint(&d);
}

void SpringJoint2D::ApplySpring() {
    auto* j = static_cast<b2DistanceJoint*>(Linked());
    // Without a joint the setters only store their values, which Create picks up later.
    if (!j) return;
    const float length = j->SetLength(std::max(distance_, static_cast<float>(b2_linearSlop)));
    if (frequency_ > 0) {
        j->SetMinLength(0);
        j->SetMaxLength(kSpringMaxLength);
        float k = 0, c = 0;
        // Stiffness and damping depend on the masses of both bodies, so they are worked out from
        // the joint's current pair.
        b2LinearStiffness(k, c, frequency_, dampingRatio_, j->GetBodyA(), j->GetBodyB());
        j->SetStiffness(k);
        j->SetDamping(c);
    } else {
        j->SetMaxLength(length);
        j->SetMinLength(length);
        j->SetStiffness(0);
        j->SetDamping(0);
    }
    // Sleeping bodies are not simulated and would not respond to the new settings until something
    // else woke them.
    j->GetBodyA()->SetAwake(true);
    j->GetBodyB()->SetAwake(true);
}

void SpringJoint2D::SetDistance(float d) {
    // NaN or infinity keeps the old distance; a negative one becomes 0.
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
void SpringJoint2D::SetAutoConfigureDistance(bool on) {
    // Read only in Create, so an existing joint keeps its length.
    autoConfigureDistance_ = on;
}

void SpringJoint2D::DeclareFields(FieldList<SpringJoint2D>& f) {
    f.Inherit<AnchoredJoint2D>();
    // Fields go through the setters, so they get the same checks as calls from code.
    f.Value("distance", &SpringJoint2D::SetDistance);
    f.Value("frequency", &SpringJoint2D::SetFrequency);
    f.Value("dampingRatio", &SpringJoint2D::SetDampingRatio);
    f.Value("autoConfigureDistance", &SpringJoint2D::SetAutoConfigureDistance);
}

}  // namespace engine
