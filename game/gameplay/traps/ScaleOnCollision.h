#pragma once
// A shrinking hazard: the stickman part that touches it shrinks to nothing in a second, and
// the stickman counts as broken.
#include "engine/Component.h"
#include "engine/Physics2D.h"

namespace Zorvin::RagdollBreak {

class ScaleOnCollision : public engine::Component {
    ENGINE_COMPONENT(ScaleOnCollision)
public:
    static constexpr float kShrinkSeconds = 1.0f;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    void Touched(engine::Collider2D* other);
};

}  // namespace Zorvin::RagdollBreak
