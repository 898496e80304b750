/*
 * Turns the linked object on when pressed; presses while it is already on change nothing.
 */
#include "game/gameplay/ActiveTrap.h"

namespace Zorvin::RagdollBreak {

void ActiveTrap::OnMouseDown() {
    if (activeObj && !activeObj->activeSelf()) activeObj->SetActive(true);
}

void ActiveTrap::DeclareFields(engine::FieldList<ActiveTrap>& f) {
    f.Ref("activeObj", &ActiveTrap::activeObj).Required();
}

}  // namespace Zorvin::RagdollBreak
