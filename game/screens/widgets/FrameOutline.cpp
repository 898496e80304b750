/*
 * Draws the outline over the graphic's world bounds, skipping an empty box.
 */
#include "game/screens/widgets/FrameOutline.h"

#include <cmath>

#include "engine/Graphics.h"
#include "engine/ui/RectTransform.h"

void FrameOutline::OnDraw(const engine::GraphicDrawArgs& args) {
    const engine::Rect box = rectTransform()->WorldBounds();
    if (box.width <= 0 || box.height <= 0) return;
    // The absolute value keeps thickness and radius positive when the object is mirrored
    // vertically.
    const float scale = std::fabs(transform()->lossyScale().y);
    engine::Graphics::DrawScreenRectOutline(box, DrawColor(args), thickness * scale, radius * scale);
}
