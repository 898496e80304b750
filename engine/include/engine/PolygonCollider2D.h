#pragma once
// A closed outline of any simple polygon, split into convex pieces of at most 8 corners.
#include <vector>

#include "engine/Collider2D.h"

namespace engine {

class PolygonCollider2D final : public Collider2D {
    ENGINE_COMPONENT(PolygonCollider2D)
    static void DeclareFields(FieldList<PolygonCollider2D>& f);
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);
    std::vector<ShapePiece2D> Shape(Vector2 scale) const override;
    const char* TypeName() const override { return "PolygonCollider2D"; }

    // Convex pieces (counter-clockwise, at most 8 corners each) that tile the outline. Throws
    // std::invalid_argument for fewer than 3 distinct points, no area, or a crossing outline.
    static std::vector<std::vector<Vector2>> Decompose(const std::vector<Vector2>& outline);

private:
    std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
