#pragma once
// DejaVu Sans and DejaVu Sans Bold through SDL_ttf, for every text the engine lays out: metrics
// from one reference size (so a layout does not depend on the screen), and white pictures of
// single glyphs at the pixel size they are drawn, cut to their ink and kept in the glyph atlas,
// which the drawing tints. The fonts come from the assets' Fonts folder when it has them, else
// from the system's.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/Graphics.h"
#include "render/GlyphAtlas.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::render {

// In units of the font size (em).
struct GlyphMetrics {
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    float advance = 0;
    bool ink = false;
};

// A glyph's picture in the atlas and where its top-left pixel sits from the pen on the baseline
// (x right, y up), in pixels at its size.
struct GlyphPicture {
    GlyphAtlas::Place place;
    int left = 0, top = 0;
    int width = 0, height = 0;
};

class Font {
public:
    // The face for a style; null when its file cannot be opened (reported once, naming it).
    static Font* Get(FontStyle style);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // below the baseline: negative
    float lineHeight() const { return lineHeight_; }
    const GlyphMetrics& Metrics(char32_t c);
    float Kerning(char32_t previous, char32_t c);

    // The glyph's ink at `pixelSize`, with an outline of `outline` pixels around it when > 0 (the
    // outline alone, to be drawn under the glyph); null when it has no ink. Good until the next
    // FrameTick.
    const GlyphPicture* Picture(char32_t c, int pixelSize, int outline = 0);

    // Between frames: starts the glyph atlas over once it has grown past its budget.
    static void FrameTick();
    // Pages the atlas holds now (for tests and statistics).
    static int AtlasPages();

private:
    Font(std::string file, TTF_Font* reference, TTF_Font* pictures);
    static GlyphAtlas& Atlas();
    void Forget() { pictures_.clear(); }

    std::string file_;
    TTF_Font* reference_;  // metrics, at the reference size, unhinted
    TTF_Font* drawing_;    // pictures, set to each size (and outline) as they are made
    int drawingSize_ = 0, drawingOutline_ = 0;
    std::unordered_map<char32_t, GlyphMetrics> metrics_;
    std::unordered_map<std::uint64_t, float> kerning_;
    std::unordered_map<std::uint64_t, GlyphPicture> pictures_;  // by code point, size and outline
    float ascent_ = 0, descent_ = 0, lineHeight_ = 0;
};

}  // namespace engine::render
