/*
 * Turns UTF-8 text into placed glyphs, and placed glyphs into textured polygons, as two steps that
 * meet in TextInfo. LayoutText decodes the text, lets MakeBlock break it into lines, then walks
 * those lines again to place each character; MeasureText stops after MakeBlock, so measured and
 * laid-out sizes come from the same code. DrawGlyphs reads the result, whose quads and colours may
 * have been changed in between, and fetches glyph pictures from the font. Layout needs only a
 * font, while drawing also needs a current painter. Font metrics are for size 1 and get multiplied
 * by the size wherever they are used.
 */
#include "render/TextLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "render/Font.h"
#include "render/RenderSystem.h"

namespace engine::render {

// A bad sequence costs one byte at a time: decoding resumes at the very next byte, so a cut-off
// character does not swallow the text behind it. The bytes E2 82 41 give U+FFFD, U+FFFD and 'A'.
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
                extra = n;  // a stray continuation byte or an invalid lead byte
            }
        }
        // Keeps s[i + k] inside the text. With extra set to n it cannot hold, which sends stray
        // bytes to the replacement below.
        bool ok = i + extra < n;
        for (std::size_t k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            ok = (next >> 6) == 0x2;
            // Each continuation byte adds six low bits: C3 A9 starts with c = 3 and becomes 3 * 64
            // + 0x29 = 0xE9.
            c = (c << 6) | (next & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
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

// Characters between one line's end and the next line's begin were dropped at the break;
// LayoutText still gives them glyph entries, but invisible ones.
struct Line {
    std::size_t begin, end;  // [begin, end) of the code points; end excludes a '\n'
    float width;             // without trailing spaces
};

// Advance at size 1. A tab is four spaces wide wherever it stands; there are no tab stops.
float Advance(Font& f, char32_t c) {
    return c == U'\t' ? f.Metrics(U' ').advance * 4 : f.Metrics(c).advance;
}

// Breaks at '\n' and, when wrapping, at the last space before the line gets too wide (or
// before the character that overflows when the line has no space).
std::vector<Line> BreakLines(Font& f, const std::u32string& text, float size, float wrapWidth) {
    std::vector<Line> lines;
    std::size_t begin = 0;
    // The <= lets an empty text through once, so there is at least one line, here of width 0.
    while (begin <= text.size()) {
        float pen = 0, widthToLastInk = 0;
        std::size_t i = begin, lastSpace = std::u32string::npos;
        float widthBeforeSpace = 0;
        bool broke = false;
        for (; i < text.size() && text[i] != U'\n'; ++i) {
            const char32_t c = text[i];
            // Kerning applies only between two characters of the same line; LayoutText must use
            // the same condition or its pen drifts from this width.
            if (i > begin) pen += f.Kerning(text[i - 1], c) * size;
            const float next = pen + Advance(f, c) * size;
            // Spaces may hang over the edge without causing a break. The i > begin test leaves at
            // least one character on each line; without it, a width narrower than one glyph would
            // loop forever.
            if (wrapWidth > 0 && !IsSpace(c) && next > wrapWidth + 1e-3f && i > begin) {
                // With advances of 10 and a wrapWidth of 35, "ab cd" overflows at 'c' (40): the
                // line is [0, 2) with width 20 and the next begins at index 3.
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
                // Only the first space of a run records the width, while lastSpace moves on to the
                // run's last. When "a  b" breaks, the line keeps one space in its range but not in
                // its width.
                if (i == begin || !IsSpace(text[i - 1])) widthBeforeSpace = widthToLastInk;
                lastSpace = i;
            } else {
                widthToLastInk = next;
            }
            pen = next;
        }
        // begin already stands at the next line's first character.
        if (broke) continue;
        lines.push_back({begin, i, widthToLastInk});
        if (i >= text.size()) break;
        begin = i + 1;  // past the '\n'
        // A closing '\n' opens an empty last line: "a\n" gives two lines.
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

// Empty lines count at full height: three lines at size 20 with a font line height of 1.2 and
// spacing 1 make 72.
Block MakeBlock(Font& f, const std::u32string& text, float size, float lineSpacing, float wrapWidth) {
    Block b;
    b.lines = BreakLines(f, text, size, wrapWidth);
    for (const Line& l : b.lines) b.width = std::max(b.width, l.width);
    b.height = static_cast<float>(b.lines.size()) * f.lineHeight() * size * lineSpacing;
    return b;
}

// Wrapped lines were already broken to the box's width, so only the height decides; a single glyph
// wider than the box does not count against the fit.
bool Fits(const Block& b, const Rect& box, bool wrap) {
    return b.height <= box.height + 1e-3f && (wrap || b.width <= box.width + 1e-3f);
}
}  // namespace

// Without a font the result carries only the character count, and characterInfo stays empty.
// Otherwise there is one entry per code point, '\n' included, so entry i belongs to code point i.
TextInfo LayoutText(std::string_view utf8, const Rect& box, const LayoutSettings& s) {
    TextInfo info;
    Font* font = Font::Get(s.style);
    const std::u32string text = DecodeUtf8(utf8);
    info.characterCount = static_cast<int>(text.size());
    if (!font) return info;
    // BreakLines takes 0 as "no wrapping", so an empty box gets a tiny positive width to keep
    // wrapping on.
    const float wrapWidth = s.wrap ? std::max(box.width, 1e-3f) : 0;

    float size = s.fontSize;
    Block block;
    if (s.bestFit) {
        // The largest whole size that fits; the smallest allowed when none does.
        int lo = static_cast<int>(std::ceil(std::max(1.0f, std::min(s.minSize, s.maxSize))));
        int hi = static_cast<int>(std::floor(std::max(s.minSize, s.maxSize)));
        int best = lo;
        // Binary search, which relies on smaller sizes fitting whenever a larger one does. From 10
        // to 40 it tries 25, then 33 if that fits or 17 if not.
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
    // Built anew, since the last size tried need not be the one chosen.
    block = MakeBlock(*font, text, size, s.lineSpacing, wrapWidth);
    info.fontSize = size;
    info.lineCount = static_cast<int>(block.lines.size());
    info.size = {block.width, block.height};

    // Relies on TextAnchor running row by row, left to right: value 5 gives 5 % 3 = 2, so right,
    // and 5 / 3 = 1, so middle.
    const int a = static_cast<int>(s.alignment);
    const float hFactor = (a % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
    const int vRow = a / 3;                // 0 upper, 1 middle, 2 lower
    const float top = vRow == 0   ? box.yMax()
                      : vRow == 1 ? box.center().y + block.height / 2
                                  : box.yMin() + block.height;
    // Must stay the same product as the height per line in MakeBlock, or the block would no longer
    // fill the height it was aligned by.
    const float step = font->lineHeight() * size * s.lineSpacing;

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
        const float baseline = top - static_cast<float>(li) * step - font->ascent() * size;
        float pen = box.xMin() + (box.width - line.width) * hFactor;
        // Characters up to the next line's start belong to this line (spaces dropped at a break,
        // the '\n').
        const std::size_t stop = li + 1 < block.lines.size() ? block.lines[li + 1].begin : text.size();
        for (std::size_t i = line.begin; i < stop; ++i) {
            TextGlyph& g = info.characterInfo[i];
            const char32_t c = text[i];
            g.line = static_cast<int>(li);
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
                // Collapsed to a point, so the quad has no area yet still tells where the
                // character stands.
                g.vertices = {g.origin, g.origin, g.origin, g.origin};
            }
            g.advance = c == U'\n' ? 0 : Advance(*font, c) * size;
            // Dropped characters leave the pen alone and all stand at the line's end.
            if (inLine) pen += g.advance;
        }
    }
    // Text without ink still reports where it would stand, as an empty rectangle.
    info.bounds = anyInk ? Rect::MinMax(x0, y0, x1, y1) : Rect(box.xMin() + box.width * hFactor, top, 0, 0);
    return info;
}

Vector2 MeasureText(std::string_view utf8, const LayoutSettings& s, float wrapWidth) {
    Font* font = Font::Get(s.style);
    if (!font) {
        // Without a font nothing is drawn, but the text still takes a plausible room, so that
        // what is placed by its size keeps its place.
        std::size_t lines = 1, longest = 0, run = 0;
        for (const char32_t c : DecodeUtf8(utf8)) {
            if (c == U'\n') {
                ++lines;
                run = 0;
            } else {
                longest = std::max(longest, ++run);
            }
        }
        // A guess from character counts: "ab\nabcd" at size 20 takes 0.55 * 20 * 4 = 44 by 1.17 *
        // 20 * 2 = 46.8. Wrapping and line spacing are not considered.
        return {0.55f * s.fontSize * static_cast<float>(longest),
                1.17f * s.fontSize * static_cast<float>(lines)};
    }
    const Block b = MakeBlock(*font, DecodeUtf8(utf8), s.fontSize, s.lineSpacing, wrapWidth);
    return {b.width, b.height};
}

namespace {
// Map and quad for one glyph picture: the ink box of the layout, grown by `grow` layout units on
// every side for an outline, along the quad's own edges so a rewritten quad keeps its outline.
void EmitGlyph(Painter& p, const GlyphPicture& pic, const std::array<Vector2, 4>& quad, float grow,
               const Affine2D& toScreen, Color tint) {
    const Texture2D& page = *pic.place.page;
    const Rect& r = pic.place.rect;
    const float pw = static_cast<float>(page.width()), ph = static_cast<float>(page.height());
    // Atlas pixels become fractions of the page: columns 128 to 160 of a page 512 wide give u from
    // 0.25 to 0.3125.
    const float u0 = r.xMin() / pw, u1 = r.xMax() / pw, v0 = r.yMin() / ph, v1 = r.yMax() / ph;
    std::array<Vector2, 4> q = quad;  // bottom-left, top-left, top-right, bottom-right
    // Each corner moves outwards along both edge directions, so an upright 10 by 14 quad grown by
    // 2 becomes 14 by 18.
    if (grow > 0) {
        const Vector2 ex = (quad[3] - quad[0]).Normalized() * grow,
                      ey = (quad[1] - quad[0]).Normalized() * grow;
        q = {quad[0] - ex - ey, quad[1] - ex + ey, quad[2] + ex + ey, quad[3] + ex - ey};
    }
    // The picture's bottom-left, bottom-right, top-right and top-left; v = 0 is its top row.
    const Vector2 pts[4] = {toScreen.Apply(q[0]), toScreen.Apply(q[3]), toScreen.Apply(q[2]),
                            toScreen.Apply(q[1])};
    const Vector2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    p.TexturedPolygon(page, pts, uv, tint);
}

// A picture at its own size with its top-left pixel at (x, top), screen pixels.
void EmitUpright(Painter& p, const GlyphPicture& pic, float x, float top, Color tint) {
    const Texture2D& page = *pic.place.page;
    const Rect& r = pic.place.rect;
    const float pw = static_cast<float>(page.width()), ph = static_cast<float>(page.height());
    const float u0 = r.xMin() / pw, u1 = r.xMax() / pw, v0 = r.yMin() / ph, v1 = r.yMax() / ph;
    const float w = static_cast<float>(pic.width), h = static_cast<float>(pic.height);
    // Same corner order as in EmitGlyph, matching uv below. The size comes from the picture
    // itself, so one picture pixel covers one screen pixel.
    const Vector2 pts[4] = {{x, top - h}, {x + w, top - h}, {x + w, top}, {x, top}};
    const Vector2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    p.TexturedPolygon(page, pts, uv, tint);
}
}  // namespace

void DrawGlyphs(const TextInfo& info, const Affine2D& toScreen, const GlyphPaint& paint) {
    Painter* painter = CurrentPainter();
    // Rounded to whole pixels, so a width of 0.4 draws no outline.
    const int outline = static_cast<int>(std::lround(std::max(0.0f, paint.outlineWidth)));
    const bool drawOutline = outline > 0 && paint.outlineColor.a > 0;
    if (!painter || (paint.color.a <= 0 && !drawOutline)) return;
    Font* font = Font::Get(paint.style);
    if (!font) return;
    const int px = static_cast<int>(std::lround(info.fontSize * paint.pixelsPerUnit));
    // True only when toScreen does nothing but move. This path places pictures by origin and
    // baseline and ignores the quads, so a caller that rewrites vertices must leave snap off.
    const bool upright = paint.snap && std::fabs(paint.pixelsPerUnit - 1) < 1e-3f &&
                         std::fabs(toScreen.a - 1) < 1e-3f && std::fabs(toScreen.d - 1) < 1e-3f &&
                         std::fabs(toScreen.b) < 1e-3f && std::fabs(toScreen.c) < 1e-3f;
    // Every picture first, so a page changes before any of its glyphs is drawn this time.
    struct Job {
        // Plain pointers held across further Picture calls, so the font must keep earlier pictures
        // in place while this list is in use.
        const TextGlyph* glyph;
        const GlyphPicture* fill;
        const GlyphPicture* edge;
    };
    std::vector<Job> jobs;
    for (const TextGlyph& g : info.characterInfo) {
        if (!g.isVisible) continue;
        const GlyphPicture* fill = font->Picture(g.character, px);
        // A glyph without a fill picture loses its outline too, because the outline's growth is
        // worked out from the fill's width.
        if (!fill) continue;
        jobs.push_back({&g, fill, drawOutline ? font->Picture(g.character, px, outline) : nullptr});
    }
    auto tinted = [](Color base, const TextGlyph& g) {
        return Color{base.r * g.color.r, base.g * g.color.g, base.b * g.color.b, base.a * g.color.a};
    };
    const float unitsPerPixel = paint.pixelsPerUnit > 0 ? 1 / paint.pixelsPerUnit : 1;
    // Pass 0 draws every outline, pass 1 every fill. Going glyph by glyph instead would let an
    // outline cover its neighbour's fill.
    for (int pass = drawOutline ? 0 : 1; pass < 2; ++pass) {
        const Color base = pass == 0 ? paint.outlineColor : paint.color;
        if (base.a <= 0) continue;
        for (const Job& j : jobs) {
            const GlyphPicture* pic = pass == 0 ? j.edge : j.fill;
            if (!pic) continue;
            const TextGlyph& g = *j.glyph;
            if (upright) {
                // Rounding the pen position before adding the picture's offset keeps the picture
                // on whole pixels: 10.3 + 100.4 lands at 111.
                const float x = std::round(g.origin.x + toScreen.tx) + static_cast<float>(pic->left);
                const float top = std::round(g.baseline + toScreen.ty) + static_cast<float>(pic->top);
                EmitUpright(*painter, *pic, x, top, tinted(base, g));
            } else {
                // Half the extra width of the outlined picture, in layout units: 24 pixels against
                // 20 is 2 pixels per side, or 1 unit at 2 pixels per unit.
                const float grow =
                    pass == 0 ? static_cast<float>(pic->width - j.fill->width) / 2 * unitsPerPixel : 0;
                EmitGlyph(*painter, *pic, g.vertices, grow, toScreen, tinted(base, g));
            }
        }
    }
}

}  // namespace engine::render
