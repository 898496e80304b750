#pragma once
// Pixels in memory (8-bit RGBA, row 0 at the TOP as in image files), from a PNG of the assets,
// from encoded bytes (a downloaded image) or drawn by code. The renderers upload a texture once
// and again after every Apply, so change pixels with SetPixel and then call Apply. Pictures
// loaded from the assets are shared by every user of the file (engine/TextureCache.h) and their
// pixels cannot be changed.
#include <cstdint>
#include <filesystem>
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
    // Transparent black; the pixels take memory only once they are written or read.
    Texture2D(int width, int height);
    // A PNG (or any format SDL_image reads) of the assets, e.g. "Pictures/arm" for
    // assets/Pictures/arm.png, shared by every user of the file (engine/TextureCache.h). Throws
    // ResourceError naming the path when missing or not a picture. A PNG's size is read from its
    // header and its pixels are decoded when first asked for, so runs that draw nothing never
    // decode; a file that then fails to decode is logged and reads as transparent.
    static std::shared_ptr<Texture2D> Load(std::string_view resourcePath);
    // A picture of encoded image bytes kept as a resource's picture is: shared (its pixels
    // cannot be changed), a PNG sized from its header and decoded when first read. Null when
    // the bytes are not an image.
    static std::shared_ptr<Texture2D> FromImage(std::vector<std::uint8_t> bytes, std::string name);
    // Decodes encoded image bytes (PNG, JPEG) into this texture, resizing it. False, with the
    // texture unchanged, when the bytes are not an image.
    bool LoadImage(std::span<const std::uint8_t> bytes);
    // The pixels as a PNG file's bytes (lossless: LoadImage gives them back); empty when the
    // picture is empty or cannot be encoded.
    std::vector<std::uint8_t> EncodeToPNG() const;
    // A shared picture of the assets: the pixel writers throw std::logic_error.
    bool shared() const { return shared_; }

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    FilterMode filterMode = FilterMode::Bilinear;

    Color GetPixel(int x, int y) const;  // (0, 0) is the top-left pixel; outside gives clear
    void SetPixel(int x, int y, Color c);
    // Packed 0xAABBGGRR words in memory order R, G, B, A; width * height of them, rows top down.
    const std::vector<std::uint32_t>& pixels() const;
    std::vector<std::uint32_t>& mutablePixels();
    // Writes the pixels to `file` as a JPEG picture (without alpha) of `quality` 1 to 100; false,
    // with the reason in `error`, when it cannot be written.
    bool SaveJPG(const std::filesystem::path& file, int quality, std::string* error = nullptr) const;
    // Changes the size, keeping the pixels of the top-left part the two sizes share; the new ones
    // are transparent black. Throws std::logic_error for a shared picture.
    void Resize(int width, int height);
    // Marks the pixels changed so renderers upload them again.
    void Apply() { ++revision_; }

    // Identity and change count, for the renderers' upload caches.
    std::uint64_t id() const { return id_; }
    std::uint64_t revision() const { return revision_; }

    // Whether the pixels are in memory (false: a picture of encoded bytes nothing has read
    // since it was made or released).
    bool decoded() const { return encoded_.empty() || !pixels_.empty(); }
    // Lets go of the decoded pixels of a picture that keeps its encoded bytes (a resource's,
    // FromImage's): they are decoded again when next read. The renderers call it once they hold
    // a copy of their own, so a picture on screen is not in memory twice. Nothing else changes.
    void ReleasePixels() const;

private:
    friend struct TextureFile;
    void DecodePending() const;
    void CheckWritable() const;
    // Transparent black not yet in memory (nothing wrote or read the pixels).
    bool blank() const;
    // The pixels in memory: decoded, or made transparent black.
    void Materialize() const;

    int width_ = 0, height_ = 0;
    mutable std::vector<std::uint32_t> pixels_;
    // The encoded bytes of a picture made from them, and the file they came from.
    std::vector<std::uint8_t> encoded_;
    std::string file_;
    std::string name_;
    std::uint64_t id_;
    std::uint64_t revision_ = 0;
    bool shared_ = false;
};

}  // namespace engine
