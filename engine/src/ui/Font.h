#pragma once
// DejaVu Sans through SDL_ttf for the user interface's own text layout: metrics from one
// reference size (so layouts do not depend on the screen), and white pictures of single glyphs
// at the size they are drawn, cut to their ink, which the drawing tints.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/Graphics.h"
#include "engine/Sprite.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::uidetail {

// In units of the font size (em).
struct GlyphMetrics {
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    float advance = 0;
    bool ink = false;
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

    // The glyph's ink at `pixelSize` as a white picture; null when it has no ink.
    std::shared_ptr<Sprite> Picture(char32_t c, int pixelSize);

private:
    Font(std::string file, TTF_Font* reference);
    TTF_Font* AtSize(int pixelSize);

    std::string file_;
    TTF_Font* reference_;
    std::unordered_map<int, TTF_Font*> sized_;
    std::unordered_map<char32_t, GlyphMetrics> metrics_;
    std::unordered_map<std::uint64_t, float> kerning_;
    std::unordered_map<std::uint64_t, std::shared_ptr<Sprite>> pictures_;
    float ascent_ = 0, descent_ = 0, lineHeight_ = 0;
};

}  // namespace engine::uidetail
