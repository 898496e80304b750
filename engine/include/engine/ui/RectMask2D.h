#pragma once
// Cuts what the children of this object draw, and the presses they take, to this object's
// rectangle: the viewport of a scroll view.
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectMask2D final : public UIBehaviour {
public:
    ENGINE_COMPONENT(RectMask2D)
    RectMask2D() : UIBehaviour(kRectMask) {}
};

}  // namespace engine
