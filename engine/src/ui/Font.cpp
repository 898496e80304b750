/*
 * Opens the DejaVu faces through SDL_ttf and serves glyph measures and pictures from caches. Get
 * opens a style once at the reference size; Metrics and Kerning measure that face and divide by
 * its size, so their results are in ems. Picture works at real pixel sizes instead, with faces
 * that AtSize opens from the same file, and cuts each rendered glyph down to its ink.
 */
#include "ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Texture2D.h"

namespace engine::uidetail {

namespace {
constexpr int kReferenceSize = 128;
constexpr std::size_t kMaxPictures = 8192;

// A font in the assets folder wins over the system's. The fallback path is returned unchecked, so
// a missing file only shows when Get tries to open it.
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

// Each value has its own 32 bits, so different pairs cannot share a key: (1, 2) gives 0x100000002
// and (2, 1) gives 0x200000001.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    return (static_cast<std::uint64_t>(a) << 32) | b;
}
}  // namespace

Font* Font::Get(FontStyle style) {
    struct Slot {
        std::unique_ptr<Font> font;
        bool tried = false;
    };
    static Slot slots[2];
    Slot& slot = slots[style == FontStyle::Bold ? 1 : 0];
    if (slot.tried) return slot.font.get();
    // Set before the attempt, so a failure is reported once per style and later calls return null
    // without trying again.
    slot.tried = true;
    // Our own reference on SDL_ttf, never released, so nobody else's shutdown closes our fonts.
    static const bool ttfReady = TTF_Init() == 0;
    if (!ttfReady) {
        Debug::LogError(std::string("user-interface text: SDL_ttf cannot start: ") + TTF_GetError());
        return nullptr;
    }
    const std::string file =
        FindFontFile(style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    TTF_Font* ref = TTF_OpenFont(file.c_str(), kReferenceSize);
    if (!ref) {
        Debug::LogError("user-interface text: cannot open the font file " + file + " (" + TTF_GetError() +
                        "); texts will be empty");
        return nullptr;
    }
    slot.font.reset(new Font(file, ref));
    return slot.font.get();
}

Font::Font(std::string file, TTF_Font* reference) : file_(std::move(file)), reference_(reference) {
    // Hinting would fit the outlines to the reference size's pixel grid, while these measures have
    // to scale to other sizes. An ascent of 96 pixels, for example, is kept as 96 / 128 = 0.75 em.
    TTF_SetFontHinting(reference_, TTF_HINTING_NONE);
    ascent_ = static_cast<float>(TTF_FontAscent(reference_)) / kReferenceSize;
    descent_ = static_cast<float>(TTF_FontDescent(reference_)) / kReferenceSize;
    lineHeight_ = static_cast<float>(TTF_FontLineSkip(reference_)) / kReferenceSize;
}

Font::~Font() {
    // Fonts live until the process ends; SDL_ttf may already be shut down by then.
    if (!TTF_WasInit()) return;
    for (auto& [size, f] : sized_) TTF_CloseFont(f);
    TTF_CloseFont(reference_);
}

// A glyph that cannot be measured is cached with zero metrics and no ink, so it takes no room. The
// returned reference stays valid as the cache grows, since unordered_map does not move its
// elements.
const GlyphMetrics& Font::Metrics(char32_t c) {
    auto it = metrics_.find(c);
    if (it != metrics_.end()) return it->second;
    GlyphMetrics m;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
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

TTF_Font* Font::AtSize(int pixelSize) {
    auto it = sized_.find(pixelSize);
    if (it != sized_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file_.c_str(), pixelSize);
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // A failed open is stored as null too, so this size is not tried again.
    sized_.emplace(pixelSize, f);
    return f;
}

std::shared_ptr<Sprite> Font::Picture(char32_t c, int pixelSize) {
    // Clamped before the key is built, so requests beyond a limit share that limit's picture.
    pixelSize = std::clamp(pixelSize, 4, 512);
    const std::uint64_t key = PairKey(static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(pixelSize));
    if (auto it = pictures_.find(key); it != pictures_.end()) return it->second;
    // A full cache is emptied as a whole. Pictures still in use elsewhere live on through their
    // shared pointers.
    if (pictures_.size() >= kMaxPictures) pictures_.clear();
    std::shared_ptr<Sprite> picture;
    TTF_Font* f = AtSize(pixelSize);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (f && TTF_GlyphMetrics32(f, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) == 0 &&
        maxx > minx && maxy > miny) {
        SDL_Surface* glyph =
            TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255});
        // RGBA32 means red, green, blue, alpha in byte order on every platform, which the raw row
        // copy below relies on.
        SDL_Surface* rgba = glyph ? SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (rgba) {
            // The surface's pen starts at x = max(0, -minx); its baseline is `ascent` rows down.
            const int ox = std::max(0, -minx), asc = TTF_FontAscent(f);
            // Glyph heights count up from the baseline but rows count down, so maxy gives the top
            // row. With minx -2, maxx 10, miny -5, maxy 20 and an ascent of 30, the pen is at x =
            // 2 and the cut covers columns 0 to 12 and rows 10 to 35, ends excluded.
            const int x0 = std::clamp(ox + minx, 0, rgba->w), x1 = std::clamp(ox + maxx, 0, rgba->w);
            const int y0 = std::clamp(asc - maxy, 0, rgba->h), y1 = std::clamp(asc - miny, 0, rgba->h);
            if (x1 > x0 && y1 > y0) {
                auto tex = std::make_shared<Texture2D>(x1 - x0, y1 - y0);
                auto& px = tex->mutablePixels();
                SDL_LockSurface(rgba);
                for (int y = y0; y < y1; ++y) {
                    // Rows are found by pitch, since a surface may pad its rows beyond width times
                    // 4 bytes.
                    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
                    std::memcpy(&px[static_cast<size_t>((y - y0) * (x1 - x0))], row + x0 * 4,
                                static_cast<size_t>(x1 - x0) * 4);
                }
                SDL_UnlockSurface(rgba);
                tex->Apply();
                picture =
                    Sprite::Create(tex, Rect(0, 0, static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)));
            }
        }
        if (rgba) SDL_FreeSurface(rgba);
        if (glyph) SDL_FreeSurface(glyph);
    }
    // Null results are kept as well, so a blank glyph such as a space is not rendered each time.
    pictures_.emplace(key, picture);
    return picture;
}

}  // namespace engine::uidetail
