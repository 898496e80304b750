/*
 * Lays out and draws immediate-mode text. GUI rectangles count y downwards from the top of the
 * screen, so Layout flips them into screen space before the text layout sees them.
 */
#include "engine/ui/Label.h"

#include "engine/Input.h"
#include "render/TextLayout.h"

namespace engine {

namespace {
render::LayoutSettings SettingsOf(const LabelStyle& s) {
    render::LayoutSettings out;
    out.fontSize = s.fontSize;
    out.style = s.fontStyle;
    out.alignment = s.alignment;
    out.wrap = s.wordWrap;
    return out;
}
}  // namespace

namespace Label {

Rect GuiToScreen(const Rect& g) {
    // The result's y is the lower edge: on a screen 600 high, y 10 with height 20 becomes 570.
    return {g.x, static_cast<float>(Screen::height()) - g.y - g.height, g.width, g.height};
}

TextInfo Layout(const Rect& guiRect, std::string_view text, const LabelStyle& style) {
    return render::LayoutText(text, GuiToScreen(guiRect), SettingsOf(style));
}

void Draw(const Rect& guiRect, std::string_view text, const LabelStyle& style) {
    if (!Graphics::IsDrawing() || text.empty() || style.color.a <= 0) return;
    const TextInfo info = Layout(guiRect, text, style);
    render::DrawGlyphs(info, Affine2D{}, {style.fontStyle, style.color});
}

}  // namespace Label

}  // namespace engine
