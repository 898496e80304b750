#include "engine/App.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <sstream>

#include "app/Termination.h"
#include "core/World.h"
#include "engine/Audio.h"
#include "engine/CommandLine.h"
#include "engine/Haptics.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Rendering.h"
#include "engine/Time.h"
#include "input/InputPump.h"
#include "render/RenderSystem.h"

namespace engine {
namespace {

// The headless step does not depend on the clock: 60 frames advance the loop by one second however
// fast the machine runs them.
constexpr double kHeadlessFrame = 1.0 / 60.0;
constexpr double kMaxFrame = 0.25;  // a stall (a breakpoint, a dragged window) counts as this much

std::string SizeText(App::Size s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// On a screen of many pixels per inch whose window system does not scale windows itself (X11),
// the window grows by the display's scale; and it never reaches past the usable part of the
// display, title bar included (a 960-high window on a 768-high screen shrinks to fit).
void ScaleForDisplay(SDL_Window* w, int width, int height, bool allowed) {
    if (!allowed) return;
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GetWindowSizeInPixels(w, &ow, &oh);
    if (ww <= 0 || wh <= 0) return;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(w));
    double scale = 1;
    float dpi = 0;
    // Where the window system gives the window more pixels than points, it scales already.
    if (ow <= ww && SDL_GetDisplayDPI(display, nullptr, &dpi, nullptr) == 0 && dpi > 0)
        scale = std::max(1.0, std::round(dpi / 96.0 * 4) / 4);  // quarter steps: 1, 1.25, 1.5, ...
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) == 0 && usable.w > 0 && usable.h > 0)
        scale = std::min({scale, 0.9 * usable.h / height, 0.9 * usable.w / width});
    if (std::abs(scale - 1) < 0.05 || scale <= 0) return;
    SDL_SetWindowSize(w, std::max(16, static_cast<int>(width * scale)),
                      std::max(16, static_cast<int>(height * scale)));
    SDL_SetWindowPosition(w, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

void BroadcastQuit() {
    World::Get().Broadcast(World::kQuit, [](Component* c) {
        SafeCall(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    });
}

}  // namespace

App::App(Program program)
    : program_(std::move(program)),
      name_(program_.name),
      cli_(program_.summary, program_.name),
      out_(&std::cout),
      err_(&std::cerr) {
    if (program_.name.empty()) throw std::invalid_argument("engine::App: the program has no name");
    if (program_.window.width <= 0 || program_.window.height <= 0 || program_.screen.width <= 0 ||
        program_.screen.height <= 0)
        throw std::invalid_argument("engine::App: " + program_.name + " gives no window or screen size");
    CommandLine::Prepare(cli_, program_.version.empty() ? program_.name : program_.version);
    cli_.add_flag("--headless", headless_,
                  "run without a window (" + SizeText(program_.screen) + " screen, fixed 1/60 s frames)");
    cli_.add_option("--data-dir", values_["--data-dir"], "folder for saved progress and settings")
        ->type_name("DIR");
    cli_.add_option("--assets", values_["--assets"], "folder of the game's assets")
        ->type_name("DIR")
        ->check(engine::CommandLine::Folder());
    cli_.add_option("--frames", frames_, "quit after N frames (0 to 1073741824)")
        ->type_name("N")
        ->check(CommandLine::InRange(0, 1LL << 30));
    cli_.add_option("--seed", seedValue_, "seed of the random source (0 to 4294967295)")
        ->type_name("N")
        ->check(CommandLine::InRange(0, 0xFFFFFFFFLL));
    cli_.add_option("--screenshot", screenshot_, "write the last frame before quitting")
        ->type_name("FILE.png")
        ->check(CLI::Validator([](std::string& f) { return f.empty() ? "needs a file name" : ""; }, ""));
    cli_.add_option("--size", size_,
                    "window size (default " + SizeText(program_.window) +
                        ") or headless screen size (default " + SizeText(program_.screen) + ")")
        ->type_name("WxH")
        ->check(CommandLine::Size(16, 16384));
    cli_.add_flag("--fullscreen", fullscreen_, "start fullscreen (F11 toggles it)");
    cli_.add_option("--demo", demo_, "run a demo instead of the game (see below)")
        ->type_name("NAME")
        ->check(CLI::Validator(
            [this](std::string& name) -> std::string {
                if (demos_.count(name)) return "";
                std::string known;
                for (const auto& [n, d] : demos_) known += (known.empty() ? "" : ", ") + n;
                return "unknown demo '" + name + "' (" + (known.empty() ? "no demos" : "demos: " + known) +
                       ")";
            },
            ""));
}

// After Main this does nothing, since Close has cleared open_. It matters to a caller that uses
// Open and Run directly and never calls Close.
App::~App() {
    if (open_) Close();
}

void App::AddFlag(std::string flag, bool takesValue, std::string help) {
    if (flag.rfind("--", 0) != 0) flag = "--" + flag;
    if (!takesValue) {
        // (add_flag(name, text) would bind the text as the flag's variable.)
        cli_.add_flag(flag)->description(help);
        return;
    }
    std::string value = "VALUE";
    if (const auto colon = help.find(": ");
        colon != std::string::npos && colon < 16 && help.find(' ') == colon + 1) {
        value = help.substr(0, colon);
        help.erase(0, colon + 2);
    }
    cli_.add_option(flag, values_[flag], help)->type_name(value);
}

void App::AddDemo(std::string name, std::string help, std::function<void()> setup) {
    demos_[std::move(name)] = {std::move(help), std::move(setup)};
    std::string list = "demos (--demo NAME):\n";
    for (const auto& [n, d] : demos_)
        list += "  " + n + std::string(n.size() < 22 ? 22 - n.size() : 1, ' ') + d.help + "\n";
    cli_.footer(list);
}

void App::SetOutput(std::ostream& out, std::ostream& err) {
    out_ = &out;
    err_ = &err;
}

std::string App::Usage() const {
    return cli_.help();
}

bool App::Parse(int argc, const char* const* argv) {
    exitCode_ = 0;
    args_.assign(argv, argv + argc);
    cli_.clear();
    headless_ = false;
    fullscreen_ = false;
    frames_ = -1;
    seedValue_ = 0;
    screenshot_.clear();
    size_.clear();
    demo_.clear();
    if (const auto end = CommandLine::Parse(cli_, argc, argv, *out_, *err_)) {
        exitCode_ = *end;
        return false;
    }
    if (Has("--seed"))
        seed_ = static_cast<unsigned>(seedValue_);
    else
        seed_.reset();
    const Size fallback = headless_ ? program_.screen : program_.window;
    width_ = fallback.width;
    height_ = fallback.height;
    if (!size_.empty()) CommandLine::ReadSize(size_, 16, 16384, width_, height_);
    return true;
}

bool App::Has(std::string_view flag) const {
    try {
        return cli_.get_option(std::string(flag))->count() > 0;
    } catch (const CLI::OptionNotFound&) {
        return false;
    }
}

std::string App::Value(std::string_view flag, std::string fallback) const {
    auto it = values_.find(flag);
    return it == values_.end() || !Has(flag) ? fallback : it->second;
}

bool App::Open() {
    Paths::SetProgramName(name_);
    if (Has("--data-dir")) Paths::SetDataDir(Value("--data-dir"));
    if (Has("--assets")) Paths::SetAssetsDir(Value("--assets"));
    Random::InitState(seed_ ? *seed_ : std::random_device{}());
    std::vector<const char*> argv;
    for (const auto& a : args_) argv.push_back(a.c_str());
    Application::SetCommandLine(static_cast<int>(argv.size()), argv.data());
    Application::ClearQuit();
    app::CatchSignals();
    input::Attach();
    if (headless_) {
        Screen::SetSize(width_, height_);
        Audio::UseSilent();
        if (!screenshot_.empty()) {
            if (!Rendering::UseOffscreen()) {
                *err_ << name_ << ": cannot draw offscreen for --screenshot\n";
                exitCode_ = 1;
                return false;
            }
        } else {
            Rendering::UseNull();
        }
        open_ = true;
        return true;
    }
    if (!OpenWindow()) {
        exitCode_ = 1;
        return false;
    }
    open_ = true;
    return true;
}

bool App::OpenWindow() {
    // SIGTERM and SIGINT stay ours (see Termination.h); SDL would turn them into quit events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        *err_ << name_ << ": no display available (" << SDL_GetError() << "); run with --headless\n";
        return false;
    }
    // With no display SDL quietly falls back to drivers that show nothing; only take those when
    // asked for by name (SDL_VIDEODRIVER), as the tests do.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const std::string drv = driver ? driver : "";
    if ((drv == "offscreen" || drv == "dummy" || drv == "evdev") && !(asked && *asked)) {
        *err_ << name_ << ": no display available (only SDL's '" << drv
              << "' video driver); run with --headless\n";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* w = SDL_CreateWindow(name_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_,
                                     height_, flags);
    if (!w) {
        *err_ << name_ << ": cannot open a window (" << SDL_GetError() << "); run with --headless\n";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    vsync_ = r != nullptr;
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        *err_ << name_ << ": cannot draw in the window (" << SDL_GetError() << ")\n";
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    window_ = w;
    renderer_ = r;
    app::WatchDisplay(w);
    ScaleForDisplay(w, width_, height_, size_.empty() && !fullscreen_);
    FitPicture();
    render::UseWindow(r);
    Rendering::KeepFrames(!screenshot_.empty());
    input::UseWindowEvents(w, [this](const SDL_Event& e) { WindowEvent(&e); });
    // The sound and rumble devices open after the first frame is shown (see Run).
    return true;
}

void App::FitPicture() {
    auto* r = static_cast<SDL_Renderer*>(renderer_);
    if (!r) return;
    // The window's pixels now (a software renderer's own size lags until it next draws).
    int ow = 0, oh = 0;
    SDL_GetWindowSizeInPixels(static_cast<SDL_Window*>(window_), &ow, &oh);
    if (ow <= 0 || oh <= 0) return;
    // The largest picture of the asked shape; SDL centres it and scales input into it.
    int pw = ow, ph = oh;
    if (static_cast<long long>(ow) * height_ > static_cast<long long>(oh) * width_)
        pw = std::max(1, static_cast<int>(std::lround(static_cast<double>(oh) * width_ / height_)));
    else
        ph = std::max(1, static_cast<int>(std::lround(static_cast<double>(ow) * height_ / width_)));
    SDL_RenderSetLogicalSize(r, pw, ph);
    Screen::SetSize(pw, ph);
}

void App::SetFullscreen(bool on) {
    fullscreen_ = on;
    auto* w = static_cast<SDL_Window*>(window_);
    if (!w) return;
    if (SDL_SetWindowFullscreen(w, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Debug::LogWarning(std::string("fullscreen: ") + SDL_GetError());
    FitPicture();
}

void App::WindowEvent(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    if (e.type == SDL_QUIT) {
        Application::Quit();
        return;
    }
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) {
        if (!e.key.repeat) SetFullscreen(!fullscreen_);
        return;
    }
    if (e.type != SDL_WINDOWEVENT) return;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            Application::Quit();
            break;
        // The window's focus is the app's while it runs; while it is paused the focus belongs to
        // what is in front of it, and coming back gives it back.
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST: {
            const bool gained = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            if (!Application::isPaused() && Application::isFocused() != gained)
                Application::SendFocus(gained);
            break;
        }
        // Minimised is the app in the background, as on a phone.
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!minimized_) Application::EnterBackground();
            minimized_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            if (minimized_) Application::ReturnToForeground();
            minimized_ = false;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            FitPicture();
            break;
        default:
            break;
    }
}

int App::Run() {
    if (!open_) return exitCode_ ? exitCode_ : 1;
    int ran = 0;
    auto going = [&] {
        return (frames_ < 0 || ran < frames_) && !Application::quitRequested() && !app::StopSignal() &&
               !app::DisplayLost();
    };
    if (headless_) {
        while (going()) {
            Loop::Frame(kHeadlessFrame);
            ++ran;
        }
    } else {
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        Uint64 last = SDL_GetPerformanceCounter();
        double dt = 1.0 / 60.0;
        while (going()) {
            Loop::Frame(dt);
            ++ran;
            if (app::DisplayLost()) break;
            // Opening the sound device can take a tenth of a second, and the rumble devices
            // are looked for on the buses: neither holds back the first picture. A loop started
            // in the first frame goes on on the device (Audio::OpenDevice).
            if (ran == 1) {
                Audio::OpenDevice();
                Haptics::OpenDevice();
            }
            // Without vsync or a target rate, keep to 60 frames a second rather than spin.
            int target = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : (vsync_ ? 0 : 60);
            if (minimized_) target = 10;  // nothing is seen: keep the game alive, spare the machine
            if (target > 0) {
                const double want = 1.0 / target;
                const double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / freq;
                if (spent < want) SDL_Delay(static_cast<Uint32>((want - spent) * 1000));
            }
            const Uint64 now = SDL_GetPerformanceCounter();
            dt = std::min(kMaxFrame, static_cast<double>(now - last) / freq);
            last = now;
        }
    }
    // The moment the frames end, for whoever times what follows (the shut-down, the exit).
    if (frames_ >= 0 && ran == frames_) Debug::Log("stopped after " + std::to_string(ran) + " frames");
    BroadcastQuit();
    int code = 0;
    if (const int signal = app::StopSignal()) {
        *err_ << name_ << ": stopped by " << (signal == SIGTERM ? "SIGTERM" : "SIGINT") << "\n";
        code = 128 + signal;
    }
    if (app::DisplayLost()) code = 1;
    if (!screenshot_.empty() && !app::DisplayLost()) {
        std::string why;
        if (Rendering::SaveFrame(screenshot_, &why)) {
            Debug::Log("screenshot written to " + screenshot_);
        } else {
            *err_ << name_ << ": --screenshot: " << why << "\n";
            code = 1;
        }
    }
    return code;
}

// Input and rendering let go of the window before the renderer and window are destroyed, and the
// renderer goes before its window. In a headless run both pointers are null, so the SDL calls are
// skipped.
void App::Close() {
    Loop::Reset();
    input::DetachWindow();
    render::DetachWindow();
    Rendering::UseNull();
    Rendering::KeepFrames(false);
    Audio::UseSilent();
    Haptics::CloseDevice();
    // Without its display the window cannot be taken down: SDL would wait for the server.
    if (!app::DisplayLost()) {
        if (renderer_) SDL_DestroyRenderer(static_cast<SDL_Renderer*>(renderer_));
        if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
        if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    renderer_ = window_ = nullptr;
    open_ = false;
    app::ReleaseSignals();
}

// A chosen demo replaces the normal setup; Parse has already checked that its name exists. An
// exception from setup or Run is reported as code 1, and Close still runs afterwards.
int App::Main(int argc, const char* const* argv, const std::function<void()>& setup) {
    if (!Parse(argc, argv)) return exitCode_;
    if (!Open()) return exitCode_;
    int code = 0;
    try {
        if (!demo_.empty())
            demos_.at(demo_).setup();
        else if (setup)
            setup();
        code = Run();
    } catch (const std::exception& e) {
        *err_ << name_ << ": " << e.what() << "\n";
        code = 1;
    }
    Close();
    if (app::DisplayLost()) {
        // The game is shut down and saved; what is left to destroy (the video driver's state)
        // would only try to reach the dead display.
        PlayerPrefs::Close();
        // _exit skips destructors and the usual flushing at exit, so buffered output must be
        // written out by hand or it would be lost.
        out_->flush();
        err_->flush();
        std::fflush(nullptr);
        ::_exit(code);
    }
    return code;
}

}  // namespace engine
