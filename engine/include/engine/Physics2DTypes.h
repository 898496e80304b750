#pragma once
// Value types shared by the 2D physics components. Units: metres, kilograms, seconds;
// angles in degrees and angular speeds in degrees per second (Box2D's radians stay inside
// the engine). Forces are newtons, torques newton-metres.
#include <vector>

#include "engine/Math.h"

class b2Body;
class b2Fixture;
class b2Joint;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;
class Collider2D;
class Joint2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Force: added to the forces of the next step (an acceleration of F/m over that step).
// Impulse: changes the velocity at once by J/m.
enum class ForceMode2D { Force, Impulse };

// Bits of Rigidbody2D::constraints.
struct RigidbodyConstraints2D {
    enum : int {
        None = 0,
        FreezePositionX = 1,
        FreezePositionY = 2,
        FreezePosition = 3,
        FreezeRotation = 4,
        FreezeAll = 7,
    };
};

// Surface of a collider. Friction of a touching pair is the geometric mean of the two,
// bounciness the larger of the two.
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.0f;
};

// A hinge's motor: it drives the joint's angular speed towards `motorSpeed` (degrees per
// second) with at most `maxMotorTorque` (N·m).
struct JointMotor2D {
    float motorSpeed = 0.0f;
    float maxMotorTorque = 10000.0f;
};

// A hinge's allowed range of jointAngle, degrees.
struct JointAngleLimits2D {
    float min = 0.0f;
    float max = 359.0f;
};

// One convex piece of a collider's outline in its object's frame: rotated with the object,
// scaled by its lossy scale, centred on the object's origin.
struct ShapePiece2D {
    enum Kind { Polygon, Circle, Segment };
    Kind kind = Polygon;
    std::vector<Vector2> points;  // polygon corners (convex, at most 8) or the two segment ends
    Vector2 center;               // circles
    float radius = 0.0f;          // circles; the rounded skin of a polygon
};

namespace detail {
// State that belongs to one live component only. A copy starts empty, so an instantiated copy
// never shares a Box2D body, fixture or joint with its original.
template <class T>
class Unshared {
public:
    Unshared() = default;
    Unshared(const Unshared&) {}
    Unshared& operator=(const Unshared&) { return *this; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }
    T& operator*() { return value_; }
    const T& operator*() const { return value_; }

private:
    T value_{};
};
}  // namespace detail

}  // namespace engine
