/*
 * Holds a picture as packed RGBA words and puts off making them until someone needs them. A
 * texture may have encoded bytes waiting, be blank (a size without pixel storage) or hold its
 * pixels; Materialize turns the first two into the third. Readers therefore go through pixels(),
 * and writers call CheckWritable before they touch anything. Resize and LoadImage finish with
 * Apply, whereas SetPixel and mutablePixels do not call it. Saving wraps the pixels in a temporary
 * SDL surface that borrows their memory.
 */
#include "engine/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <stdexcept>

#include "engine/Log.h"
#include "render/TextureFiles.h"

namespace engine {
namespace {
// Atomic, so textures made on different threads get different ids; the first is 1.
std::uint64_t NextTextureId() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}
// Rounds rather than truncates: 0.5 gives 127.5 and becomes 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}
// Copies any surface into packed RGBA words; false when SDL cannot convert it.
bool CopySurface(SDL_Surface* src, int& w, int& h, std::vector<std::uint32_t>& out) {
    // RGBA32 means the bytes R, G, B, A in memory order on any machine, which GetPixel and
    // SetPixel rely on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    w = rgba->w;
    h = rgba->h;
    out.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    SDL_LockSurface(rgba);
    // Row by row, because a surface's pitch may be larger than w * 4.
    for (int y = 0; y < h; ++y)
        std::memcpy(out.data() + static_cast<size_t>(y) * static_cast<size_t>(w),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}
}  // namespace

namespace render {
// On failure w, h and out keep their old values and error holds the reason.
bool DecodePicture(std::span<const std::uint8_t> bytes, int& w, int& h, std::vector<std::uint32_t>& out,
                   std::string& error) {
    if (bytes.empty()) {
        error = "no bytes";
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the stream, even when loading fails.
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) {
        error = IMG_GetError();
        return false;
    }
    const bool ok = CopySurface(s, w, h, out);
    SDL_FreeSurface(s);
    if (!ok) error = "a pixel format SDL cannot convert";
    return ok;
}
}  // namespace render

// Negative sides become 0. No pixels are allocated yet, so a texture that is never touched costs
// no pixel memory.
Texture2D::Texture2D(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)), id_(NextTextureId()) {}

// Several holders may have the same resource picture, and a change would show for all of them.
void Texture2D::CheckWritable() const {
    if (shared_)
        throw std::logic_error("texture '" + name_ +
                               "' is the shared picture of a resource; copy it before changing its pixels");
}

// A 0x0 texture is not blank: it needs 0 pixels and has them.
bool Texture2D::blank() const {
    return encoded_.empty() && pixels_.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_);
}

// Const because it changes only how the picture is stored, not what it shows: a blank 4x3 texture
// becomes 12 transparent words.
void Texture2D::Materialize() const {
    if (!decoded())
        DecodePending();
    else if (blank())
        pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0u);
}

// The reference is good for the current size only; Resize and LoadImage replace the contents
// behind it.
std::vector<std::uint32_t>& Texture2D::mutablePixels() {
    CheckWritable();
    Materialize();
    return pixels_;
}

// Keeps the overlap from pixel (0, 0) on and leaves new area transparent: from 4x2 to 3x3, rows 0
// and 1 keep three pixels each and row 2 is empty. A blank texture just takes the new size.
void Texture2D::Resize(int width, int height) {
    CheckWritable();
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == width_ && height == height_) return;
    if (!blank()) {
        Materialize();
        std::vector<std::uint32_t> px(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
        const int w = std::min(width, width_), h = std::min(height, height_);
        for (int y = 0; y < h; ++y)
            std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_, w,
                        px.begin() + static_cast<std::ptrdiff_t>(y) * width);
        pixels_ = std::move(px);
    }
    // Set only after the copy, which needs the old width as its row stride.
    width_ = width;
    height_ = height;
    Apply();
}

bool Texture2D::SaveJPG(const std::filesystem::path& file, int quality, std::string* error) const {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    // The surface borrows this memory, so the copy must outlive it; it also gives SDL the writable
    // pointer it asks for.
    std::vector<std::uint32_t> copy = pixels();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(copy.data(), width_, height_, 32, width_ * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return fail(std::string("cannot wrap the picture: ") + SDL_GetError());
    const int rc = IMG_SaveJPG(s, file.string().c_str(), quality);
    SDL_FreeSurface(s);
    if (rc != 0) return fail(IMG_GetError());
    return true;
}

const std::vector<std::uint32_t>& Texture2D::pixels() const {
    Materialize();
    return pixels_;
}

// Only pixels that can be decoded again are dropped. The swap gives the memory back, which clear()
// would not.
void Texture2D::ReleasePixels() const {
    if (!encoded_.empty()) std::vector<std::uint32_t>().swap(pixels_);
}

// Failure is logged, not thrown, and the announced size stays. Either way pixels_ ends up with
// width_ * height_ words, so callers can index by that size.
void Texture2D::DecodePending() const {
    render::NoteDecode(file_);
    int w = 0, h = 0;
    std::string error;
    std::vector<std::uint32_t> px;
    if (!render::DecodePicture(encoded_, w, h, px, error))
        Debug::LogError("picture '" + name_ + "' (" + file_ + ") cannot be decoded: " + error);
    else if (w != width_ || h != height_)
        Debug::LogError("picture '" + name_ + "' (" + file_ + ") decodes to " + std::to_string(w) + "x" +
                        std::to_string(h) + ", not the " + std::to_string(width_) + "x" +
                        std::to_string(height_) + " of its header");
    else
        pixels_ = std::move(px);
    // A picture that cannot be shown is drawn transparent at its announced size.
    if (pixels_.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_))
        pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0u);
}

// Decodes into locals first, so bytes that are no picture leave the texture as it was.
bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes) {
    CheckWritable();
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
    std::string error;
    if (!render::DecodePicture(bytes, w, h, px, error)) return false;
    width_ = w;
    height_ = h;
    pixels_ = std::move(px);
    Apply();
    return true;
}

namespace {
// A write-only SDL stream that appends to a byte vector.
Sint64 GrowSize(SDL_RWops* rw) {
    // The target vector travels in data1, which EncodeToPNG must set before the stream is used.
    return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1)->size());
}
// As data is only appended, the current position and the end are both the vector's size.
Sint64 GrowSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    // Only "where am I" is answered: the writer never goes back.
    return offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END) ? GrowSize(rw) : -1;
}
size_t GrowWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1);
    const auto* b = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), b, b + size * count);
    return count;
}
size_t NoRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
// Frees the stream object only; the vector belongs to EncodeToPNG.
int FreeStream(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}
}  // namespace

// An empty result stands for a texture without area as well as for a failed encoding.
std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<std::uint8_t> out;
    if (width_ <= 0 || height_ <= 0) return out;
    // SDL wants a writable pointer; the encoder only reads the pixels.
    auto& px = const_cast<std::vector<std::uint32_t>&>(pixels());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), width_, height_, 32, width_ * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    SDL_RWops* rw = s ? SDL_AllocRW() : nullptr;
    if (rw) {
        rw->size = GrowSize;
        rw->seek = GrowSeek;
        rw->read = NoRead;
        rw->write = GrowWrite;
        rw->close = FreeStream;
        rw->hidden.unknown.data1 = &out;
        // The 1 closes the stream through FreeStream, so rw must not be used afterwards. Clearing
        // keeps a half-written PNG from being returned.
        if (IMG_SavePNG_RW(s, rw, 1) != 0) out.clear();
    }
    if (s) SDL_FreeSurface(s);
    return out;
}

// Outside the picture, or on a blank one, the answer is transparent and nothing is allocated.
// Otherwise the first read may decode the whole picture.
Color Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || blank()) return Color::clear();
    const std::uint32_t p =
        pixels()[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    const auto* b = reinterpret_cast<const std::uint8_t*>(&p);
    return {b[0] / 255.0f, b[1] / 255.0f, b[2] / 255.0f, b[3] / 255.0f};
}

// The write check comes first, so a shared picture throws even for coordinates outside it; on
// others such coordinates are ignored.
void Texture2D::SetPixel(int x, int y, Color c) {
    CheckWritable();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Materialize();
    std::uint32_t p = 0;
    auto* b = reinterpret_cast<std::uint8_t*>(&p);
    b[0] = ToByte(c.r);
    b[1] = ToByte(c.g);
    b[2] = ToByte(c.b);
    b[3] = ToByte(c.a);
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = p;
}

}  // namespace engine
