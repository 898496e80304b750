/*
 * Turns a box's size, offset and edge radius into a single rounded polygon piece for Box2D. The
 * setters store what they are given and mark the collider changed; the values are checked only in
 * Shape, which throws with the field's name in the message.
 */
#include "engine/BoxCollider2D.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "physics/ShapePieces.h"

namespace engine {

void BoxCollider2D::SetSize(Vector2 s) {
    size_ = s;
    MarkChanged();
}
void BoxCollider2D::SetEdgeRadius(float r) {
    edgeRadius_ = r;
    MarkChanged();
}
std::vector<ShapePiece2D> BoxCollider2D::Shape(Vector2 scale) const {
    if (!shapes::Finite(size_) || !(size_.x > 0) || !(size_.y > 0))
        throw std::invalid_argument("size: must be positive, got " + shapes::Text(size_));
    if (!std::isfinite(edgeRadius_) || edgeRadius_ < 0)
        throw std::invalid_argument("edgeRadius: must be zero or more, got " + std::to_string(edgeRadius_));
    shapes::RequireOffset(offset());
    // The offset keeps the scale's sign, so a mirrored object mirrors the box's centre, while the
    // extents use magnitudes: size (2, 4) at scale (-3, 1) gives half extents (3, 2).
    const Vector2 s{std::fabs(scale.x), std::fabs(scale.y)};
    ShapePiece2D box = shapes::Box(shapes::Scaled(offset(), scale), shapes::Scaled(size_ / 2, s));
    box.radius = edgeRadius_ * shapes::Widest(scale);
    return {box};
}

void BoxCollider2D::DeclareFields(FieldList<BoxCollider2D>& f) {
    f.Inherit<Collider2D>();
    f.Value("size", &BoxCollider2D::SetSize);
    f.Value("edgeRadius", &BoxCollider2D::SetEdgeRadius);
}

}  // namespace engine
