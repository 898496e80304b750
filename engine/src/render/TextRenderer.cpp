#include "engine/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "render/RenderSystem.h"
#include "render/TextLayout.h"

namespace engine {
namespace {
// The text is laid out at the pixel size the camera shows it at (whole pixels), so it stays
// sharp at any zoom.
render::LayoutSettings PixelSettings(const TextRenderer& t, float pixelsPerUnit) {
    render::LayoutSettings s;
    s.fontSize = std::max(1.0f, std::round(t.fontSize * pixelsPerUnit));
    s.style = t.fontStyle;
    s.alignment = t.anchor;
    s.lineSpacing = std::max(0.1f, t.lineSpacing);
    return s;
}
}  // namespace

Vector2 TextRenderer::Measure() const {
    render::LayoutSettings s;
    s.fontSize = fontSize;
    s.style = fontStyle;
    s.lineSpacing = std::max(0.1f, lineSpacing);
    return render::MeasureText(text, s, 0);
}

void TextRenderer::Draw(const Camera& camera) {
    if (!render::CurrentPainter() || text.empty()) return;
    const render::Affine toWorld = render::WorldToScreen(camera) * render::LocalToWorld(*transform());
    const float ppu = toWorld.scale();
    if (ppu <= 0 || fontSize * ppu < 1) return;
    // In text pixels, the anchor point at the origin (the layout places the block around an
    // empty box there as its alignment says); then pixels to the screen.
    const TextInfo info = render::LayoutText(text, Rect(0, 0, 0, 0), PixelSettings(*this, ppu));
    const render::Affine toScreen = toWorld * render::Affine::Scale(1 / ppu, 1 / ppu);
    render::DrawGlyphs(info, toScreen, {fontStyle, color, 1, outlineWidth * ppu, outlineColor, true});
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
