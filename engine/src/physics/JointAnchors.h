#pragma once
// How the joints meet Box2D: body A is the connected body (or the world's ground body) and
// body B the joint's own body, so reaction forces are those on the own body and a revolute
// joint's angle (B − A) is this body's rotation relative to the connected one.
#include "engine/Rigidbody2D.h"
#include "physics/PhysicsWorld.h"

namespace engine {

// A world point in `body`'s frame.
inline b2Vec2 LocalTo(const b2Body* body, Vector2 world) {
    return b2MulT(FrameOf(RigidbodyOf(body)), ToB2(world));
}
// The body's rotation as its transform carries it (continuous, degrees); 0 for the ground.
inline float AngleOf(const b2Body* body) {
    const Rigidbody2D* rb = RigidbodyOf(body);
    return rb ? rb->transform()->eulerZ() : 0.0f;
}

}  // namespace engine
