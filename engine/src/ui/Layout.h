#pragma once
// The canvas's layout steps.
#include "engine/GameObject.h"

namespace engine::uidetail {

// Size fitters, children before parents, so a parent's fit sees its children's sizes.
void FitSizes(GameObject* root);
// The enabled layout groups on `go` place its children.
void ApplyLayoutGroups(GameObject* go);

}  // namespace engine::uidetail
