#pragma once
// The hit flash, the "Effects/Hit" template: sparks and a short white burst where a part
// struck a hazard.
#include "engine/GameObject.h"

namespace Zorvin::RagdollBreak {

void BuildHitEffect(engine::GameObject& root);

}  // namespace Zorvin::RagdollBreak
