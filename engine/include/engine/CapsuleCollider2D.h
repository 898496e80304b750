#pragma once
// A box with round ends: `size` is the whole width and height; the ends are half circles
// across the narrow side. A capsule no longer than it is wide is a circle.
#include "engine/Collider2D.h"

namespace engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

class CapsuleCollider2D final : public Collider2D {
    ENGINE_COMPONENT(CapsuleCollider2D)
    static void DeclareFields(FieldList<CapsuleCollider2D>& f);
    Vector2 size() const { return size_; }
    void SetSize(Vector2 s);
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D d);
    std::vector<ShapePiece2D> Shape(Vector2 scale) const override;
    const char* TypeName() const override { return "CapsuleCollider2D"; }

private:
    Vector2 size_{0.5f, 1.0f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine
