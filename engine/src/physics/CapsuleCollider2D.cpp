/*
 * Builds a capsule from a box and two circles, since Box2D has no capsule shape that these pieces
 * could map to. The setters only store values and mark the collider changed; Shape validates the
 * size, scales it and then splits it along the chosen direction.
 */
#include "engine/CapsuleCollider2D.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "physics/PhysicsWorld.h"
#include "physics/ShapePieces.h"

namespace engine {

void CapsuleCollider2D::SetSize(Vector2 s) {
    size_ = s;
    MarkChanged();
}
void CapsuleCollider2D::SetDirection(CapsuleDirection2D d) {
    direction_ = d;
    MarkChanged();
}
std::vector<ShapePiece2D> CapsuleCollider2D::Shape(Vector2 scale) const {
    if (!shapes::Finite(size_) || !(size_.x > 0) || !(size_.y > 0))
        throw std::invalid_argument("size: must be positive, got " + shapes::Text(size_));
    shapes::RequireOffset(offset());
    const Vector2 c = shapes::Scaled(offset(), scale);
    const Vector2 s = shapes::Scaled(size_, {std::fabs(scale.x), std::fabs(scale.y)});
    const bool vertical = direction_ == CapsuleDirection2D::Vertical;
    const float across = vertical ? s.x : s.y;
    const float along = vertical ? s.y : s.x;
    const float r = across / 2;
    const float straight = along - across;  // length of the box between the round ends
    // A capsule no longer than it is wide, where straight is zero or negative, becomes one circle.
    // Otherwise a vertical 1 by 3 capsule has r 0.5 and straight 2: a box with half extents (0.5,
    // 1) and circles centred 1 above and 1 below the middle.
    if (straight <= b2_linearSlop) return {shapes::Circle(c, r)};
    const Vector2 axis = vertical ? Vector2{0, straight / 2} : Vector2{straight / 2, 0};
    const Vector2 half = vertical ? Vector2{r, straight / 2} : Vector2{straight / 2, r};
    return {shapes::Box(c, half), shapes::Circle(c + axis, r), shapes::Circle(c - axis, r)};
}

void CapsuleCollider2D::DeclareFields(FieldList<CapsuleCollider2D>& f) {
    f.Inherit<Collider2D>();
    f.Value("size", &CapsuleCollider2D::SetSize);
    f.Enum("direction", &CapsuleCollider2D::SetDirection,
           {{"Vertical", CapsuleDirection2D::Vertical}, {"Horizontal", CapsuleDirection2D::Horizontal}});
}

}  // namespace engine
