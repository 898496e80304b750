/*
 * Produces one circle piece from a radius and an offset, checking both when the shape is built and
 * not when they are set.
 */
#include "engine/CircleCollider2D.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "physics/ShapePieces.h"

namespace engine {

void CircleCollider2D::SetRadius(float r) {
    radius_ = r;
    MarkChanged();
}
std::vector<ShapePiece2D> CircleCollider2D::Shape(Vector2 scale) const {
    if (!std::isfinite(radius_) || !(radius_ > 0))
        throw std::invalid_argument("radius: must be positive, got " + std::to_string(radius_));
    shapes::RequireOffset(offset());
    // A circle cannot become an ellipse, so an uneven scale is reduced to one factor for the
    // radius, while the offset takes the full scale.
    return {shapes::Circle(shapes::Scaled(offset(), scale), radius_ * shapes::Widest(scale))};
}

void CircleCollider2D::DeclareFields(FieldList<CircleCollider2D>& f) {
    f.Inherit<Collider2D>();
    f.Value("radius", &CircleCollider2D::SetRadius);
}

}  // namespace engine
