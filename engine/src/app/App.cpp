#include "engine/App.h"

#include <SDL.h>
#include <unistd.h>

#include <charconv>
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

constexpr double kHeadlessFrame = 1.0 / 60.0;
constexpr double kMaxFrame = 0.25;  // a stall (a breakpoint, a dragged window) counts as this much

bool ParseInt(std::string_view s, long long& out) {
    if (s.empty()) return false;
    const auto* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

bool ParseSize(std::string_view s, int& w, int& h) {
    const auto x = s.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    long long a = 0, b = 0;
    if (!ParseInt(s.substr(0, x), a) || !ParseInt(s.substr(x + 1), b)) return false;
    if (a < 16 || b < 16 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

void BroadcastQuit() {
    World::Get().Broadcast(World::kQuit, [](Component* c) {
        SafeCall(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    });
}

}  // namespace

App::App(std::string programName, std::string summary)
    : name_(std::move(programName)), summary_(std::move(summary)), out_(&std::cout), err_(&std::cerr) {
    auto common = [this](std::string f, bool v, std::string help) {
        flags_[f] = {v, std::move(help), true};
        flagOrder_.push_back(std::move(f));
    };
    common("--headless", false, "run without a window (1080x1920 screen, fixed 1/60 s frames)");
    common("--data-dir", true, "DIR: folder for saved progress and settings");
    common("--assets", true, "DIR: folder of the game's assets");
    common("--frames", true, "N: quit after N frames");
    common("--seed", true, "N: seed of the random source");
    common("--screenshot", true, "FILE.png: write the last frame before quitting");
    common("--size", true, "WxH: window size (default 540x960) or headless screen size");
    common("--demo", true, "NAME: run a demo instead of the game (see below)");
    common("--help", false, "show this help");
}

App::~App() {
    if (open_) Close();
}

void App::AddFlag(std::string flag, bool takesValue, std::string help) {
    if (flag.rfind("--", 0) != 0) flag = "--" + flag;
    if (!flags_.count(flag)) flagOrder_.push_back(flag);
    flags_[flag] = {takesValue, std::move(help), false};
}

void App::AddDemo(std::string name, std::string help, std::function<void()> setup) {
    demos_[std::move(name)] = {std::move(help), std::move(setup)};
}

void App::SetOutput(std::ostream& out, std::ostream& err) {
    out_ = &out;
    err_ = &err;
}

std::string App::Usage() const {
    std::ostringstream s;
    s << "usage: " << name_ << " [flags]\n";
    if (!summary_.empty()) s << summary_ << "\n";
    s << "\nflags:\n";
    for (const auto& f : flagOrder_) {
        const Flag& flag = flags_.at(f);
        std::string left = f + (flag.takesValue ? " VALUE" : "");
        s << "  " << left << std::string(left.size() < 22 ? 22 - left.size() : 1, ' ') << flag.help << "\n";
    }
    s << "\ndemos (--demo NAME):\n";
    for (const auto& [n, d] : demos_)
        s << "  " << n << std::string(n.size() < 22 ? 22 - n.size() : 1, ' ') << d.help << "\n";
    return s.str();
}

bool App::Fail(const std::string& message) {
    *err_ << name_ << ": " << message << "\n";
    exitCode_ = 2;
    return false;
}

bool App::Parse(int argc, const char* const* argv) {
    exitCode_ = 0;
    values_.clear();
    args_.assign(argv, argv + argc);
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool inlineValue = false;
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        auto it = flags_.find(arg);
        if (it == flags_.end()) return Fail("unknown flag " + arg + " (see " + name_ + " --help)");
        if (it->second.takesValue && !inlineValue) {
            if (i + 1 >= argc) return Fail(arg + " needs a value (see " + name_ + " --help)");
            value = argv[++i];
        } else if (!it->second.takesValue && inlineValue) {
            return Fail(arg + " takes no value");
        }
        values_[arg] = value;
    }
    if (Has("--help")) {
        *out_ << Usage();
        exitCode_ = 0;
        return false;
    }
    headless_ = Has("--headless");
    if (Has("--frames")) {
        long long n = 0;
        if (!ParseInt(Value("--frames"), n) || n < 0)
            return Fail("--frames: '" + Value("--frames") + "' is not a whole number of frames");
        frames_ = static_cast<int>(std::min<long long>(n, 1LL << 30));
    } else {
        frames_ = -1;
    }
    if (Has("--seed")) {
        long long n = 0;
        if (!ParseInt(Value("--seed"), n) || n < 0 || n > 0xFFFFFFFFLL)
            return Fail("--seed: '" + Value("--seed") + "' is not a number from 0 to 4294967295");
        seed_ = static_cast<unsigned>(n);
    } else {
        seed_.reset();
    }
    sizeGiven_ = Has("--size");
    if (sizeGiven_ && !ParseSize(Value("--size"), width_, height_))
        return Fail("--size: '" + Value("--size") + "' is not a size like 540x960");
    if (!sizeGiven_) {
        width_ = headless_ ? 1080 : 540;
        height_ = headless_ ? 1920 : 960;
    }
    screenshot_ = Value("--screenshot");
    if (Has("--screenshot") && screenshot_.empty()) return Fail("--screenshot needs a file name");
    demo_ = Value("--demo");
    if (Has("--demo") && !demos_.count(demo_)) {
        std::string known;
        for (const auto& [n, d] : demos_) known += (known.empty() ? "" : ", ") + n;
        return Fail("unknown demo '" + demo_ + "' (" + (known.empty() ? "no demos" : "demos: " + known) +
                    ")");
    }
    if (Has("--assets") && !std::filesystem::is_directory(Value("--assets")))
        return Fail("--assets: no folder " + Value("--assets"));
    return true;
}

bool App::Has(std::string_view flag) const {
    return values_.find(flag) != values_.end();
}

std::string App::Value(std::string_view flag, std::string fallback) const {
    auto it = values_.find(flag);
    return it == values_.end() ? fallback : it->second;
}

bool App::Open() {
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
    SDL_Window* w = SDL_CreateWindow(name_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_,
                                     height_, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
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
    int pw = width_, ph = height_;
    SDL_GetRendererOutputSize(r, &pw, &ph);
    Screen::SetSize(pw, ph);
    render::UseWindow(r);
    Rendering::KeepFrames(!screenshot_.empty());
    input::UseWindowEvents(w, [this](const SDL_Event& e) { WindowEvent(&e); });
    // The sound and rumble devices open after the first frame is shown (see Run).
    return true;
}

void App::WindowEvent(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    if (e.type == SDL_QUIT) {
        Application::Quit();
        return;
    }
    if (e.type != SDL_WINDOWEVENT) return;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            Application::Quit();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Application::SendFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Application::SendFocus(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!minimized_) Application::SendPause(true);
            minimized_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            if (minimized_) Application::SendPause(false);
            minimized_ = false;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            int pw = 0, ph = 0;
            SDL_GetRendererOutputSize(static_cast<SDL_Renderer*>(renderer_), &pw, &ph);
            if (pw > 0 && ph > 0) Screen::SetSize(pw, ph);
            break;
        }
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
        out_->flush();
        err_->flush();
        std::fflush(nullptr);
        ::_exit(code);
    }
    return code;
}

}  // namespace engine
