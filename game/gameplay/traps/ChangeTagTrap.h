#pragma once
// A prop that catches a hazard from what touches it: once a collider tagged `targetTag` has
// touched it, it carries that tag itself (and so hurts the stickman the same way), and its
// effector starts working.
#include <string>

#include "engine/Component.h"
#include "engine/Effector2D.h"
#include "engine/Physics2D.h"

namespace Zorvin::RagdollBreak {

class ChangeTagTrap : public engine::Component {
    ENGINE_COMPONENT(ChangeTagTrap)
public:
    std::string targetTag;
    engine::Ref<engine::Effector2D> effector;  // may be none

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    static void DeclareFields(engine::FieldList<ChangeTagTrap>& f);

private:
    void Touched(const engine::Collider2D* other);
};

}  // namespace Zorvin::RagdollBreak
