#pragma once
// A circle collider of `radius` around the offset (scaled by the widest axis of the object).
#include "engine/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
    ENGINE_COMPONENT(CircleCollider2D)
    static void DeclareFields(FieldList<CircleCollider2D>& f);
    float radius() const { return radius_; }
    void SetRadius(float r);
    std::vector<ShapePiece2D> Shape(Vector2 scale) const override;
    const char* TypeName() const override { return "CircleCollider2D"; }

private:
    float radius_ = 0.5f;
};

}  // namespace engine
