#pragma once
// Cuts what the children of this object draw, and the presses they take, to this object's
// rectangle: the viewport of a scroll view.
#include "engine/GameObject.h"

namespace engine {

class RectMask2D final : public Component {
public:
    ENGINE_COMPONENT(RectMask2D)
};

}  // namespace engine
