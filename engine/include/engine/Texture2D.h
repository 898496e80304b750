#pragma once
// Pixels in memory (8-bit RGBA, row 0 at the TOP as in image files), from a PNG of the assets,
// from encoded bytes (a downloaded image) or drawn by code. The renderers upload a texture once
// and again after every Apply, so change pixels with SetPixel and then call Apply.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class FilterMode { Point, Bilinear };

class Texture2D {
public:
    Texture2D(int width, int height);  // transparent black
    // A PNG (or any format SDL_image reads) of the assets, e.g. "Skins/hulk/arm" for
    // assets/Skins/hulk/arm.png. Throws ResourceError naming the path when missing or unreadable.
    static std::shared_ptr<Texture2D> Load(std::string_view resourcePath);
    // Decodes encoded image bytes (PNG, JPEG) into this texture, resizing it. False, with the
    // texture unchanged, when the bytes are not an image.
    bool LoadImage(std::span<const std::uint8_t> bytes);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    FilterMode filterMode = FilterMode::Bilinear;

    Color GetPixel(int x, int y) const;  // (0, 0) is the top-left pixel; outside gives clear
    void SetPixel(int x, int y, Color c);
    // Packed 0xAABBGGRR words in memory order R, G, B, A; width * height of them, rows top down.
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    std::vector<std::uint32_t>& mutablePixels() { return pixels_; }
    // Marks the pixels changed so renderers upload them again.
    void Apply() { ++revision_; }

    // Identity and change count, for the renderers' upload caches.
    std::uint64_t id() const { return id_; }
    std::uint64_t revision() const { return revision_; }

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> pixels_;
    std::string name_;
    std::uint64_t id_;
    std::uint64_t revision_ = 0;
};

}  // namespace engine
