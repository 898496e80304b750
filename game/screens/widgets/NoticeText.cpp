/*
 * Draws a pill-shaped plate centred on the text's rectangle, then the text over it; the order
 * keeps the caption on top.
 */
#include "game/screens/widgets/NoticeText.h"

#include <cmath>

#include "engine/Graphics.h"
#include "engine/ui/RectTransform.h"

void NoticeText::OnDraw(const engine::GraphicDrawArgs& args) {
    const engine::Color c = DrawColor(args);
    if (c.a > 0 && !text.empty()) {
        const engine::TextInfo& info = textInfo();
        if (info.characterCount > 0) {
            const engine::Rect r = rectTransform()->WorldBounds();
            const float scale = std::fabs(transform()->lossyScale().y);
            // At scale 1, text of 400 by 50 gets a plate of 496 by 94 with corner radius 47.
            const float w = (info.size.x + 2 * padding.x) * scale;
            const float h = (info.size.y + 2 * padding.y) * scale;
            const engine::Vector2 mid = r.center();
            const engine::Rect box{mid.x - w / 2, mid.y - h / 2, w, h};
            engine::Color shade = plate;
            shade.a *= c.a;
            engine::Graphics::DrawScreenRect(box, shade, h / 2);
        }
    }
    Text::OnDraw(args);
}
