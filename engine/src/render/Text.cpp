/*
 * Lays out text in lines, renders each line once to a white texture, and draws those textures
 * tinted. LayoutText picks a pixel size and breaks the lines, and DrawTextLayout then places them
 * in a box and fetches their textures from LineGlyphs. Fonts are opened on demand and kept; line
 * textures sit in a cache whose age is measured by a clock that TextFrameTick advances. That tick
 * must therefore run regularly for old lines to be dropped.
 */
#include "render/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/Log.h"

namespace engine::render {
namespace {

// File names are appended directly, so the closing slash is needed.
constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

// The outline is part of the key because SDL_ttf stores it in the font object: sharing one font
// would let an outlined text change plain ones.
struct FontKey {
    FontStyle style;
    int size;
    int outline;
    bool operator<(const FontKey& o) const {
        return std::tie(style, size, outline) < std::tie(o.style, o.size, o.outline);
    }
};

struct CloseFont {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

// Returns null if SDL_ttf or a font file cannot be opened. The first failure is final: it is
// logged once and all later calls return null without trying again.
TTF_Font* GetFont(FontStyle style, int size, int outline) {
    // Open for the life of the program: a few sizes are in use at any time.
    static std::map<FontKey, std::unique_ptr<TTF_Font, CloseFont>> fonts;
    static bool failed = false;
    if (failed) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        failed = true;
        Debug::LogError(std::string("SDL_ttf cannot start: ") + TTF_GetError());
        return nullptr;
    }
    // Sizes are held within 2 to 512 and outlines within 0 to 64, so requests beyond a limit share
    // the font at that limit.
    const FontKey key{style, std::clamp(size, 2, 512), std::clamp(outline, 0, 64)};
    if (auto it = fonts.find(key); it != fonts.end()) return it->second.get();
    const std::string file =
        std::string(kFontDir) + (style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    TTF_Font* f = TTF_OpenFont(file.c_str(), key.size);
    if (!f) {
        failed = true;
        Debug::LogError("cannot open the font " + file + ": " + TTF_GetError() +
                        " (install fonts-dejavu-core); texts will not be drawn");
        return nullptr;
    }
    if (key.outline > 0) TTF_SetFontOutline(f, key.outline);
    fonts[key].reset(f);
    return f;
}

float LineWidth(TTF_Font* f, const std::string& s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

struct GlyphEntry {
    std::shared_ptr<Texture2D> texture;
    std::uint64_t lastUsed = 0;
};
std::unordered_map<std::string, GlyphEntry>& GlyphCache() {
    static std::unordered_map<std::string, GlyphEntry> c;
    return c;
}
std::uint64_t& Clock() {
    static std::uint64_t t = 0;
    return t;
}

TextLayout LayoutAt(std::string_view text, const TextStyle& style, int px, float wrapWidth) {
    TextLayout out;
    out.pixelSize = px;
    TTF_Font* f = GetFont(style.fontStyle, px, 0);
    // Without a font the layout still has a plausible size, so widgets keep their places.
    auto width = [&](const std::string& s) {
        // The estimate goes by bytes: four ASCII letters at 20 pixels count as 0.55 * 20 * 4 = 44.
        return f ? LineWidth(f, s) : 0.55f * static_cast<float>(px) * static_cast<float>(s.size());
    };
    const float skip = f ? static_cast<float>(TTF_FontLineSkip(f)) : 1.17f * static_cast<float>(px);
    out.glyphHeight = f ? static_cast<float>(TTF_FontHeight(f)) : skip;
    out.lineHeight = skip * std::max(0.1f, style.lineSpacing);
    size_t start = 0;
    // The <= matters: an empty text still gives one empty line, and "a\n" gives "a" and an empty
    // line after it.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string para(text.substr(start, end - start));
        if (wrapWidth > 0 && width(para) > wrapWidth) {
            std::string line;
            size_t i = 0;
            while (i < para.size()) {
                size_t j = para.find(' ', i);
                if (j == std::string::npos) j = para.size();
                const std::string word = para.substr(i, j - i);
                const std::string candidate = line.empty() ? word : line + " " + word;
                // A line breaks only between words. The first word is accepted whatever its width,
                // so one longer than wrapWidth stands on a line of its own and sticks out.
                if (!line.empty() && width(candidate) > wrapWidth) {
                    out.lines.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                i = j + 1;
            }
            out.lines.push_back(line);
        } else {
            out.lines.push_back(para);
        }
        start = end + 1;
    }
    float w = 0;
    for (const auto& l : out.lines) {
        out.widths.push_back(width(l));
        w = std::max(w, out.widths.back());
    }
    const auto n = static_cast<float>(out.lines.size());
    // The last line counts with its glyph height and not the full line step: three lines with a
    // step of 20 and glyphs of 18 are 2 * 20 + 18 = 58 high.
    out.size = {w, n > 0 ? out.lineHeight * (n - 1) + out.glyphHeight : 0};
    return out;
}

}  // namespace

// Shrinks the text a pixel at a time until it fits the box or reaches the minimum size; at the
// minimum it is returned even if it is still too large. Shrinking needs a positive minFontSize and
// a box with both sides positive.
TextLayout LayoutText(std::string_view text, const TextStyle& style, float wrapWidth, Vector2 fitBox) {
    int px = std::max(1, static_cast<int>(std::lround(style.fontSize)));
    TextLayout l = LayoutAt(text, style, px, wrapWidth);
    if (style.minFontSize > 0 && fitBox.x > 0 && fitBox.y > 0) {
        const int minPx = std::max(1, static_cast<int>(std::lround(style.minFontSize)));
        while (px > minPx && (l.size.x > fitBox.x + 0.5f || l.size.y > fitBox.y + 0.5f)) {
            --px;
            // Wrapping changes with the size, so the lines are broken again instead of being
            // scaled.
            l = LayoutAt(text, style, px, wrapWidth);
        }
    }
    return l;
}

// Gives null for an empty line, or when the font or the rendering fails, and callers skip the line
// then. The result is shared with the cache, so it stays valid for the holder after eviction.
std::shared_ptr<Texture2D> LineGlyphs(const std::string& line, FontStyle style, int px, int outline) {
    if (line.empty()) return nullptr;
    // The text comes last, so a "|" within it cannot be confused with the separators.
    std::string key = std::to_string(static_cast<int>(style)) + "|" + std::to_string(px) + "|" +
                      std::to_string(outline) + "|" + line;
    auto& cache = GlyphCache();
    if (auto it = cache.find(key); it != cache.end()) {
        it->second.lastUsed = Clock();
        return it->second.texture;
    }
    TTF_Font* f = GetFont(style, px, outline);
    if (!f) return nullptr;
    // Rendered in white so that the tint at drawing time gives the colour, and one texture serves
    // all colours.
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return nullptr;
    auto tex = std::make_shared<Texture2D>(rgba->w, rgba->h);
    // Surface rows may be padded, so they are copied one by one using pitch.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(tex->mutablePixels().data() + static_cast<size_t>(y) * static_cast<size_t>(rgba->w),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    tex->SetName("text");
    cache[std::move(key)] = {tex, Clock()};
    return tex;
}

void TextFrameTick() {
    ++Clock();
    auto& cache = GlyphCache();
    // Below 256 lines nothing is dropped. Above that, lines unused for more than 120 ticks go,
    // while recent ones stay even if the cache remains larger.
    if (cache.size() < 256) return;
    for (auto it = cache.begin(); it != cache.end();) {
        if (Clock() - it->second.lastUsed > 120)
            it = cache.erase(it);
        else
            ++it;
    }
}

void DrawTextLayout(Painter& painter, const TextLayout& layout, const Rect& box, const TextStyle& style,
                    const Affine& toScreen) {
    if (layout.lines.empty()) return;
    const int a = static_cast<int>(style.alignment);
    // A value of 5, for example, gives column 2 and row 1: right-aligned and vertically centred.
    const int col = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    // In the box y points up, so the block hangs from its top edge and later lines have smaller y.
    float top = box.yMax();
    if (row == 1) top = box.center().y + layout.size.y / 2;
    if (row == 2) top = box.yMin() + layout.size.y;
    // Overlay text at scale 1 lands on whole pixels, which keeps it sharp.
    const bool snap = std::fabs(toScreen.a - 1) < 1e-3f && std::fabs(toScreen.d - 1) < 1e-3f &&
                      std::fabs(toScreen.b) < 1e-3f && std::fabs(toScreen.c) < 1e-3f;
    const int outline = static_cast<int>(std::lround(std::max(0.0f, style.outlineWidth)));
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const float w = layout.widths[i];
        float x = box.xMin();
        if (col == 1) x = box.center().x - w / 2;
        if (col == 2) x = box.xMax() - w;
        float lineTop = top - static_cast<float>(i) * layout.lineHeight;
        if (snap) {
            // Rounds the final screen position, then takes the offset off again because toScreen
            // adds it back. With tx = 0.3, x = 10.4 becomes 10.7 and lands on 11.
            x = std::round(x + toScreen.tx) - toScreen.tx;
            lineTop = std::round(lineTop + toScreen.ty) - toScreen.ty;
        }
        auto quad = [&](const Texture2D& t, float ox, float oy, Color c) {
            const float x0 = x + ox, y1 = lineTop + oy;
            const float x1 = x0 + static_cast<float>(t.width()), y0 = y1 - static_cast<float>(t.height());
            const Vector2 pts[4] = {toScreen.Apply({x0, y0}), toScreen.Apply({x1, y0}),
                                    toScreen.Apply({x1, y1}), toScreen.Apply({x0, y1})};
            // Texture rows run from the top down, so v = 0 goes with the upper edge y1.
            const Vector2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            painter.TexturedPolygon(t, pts, uv, c);
        };
        // The outline is drawn first so that the plain text covers its middle. Its bitmap has a
        // border of that width on all sides, so it is moved left and up by as much to line up.
        if (outline > 0 && style.outlineColor.a > 0)
            if (auto t = LineGlyphs(layout.lines[i], style.fontStyle, layout.pixelSize, outline))
                quad(*t, -static_cast<float>(outline), static_cast<float>(outline), style.outlineColor);
        if (auto t = LineGlyphs(layout.lines[i], style.fontStyle, layout.pixelSize, 0))
            quad(*t, 0, 0, style.color);
    }
}

}  // namespace engine::render
