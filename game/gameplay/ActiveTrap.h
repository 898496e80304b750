#pragma once
// A prop that switches an object on when the player presses on it.
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace Zorvin::RagdollBreak {

class ActiveTrap : public engine::Component {
    ENGINE_COMPONENT(ActiveTrap)
public:
    engine::Ref<engine::GameObject> activeObj;

    void OnMouseDown() override;
    static void DeclareFields(engine::FieldList<ActiveTrap>& f);
};

}  // namespace Zorvin::RagdollBreak
