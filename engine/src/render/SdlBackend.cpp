// The SDL_Renderer backend, used for windows and (with SDL's software renderer) for drawing
// into memory. Textures are uploaded on first use and again when their revision changes;
// textures not used for a while are released.
#include <SDL.h>

#include <cstring>
#include <unordered_map>
#include <utility>

#include "engine/Log.h"
#include "render/Backend.h"

namespace engine::render {
namespace {

class SdlBackend final : public Backend {
public:
    SdlBackend(SDL_Renderer* r, SDL_Surface* ownSurface) : renderer_(r), surface_(ownSurface) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    // The order matters: textures belong to the renderer, and the software renderer draws into the
    // surface, so each goes before what it depends on. In the window case the renderer is the
    // caller's, is left alone, and must outlive this object.
    ~SdlBackend() override {
        for (auto& [id, e] : textures_) SDL_DestroyTexture(e.texture);
        if (surface_) {
            SDL_DestroyRenderer(renderer_);
            SDL_FreeSurface(surface_);
        }
    }
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // The picture's size: the window's logical size when it has one (the picture is centred in
    // the window with bars), else all of its pixels.
    int width() const override { return Size().first; }
    int height() const override { return Size().second; }
    void BeginFrame() override {
        ++frame_;
        SDL_RenderSetClipRect(renderer_, nullptr);
        if (Letterboxed()) {
            // The bars: SDL_RenderClear covers the whole window, viewport or not.
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
        }
    }
    void Clear(Color c) override {
        SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        if (Letterboxed())
            SDL_RenderFillRect(renderer_, nullptr);  // the picture only
        else
            SDL_RenderClear(renderer_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    void Triangles(const Texture2D* texture, const std::vector<Vertex>& vertices,
                   const std::vector<int>& indices) override {
        if (vertices.empty()) return;
        SDL_Texture* t = texture ? Upload(*texture) : nullptr;
        if (texture && !t) return;
        if (SDL_RenderGeometry(renderer_, t, vertices.data(), static_cast<int>(vertices.size()),
                               indices.empty() ? nullptr : indices.data(),
                               static_cast<int>(indices.size())) != 0 &&
            !warned_) {
            warned_ = true;
            Debug::LogWarning(std::string("SDL_RenderGeometry failed: ") + SDL_GetError());
        }
    }
    void SetClip(std::optional<SDL_Rect> clip) override {
        if (clip)
            SDL_RenderSetClipRect(renderer_, &*clip);
        else
            SDL_RenderSetClipRect(renderer_, nullptr);
    }
    void EndFrame() override {
        if (!surface_) SDL_RenderPresent(renderer_);
        // Drop textures that nothing drew for a few seconds (text that changed, dead sprites).
        for (auto it = textures_.begin(); it != textures_.end();) {
            if (frame_ - it->second.lastUsed > 300) {
                SDL_DestroyTexture(it->second.texture);
                it = textures_.erase(it);
            } else {
                ++it;
            }
        }
    }
    std::shared_ptr<Texture2D> ReadPixels() override {
        const int w = width(), h = height();
        auto out = std::make_shared<Texture2D>(w, h);
        if (surface_) {
            SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
            if (!copy) return nullptr;
            for (int y = 0; y < h; ++y)
                std::memcpy(
                    out->mutablePixels().data() + static_cast<size_t>(y) * static_cast<size_t>(w),
                    static_cast<const std::uint8_t*>(copy->pixels) + static_cast<size_t>(y) * copy->pitch,
                    static_cast<size_t>(w) * 4);
            SDL_FreeSurface(copy);
        } else if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                        out->mutablePixels().data(), w * 4) != 0) {
            return nullptr;
        }
        // A frame has no meaningful alpha: what is on screen is opaque.
        for (auto& p : out->mutablePixels()) p |= 0xFF000000u;
        return out;
    }

private:
    bool Letterboxed() const {
        int w = 0, h = 0;
        SDL_RenderGetLogicalSize(renderer_, &w, &h);
        return w > 0 && h > 0;
    }
    std::pair<int, int> Size() const {
        int w = 0, h = 0;
        SDL_RenderGetLogicalSize(renderer_, &w, &h);
        if (w <= 0 || h <= 0) SDL_GetRendererOutputSize(renderer_, &w, &h);
        return {w, h};
    }
    static Uint8 Byte(float v) { return static_cast<Uint8>(Mathf::Clamp01(v) * 255.0f + 0.5f); }

    SDL_Texture* Upload(const Texture2D& tex) {
        if (tex.width() <= 0 || tex.height() <= 0) return nullptr;
        auto& e = textures_[tex.id()];
        e.lastUsed = frame_;
        if (e.texture && e.revision == tex.revision() && e.w == tex.width() && e.h == tex.height())
            return e.texture;
        if (e.texture && (e.w != tex.width() || e.h != tex.height())) {
            SDL_DestroyTexture(e.texture);
            e.texture = nullptr;
        }
        if (!e.texture) {
            e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                          tex.width(), tex.height());
            if (!e.texture) {
                textures_.erase(tex.id());
                return nullptr;
            }
            SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            e.w = tex.width();
            e.h = tex.height();
        }
        SDL_SetTextureScaleMode(
            e.texture, tex.filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        SDL_UpdateTexture(e.texture, nullptr, tex.pixels().data(), tex.width() * 4);
        e.revision = tex.revision();
        // The renderer has the pixels now; a picture that can decode them again need not keep
        // them (should this copy be dropped, the next upload decodes it).
        tex.ReleasePixels();
        return e.texture;
    }

    // The uploaded copy of one Texture2D, with the revision and size it had at upload and the
    // frame that last asked for it.
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t revision = 0;
        int w = 0, h = 0;
        std::uint64_t lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    SDL_Surface* surface_;  // owned, with renderer_, in the offscreen case
    std::unordered_map<std::uint64_t, Entry> textures_;
    std::uint64_t frame_ = 0;
    bool warned_ = false;
};

}  // namespace

std::unique_ptr<Backend> MakeWindowBackend(SDL_Renderer* renderer) {
    return std::make_unique<SdlBackend>(renderer, nullptr);
}

// Returns null after logging if either SDL object cannot be made.
std::unique_ptr<Backend> MakeOffscreenBackend(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        Debug::LogError(std::string("cannot create an offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        Debug::LogError(std::string("cannot create a software renderer: ") + SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    // From here the backend owns both the renderer and the surface.
    return std::make_unique<SdlBackend>(r, s);
}

}  // namespace engine::render
