/*
 * Opens one font face per style on first use, measures glyphs in em units and renders single
 * glyphs into a shared atlas. A face holds two handles on the same file: one stays at the
 * reference size for metrics and kerning, the other is set to whatever size and outline a picture
 * needs. Picture renders the glyph, cuts out its ink, hands it to the atlas and caches the place
 * it gets. Both faces share that atlas, so when FrameTick trims it, both drop their cached
 * pictures together.
 */
#include "render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine::render {

namespace {
constexpr int kReferenceSize = 128;
constexpr std::size_t kMaxPictures = 8192;

// Only the assets copy is checked for existence; the system path is returned as is, so a missing
// file first shows when Get tries to open it.
std::string FindFontFile(const char* name) {
    namespace fs = std::filesystem;
    try {
        const fs::path own = Paths::AssetsDir() / "Fonts" / name;
        if (fs::exists(own)) return own.string();
    } catch (const std::exception&) {
        // No assets folder: the system's fonts still serve.
    }
    return std::string("/usr/share/fonts/truetype/dejavu/") + name;
}

// Widened before the shift, since shifting a 32-bit value by 32 is undefined. The order counts:
// (1, 2) gives 0x100000002 and (2, 1) gives 0x200000001.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

struct Slot {
    std::unique_ptr<Font> font;
    // Set before the first attempt, so a face that failed to load stays null and is not tried or
    // logged again.
    bool tried = false;
};
Slot (&Slots())[2] {
    static Slot slots[2];
    return slots;
}

// The ink of an RGBA surface: the smallest box holding every pixel that is not clear; false
// when there is none.
bool InkBox(const SDL_Surface* s, int& x0, int& y0, int& x1, int& y1) {
    // Starts inside out, so the first inked pixel sets all four sides; x1 and y1 end one past the
    // ink. A single pixel at (3, 5) gives 3, 5, 4, 6.
    x0 = s->w, y0 = s->h, x1 = 0, y1 = 0;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                                 static_cast<size_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (row[x] >> 24) {  // RGBA32 words keep alpha in the top byte on little-endian machines
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1),
                y1 = std::max(y1, y + 1);
            }
    }
    return x1 > x0 && y1 > y0;
}

// Copies rows [y0, y1) and columns [x0, x1) of an RGBA surface into packed words.
std::vector<std::uint32_t> Cut(const SDL_Surface* s, int x0, int y0, int x1, int y1) {
    // The box must not be empty, which Picture ensures; rows come out without padding, as
    // GlyphAtlas::Add reads them.
    std::vector<std::uint32_t> out(static_cast<size_t>(x1 - x0) * static_cast<size_t>(y1 - y0));
    for (int y = y0; y < y1; ++y)
        std::memcpy(&out[static_cast<size_t>(y - y0) * static_cast<size_t>(x1 - x0)],
                    static_cast<const std::uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch + x0 * 4,
                    static_cast<size_t>(x1 - x0) * 4);
    return out;
}
}  // namespace

GlyphAtlas& Font::Atlas() {
    static GlyphAtlas atlas;
    return atlas;
}

Font* Font::Get(FontStyle style) {
    Slot& slot = Slots()[style == FontStyle::Bold ? 1 : 0];
    if (slot.tried) return slot.font.get();
    slot.tried = true;
    // Our own reference on SDL_ttf, never released, so nobody else's shutdown closes our fonts.
    static const bool ttfReady = TTF_Init() == 0;
    if (!ttfReady) {
        Debug::LogError(std::string("text: SDL_ttf cannot start: ") + TTF_GetError());
        return nullptr;
    }
    const std::string file =
        FindFontFile(style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    TTF_Font* ref = TTF_OpenFont(file.c_str(), kReferenceSize);
    // Opened only after the first handle, so on failure the first is the only one that can need
    // closing.
    TTF_Font* drawing = ref ? TTF_OpenFont(file.c_str(), kReferenceSize) : nullptr;
    if (!ref || !drawing) {
        Debug::LogError("text: cannot open the font file " + file + " (" + TTF_GetError() +
                        "; install fonts-dejavu-core); texts will be empty");
        if (ref) TTF_CloseFont(ref);
        return nullptr;
    }
    slot.font.reset(new Font(file, ref, drawing));
    return slot.font.get();
}

Font::Font(std::string file, TTF_Font* reference, TTF_Font* drawing)
    : file_(std::move(file)), reference_(reference), drawing_(drawing), drawingSize_(kReferenceSize) {
    // Without hinting the reference shapes are not snapped to the pixel grid, so their measures
    // scale evenly to other sizes.
    TTF_SetFontHinting(reference_, TTF_HINTING_NONE);
    TTF_SetFontHinting(drawing_, TTF_HINTING_LIGHT);
    ascent_ = static_cast<float>(TTF_FontAscent(reference_)) / kReferenceSize;
    descent_ = static_cast<float>(TTF_FontDescent(reference_)) / kReferenceSize;
    lineHeight_ = static_cast<float>(TTF_FontLineSkip(reference_)) / kReferenceSize;
}

Font::~Font() {
    // Fonts live until the process ends; SDL_ttf may already be shut down by then.
    if (!TTF_WasInit()) return;
    TTF_CloseFont(drawing_);
    TTF_CloseFont(reference_);
}

const GlyphMetrics& Font::Metrics(char32_t c) {
    auto it = metrics_.find(c);
    if (it != metrics_.end()) return it->second;
    GlyphMetrics m;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // On failure the zero metrics are cached too. A space has an empty box, so it keeps its
    // advance with ink false.
    if (TTF_GlyphMetrics32(reference_, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) == 0) {
        const float k = 1.0f / kReferenceSize;
        m = {minx * k, maxx * k, miny * k, maxy * k, advance * k, maxx > minx && maxy > miny};
    }
    return metrics_.emplace(c, m).first->second;
}

float Font::Kerning(char32_t previous, char32_t c) {
    const std::uint64_t key = PairKey(previous, c);
    auto it = kerning_.find(key);
    if (it != kerning_.end()) return it->second;
    const int k =
        TTF_GetFontKerningSizeGlyphs32(reference_, static_cast<Uint32>(previous), static_cast<Uint32>(c));
    const float em = static_cast<float>(k) / kReferenceSize;
    kerning_.emplace(key, em);
    return em;
}

const GlyphPicture* Font::Picture(char32_t c, int pixelSize, int outline) {
    pixelSize = std::clamp(pixelSize, 4, 512);
    outline = std::clamp(outline, 0, 64);
    // Code point in the low 32 bits, size from bit 32, outline from bit 48; after the clamps the
    // size needs 10 bits and the outline 7, so the fields cannot overlap.
    const std::uint64_t key = static_cast<std::uint64_t>(c) | static_cast<std::uint64_t>(pixelSize) << 32 |
                              static_cast<std::uint64_t>(outline) << 48;
    if (auto it = pictures_.find(key); it != pictures_.end())
        return it->second.place.page ? &it->second : nullptr;
    if (pictures_.size() >= kMaxPictures) {
        // Far more glyphs than any screen shows: start the pictures over (their pages stay
        // until the atlas is trimmed).
        pictures_.clear();
    }
    // An outline is placed by the glyph's own ink, which it surrounds.
    const GlyphPicture* fill = outline > 0 ? Picture(c, pixelSize) : nullptr;
    GlyphPicture pic;
    // The fill was fetched before this block because that nested call sets the drawing handle's
    // size and outline itself. An outline whose fill has no ink skips the rendering and is cached
    // as empty.
    if (outline == 0 || fill) {
        // The recorded size changes only on success; after a failure the ink test below sees the
        // mismatch and nothing is drawn at the wrong size.
        if (drawingSize_ != pixelSize && TTF_SetFontSize(drawing_, pixelSize) == 0) drawingSize_ = pixelSize;
        if (drawingOutline_ != outline) {
            TTF_SetFontOutline(drawing_, outline);
            drawingOutline_ = outline;
        }
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        const bool ink =
            drawingSize_ == pixelSize &&
            TTF_GlyphMetrics32(drawing_, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) == 0 &&
            maxx > minx && maxy > miny;
        SDL_Surface* glyph =
            ink ? TTF_RenderGlyph32_Blended(drawing_, static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255})
                : nullptr;
        SDL_Surface* rgba = glyph ? SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (rgba) {
            SDL_LockSurface(rgba);
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            bool cut = false;
            if (outline == 0) {
                // The surface's pen starts at x = max(0, -minx); its baseline is `ascent` rows down.
                const int ox = std::max(0, -minx), asc = TTF_FontAscent(drawing_);
                // With minx = -2 and maxx = 10 the pen is at column 2 and the cut spans columns 0
                // to 12; with ascent 20, maxy 15 and miny -4 it spans rows 5 to 24.
                x0 = std::clamp(ox + minx, 0, rgba->w), x1 = std::clamp(ox + maxx, 0, rgba->w);
                y0 = std::clamp(asc - maxy, 0, rgba->h), y1 = std::clamp(asc - miny, 0, rgba->h);
                cut = x1 > x0 && y1 > y0;
                pic.left = minx;
                pic.top = maxy;
            } else if (InkBox(rgba, x0, y0, x1, y1)) {
                // The outline's ink is the glyph's grown on every side: centred on it.
                cut = true;
                // A fill 10 wide inside an outline 14 wide moves left by (14 - 10) / 2 = 2; the
                // top moves up by the same rule.
                pic.left = fill->left - ((x1 - x0) - fill->width) / 2;
                pic.top = fill->top + ((y1 - y0) - fill->height) / 2;
            }
            if (cut) {
                const std::vector<std::uint32_t> px = Cut(rgba, x0, y0, x1, y1);
                pic.width = x1 - x0;
                pic.height = y1 - y0;
                pic.place = Atlas().Add(pic.width, pic.height, px.data());
            }
            SDL_UnlockSurface(rgba);
            SDL_FreeSurface(rgba);
        }
        if (glyph) SDL_FreeSurface(glyph);
    }
    // Empty results are stored as well, so a glyph without ink is not tried again until the cache
    // is cleared.
    auto [it, added] = pictures_.insert_or_assign(key, pic);
    return it->second.place.page ? &it->second : nullptr;
}

void Font::FrameTick() {
    if (!Atlas().Trim()) return;
    // Cached places point into the pages just dropped, so both faces must forget them in the same
    // call; metrics and kerning do not depend on the atlas and stay.
    for (Slot& s : Slots())
        if (s.font) s.font->Forget();
}

int Font::AtlasPages() {
    return Atlas().pageCount();
}

}  // namespace engine::render
