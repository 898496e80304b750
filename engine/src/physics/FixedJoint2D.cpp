/*
 * Welds two bodies together in the relative pose they have when the joint is created. The setters
 * store a cleaned value and call Rebuild, so a change takes the pose at that later creation as the
 * new rest pose.
 */
#include "engine/FixedJoint2D.h"

#include <algorithm>
#include <cmath>

#include "physics/JointAnchors.h"
#include "physics/PhysicsWorld.h"

namespace engine {

b2Joint* FixedJoint2D::Create(PhysicsWorld& world, b2Body* a, b2Body* b) {
    Vector2 own, connected;
    ResolveAnchors(own, connected);
    b2WeldJointDef d;
    d.bodyA = a;
    d.bodyB = b;
    d.localAnchorA = LocalTo(a, connected);
    d.localAnchorB = LocalTo(b, own);
    // The current angle between the bodies becomes the rest angle, so the weld does not twist them
    // when it starts.
    d.referenceAngle = (AngleOf(b) - AngleOf(a)) * kDeg2Rad;
    // At frequency 0 stiffness and damping stay 0, which Box2D treats as a rigid weld, not a soft
    // one.
    if (frequency_ > 0) b2AngularStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, a, b);
    d.collideConnected = enableCollision();
    return world.world().CreateJoint(&d);
}

void FixedJoint2D::SetFrequency(float hz) {
    frequency_ = std::isfinite(hz) ? std::max(hz, 0.0f) : frequency_;
    Rebuild();
}
void FixedJoint2D::SetDampingRatio(float r) {
    dampingRatio_ = std::isfinite(r) ? std::max(r, 0.0f) : dampingRatio_;
    Rebuild();
}

void FixedJoint2D::DeclareFields(FieldList<FixedJoint2D>& f) {
    f.Inherit<AnchoredJoint2D>();
    f.Value("frequency", &FixedJoint2D::SetFrequency);
    f.Value("dampingRatio", &FixedJoint2D::SetDampingRatio);
}

}  // namespace engine
