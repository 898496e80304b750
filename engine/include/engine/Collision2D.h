#pragma once
// What a contact notification tells (OnCollisionEnter2D/Exit2D; engine/Physics2D.h says when).
#include <cstddef>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

// One point of a contact, in world space. The normal points from the other collider towards
// the receiving one.
struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
    float separation = 0.0f;
};

// What OnCollisionEnter2D/Exit2D receive. The data is transient: do not keep the struct or
// its pointers past the call.
struct Collision2D {
    Collider2D* collider = nullptr;         // the other object's collider
    Collider2D* otherCollider = nullptr;    // the receiving side's own collider
    Rigidbody2D* rigidbody = nullptr;       // body of `collider`; null when it is static
    Rigidbody2D* otherRigidbody = nullptr;  // body of `otherCollider`
    GameObject* gameObject = nullptr;       // the object of `collider`
    Transform* transform = nullptr;         // its transform
    // Where the colliders first touched (empty on exit).
    std::vector<ContactPoint2D> contacts;
    // Velocity of `collider`'s body minus that of the receiver's, as they met.
    Vector2 relativeVelocity;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint2D& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

}  // namespace engine
