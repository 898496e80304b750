#pragma once
// What Physics2D::Raycast finds.
#include "engine/Collider2D.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Rigidbody2D.h"
#include "engine/Transform.h"

namespace engine {

struct RaycastHit2D {
    Ref<Collider2D> collider;
    Vector2 point;
    Vector2 normal;
    float distance = 0.0f;
    float fraction = 0.0f;  // of the cast length (distance, or 100000 units when unlimited)
    Ref<Rigidbody2D> rigidbody;
    Ref<Transform> transform;
    explicit operator bool() const { return collider.get() != nullptr; }
};

}  // namespace engine
