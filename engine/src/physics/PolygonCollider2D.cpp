/*
 * Holds an outline of points and turns it into polygon pieces with offset and scale applied;
 * replacing the outline marks the collider as changed.
 */
#include "engine/PolygonCollider2D.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "physics/Geometry2D.h"
#include "physics/ShapePieces.h"

namespace engine {

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    MarkChanged();
}
std::vector<std::vector<Vector2>> PolygonCollider2D::Decompose(const std::vector<Vector2>& outline) {
    return geometry2d::Decompose(outline);
}
std::vector<ShapePiece2D> PolygonCollider2D::Shape(Vector2 scale) const {
    // Throws std::invalid_argument on a non-finite offset, before a piece is built.
    shapes::RequireOffset(offset());
    std::vector<ShapePiece2D> out;
    for (const auto& piece : Decompose(points_)) {
        ShapePiece2D p;
        p.kind = ShapePiece2D::Polygon;
        // The offset is added before scaling, so it is scaled too: point (1, 0), offset (1, 0) and
        // scale (2, 1) give (4, 0).
        for (Vector2 v : piece) p.points.push_back(shapes::Scaled(v + offset(), scale));
        out.push_back(std::move(p));
    }
    return out;
}

// The outline comes from the placed shape, not from a field.
void PolygonCollider2D::DeclareFields(FieldList<PolygonCollider2D>& f) {
    f.Inherit<Collider2D>();
}

}  // namespace engine
