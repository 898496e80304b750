#pragma once
// The laid-out glyphs of a text: where each character went, for drawing and for components that
// bend, shake or recolour single letters.
#include <array>
#include <vector>

#include "engine/Math.h"
#include "engine/Rect.h"

namespace engine {

struct TextGlyph {
    char32_t character = 0;
    int index = 0;           // in code points of the text
    int line = 0;            // 0 is the first line
    bool isVisible = false;  // has ink (not a space or a line break)
    Vector2 origin;          // pen position on the baseline
    float baseline = 0;      // y of the baseline
    float advance = 0;       // how far the pen moved after this character
    float pointSize = 0;     // the font size it was laid out at
    // Its quad (the glyph's ink box when laid out): bottom-left, top-left, top-right,
    // bottom-right. Rewriting the corners moves, turns or bends what is drawn.
    std::array<Vector2, 4> vertices{};
    Color color = Color::white();  // multiplies the text's colour
};

struct TextInfo {
    std::vector<TextGlyph> characterInfo;
    int characterCount = 0;
    int lineCount = 0;
    Rect bounds;         // the ink of the visible glyphs as laid out
    float fontSize = 0;  // the size used (best fit may choose a smaller one)
    Vector2 size;        // width of the widest line, height of all lines
};

}  // namespace engine
