#include "engine/TextRenderer.h"

#include <cmath>

#include "engine/Camera.h"
#include "render/RenderSystem.h"
#include "render/Text.h"

namespace engine {
namespace {
// The text is laid out at the pixel size the camera shows it at, so it stays sharp at any zoom.
TextStyle PixelStyle(const TextRenderer& t, float pixelsPerUnit) {
    TextStyle s;
    s.fontSize = std::max(1.0f, t.fontSize * pixelsPerUnit);
    s.color = t.color;
    s.fontStyle = t.fontStyle;
    s.alignment = t.anchor;
    s.outlineWidth = t.outlineWidth * pixelsPerUnit;
    s.outlineColor = t.outlineColor;
    s.lineSpacing = t.lineSpacing;
    return s;
}
}  // namespace

Vector2 TextRenderer::Measure() const {
    // Measured at a fixed resolution of 100 pixels per unit.
    const auto layout = render::LayoutText(text, PixelStyle(*this, 100), 0);
    return layout.size / 100;
}

void TextRenderer::Draw(const Camera& camera) {
    render::Painter* p = render::CurrentPainter();
    if (!p || text.empty()) return;
    const render::Affine toWorld = render::WorldToScreen(camera) * render::LocalToWorld(*transform());
    const float ppu = toWorld.scale();
    if (ppu <= 0 || fontSize * ppu < 1) return;
    const TextStyle style = PixelStyle(*this, ppu);
    const auto layout = render::LayoutText(text, style, 0);
    // The block in text pixels with the anchor point at the origin; then pixels to screen.
    const int a = static_cast<int>(anchor);
    const float w = layout.size.x, h = layout.size.y;
    const float x0 = a % 3 == 0 ? 0 : (a % 3 == 1 ? -w / 2 : -w);
    const float y0 = a / 3 == 2 ? 0 : (a / 3 == 1 ? -h / 2 : -h);
    const render::Affine toScreen = toWorld * render::Affine::Scale(1 / ppu, 1 / ppu);
    TextStyle placed = style;
    placed.alignment = static_cast<TextAnchor>(a % 3);  // upper row, same horizontal alignment
    render::DrawTextLayout(*p, layout, Rect(x0, y0, w, h), placed, toScreen);
}

void TextRenderer::DeclareFields(FieldList<TextRenderer>& f) {
    f.Value("text", &TextRenderer::text);
    f.Value("fontSize", &TextRenderer::fontSize);
    f.Value("color", &TextRenderer::color);
    f.Value("outlineWidth", &TextRenderer::outlineWidth);
    f.Value("outlineColor", &TextRenderer::outlineColor);
    f.Value("sortingOrder", &Renderer::sortingOrder);
}

}  // namespace engine
