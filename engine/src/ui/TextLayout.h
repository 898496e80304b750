#pragma once
// Line breaking, alignment and best fit for the user interface's texts, glyph by glyph, and
// drawing of laid-out glyphs as tinted pictures on their (possibly rewritten) quads.
#include <string>
#include <string_view>

#include "engine/Graphics.h"
#include "engine/Rect.h"
#include "engine/ui/TextInfo.h"
#include "ui/UiGeometry.h"

namespace engine::uidetail {

struct LayoutSettings {
    float fontSize = 36;
    FontStyle style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false;
    float lineSpacing = 1;
    bool bestFit = false;
    float minSize = 10, maxSize = 40;
};

// Code points of UTF-8 text; a malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

// Lays out `text` in `box` (any space with y up); the glyphs come out in that space.
TextInfo LayoutText(std::string_view text, const Rect& box, const LayoutSettings& settings);
// Width of the widest line and height of all lines; wrapWidth > 0 wraps at that width.
Vector2 MeasureText(std::string_view text, const LayoutSettings& settings, float wrapWidth);

// Draws the visible glyphs, their quads mapped to the screen by `map`, at the picture size a
// glyph has on screen at `pixelsPerUnit`.
void DrawGlyphs(const TextInfo& info, FontStyle style, const ScreenMap& map, Color color,
                float pixelsPerUnit);

}  // namespace engine::uidetail
