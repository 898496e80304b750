#pragma once
// The engine's one text layout, behind the user interface's texts, the immediate-mode labels,
// the screen texts of Graphics and the texts in the world: line breaking, alignment and best fit
// glyph by glyph, and the drawing of laid-out glyphs from the glyph atlas, tinted, on their
// (possibly rewritten) quads.
#include <string>
#include <string_view>

#include "engine/Affine2D.h"
#include "engine/Graphics.h"
#include "engine/Rect.h"
#include "engine/TextInfo.h"

namespace engine::render {

struct LayoutSettings {
    float fontSize = 36;
    FontStyle style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false;
    float lineSpacing = 1;
    // Best fit: the largest whole size from minSize to maxSize at which the text fits the box
    // (minSize when none does).
    bool bestFit = false;
    float minSize = 10, maxSize = 40;
};

// Code points of UTF-8 text; a malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

// Lays out `text` in `box` (any space with y up); the glyphs come out in that space.
TextInfo LayoutText(std::string_view text, const Rect& box, const LayoutSettings& settings);
// Width of the widest line and height of all lines at settings.fontSize; wrapWidth > 0 wraps
// at that width.
Vector2 MeasureText(std::string_view text, const LayoutSettings& settings, float wrapWidth);

struct GlyphPaint {
    FontStyle style = FontStyle::Normal;
    Color color = Color::white();
    // Screen pixels per layout unit: the glyph pictures are made at the size they show at.
    float pixelsPerUnit = 1;
    float outlineWidth = 0;  // screen pixels of outline around the glyphs, drawn under them
    Color outlineColor = Color::black();
    // Where the map only moves (no turn, no scale) and the glyphs are as laid out, each picture
    // may sit on whole pixels at its own size, which keeps small text sharp.
    bool snap = false;
};

// Draws the visible glyphs, their quads mapped to the screen (pixels, y up) by `toScreen`, into
// the frame being drawn; nothing outside a frame.
void DrawGlyphs(const TextInfo& info, const Affine2D& toScreen, const GlyphPaint& paint);

}  // namespace engine::render
