// snapdoll-promo-art [OUTDIR]: draws the three promoted apps of the offline promotion (an icon,
// a settings banner and a short looping video each) with the engine's software renderer and
// writes them under OUTDIR (default assets/promo): <app>/icon.png, <app>/banner.png and
// <app>/video.webm. The same program writes the same files, byte for byte.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/Program.h"
#include "engine/CommandLine.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/Paths.h"
#include "engine/Rendering.h"
#include "engine/VideoWriter.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kFps = 15;
constexpr float kLoopSeconds = 4;  // every animation repeats exactly after this
constexpr int kVideoW = 360, kVideoH = 640;

// One promoted app: its names and a painter of its scene at a phase 0..1 of the loop.
struct App {
    const char* folder;
    const char* title;
    // sky0 is the top and sky1 the bottom of the backdrop; accent colours the icon's border, the
    // banner's button and the video's chip.
    Color sky0, sky1, accent;
    // A scene must depend on nothing but its phase and area, and its motion has to meet up where
    // phase 1 wraps to 0, or the clip jumps. Sizes scale with the area, so one painter serves the
    // square stills and the tall video.
    std::function<void(float phase, const Rect& area)> scene;
};

// Paints r as 32 flat strips from the bottom up, since y grows upwards here. Each strip takes the
// mix at its own middle: strip 0 has t = 0.5 / 32, about 0.016, so it is almost pure bottom
// colour, and strip 31 has t of about 0.984.
void Gradient(const Rect& r, Color top, Color bottom) {
    constexpr int kBands = 32;
    // A flat base under the bands, so their soft edges blend into colour instead of black.
    Graphics::DrawScreenRect(
        r, Color{(top.r + bottom.r) / 2, (top.g + bottom.g) / 2, (top.b + bottom.b) / 2, 1});
    for (int i = 0; i < kBands; ++i) {
        const float t = (i + 0.5f) / kBands;
        const Color c{bottom.r + (top.r - bottom.r) * t, bottom.g + (top.g - bottom.g) * t,
                      bottom.b + (top.b - bottom.b) * t, 1};
        // The extra 3 units of height make each strip run under the next one, so no seam shows
        // between them.
        Graphics::DrawScreenRect({r.x, r.y + r.height * i / kBands, r.width, r.height / kBands + 3}, c);
    }
}

// A comet skipping over night puddles.
void PuddleComet(float phase, const Rect& a) {
    const float s = std::min(a.width, a.height);
    for (int i = 0; i < 18; ++i) {
        // Multiples of a fraction taken modulo 1 scatter the stars without a random generator, so
        // they stand in the same places in every frame and every run.
        const float x = a.x + std::fmod(i * 0.377f + 0.1f, 1.0f) * a.width;
        const float y = a.y + a.height * (0.45f + std::fmod(i * 0.613f, 0.55f));
        // Phase is multiplied by a whole number, so the sine ends the loop where it began; i *
        // 0.17 only shifts the stars against one another.
        const float twinkle = 0.5f + 0.5f * std::sin(2 * kPi * (phase * 2 + i * 0.17f));
        Graphics::DrawScreenCircle({x, y}, s * (0.006f + 0.006f * twinkle), Color{1, 1, 0.85f, 0.9f});
    }
    for (int i = 0; i < 3; ++i)
        Graphics::DrawScreenPolygon(
            [&] {
                std::vector<Vector2> ring;
                ring.reserve(24);
                const Vector2 c{a.x + a.width * (0.2f + 0.3f * i), a.y + a.height * 0.16f};
                for (int k = 0; k < 24; ++k)
                    ring.push_back({c.x + std::cos(2 * kPi * k / 24) * s * 0.16f,
                                    c.y + std::sin(2 * kPi * k / 24) * s * 0.045f});
                return ring;
            }(),
            Color::FromRGB(0x3B7BD9, 0.85f));
    // Three hops per loop, one per puddle.
    const float hop = std::fmod(phase * 3, 1.0f);
    // The whole part of phase * 3 picks the puddle and the fraction is the progress of the hop.
    // Phase 0.3 gives 0.9: puddle 0 with hop 0.9, so x is 0.2 + 0.3 * 0.9 = 0.47 of the width.
    const int puddle = static_cast<int>(phase * 3) % 3;
    // The third hop runs from 0.8 to 1.1 of the width, so the comet has left on the right before
    // the loop puts it back at 0.2.
    const float x = a.x + a.width * (0.2f + 0.3f * (puddle + hop));
    const float y = a.y + a.height * (0.18f + 0.42f * std::sin(kPi * hop));
    // The tail is drawn from its far end inwards, so the larger, more opaque dots cover the
    // smaller ones, and the head drawn afterwards covers them all.
    for (int k = 6; k >= 1; --k) {
        const float back = k * 0.018f;
        const float tx = x - a.width * 0.3f * back * 3;
        // Each dot takes the height the comet had slightly earlier in this hop. The clamp at 0
        // keeps the tail at puddle level just after a landing, where a negative sine would push it
        // below.
        const float ty = a.y + a.height * (0.18f + 0.42f * std::sin(kPi * std::max(0.0f, hop - back)));
        Graphics::DrawScreenCircle({tx, ty}, s * (0.06f - k * 0.007f),
                                   Color{1, 0.75f, 0.3f, 0.5f - k * 0.06f});
    }
    Graphics::DrawScreenCircle({x, y}, s * 0.065f, Color::FromRGB(0xFFE27A));
    Graphics::DrawScreenCircle({x + s * 0.015f, y + s * 0.015f}, s * 0.025f, Color::FromRGB(0xFFFFFF));
}

// Teacups stacked into a wobbling tower, one more landing on top.
void TeacupTower(float phase, const Rect& a) {
    const float s = std::min(a.width, a.height);
    const float cupW = s * 0.36f, cupH = s * 0.12f;
    const float wobble = std::sin(2 * kPi * phase) * s * 0.02f;
    const Color cups[] = {Color::FromRGB(0xFFFFFF), Color::FromRGB(0xFFD23F), Color::FromRGB(0x7FD8BE),
                          Color::FromRGB(0xFF8FAB)};
    Graphics::DrawScreenRect({a.x, a.y, a.width, a.height * 0.12f}, Color::FromRGB(0x8C5A3C));
    float y = a.y + a.height * 0.12f;
    for (int i = 0; i < 4; ++i) {
        // The sway is multiplied by the cup's index, so the bottom cup stands still and each
        // higher one leans further, up to 3 * 0.02 = 0.06 of s.
        const float x = a.x + a.width / 2 + wobble * i - cupW / 2;
        Graphics::DrawScreenRect({x - cupW * 0.08f, y, cupW * 1.16f, cupH * 0.18f}, Color::FromRGB(0xEDE4DA),
                                 cupH * 0.09f);
        Graphics::DrawScreenRect({x, y + cupH * 0.15f, cupW, cupH}, cups[i], cupH * 0.35f);
        Graphics::DrawScreenRectOutline({x + cupW * 0.92f, y + cupH * 0.35f, cupW * 0.22f, cupH * 0.5f},
                                        cups[i], s * 0.012f, cupH * 0.25f);
        // One level is 1.2 cup heights: the cup starts 0.15 above its saucer's base and is 1 high,
        // which leaves a gap of 0.05. After the loop y is the resting place of the falling cup.
        y += cupH * 1.2f;
    }
    // The falling cup lands at the end of the loop's first half, then rises again out of view.
    const float fall = phase < 0.5f ? phase * 2 : 2 - phase * 2;
    // Squaring fall makes the drop start slowly and speed up. At phase 0.3 fall is 0.6, so the cup
    // hangs (1 - 0.36) * 0.5 = 0.32 of the height above the tower; at phase 0.5 it touches down.
    const float fy = y + (1 - fall * fall) * a.height * 0.5f;
    const float fx = a.x + a.width / 2 + wobble * 4 - cupW / 2;
    Graphics::DrawScreenRect({fx, fy, cupW, cupH}, Color::FromRGB(0x9B5DE5), cupH * 0.35f);
    Graphics::DrawScreenCircle(
        {fx + cupW * 0.3f, fy + cupH + s * 0.03f + std::sin(2 * kPi * phase) * s * 0.01f}, s * 0.02f,
        Color{1, 1, 1, 0.6f});
}

// A mossy rocket bobbing over hills between drifting clouds.
void MossRocket(float phase, const Rect& a) {
    const float s = std::min(a.width, a.height);
    for (int i = 0; i < 3; ++i) {
        // The path is 0.2 * s longer than the area at both ends. A cloud reaches only 0.15 * s
        // from its centre, so it wraps round while wholly outside the area.
        const float cx = a.x + std::fmod(i * 0.37f + phase, 1.0f) * (a.width + s * 0.4f) - s * 0.2f;
        const float cy = a.y + a.height * (0.6f + 0.12f * i);
        for (int k = 0; k < 3; ++k)
            Graphics::DrawScreenCircle({cx + (k - 1) * s * 0.08f, cy + (k == 1 ? s * 0.03f : 0)}, s * 0.07f,
                                       Color{1, 1, 1, 0.9f});
    }
    // Both hills are large circles centred below the area, with just their caps rising 0.2 of the
    // width above its lower edge.
    Graphics::DrawScreenCircle({a.x + a.width * 0.2f, a.y - a.width * 0.35f}, a.width * 0.55f,
                               Color::FromRGB(0x58AE3C));
    Graphics::DrawScreenCircle({a.x + a.width * 0.85f, a.y - a.width * 0.4f}, a.width * 0.6f,
                               Color::FromRGB(0x7BD35A));
    const float bob = std::sin(2 * kPi * phase) * s * 0.04f;
    const float tilt = std::sin(2 * kPi * phase) * 0.12f;
    const Vector2 base{a.x + a.width / 2, a.y + a.height * 0.3f + bob};
    // Turns a point of the rocket's own frame, with the origin at the middle of the hull's base
    // and y towards the nose, by tilt and moves it to the screen. Every part goes through it, so
    // the rocket bobs and leans as one piece.
    auto at = [&](float x, float y) {
        return Vector2{base.x + x * std::cos(tilt) - y * std::sin(tilt),
                       base.y + x * std::sin(tilt) + y * std::cos(tilt)};
    };
    const float w = s * 0.13f, h = s * 0.36f;
    // Six whole flickers per loop keep the seam invisible; the flame's length swings between 0.4
    // and 1 of its full size.
    const float flame = 0.7f + 0.3f * std::sin(2 * kPi * phase * 6);
    Graphics::DrawScreenPolygon({at(-w * 0.4f, 0), at(w * 0.4f, 0), at(0, -h * 0.35f * flame)},
                                Color::FromRGB(0xFF9F1C));
    Graphics::DrawScreenPolygon(
        {at(-w / 2, 0), at(w / 2, 0), at(w / 2, h * 0.7f), at(0, h), at(-w / 2, h * 0.7f)},
        Color::FromRGB(0x46C35C));
    Graphics::DrawScreenPolygon({at(-w / 2, 0), at(-w, -h * 0.08f), at(-w / 2, h * 0.25f)},
                                Color::FromRGB(0x2C9142));
    Graphics::DrawScreenPolygon({at(w / 2, 0), at(w, -h * 0.08f), at(w / 2, h * 0.25f)},
                                Color::FromRGB(0x2C9142));
    Graphics::DrawScreenCircle(at(0, h * 0.55f), w * 0.28f, Color::FromRGB(0xA8E4FF));
}

// The list is built on the first call and lives until the program ends, so the paint callbacks can
// hold an app by reference.
const std::vector<App>& Apps() {
    static const std::vector<App> apps{
        {"puddlecomet", "Puddle Comet", Color::FromRGB(0x0E1B4D), Color::FromRGB(0x3A2C7A),
         Color::FromRGB(0xFFE27A), PuddleComet},
        {"teacuptower", "Teacup Tower", Color::FromRGB(0xFFB3C6), Color::FromRGB(0xFFE5D9),
         Color::FromRGB(0x9B5DE5), TeacupTower},
        {"mossrocket", "Moss Rocket", Color::FromRGB(0x3FA9F5), Color::FromRGB(0xA8E4FF),
         Color::FromRGB(0x46C35C), MossRocket},
    };
    return apps;
}

TextStyle Title(float size, Color c = Color::white()) {
    TextStyle t;
    t.fontSize = size;
    t.color = c;
    t.fontStyle = FontStyle::Bold;
    t.outlineWidth = size * 0.08f;
    t.outlineColor = Color::FromRGB(0x1D2A44);
    t.minFontSize = size * 0.4f;  // long names shrink to fit
    return t;
}

// Draws one frame of `paint` at w x h and hands back the picture.
std::shared_ptr<Texture2D> Draw(int w, int h, const std::function<void()>& paint) {
    // The order matters: the loop is reset and the size set before the pass is added, and one
    // frame must run before there is a picture to capture. Both failures throw, which ends the run
    // in main.
    Loop::Reset();
    Screen::SetSize(w, h);
    if (!Rendering::UseOffscreen()) throw std::runtime_error("the software renderer cannot start");
    Graphics::AddOverlayPass(paint);
    Loop::Frame(1.0 / kFps);
    auto frame = Rendering::CaptureFrame();
    if (!frame) throw std::runtime_error("no frame was drawn");
    return frame;
}

void Save(const fs::path& file, int w, int h, const std::function<void()>& paint) {
    // The returned texture is not needed, but the call must come first, because SaveFrame writes
    // out the frame that was just rendered.
    Draw(w, h, paint);
    std::string error;
    if (!Rendering::SaveFrame(file, &error)) throw std::runtime_error(file.string() + ": " + error);
}

void Icon(const App& app, const fs::path& file) {
    constexpr int kSide = 256;
    Save(file, kSide, kSide, [&app] {
        const Rect all{0, 0, kSide, kSide};
        Gradient(all, app.sky0, app.sky1);
        // The clip holds back whatever a scene paints beyond its area, such as the lower parts of
        // the hills. It is popped before the border is drawn on top.
        Graphics::PushClip(all);
        app.scene(0.3f, all);
        Graphics::PopClip();
        Graphics::DrawScreenRectOutline(all, app.accent, 10, 0);
    });
}

void Banner(const App& app, const fs::path& file) {
    constexpr int kW = 900, kH = 300;
    Save(file, kW, kH, [&app] {
        Gradient({0, 0, kW, kH}, app.sky0, app.sky1);
        const Rect art{20, 20, 260, 260};
        // The sky colours are swapped here, so the art square stands out from the banner behind
        // it.
        Gradient(art, app.sky1, app.sky0);
        Graphics::PushClip(art);
        app.scene(0.3f, art);
        Graphics::PopClip();
        Graphics::DrawScreenRectOutline(art, Color::white(), 6, 24);
        Graphics::DrawScreenText(app.title, {300, 150, 580, 120}, Title(84));
        // A corner radius of 48 is half the height of 96, which rounds the ends into a pill.
        Graphics::DrawScreenRect({300, 40, 300, 96}, app.accent, 48);
        TextStyle play = Title(48);
        Graphics::DrawScreenText("PLAY FREE", {300, 40, 300, 96}, play);
    });
}

void Video(const App& app, const fs::path& file) {
    VideoWriter writer(file, kVideoW, kVideoH, kFps, 250'000);
    const int frames = static_cast<int>(kLoopSeconds * kFps);
    for (int i = 0; i < frames; ++i) {
        // Dividing by the frame count makes the last of the 60 phases 59/60, not 1. Phase 1 would
        // repeat the first picture and make the loop stall for a frame.
        const float phase = static_cast<float>(i) / static_cast<float>(frames);
        auto picture = Draw(kVideoW, kVideoH, [&app, phase] {
            const Rect all{0, 0, kVideoW, kVideoH};
            Gradient(all, app.sky0, app.sky1);
            // The scene gets y from 60 to 500 and is not clipped, so it may spill past that band;
            // the title and the chip are painted later to stay on top.
            app.scene(phase, {0, 60, kVideoW, kVideoH - 200});
            Graphics::DrawScreenText(app.title, {0, kVideoH - 130, kVideoW, 110}, Title(56));
            const float pulse = 1 + 0.06f * std::sin(2 * kPi * phase * 2);
            // Subtracting half of the scaled width from the middle keeps the chip centred sideways
            // as it pulses between 0.94 and 1.06, and its radius scales along so that it stays a
            // pill.
            const Rect chip{kVideoW / 2 - 110 * pulse, 40 - 8 * pulse, 220 * pulse, 80 * pulse};
            Graphics::DrawScreenRect(chip, app.accent, 40 * pulse);
            Graphics::DrawScreenText("PLAY", chip, Title(44 * pulse));
        });
        writer.Write(*picture);
    }
    // Comes after the last Write, and is reached only if every frame was drawn, since a failure in
    // Draw throws out of the loop.
    writer.Finish();
}

}  // namespace

int main(int argc, char** argv) {
    snapdoll::UsePaths();
    CLI::App cli(
        "Draws the three promoted apps' icons, banners and looping clips into OUTDIR/<app>/ (icon.png,\n"
        "banner.png, video.webm).",
        "snapdoll-promo-art");
    engine::CommandLine::Prepare(cli, snapdoll::VersionLine("snapdoll-promo-art"));
    fs::path out;
    cli.add_option("OUTDIR", out, "the folder to write into (default: the assets' promo folder)")
        ->type_name("");
    // A value from Parse is the exit status for a run that should stop here, before any folder is
    // made.
    if (const auto end = engine::CommandLine::Parse(cli, argc, argv)) return *end;
    try {
        if (out.empty()) out = Paths::AssetsDir() / "promo";
        for (const App& app : Apps()) {
            const fs::path dir = out / app.folder;
            fs::create_directories(dir);
            Icon(app, dir / "icon.png");
            Banner(app, dir / "banner.png");
            Video(app, dir / "video.webm");
            // The folder is printed once its three files are done, so after a failure the output
            // lists just the completed apps. The first exception ends the run with status 1 and
            // leaves earlier files in place.
            std::printf("%s\n", dir.string().c_str());
        }
        Loop::Reset();
        Rendering::UseNull();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "snapdoll-promo-art: %s\n", e.what());
        return 1;
    }
}
