/*
 * Draws one frame per Render call through a single backend, which puts the picture in a window or
 * in memory; in the null mode there is no backend and Render returns at once. Within a frame the
 * cameras draw the renderers first, then the overlay passes run over them, both through a Painter
 * that lives only for that frame. The functions that switch modes or fetch frames act on the one
 * instance System() returns, so a mode has to be chosen with UseWindow or UseOffscreen before
 * anything appears.
 */
#include "render/RenderSystem.h"

#include <SDL_image.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Renderer.h"
#include "engine/Rendering.h"
#include "render/Backend.h"
#include "render/Font.h"
#include "render/Overlay.h"

namespace engine::render {
namespace {

class RenderSystem final : public Subsystem {
public:
    Rendering::Mode mode = Rendering::Mode::Null;
    std::unique_ptr<Backend> backend;
    // Borrowed: points at the local Painter in Render, so it must not be kept beyond the frame.
    Painter* painter = nullptr;
    bool keepFrames = false;
    std::shared_ptr<Texture2D> keptFrame;
    Rendering::FrameStats stats;
    std::set<std::uint64_t> failed;  // renderers whose Draw threw, logged once
    bool windowLost = false;

    void Render() override {
        if (!backend || (windowLost && mode == Rendering::Mode::Window)) return;
        // The offscreen picture has a fixed size, so a changed Screen size needs a new backend; if
        // that can't be made, drawing stops in the null mode.
        if (mode == Rendering::Mode::Offscreen &&
            (backend->width() != Screen::width() || backend->height() != Screen::height())) {
            backend = MakeOffscreenBackend(Screen::width(), Screen::height());
            if (!backend) {
                mode = Rendering::Mode::Null;
                return;
            }
        }
        backend->BeginFrame();
        stats = {};
        {
            Painter p(*backend);
            painter = &p;
            DrawWorld(p);
            RunOverlayPasses();
            // Flush before reading the count, otherwise the last batch would be missing from the
            // statistics.
            p.Flush();
            stats.triangles = p.triangles();
            painter = nullptr;
        }
        // Has to come before EndFrame, which presents the window; after that SDL no longer
        // guarantees the contents of the back buffer.
        if (keepFrames && mode == Rendering::Mode::Window) keptFrame = backend->ReadPixels();
        backend->EndFrame();
        Font::FrameTick();
    }

    void DrawWorld(Painter& p) {
        auto cams = Camera::allCameras();
        // Low depth is drawn first, so higher cameras cover it; the stable sort keeps the given
        // order among equal depths.
        std::stable_sort(cams.begin(), cams.end(),
                         [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
        // If the lowest camera does not clear, or there is none, the previous frame would show
        // through, hence the black.
        if (cams.empty() || cams.front()->clearFlags != CameraClearFlags::SolidColor) p.Clear(Color::black());
        const auto order = Renderer::DrawOrder();
        for (Camera* cam : cams) {
            ++stats.cameras;
            if (cam->clearFlags == CameraClearFlags::SolidColor) p.Clear(cam->backgroundColor);
            for (Renderer* r : order) {
                const int layer = r->gameObject()->layer();
                // One mask bit per layer: layer 3 tests bit value 8. The range check comes first
                // because shifting by a negative count or by 32 and more is undefined.
                if (layer < 0 || layer > 31 || !(static_cast<unsigned>(cam->cullingMask) & (1u << layer)))
                    continue;
                // A renderer that threw is skipped for later cameras and frames until Shutdown
                // empties the set, so the log is not flooded.
                if (failed.count(r->sequence())) continue;
                try {
                    r->Draw(*cam);
                    ++stats.renderers;
                } catch (const std::exception& e) {
                    failed.insert(r->sequence());
                    Debug::LogError("drawing " + r->gameObject()->name() + " failed: " + e.what());
                }
            }
        }
    }

    // Loop::Reset: the scenes that registered passes are gone.
    void Shutdown() override {
        failed.clear();
        ClearOverlayPasses();
    }
};

RenderSystem& System() {
    static RenderSystem s;
    return s;
}

void Attach() {
    Loop::AddSubsystem(&System());
}

}  // namespace

void AttachRenderer() {
    Attach();
}

Painter* CurrentPainter() {
    return System().painter;
}

// Read the product from right to left: camera to the origin, undo its rotation, scale to pixels,
// shift to the screen centre. On an 800x600 screen at 100 pixels per unit, with an unrotated
// camera at (1, 0), the world point (3, 1) becomes (2, 1), then (200, 100), then (600, 400).
Affine WorldToScreen(const Camera& cam) {
    const Vector3 p = cam.transform()->position();
    const float ppu = cam.pixelsPerUnit();
    const Affine centre = Affine::Translate(
        {static_cast<float>(Screen::width()) / 2, static_cast<float>(Screen::height()) / 2});
    return centre * Affine::Scale(ppu, ppu) * Affine::Rotate(-cam.transform()->eulerZ()) *
           Affine::Translate({-p.x, -p.y});
}

// Recovers the matrix by transforming the origin and both unit points: the differences are the
// axes, the origin is the offset. At (5, 2) with scale 2 the points are (5, 2), (7, 2) and (5, 4),
// giving axes (2, 0) and (0, 2).
Affine LocalToWorld(const Transform& t) {
    const Vector3 o = t.TransformPoint({0, 0, 0});
    const Vector3 ex = t.TransformPoint({1, 0, 0});
    const Vector3 ey = t.TransformPoint({0, 1, 0});
    return {ex.x - o.x, ey.x - o.x, ex.y - o.y, ey.y - o.y, o.x, o.y};
}

void UseWindow(SDL_Renderer* renderer) {
    auto& s = System();
    s.backend = MakeWindowBackend(renderer);
    s.mode = Rendering::Mode::Window;
    Attach();
}

void DetachWindow() {
    auto& s = System();
    if (s.mode != Rendering::Mode::Window) return;
    // Destroying the backend would free its textures through the dead display, so after a loss the
    // object is deliberately leaked.
    if (s.windowLost)
        (void)s.backend.release();  // NOLINT(bugprone-unused-return-value): left to the process's end
    else
        s.backend.reset();
    s.keptFrame.reset();
    s.mode = Rendering::Mode::Null;
    s.windowLost = false;
}

void WindowLost() {
    System().windowLost = true;
}

}  // namespace engine::render

namespace engine::Rendering {

Mode mode() {
    return render::System().mode;
}

void UseNull() {
    auto& s = render::System();
    s.backend.reset();
    s.keptFrame.reset();
    s.mode = Mode::Null;
}

bool UseOffscreen() {
    auto& s = render::System();
    // Made before the old backend is replaced, so on failure the current mode carries on
    // untouched.
    auto b = render::MakeOffscreenBackend(Screen::width(), Screen::height());
    if (!b) return false;
    s.backend = std::move(b);
    s.keptFrame.reset();
    s.mode = Mode::Offscreen;
    render::Attach();
    return true;
}

void KeepFrames(bool keep) {
    render::System().keepFrames = keep;
}

// In window mode this is the copy Render stored, null until a frame was drawn with KeepFrames on;
// offscreen the pixels are read at the time of the call.
std::shared_ptr<Texture2D> CaptureFrame() {
    auto& s = render::System();
    if (s.mode == Mode::Window) return s.keptFrame;
    if (s.mode == Mode::Offscreen && s.backend) return s.backend->ReadPixels();
    return nullptr;
}

bool SaveFrame(const std::filesystem::path& file, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    auto frame = CaptureFrame();
    if (!frame || frame->width() == 0)
        return fail("no frame has been drawn (the null render mode draws nothing)");
    // The surface only wraps the frame's pixels, at 4 bytes each, so `frame` must outlive it.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(frame->mutablePixels().data(), frame->width(), frame->height(), 32,
                                           frame->width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return fail(std::string("cannot wrap the frame: ") + SDL_GetError());
    std::error_code ec;
    // An error here is not reported by itself; a missing folder then makes the PNG write below
    // fail, and that is reported.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const int rc = IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
    if (rc != 0) return fail("cannot write " + file.string() + ": " + IMG_GetError());
    return true;
}

FrameStats lastFrameStats() {
    return render::System().stats;
}

}  // namespace engine::Rendering
