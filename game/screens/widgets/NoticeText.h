#pragma once
// The toast's text: a caption on a dark rounded plate that hugs it. The plate fades with the
// text's own alpha, so the toast fades out as one piece.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Text.h"

class NoticeText : public engine::Text {
public:
    ENGINE_COMPONENT(NoticeText)

    engine::Color plate = engine::Color::FromRGB(0x1D2A44, 0.88f);
    engine::Vector2 padding{48, 22};  // canvas units around the text

    void OnDraw(const engine::GraphicDrawArgs& args) override;
};
