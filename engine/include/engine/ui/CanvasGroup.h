#pragma once
// Settings for a whole branch of a canvas: its alpha multiplies into everything below it, and
// it can make the controls below not interactable or let presses pass through them.
#include "engine/ui/UIBehaviour.h"

namespace engine {

class CanvasGroup final : public UIBehaviour {
public:
    ENGINE_COMPONENT(CanvasGroup)
    CanvasGroup() : UIBehaviour(kCanvasGroup) {}

    float alpha = 1;
    bool interactable = true;    // false: the selectables below are disabled
    bool blocksRaycasts = true;  // false: the graphics below take no presses
    bool ignoreParentGroups = false;

    // What the enabled groups at and above `t` say, up to one that ignores its parents.
    static float GroupAlpha(const Transform* t);
    static bool AllowsInteraction(const Transform* t);
    static bool AllowsRaycasts(const Transform* t);
};

}  // namespace engine
