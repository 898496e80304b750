#include "gameplay/ActiveTrap.h"

namespace Zorvin::RagdollBreak {

void ActiveTrap::OnMouseDown() {
    if (activeObj && !activeObj->activeSelf()) activeObj->SetActive(true);
}

}  // namespace Zorvin::RagdollBreak
