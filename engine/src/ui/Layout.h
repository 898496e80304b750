#pragma once
// The canvas's layout steps.
#include <vector>

#include "engine/GameObject.h"

namespace engine {
class Graphic;
}

namespace engine::uidetail {

// Graphics whose tint fade is under way, for the canvases to advance in frames without layout.
std::vector<Ref<Graphic>>& FadingGraphics();

// Size fitters, children before parents, so a parent's fit sees its children's sizes.
void FitSizes(GameObject* root);
// The enabled layout groups on `go` place its children.
void ApplyLayoutGroups(GameObject* go);

}  // namespace engine::uidetail
