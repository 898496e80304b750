/*
 * Draws a region of a texture stretched over a UI rectangle, skipping the work when nothing would
 * show.
 */
#include "engine/ui/RawImage.h"

#include "engine/Graphics.h"
#include "engine/Sprite.h"
#include "ui/UiGeometry.h"

namespace engine {

void RawImage::OnDraw(const GraphicDrawArgs& args) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return;
    const Color c = DrawColor(args);
    if (c.a <= 0 || args.rect.width <= 0 || args.rect.height <= 0) return;
    const auto quad = uidetail::QuadOf(args.toScreen, args.rect);
    if (!uidetail::BoundsOf(quad.data(), quad.size()).Overlaps(args.clip)) return;
    // uvRect holds fractions of the texture: x 0.5 on a texture 256 wide starts at pixel 128.
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    const auto sprite =
        Sprite::Create(texture, Rect(uvRect.x * w, uvRect.y * h, uvRect.width * w, uvRect.height * h));
    Graphics::DrawScreenSpriteQuad(*sprite, quad, c);
}

}  // namespace engine
