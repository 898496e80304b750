#pragma once
// A rounded frame drawn along the inside of its rectangle: the highlight of a chosen card.
#include "engine/Component.h"
#include "engine/ui/Graphic.h"

class FrameOutline : public engine::Graphic {
public:
    ENGINE_COMPONENT(FrameOutline)
    FrameOutline() { raycastTarget = false; }

    float thickness = 8;  // canvas units
    float radius = 32;    // corner radius, canvas units

    void OnDraw(const engine::GraphicDrawArgs& args) override;
};
