#pragma once
// An open chain of segments, solid from both sides; it has no area and so no mass.
#include <vector>

#include "engine/Collider2D.h"

namespace engine {

class EdgeCollider2D final : public Collider2D {
    ENGINE_COMPONENT(EdgeCollider2D)
    static void DeclareFields(FieldList<EdgeCollider2D>& f);
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);
    std::vector<ShapePiece2D> Shape(Vector2 scale) const override;
    const char* TypeName() const override { return "EdgeCollider2D"; }

private:
    std::vector<Vector2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace engine
