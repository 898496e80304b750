#include "engine/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/Resources.h"

namespace engine {
namespace {
std::uint64_t NextTextureId() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}
// Copies any surface into packed RGBA words; false when SDL cannot convert it.
bool CopySurface(SDL_Surface* src, int& w, int& h, std::vector<std::uint32_t>& out) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    w = rgba->w;
    h = rgba->h;
    out.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    SDL_LockSurface(rgba);
    for (int y = 0; y < h; ++y)
        std::memcpy(out.data() + static_cast<size_t>(y) * static_cast<size_t>(w),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}
}  // namespace

Texture2D::Texture2D(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0u),
      id_(NextTextureId()) {}

std::shared_ptr<Texture2D> Texture2D::Load(std::string_view resourcePath) {
    const auto file = Resources::Find(resourcePath, {".png", ".jpg", ".bmp", ""});
    SDL_Surface* s = IMG_Load(file.string().c_str());
    if (!s)
        throw ResourceError("resource '" + std::string(resourcePath) + "' is not a readable image (" +
                            file.string() + "): " + IMG_GetError());
    auto tex = std::make_shared<Texture2D>(0, 0);
    const bool ok = CopySurface(s, tex->width_, tex->height_, tex->pixels_);
    SDL_FreeSurface(s);
    if (!ok)
        throw ResourceError("resource '" + std::string(resourcePath) +
                            "' has a pixel format SDL cannot convert");
    tex->name_ = std::string(resourcePath);
    return tex;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return false;
    SDL_Surface* s = IMG_Load_RW(rw, 1);
    if (!s) return false;
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
    const bool ok = CopySurface(s, w, h, px);
    SDL_FreeSurface(s);
    if (!ok) return false;
    width_ = w;
    height_ = h;
    pixels_ = std::move(px);
    Apply();
    return true;
}

Color Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    const std::uint32_t p =
        pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    const auto* b = reinterpret_cast<const std::uint8_t*>(&p);
    return {b[0] / 255.0f, b[1] / 255.0f, b[2] / 255.0f, b[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint32_t p = 0;
    auto* b = reinterpret_cast<std::uint8_t*>(&p);
    b[0] = ToByte(c.r);
    b[1] = ToByte(c.g);
    b[2] = ToByte(c.b);
    b[3] = ToByte(c.a);
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = p;
}

}  // namespace engine
