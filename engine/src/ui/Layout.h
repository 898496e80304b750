#pragma once
// The canvas's layout steps.
#include <unordered_set>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {
class Graphic;
}

namespace engine::uidetail {

// Graphics whose tint fade is under way, for the canvases to advance in frames without layout.
std::vector<Ref<Graphic>>& FadingGraphics();

// The objects a layout goes over when it need not go over all.
using LayoutPath = std::unordered_set<const Transform*>;

// Size fitters, children before parents, so a parent's fit sees its children's sizes; only on
// `path` when one is given.
void FitSizes(GameObject* root, const LayoutPath* path = nullptr);
// The enabled layout groups on `go` place its children.
void ApplyLayoutGroups(GameObject* go);

}  // namespace engine::uidetail
