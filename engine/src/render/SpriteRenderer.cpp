/*
 * Places a sprite in the world by chaining three transforms: unit square to local units, local to
 * world, and world to screen. WorldCorners stops after the second step, while Draw uses all three,
 * so both agree on flips and pivot.
 */
#include "engine/SpriteRenderer.h"

#include "engine/Camera.h"
#include "render/RenderSystem.h"
#include "render/SpriteGeometry.h"

namespace engine {
namespace {
// The sprite's unit square to its transform's local units, with the flips about the pivot.
render::Affine UnitToLocal(const Sprite& s, bool flipX, bool flipY) {
    const Vector2 size = s.size();
    const float sx = flipX ? -1.0f : 1.0f, sy = flipY ? -1.0f : 1.0f;
    // Computes sx * (u - pivot.x) * size.x, and likewise in y. With a width of 2 and a pivot of
    // 0.25, x runs from -0.5 to 1.5, or from 0.5 to -1.5 when flipped; the pivot itself stays at
    // 0.
    return {sx * size.x, 0, 0, sy * size.y, -sx * s.pivot().x * size.x, -sy * s.pivot().y * size.y};
}
}  // namespace

std::array<Vector3, 4> SpriteRenderer::WorldCorners() const {
    const Vector3 pos = transform()->position();
    // Without a sprite the four corners coincide at the position.
    if (!sprite) return {pos, pos, pos, pos};
    const render::Affine m = render::LocalToWorld(*transform()) * UnitToLocal(*sprite, flipX, flipY);
    const Vector2 unit[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::array<Vector3, 4> out;
    for (int i = 0; i < 4; ++i) {
        const Vector2 w = m.Apply(unit[i]);
        out[static_cast<size_t>(i)] = {w.x, w.y, pos.z};
    }
    return out;
}

void SpriteRenderer::Draw(const Camera& camera) {
    render::Painter* p = render::CurrentPainter();
    if (!p || !sprite) return;
    const render::Affine toScreen = render::WorldToScreen(camera) * render::LocalToWorld(*transform()) *
                                    UnitToLocal(*sprite, flipX, flipY);
    render::DrawSpriteUnit(*p, *sprite, toScreen, sprite->size(), color, ImageFill{});
}

void SpriteRenderer::DeclareFields(FieldList<SpriteRenderer>& f) {
    f.Value("color", &SpriteRenderer::color);
    f.Value("flipX", &SpriteRenderer::flipX);
    f.Value("flipY", &SpriteRenderer::flipY);
    f.Value("sortingOrder", &Renderer::sortingOrder);
    f.Value("sortingLayer", &Renderer::sortingLayer);
    f.Value<std::string>("sprite", [](SpriteRenderer& s, std::string path) {
        const Vector2 keep = s.sprite ? s.sprite->size() : Vector2{};
        // The new picture takes over the old one's width, and its height follows its own
        // proportions.
        s.sprite = Sprite::LoadFitted(path, keep);
    });
}

}  // namespace engine
