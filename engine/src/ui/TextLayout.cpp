/*
 * Turns UTF-8 text into positioned glyphs and draws them. LayoutText() decodes the string, picks a
 * size, has MakeBlock() break it into lines, then walks the lines with a pen to place each glyph;
 * MeasureText() stops after the block. Font metrics are multiplied by the size throughout, so one
 * set of metrics serves every size tried by best fit. DrawGlyphs() works from the finished
 * TextInfo alone and does no layout.
 */
#include "ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/Font.h"

namespace engine::uidetail {

// The lead byte tells how many continuation bytes follow, and each adds six bits: C3 A9 starts
// with 3, then (3 << 6) | 0x29 = 0xE9. Overlong forms and surrogates are not checked for.
std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < n;) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        char32_t c = b;
        if (b >= 0x80) {
            if ((b >> 5) == 0x6) {
                extra = 1, c = b & 0x1F;
            } else if ((b >> 4) == 0xE) {
                extra = 2, c = b & 0x0F;
            } else if ((b >> 3) == 0x1E) {
                extra = 3, c = b & 0x07;
            } else {
                // Any count that reaches past the end fails the length test below, so the byte is
                // handled like a cut-off sequence.
                extra = n;  // a stray continuation byte or an invalid lead byte
            }
        }
        bool ok = i + extra < n;
        for (std::size_t k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            ok = (next >> 6) == 0x2;
            c = (c << 6) | (next & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Only one byte is skipped, so decoding resumes at the very next one and a valid
            // character after a broken sequence is kept.
            ++i;
            continue;
        }
        out.push_back(c);
        i += extra + 1;
    }
    return out;
}

namespace {
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u00A0';
}

struct Line {
    std::size_t begin, end;  // [begin, end) of the code points; end excludes a '\n'
    float width;             // without trailing spaces
};

// A tab is as wide as four spaces wherever it stands; there are no tab stops.
float Advance(Font& f, char32_t c) {
    return c == U'\t' ? f.Metrics(U' ').advance * 4 : f.Metrics(c).advance;
}

// Breaks at '\n' and, when wrapping, at the last space before the line gets too wide (or
// before the character that overflows when the line has no space).
std::vector<Line> BreakLines(Font& f, const std::u32string& text, float size, float wrapWidth) {
    std::vector<Line> lines;
    std::size_t begin = 0;
    while (begin <= text.size()) {
        float pen = 0, widthToLastInk = 0;
        std::size_t i = begin, lastSpace = std::u32string::npos;
        float widthBeforeSpace = 0;
        bool broke = false;
        for (; i < text.size() && text[i] != U'\n'; ++i) {
            const char32_t c = text[i];
            if (i > begin) pen += f.Kerning(text[i - 1], c) * size;
            const float next = pen + Advance(f, c) * size;
            // Spaces may hang over the edge without causing a break. The test i > begin leaves at
            // least one character on each line; without it, a character wider than the wrap width
            // would never let begin advance.
            if (wrapWidth > 0 && !IsSpace(c) && next > wrapWidth + 1e-3f && i > begin) {
                if (lastSpace != std::u32string::npos) {
                    lines.push_back({begin, lastSpace, widthBeforeSpace});
                    begin = lastSpace + 1;
                    while (begin < text.size() && IsSpace(text[begin])) ++begin;
                } else {
                    lines.push_back({begin, i, widthToLastInk});
                    begin = i;
                }
                broke = true;
                break;
            }
            if (IsSpace(c)) {
                // Taken only at the first space of a run, so the width of a line broken there
                // leaves out the whole run.
                if (i == begin || !IsSpace(text[i - 1])) widthBeforeSpace = widthToLastInk;
                lastSpace = i;
            } else {
                widthToLastInk = next;
            }
            pen = next;
        }
        if (broke) continue;
        lines.push_back({begin, i, widthToLastInk});
        if (i >= text.size()) break;
        begin = i + 1;  // past the '\n'
        if (begin == text.size()) {
            lines.push_back({begin, begin, 0});
            break;
        }
    }
    return lines;
}

struct Block {
    std::vector<Line> lines;
    float width = 0, height = 0;
};

Block MakeBlock(Font& f, const std::u32string& text, float size, float lineSpacing, float wrapWidth) {
    Block b;
    b.lines = BreakLines(f, text, size, wrapWidth);
    for (const Line& l : b.lines) b.width = std::max(b.width, l.width);
    // Line spacing scales every line, the last one included, so the height matches the step used
    // in LayoutText().
    b.height = static_cast<float>(b.lines.size()) * f.lineHeight() * size * lineSpacing;
    return b;
}

bool Fits(const Block& b, const Rect& box, bool wrap) {
    // When wrapping, only the height decides, since the lines were already broken to the box's
    // width. The small tolerance absorbs rounding.
    return b.height <= box.height + 1e-3f && (wrap || b.width <= box.width + 1e-3f);
}
}  // namespace

TextInfo LayoutText(std::string_view utf8, const Rect& box, const LayoutSettings& s) {
    TextInfo info;
    Font* font = Font::Get(s.style);
    const std::u32string text = DecodeUtf8(utf8);
    info.characterCount = static_cast<int>(text.size());
    // Without a font the result carries the character count but no glyphs.
    if (!font) return info;
    // BreakLines() reads 0 as "do not wrap", so a box without width gets a tiny positive one to
    // keep wrapping on.
    const float wrapWidth = s.wrap ? std::max(box.width, 1e-3f) : 0;

    float size = s.fontSize;
    Block block;
    if (s.bestFit) {
        // The largest whole size that fits; the smallest allowed when none does.
        int lo = static_cast<int>(std::ceil(std::max(1.0f, std::min(s.minSize, s.maxSize))));
        int hi = static_cast<int>(std::floor(std::max(s.minSize, s.maxSize)));
        int best = lo;
        // Binary search, relying on larger sizes not fitting where smaller ones fail. For 10..40
        // with 30 the largest that fits, it tries 25, 33, 29, 31 and 30.
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (Fits(MakeBlock(*font, text, static_cast<float>(mid), s.lineSpacing, wrapWidth), box,
                     s.wrap)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = static_cast<float>(best);
    }
    block = MakeBlock(*font, text, size, s.lineSpacing, wrapWidth);
    info.fontSize = size;
    info.lineCount = static_cast<int>(block.lines.size());
    info.size = {block.width, block.height};

    // Relies on the enum running left, centre, right within each row and the rows going from upper
    // to lower: 5 gives 5 % 3 = 2, right, and 5 / 3 = 1, middle.
    const int a = static_cast<int>(s.alignment);
    const float hFactor = (a % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
    const int vRow = a / 3;                // 0 upper, 1 middle, 2 lower
    const float top = vRow == 0   ? box.yMax()
                      : vRow == 1 ? box.center().y + block.height / 2
                                  : box.yMin() + block.height;
    const float step = font->lineHeight() * size * s.lineSpacing;

    // One entry per code point, drawn or not, so an index into the decoded text is also an index
    // into characterInfo.
    info.characterInfo.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        TextGlyph& g = info.characterInfo[i];
        g.character = text[i];
        g.index = static_cast<int>(i);
        g.pointSize = size;
    }
    bool anyInk = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (std::size_t li = 0; li < block.lines.size(); ++li) {
        const Line& line = block.lines[li];
        // y points up, so later lines are subtracted from the top edge, and the ascent leads from
        // a line's top to its baseline.
        const float baseline = top - static_cast<float>(li) * step - font->ascent() * size;
        // The spare width is shared out by the factor: 30 units to spare move a centred line by
        // 15. A line wider than the box gets a negative shift and overhangs by the same rule.
        float pen = box.xMin() + (box.width - line.width) * hFactor;
        // Characters up to the next line's start belong to this line (spaces dropped at a break,
        // the '\n').
        const std::size_t stop = li + 1 < block.lines.size() ? block.lines[li + 1].begin : text.size();
        for (std::size_t i = line.begin; i < stop; ++i) {
            TextGlyph& g = info.characterInfo[i];
            const char32_t c = text[i];
            g.line = static_cast<int>(li);
            // Kerning is added just as in BreakLines(), or the glyphs would not fill the width the
            // line was aligned by. Past line.end the pen stands still, so dropped spaces all sit
            // at the end of the line.
            if (i > line.begin && i < line.end) pen += font->Kerning(text[i - 1], c) * size;
            g.origin = {pen, baseline};
            g.baseline = baseline;
            const GlyphMetrics& m = font->Metrics(c);
            const bool inLine = i < line.end;
            g.isVisible = inLine && m.ink && !IsSpace(c) && c != U'\n';
            if (g.isVisible) {
                const float gx0 = pen + m.minX * size, gx1 = pen + m.maxX * size;
                const float gy0 = baseline + m.minY * size, gy1 = baseline + m.maxY * size;
                g.vertices = {Vector2{gx0, gy0}, Vector2{gx0, gy1}, Vector2{gx1, gy1}, Vector2{gx1, gy0}};
                // The first visible glyph seeds the bounds; starting from zeros would stretch them
                // to the origin.
                if (!anyInk) x0 = gx0, y0 = gy0, x1 = gx1, y1 = gy1;
                x0 = std::min(x0, gx0), y0 = std::min(y0, gy0), x1 = std::max(x1, gx1),
                y1 = std::max(y1, gy1);
                anyInk = true;
            } else {
                g.vertices = {g.origin, g.origin, g.origin, g.origin};
            }
            g.advance = c == U'\n' ? 0 : Advance(*font, c) * size;
            if (inLine) pen += g.advance;
        }
    }
    // With nothing visible, the bounds are an empty rectangle at the aligned edge.
    info.bounds = anyInk ? Rect::MinMax(x0, y0, x1, y1) : Rect(box.xMin() + box.width * hFactor, top, 0, 0);
    return info;
}

// Measures at fontSize even when best fit is on; a wrapWidth of 0 keeps lines whole.
Vector2 MeasureText(std::string_view utf8, const LayoutSettings& s, float wrapWidth) {
    Font* font = Font::Get(s.style);
    if (!font) return {};
    const Block b = MakeBlock(*font, DecodeUtf8(utf8), s.fontSize, s.lineSpacing, wrapWidth);
    return {b.width, b.height};
}

void DrawGlyphs(const TextInfo& info, FontStyle style, const ScreenMap& map, Color color,
                float pixelsPerUnit) {
    if (!Graphics::IsDrawing() || color.a <= 0) return;
    Font* font = Font::Get(style);
    if (!font) return;
    // The pixel size only selects the picture, while the quad sets where and how large it appears.
    // Size 18 at 1.25 pixels per unit is 22.5, which rounds to 23.
    const int px = static_cast<int>(std::lround(info.fontSize * pixelsPerUnit));
    for (const TextGlyph& g : info.characterInfo) {
        if (!g.isVisible) continue;
        const auto picture = font->Picture(g.character, px);
        if (!picture) continue;
        // The glyph's own colour multiplies the text's, so a hook can tint or fade single
        // characters.
        const Color c{color.r * g.color.r, color.g * g.color.g, color.b * g.color.b, color.a * g.color.a};
        // Glyph quads are bottom-left, top-left, top-right, bottom-right; Graphics wants the
        // picture's bottom-left, bottom-right, top-right, top-left.
        Graphics::DrawScreenSpriteQuad(
            *picture, {map(g.vertices[0]), map(g.vertices[3]), map(g.vertices[2]), map(g.vertices[1])}, c);
    }
}

}  // namespace engine::uidetail
