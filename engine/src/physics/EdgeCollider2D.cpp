/*
 * Turns a list of points into an open chain of two-sided segments, one piece per neighbouring
 * pair. Points are stored unchecked by SetPoints and validated in Shape, whose messages give the
 * index of the offending point.
 */
#include "engine/EdgeCollider2D.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "physics/ShapePieces.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    MarkChanged();
}
std::vector<ShapePiece2D> EdgeCollider2D::Shape(Vector2 scale) const {
    shapes::RequireOffset(offset());
    if (points_.size() < 2)
        throw std::invalid_argument("points: an edge needs at least 2 points, got " +
                                    std::to_string(points_.size()));
    // Must come before the distance test below, because a NaN distance compares false with < and
    // would pass it.
    for (size_t i = 0; i < points_.size(); ++i)
        if (!shapes::Finite(points_[i]))
            throw std::invalid_argument("points: point " + std::to_string(i) + " is not a finite number");
    std::vector<ShapePiece2D> out;
    // Four points give three segments; the last point is not joined back to the first.
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        if (Vector2::Distance(points_[i], points_[i + 1]) < 1e-6f)
            throw std::invalid_argument("points: points " + std::to_string(i) + " and " +
                                        std::to_string(i + 1) + " are the same");
        ShapePiece2D p;
        p.kind = ShapePiece2D::Segment;
        // The offset is added before scaling, so it grows and mirrors along with the points.
        p.points = {shapes::Scaled(points_[i] + offset(), scale),
                    shapes::Scaled(points_[i + 1] + offset(), scale)};
        out.push_back(std::move(p));
    }
    return out;
}

// The chain comes from the placed shape, not from a field.
void EdgeCollider2D::DeclareFields(FieldList<EdgeCollider2D>& f) {
    f.Inherit<Collider2D>();
}

}  // namespace engine
