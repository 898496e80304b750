#pragma once
// A bush or a branch that shakes (and sheds its leaves) whenever the stickman bumps into it.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"

namespace Zorvin::RagdollBreak {

class DoShakeTrap : public engine::Component {
    ENGINE_COMPONENT(DoShakeTrap)
public:
    engine::Ref<engine::GameObject> vfxLeaf;  // may be none
    engine::Ref<engine::GameObject> shake;
    float duration = 0;  // seconds
    float strength = 0;  // world units

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    static void DeclareFields(engine::FieldList<DoShakeTrap>& f);

private:
    void Touched(const engine::Collider2D* other);
};

}  // namespace Zorvin::RagdollBreak
