#pragma once
// A box collider: `size` wide and high around the offset, its corners rounded by edgeRadius.
#include "engine/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
    ENGINE_COMPONENT(BoxCollider2D)
    static void DeclareFields(FieldList<BoxCollider2D>& f);
    Vector2 size() const { return size_; }
    void SetSize(Vector2 s);
    // Rounds the corners and grows the box by this much on every side.
    float edgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float r);
    std::vector<ShapePiece2D> Shape(Vector2 scale) const override;
    const char* TypeName() const override { return "BoxCollider2D"; }

private:
    Vector2 size_{1, 1};
    float edgeRadius_ = 0.0f;
};

}  // namespace engine
