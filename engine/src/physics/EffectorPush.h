#pragma once
// What the effectors share when they push a body: a magnitude varied at random, and drag.
#include <cmath>

#include "engine/Random.h"
#include "physics/PhysicsWorld.h"

namespace engine::effectors {

inline float Varied(float magnitude, float variation) {
    return variation != 0 ? magnitude + Random::Range(-std::fabs(variation), std::fabs(variation))
                          : magnitude;
}
// Damping as a force, so that it adds to Box2D's own damping of the body.
inline void Damp(b2Body* body, float drag, float angularDrag) {
    if (drag > 0) body->ApplyForceToCenter(-drag * body->GetMass() * body->GetLinearVelocity(), true);
    if (angularDrag > 0) {
        const b2Vec2 c = body->GetLocalCenter();
        const float inertia = body->GetInertia() - body->GetMass() * b2Dot(c, c);
        body->ApplyTorque(-angularDrag * inertia * body->GetAngularVelocity(), true);
    }
}

}  // namespace engine::effectors
