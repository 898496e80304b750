#pragma once
// 2D physics on Box2D 2.4.1: one world for all loaded scenes, stepped by the loop at the fixed
// step of 0.02 s with 8 velocity and 3 position iterations, gravity (0, -9.81) by default.
//
// Each step, in order:
//   1. physics objects of components enabled since the last step are made;
//   2. bodies whose transform code moved are teleported there; static colliders follow their
//      objects; MovePosition/MoveRotation lend their velocities; effectors push;
//   3. Box2D steps;
//   4. joints pulled harder than their break force are removed (a break force changed by a
//      notification of this step counts from the next one);
//   5. body poses are written to the transforms;
//   6. OnTriggerEnter2D/Exit2D, then OnCollisionEnter2D/Exit2D, then OnJointBreak2D are sent.
// Contact notifications go to every component (enabled or not) of the collider's object and,
// when the body is on another object, of the body's object. They come once per pair of
// colliders when it starts and stops touching, never to inactive or destroyed objects; a pair
// whose collider was destroyed ends without an exit notification.
// Kinematic bodies move only by velocity and collide only with dynamic bodies, but still
// overlap triggers of static and kinematic bodies.
// A pointer press on a collider (top-most first: the smallest z) calls OnMouseDown on the
// components of its object, and the release over the same object OnMouseUp; this needs the
// screen-to-world conversion that the camera sets with SetScreenToWorld. The presses are read
// from Input::FramePointerEvents in the physics' input phase, so the input backend that feeds
// them must come before the physics in the loop's subsystems.
#include <functional>
#include <limits>
#include <vector>

#include "engine/Collider2D.h"
#include "engine/Collision2D.h"
#include "engine/Effector2D.h"
#include "engine/Joint2D.h"
#include "engine/LayerMask.h"
#include "engine/RaycastHit2D.h"
#include "engine/Rigidbody2D.h"

namespace engine {

// One collider piece as it is in the world now, for drawing outlines.
struct ColliderShape2D {
    ShapePiece2D::Kind kind = ShapePiece2D::Polygon;
    const Collider2D* collider = nullptr;
    std::vector<Vector2> points;  // polygon corners (closed) or segment ends, world space
    Vector2 center;               // circles
    float radius = 0.0f;          // circles; a polygon's rounded skin
    bool isTrigger = false;
    RigidbodyType2D bodyType = RigidbodyType2D::Static;
    bool awake = false;
};

// One Box2D body in the world now. Colliders without a Rigidbody2D each have a static body.
struct PhysicsBody2D {
    const Rigidbody2D* rigidbody = nullptr;  // null for a collider's own static body
    const GameObject* gameObject = nullptr;
    RigidbodyType2D bodyType = RigidbodyType2D::Static;
    Vector2 position;
    float rotation = 0.0f;
    bool awake = false;
    int fixtureCount = 0;
};

namespace Physics2D {
inline constexpr float kFixedTimeStep = 0.02f;
inline constexpr int kVelocityIterations = 8;
inline constexpr int kPositionIterations = 3;
inline constexpr int kAllLayers = ~0;
inline constexpr float kUnlimitedRayLength = 100000.0f;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

Vector2 gravity();
void SetGravity(Vector2 g);
// Whether ray casts and overlap tests see triggers (default true).
bool queriesHitTriggers();
void SetQueriesHitTriggers(bool on);

// Colliders on layers a and b stop (or resume) touching each other. Throws std::out_of_range
// for a layer outside 0..31.
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);

// The collider whose outline contains the origin (top-most first), else the closest one the
// ray meets within `distance`. A direction without x, y part only tests the origin. A hit at
// the origin has distance 0 and the normal opposite the direction.
RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                     int layerMask = kAllLayers);
// Top-most collider containing the point, or null.
Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers);
std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = kAllLayers);
Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask = kAllLayers);
std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, int layerMask = kAllLayers);

// Press-on-collider input. Without a screen-to-world conversion no press reaches colliders.
// The blocking test (for presses that land on the user interface) may be empty.
void SetScreenToWorld(std::function<Vector2(Vector2 screen)> toWorld);
// A press and a release of the pointer at a world point, as the pointer's own are delivered to
// the colliders under it (replays press in world units, whatever the screen).
void PressAt(Vector2 world);
void ReleaseAt(Vector2 world);
void SetPointerBlocked(std::function<bool(Vector2 screen)> blocked);

std::vector<ColliderShape2D> GetColliderShapes();
std::vector<PhysicsBody2D> GetBodies();

// Makes the Box2D world anew from the components now in it, which keep their places and speeds
// (touching pairs start over). Box2D orders its work by what the world held before, so a scene
// steps the same way twice only from a world without that past: a level starts with this.
void RebuildWorld();

// Gravity, the layer matrix and the query switches back to their defaults (for tests; the
// world itself is emptied by Loop::Reset).
void ResetSettings();
}  // namespace Physics2D

}  // namespace engine
