#pragma once
// Text with SDL_ttf: fonts by style and pixel size, line layout with wrapping and best fit, and
// white glyph pictures per line (cached) that the painter tints. DejaVu Sans and DejaVu Sans
// Bold come from the system's font folder.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Graphics.h"
#include "engine/Texture2D.h"
#include "render/Painter.h"

namespace engine::render {

struct TextLayout {
    std::vector<std::string> lines;
    std::vector<float> widths;  // pixels, per line
    int pixelSize = 0;
    float lineHeight = 0;   // pixels between line tops (line skip × spacing)
    float glyphHeight = 0;  // pixels of one line's picture
    Vector2 size;           // of the whole block
};

// Lays out at style.fontSize; wrapWidth > 0 breaks lines at words. With a box (best fit), the
// size shrinks towards style.minFontSize until the block fits the box.
TextLayout LayoutText(std::string_view text, const TextStyle& style, float wrapWidth, Vector2 fitBox = {});

// Draws a layout aligned in `box` (text space, pixels, y up) mapped to the screen by `toScreen`.
void DrawTextLayout(Painter& painter, const TextLayout& layout, const Rect& box, const TextStyle& style,
                    const Affine& toScreen);

// A cached white picture of one line; null when the font cannot be opened.
std::shared_ptr<Texture2D> LineGlyphs(const std::string& line, FontStyle style, int pixelSize, int outline);

// Advances the cache clock; glyph pictures unused for a while are released.
void TextFrameTick();

}  // namespace engine::render
