/*
 * Runs the application shell inside the test process and checks its exit codes, its printed text
 * and the engine state it leaves behind. The fixture turns a list of words into argv and catches
 * both output streams in strings. Tests that play frames pass a setup callback that creates small
 * probe components; these write what they see through pointers to the test's locals, which are
 * read once Main has returned. Those pointers must be set in the callback, before the first
 * Update. Window tests use SDL's dummy drivers and push events into SDL's own queue.
 */
#include "engine/App.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/CommandLine.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Rendering.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "support/Env.h"
#include "support/TempDir.h"
#include "support/TestProgram.h"
#include "support/WorldTest.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Keeps the number of updates and the clock reading of the last one. Both pointers are used
// unchecked, so the setup callback must set them.
struct Counter : Component {
    ENGINE_COMPONENT(Counter)
    int* frames = nullptr;
    float* seconds = nullptr;
    void Update() override {
        ++*frames;
        *seconds = Time::realtimeSinceStartup();
    }
};

// Asks to quit on exactly the fourth update; the == means a later update would not ask again.
struct Quitter : Component {
    ENGINE_COMPONENT(Quitter)
    int* frames = nullptr;
    void Update() override {
        if (++*frames == 4) Application::Quit();
    }
};

class AppTest : public test_support::WorldTest {
protected:
    // Runs Main with the words of `line` after the program name.
    int Run(App& app, const std::vector<std::string>& line, const std::function<void()>& setup = {}) {
        // The array borrows the characters of `line`, which stays alive until Main has returned.
        std::vector<const char*> argv{"snapdoll"};
        for (const auto& w : line) argv.push_back(w.c_str());
        // The streams are set before Main so that messages about the command line itself are
        // caught too.
        app.SetOutput(out, err);
        return app.Main(static_cast<int>(argv.size()), argv.data(), setup);
    }
    // The data folder lies in the test's temporary folder and the assets path comes from the
    // source tree, so a run depends neither on the working directory nor on a player's saves.
    std::vector<std::string> Common() const {
        return {"--data-dir", (dir / "data").string(), "--assets",
                std::string(SNAPDOLL_SOURCE_DIR) + "/assets"};
    }
    test_support::TempDir dir{"snapdoll-app"};
    // Text piles up over several runs in one test, so a test that loops must empty the stream
    // itself.
    std::ostringstream out, err;
};

TEST_F(AppTest, BadCommandLinesAreRefusedWithAReason) {
    struct Case {
        std::vector<std::string> line;
        std::string says;
    };
    // The expected texts are fragments, some cut short on purpose. 2000000000 and 99999999999 are
    // well-formed numbers past their upper limits, and 8x8 has the form of a size, so those cases
    // test the range and not the spelling.
    const Case cases[] = {
        {{"--fly"}, "--fly (see snapdoll --help)"},
        {{"--frames"}, "--frames: 1 required N missing"},
        {{"--frames", "ten"}, "--frames: 'ten' is not a whole number from 0 to 1073741824"},
        {{"--frames", "-3"}, "--frames: '-3'"},
        {{"--frames", "2000000000"}, "--frames: '2000000000'"},
        {{"--seed", "99999999999"}, "--seed: '99999999999' is not a whole number from 0 to 4294967295"},
        {{"--size", "540"}, "--size: '540' is not a size like 540x960"},
        {{"--size", "8x8"}, "--size: '8x8' is not a size"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--demo", "nope"}, "--demo: unknown demo 'nope' (no demos)"},
        {{"--assets", "/no/such/folder"}, "--assets: no folder /no/such/folder"},
        {{"--screenshot", ""}, "--screenshot: needs a file name"},
        {{"stray"}, "stray (see snapdoll --help)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        // A new App for each case keeps anything parsed earlier from reaching the next one.
        App app(test_support::TestProgram());
        // Without this, a message left by an earlier case could satisfy the search below.
        err.str("");
        bool setupRan = false;
        // 2 stands for a refused command line; a run that fails after a good one gives 1, as the
        // screenshot and display tests expect.
        EXPECT_EQ(Run(app, c.line, [&] { setupRan = true; }), 2);
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
        EXPECT_FALSE(setupRan);
    }
}

TEST_F(AppTest, HelpListsCommonAndProgramFlagsAndDemos) {
    App app(test_support::TestProgram("Throw the stickman."));
    // The `true` says that the flag takes a value, which is why the help shows it as "--level
    // VALUE".
    app.AddFlag("--level", true, "start at level N");
    app.AddDemo("ragdoll", "a stickman to throw", [] {});
    EXPECT_EQ(Run(app, {"--help"}), 0);
    const std::string usage = out.str();
    // Each part is looked up on its own, so the order and layout of the help text may change
    // freely.
    for (const char* part :
         {"Usage: snapdoll", "Throw the stickman.", "--headless", "--frames N", "--screenshot FILE.png",
          "--size WxH", "window size (default 540x960)", "headless screen size (default 1080x1920)",
          "--level VALUE", "start at level N", "--version", "ragdoll"})
        EXPECT_NE(usage.find(part), std::string::npos) << part;
    // Help that was asked for is normal output: it goes to `out` with exit code 0.
    EXPECT_TRUE(err.str().empty());
}

TEST_F(AppTest, VersionIsPrintedAndNothingRuns) {
    App app(test_support::TestProgram());
    bool setupRan = false;
    EXPECT_EQ(Run(app, {"--version"}, [&] { setupRan = true; }), 0);
    // The whole output is compared, newline included, so an extra line would fail here.
    EXPECT_EQ(out.str(), "snapdoll 0.0.test\n");
    EXPECT_FALSE(setupRan);
}

TEST_F(AppTest, TheProgramGivesItsNameAndSizes) {
    auto noName = test_support::TestProgram();
    noName.name.clear();
    // The constructor itself throws, before there is a command line to read.
    EXPECT_THROW(App{noName}, std::invalid_argument);
    auto noWindow = test_support::TestProgram();
    noWindow.window = {};
    EXPECT_THROW(App{noWindow}, std::invalid_argument);
    // The sizes given are the defaults, windowed and headless.
    auto program = test_support::TestProgram();
    // All four numbers differ, so a swap of width and height or of window and screen would show.
    program.window = {300, 400};
    program.screen = {600, 800};
    for (const bool headless : {false, true}) {
        App app(program);
        std::vector<const char*> argv{"snapdoll"};
        if (headless) argv.push_back("--headless");
        // Parse alone settles the size; no window has to be opened to read it.
        ASSERT_TRUE(app.Parse(static_cast<int>(argv.size()), argv.data()));
        EXPECT_EQ(app.width(), headless ? 600 : 300);
        EXPECT_EQ(app.height(), headless ? 800 : 400);
    }
}

TEST_F(AppTest, TypedProgramFlagsAreRangeChecked) {
    App app(test_support::TestProgram());
    int level = 0;
    // The option writes straight into `level`, which therefore has to outlive every Parse call on
    // this App.
    app.Options().add_option("--level", level, "start at level N")->check(CommandLine::InRange(1, 108));
    app.SetOutput(out, err);
    // One past the upper end, the nearest value that must be refused.
    const char* bad[] = {"snapdoll", "--level", "109"};
    EXPECT_FALSE(app.Parse(3, bad));
    // Parse returns only false on a refusal; the code to exit with is kept in the App.
    EXPECT_EQ(app.exitCode(), 2);
    EXPECT_NE(err.str().find("--level: '109' is not a whole number from 1 to 108"), std::string::npos)
        << err.str();
    // The same App parses again, now with the value joined by =, so the earlier refusal must not
    // linger.
    const char* good[] = {"snapdoll", "--level=12"};
    ASSERT_TRUE(app.Parse(2, good));
    EXPECT_EQ(level, 12);
    EXPECT_TRUE(app.Has("--level"));
}

TEST_F(AppTest, ProgramFlagsAndValuesAreRead) {
    App app(test_support::TestProgram());
    app.AddFlag("--level", true, "start at level N");
    // Registered without dashes, the flag is still given and asked for as --qc below.
    app.AddFlag("qc", false, "quality-check build");
    // Values joined by = and values in a word of their own are mixed here. The count passed to
    // Parse must match these nine words.
    const char* argv[] = {"snapdoll", "--level=12", "--qc",   "--frames", "3",
                          "--seed",   "42",         "--size", "720x1280"};
    ASSERT_TRUE(app.Parse(9, argv));
    EXPECT_EQ(app.Value("--level"), "12");
    EXPECT_TRUE(app.Has("--qc"));
    EXPECT_FALSE(app.Has("--headless"));
    // The flag was not given, so the fallback passed in comes back.
    EXPECT_EQ(app.Value("--screenshot", "none"), "none");
    EXPECT_EQ(app.frames(), 3);
    EXPECT_EQ(app.seed(), 42u);
    EXPECT_EQ(app.width(), 720);
    EXPECT_EQ(app.height(), 1280);
}

TEST_F(AppTest, HeadlessRunsTheGivenFramesOnAVirtualClock) {
    // With both display variables gone, the run can only succeed if headless mode needs no window
    // system.
    test_support::ScopedEnv noDisplay("DISPLAY", std::nullopt);
    test_support::ScopedEnv noWayland("WAYLAND_DISPLAY", std::nullopt);
    App app(test_support::TestProgram());
    app.AddFlag("--level", true, "start at level N");
    int frames = 0;
    float seconds = 0;
    int width = 0, height = 0;
    float firstRandom = 0;
    bool sawFlag = false;
    auto line = Common();
    line.insert(line.end(), {"--headless", "--frames", "12", "--seed", "5", "--level", "3"});
    // Screen size, random value and flag are read inside setup, while the run is live, and checked
    // after it.
    const int rc = Run(app, line, [&] {
        width = Screen::width();
        height = Screen::height();
        firstRandom = Random::value();
        sawFlag = Application::HasArgument("--level");
        auto* c = GameObject::Create("Counter")->AddComponent<Counter>();
        c->frames = &frames;
        c->seconds = &seconds;
    });
    EXPECT_EQ(rc, 0) << err.str();
    EXPECT_EQ(frames, 12);
    // Twelve frames at 60 a second are 0.2 s however fast the machine is. The last Update already
    // reads the full 0.2, so the clock moves before the updates of a frame.
    EXPECT_NEAR(seconds, 12 / 60.0f, 1e-4f);
    EXPECT_EQ(width, 1080);
    EXPECT_EQ(height, 1920);
    EXPECT_TRUE(sawFlag);
    // Seeding again with 5 must give the same first value. That holds only if --seed was applied
    // before setup and no number was drawn in between.
    Random::InitState(5);
    EXPECT_EQ(firstRandom, Random::value());
    EXPECT_EQ(Paths::DataDir(), dir / "data");
    // Headless, the run leaves sound silent and rendering null, with no device or renderer open
    // afterwards.
    EXPECT_EQ(Audio::mode(), Audio::Mode::Silent);
    EXPECT_EQ(Rendering::mode(), Rendering::Mode::Null);
}

TEST_F(AppTest, ProgramQuittingEndsTheRunEarly) {
    App app(test_support::TestProgram());
    int frames = 0;
    auto line = Common();
    line.insert(line.end(), {"--headless", "--frames", "100"});
    EXPECT_EQ(Run(app, line, [&] { GameObject::Create("Q")->AddComponent<Quitter>()->frames = &frames; }), 0);
    // The frame that calls Quit is the last one updated; the other 96 are not played.
    EXPECT_EQ(frames, 4);
}

TEST_F(AppTest, ChosenDemoReplacesTheProgramsScene) {
    App app(test_support::TestProgram());
    bool demo = false, program = false;
    app.AddDemo("ragdoll", "a stickman to throw", [&] { demo = true; });
    auto line = Common();
    // A demo's builder is called in place of the callback handed to Main, so exactly one of the
    // two flags may be set.
    line.insert(line.end(), {"--headless", "--frames", "1", "--demo", "ragdoll"});
    EXPECT_EQ(Run(app, line, [&] { program = true; }), 0);
    EXPECT_TRUE(demo);
    EXPECT_FALSE(program);
}

// A sky, and below it a picture of many shades.
void BuildShadesDemo() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 9.6f;
    camera->backgroundColor = Color::FromRGB(0xCFE8F5);
    auto shades = std::make_shared<Texture2D>(128, 64);
    // Red rises and blue falls along x while green changes with y, so nearly every texel has a
    // shade of its own. Dividing by 127 and 63 lets the last column and row reach exactly 1.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x) shades->SetPixel(x, y, Color(x / 127.0f, y / 63.0f, 1 - x / 127.0f));
    auto* picture = GameObject::Create("Shades")->AddComponent<SpriteRenderer>();
    picture->transform()->SetPosition({0, -4, 0});
    // 128 / 10 = 12.8 pixels a unit makes the picture 10 by 5 units. With its pivot in the centre
    // at y = -4 it spans y from -6.5 to -1.5, leaving the top of the view to the sky.
    picture->sprite = Sprite::Create(shades, Rect(0, 0, 128, 64), {0.5f, 0.5f}, 128 / 10.0f);
}

TEST_F(AppTest, HeadlessScreenshotShowsWhatAPlayerWouldSee) {
    App app(test_support::TestProgram());
    app.AddDemo("shades", "a sky over many shades", BuildShadesDemo);
    const fs::path shot = dir / "shades.png";
    auto line = Common();
    line.insert(line.end(), {"--headless", "--frames", "3", "--size", "270x480", "--demo", "shades",
                             "--screenshot", shot.string()});
    // An assertion that stops the test, since there is no file to load after a failed run.
    ASSERT_EQ(Run(app, line), 0) << err.str();
    SDL_Surface* s = IMG_Load(shot.string().c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    // RGBA32 fixes the byte order in memory as red, green, blue, alpha on every platform, which
    // the reading by index below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(rgba->w, 270);
    EXPECT_EQ(rgba->h, 480);
    // The sky at the top left, and many colours below it.
    auto at = [&](int x, int y) {
        // Rows are stepped by the pitch because a surface may pad them beyond width * 4 bytes.
        const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return (p[0] << 16) | (p[1] << 8) | p[2];
    };
    // PNG is lossless, so the background colour must come back exactly.
    EXPECT_EQ(at(2, 2), 0xCFE8F5);
    std::set<int> colours;
    // Every third pixel each way gives 90 * 160 = 14400 samples, ample for finding more than 200
    // colours. A view of the sky alone would give one.
    for (int y = 0; y < rgba->h; y += 3)
        for (int x = 0; x < rgba->w; x += 3) colours.insert(at(x, y));
    EXPECT_GT(colours.size(), 200u);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
    EXPECT_EQ(Rendering::mode(), Rendering::Mode::Null);  // closed again
}

TEST_F(AppTest, ScreenshotThatCannotBeWrittenFailsTheRun) {
    App app(test_support::TestProgram());
    auto line = Common();
    // Nothing can create a folder under /proc, even as root, so the write fails wherever the test
    // runs.
    line.insert(line.end(),
                {"--headless", "--frames", "1", "--size", "64x64", "--screenshot", "/proc/no/shot.png"});
    EXPECT_EQ(Run(app, line), 1);
    EXPECT_NE(err.str().find("--screenshot"), std::string::npos);
}

TEST_F(AppTest, WindowWithoutADisplaySuggestsHeadless) {
    // Naming the x11 driver keeps SDL from trying another one, so the missing DISPLAY is sure to
    // make the window fail.
    test_support::ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    test_support::ScopedEnv noDisplay("DISPLAY", std::nullopt);
    App app(test_support::TestProgram());
    bool setupRan = false;
    // The command line is good, so this is a failed run, 1, and not a refusal, 2.
    EXPECT_EQ(Run(app, Common(), [&] { setupRan = true; }), 1);
    EXPECT_NE(err.str().find("--headless"), std::string::npos) << err.str();
    EXPECT_FALSE(setupRan);
}

TEST_F(AppTest, WindowOnTheDummyDriverRunsAndFollowsItsSize) {
    // The dummy driver gives a window without any screen, so the windowed path can run on a
    // machine with no display.
    test_support::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    test_support::ScopedEnv sound("SDL_AUDIODRIVER", "dummy");
    App app(test_support::TestProgram());
    int width = 0, height = 0;
    auto line = Common();
    line.insert(line.end(), {"--frames", "2", "--size", "300x500"});
    EXPECT_EQ(Run(app, line,
                  [&] {
                      width = Screen::width();
                      height = Screen::height();
                  }),
              0)
        << err.str();
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 500);
    // The window's renderer is closed by the time Main returns.
    EXPECT_EQ(Rendering::mode(), Rendering::Mode::Null);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Notes the sound backend in each of the first frames.
struct AudioProbe : Component {
    ENGINE_COMPONENT(AudioProbe)
    std::vector<Audio::Mode>* modes = nullptr;
    // One entry a frame, so the position in the list tells the frame.
    void Update() override { modes->push_back(Audio::mode()); }
};

// The first picture does not wait for the sound device: it opens once that frame is drawn.
TEST_F(AppTest, WindowOpensTheSoundDeviceAfterItsFirstFrame) {
    test_support::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    test_support::ScopedEnv sound("SDL_AUDIODRIVER", "dummy");
    App app(test_support::TestProgram());
    std::vector<Audio::Mode> modes;
    auto line = Common();
    // Three frames show the silent first one, the change to the device and that the device stays
    // open.
    line.insert(line.end(), {"--frames", "3", "--size", "300x500"});
    ASSERT_EQ(
        Run(app, line, [&] { GameObject::Create("Probe")->AddComponent<AudioProbe>()->modes = &modes; }), 0)
        << err.str();
    // The list is compared whole, so both the order and the number of frames count.
    EXPECT_EQ(modes,
              (std::vector<Audio::Mode>{Audio::Mode::Silent, Audio::Mode::Device, Audio::Mode::Device}));
    EXPECT_EQ(Audio::mode(), Audio::Mode::Silent);  // closed with the window
}

// Pushes window-system events on chosen frames and notes what the game saw.
struct WindowProbe : Component {
    ENGINE_COMPONENT(WindowProbe)
    std::vector<std::string>* seen = nullptr;
    // An event pushed here is read before the next frame's updates, so what is pushed on frame 2
    // is seen on frame 3.
    void Update() override {
        const int f = Time::frameCount();
        SDL_Event e{};
        if (f == 2) {
            e.type = SDL_MOUSEBUTTONDOWN;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = 30;
            e.button.y = 50;
            SDL_PushEvent(&e);
            // SDL_Event is a union; without clearing it, bytes of the mouse event would be read as
            // fields of the key event.
            e = {};
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = SDLK_ESCAPE;
            SDL_PushEvent(&e);
        } else if (f == 4) {
            // Finger positions are fractions of the window: 0.5 * 300 = 150 across, and 500 - 0.25
            // * 500 = 375 up from the bottom. The mouse button pushed on frame 2 is not released,
            // yet the touch must count as a new press.
            e.type = SDL_FINGERDOWN;
            e.tfinger.fingerId = 7;
            e.tfinger.x = 0.5f;
            e.tfinger.y = 0.25f;
            SDL_PushEvent(&e);
        } else if (f == 6) {
            // All four events wait in the queue together, so the callbacks they cause must come in
            // this order between two frames.
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            SDL_PushEvent(&e);
            e.window.event = SDL_WINDOWEVENT_MINIMIZED;
            SDL_PushEvent(&e);
            e.window.event = SDL_WINDOWEVENT_RESTORED;
            SDL_PushEvent(&e);
            e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
            SDL_PushEvent(&e);
        } else if (f == 8) {
            // The request to close is pushed on frame 8 and ends the run on frame 9, far short of
            // the 100 frames asked for.
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_CLOSE;
            SDL_PushEvent(&e);
        }
        // Runs after the pushes above but sees only input gathered before this frame. A mouse y of
        // 50 in a window 500 high is noted as 500 - 50 = 450.
        if (Input::GetMouseButtonDown(0)) {
            const Vector2 p = Input::mousePosition();
            seen->push_back("press " + std::to_string(f) + " at " + std::to_string(static_cast<int>(p.x)) +
                            "," + std::to_string(static_cast<int>(p.y)));
        }
        if (Input::GetKeyDown("escape")) seen->push_back("escape " + std::to_string(f));
    }
    void OnApplicationFocus(bool focus) override { seen->push_back(focus ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { seen->push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { seen->push_back("quit " + std::to_string(Time::frameCount())); }
};

TEST_F(AppTest, WindowEventsBecomeInputFocusPauseAndQuit) {
    test_support::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    test_support::ScopedEnv sound("SDL_AUDIODRIVER", "dummy");
    App app(test_support::TestProgram());
    std::vector<std::string> seen;
    auto line = Common();
    line.insert(line.end(), {"--frames", "100", "--size", "300x500"});
    ASSERT_EQ(Run(app, line, [&] { GameObject::Create("Probe")->AddComponent<WindowProbe>()->seen = &seen; }),
              0)
        << err.str();
    // Window rows run top down; the game's screen has its origin at the bottom-left. Minimised is
    // the app in the background: the focus comes back once, with the app.
    EXPECT_EQ(seen, (std::vector<std::string>{"press 3 at 30,450", "escape 3", "press 5 at 150,375", "blur",
                                              "pause", "resume", "focus", "quit 9"}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// F11 and --fullscreen on SDL's dummy display (1024 x 768): the picture keeps the shape asked
// for, centred between bars, and the window's mouse and finger events land in the picture.
struct FullscreenProbe : Component {
    ENGINE_COMPONENT(FullscreenProbe)
    std::vector<std::string>* seen = nullptr;
    // Set to false for a run that is already fullscreen by its flag, where the key would switch it
    // back.
    bool f11 = true;
    void Update() override {
        const int f = Time::frameCount();
        SDL_Event e{};
        if (f == 2 && f11) {
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = SDLK_F11;
            SDL_PushEvent(&e);
        } else if (f == 4) {
            // Noted two frames after the key was pushed, when the switch has been handled and the
            // screen has its new size.
            Note("screen");
            // The window's middle is the picture's; its left edge is in the left bar.
            e.type = SDL_MOUSEBUTTONDOWN;
            e.button.windowID = WindowId();
            e.button.button = SDL_BUTTON_LEFT;
            // The middle of 1024 x 768. The left bar is 281 wide, so x becomes 512 - 281 = 231 in
            // the picture, and y becomes 768 - 384 = 384.
            e.button.x = 512;
            e.button.y = 384;
            SDL_PushEvent(&e);
        } else if (f == 6) {
            // The button is released before the finger goes down in the same frame, so the two
            // presses stay separate.
            e.type = SDL_MOUSEBUTTONUP;
            e.button.windowID = WindowId();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = 512;
            e.button.y = 384;
            SDL_PushEvent(&e);
            e = {};
            e.type = SDL_FINGERDOWN;
            e.tfinger.fingerId = 3;
            // 0.5 * 1024 = 512 gives 231 again, and 0.75 * 768 = 576 from the top is 192 from the
            // bottom.
            e.tfinger.x = 0.5f;
            e.tfinger.y = 0.75f;
            SDL_PushEvent(&e);
        } else if (f == 8 && f11) {
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = SDLK_F11;
            SDL_PushEvent(&e);
        } else if (f == 10) {
            Note("screen");
        }
        if (Input::GetMouseButtonDown(0)) {
            const Vector2 p = Input::mousePosition();
            seen->push_back("press " + std::to_string(static_cast<int>(p.x)) + "," +
                            std::to_string(static_cast<int>(p.y)));
        }
        // F11 belongs to the App; if it reached the game, this entry would break the expected
        // list.
        if (Input::GetKeyDown("f11")) seen->push_back("the game saw F11");
    }
    // SDL maps a mouse event into the picture only when it names the window.
    static Uint32 WindowId() {
        // SDL hands out window ids from 1 upwards, so the first hit is the run's window. 0, which
        // names no window, is returned when there is none.
        for (Uint32 id = 1; id < 64; ++id)
            if (SDL_GetWindowFromID(id)) return id;
        return 0;
    }
    void Note(const char* what) {
        SDL_Window* w = SDL_GetWindowFromID(WindowId());
        // The desktop fullscreen flag is made of several bits and shares one with plain
        // fullscreen, so the masked value is compared whole. A missing window counts as windowed.
        const bool full =
            w && (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
        seen->push_back(std::string(what) + " " + std::to_string(Screen::width()) + "x" +
                        std::to_string(Screen::height()) + (full ? " fullscreen" : " windowed"));
    }
};

TEST_F(AppTest, F11GoesFullscreenWithThePictureCentredBetweenBars) {
    test_support::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    test_support::ScopedEnv sound("SDL_AUDIODRIVER", "dummy");
    App app(test_support::TestProgram());
    std::vector<std::string> seen;
    auto line = Common();
    // Eleven frames reach past frame 10, where the probe makes its last note.
    line.insert(line.end(), {"--frames", "11", "--size", "300x500"});
    ASSERT_EQ(
        Run(app, line, [&] { GameObject::Create("Probe")->AddComponent<FullscreenProbe>()->seen = &seen; }),
        0)
        << err.str();
    // 768 high: 461 wide (768 * 3 / 5), centred. The finger at three quarters down the window
    // is a quarter up the picture. (The dummy display leaves the window at its size when it
    // leaves fullscreen.)
    EXPECT_EQ(seen, (std::vector<std::string>{"screen 461x768 fullscreen", "press 231,384", "press 231,192",
                                              "screen 461x768 windowed"}));
    // The second F11 must also be remembered by the App, not only applied to the window.
    EXPECT_FALSE(app.fullscreen());
}

TEST_F(AppTest, TheFullscreenFlagStartsFullscreen) {
    test_support::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    test_support::ScopedEnv sound("SDL_AUDIODRIVER", "dummy");
    App app(test_support::TestProgram());
    std::vector<std::string> seen;
    auto line = Common();
    // No --size here, so the shape comes from the program's default window of 540x960. Five frames
    // are enough to reach the note on frame 4.
    line.insert(line.end(), {"--frames", "5", "--fullscreen"});
    ASSERT_EQ(Run(app, line,
                  [&] {
                      auto* probe = GameObject::Create("Probe")->AddComponent<FullscreenProbe>();
                      probe->seen = &seen;
                      probe->f11 = false;
                  }),
              0)
        << err.str();
    EXPECT_TRUE(app.fullscreen());
    // 9:16 on 1024 x 768: 432 x 768.
    ASSERT_FALSE(seen.empty());
    // Only the first entry is checked, because the press pushed on frame 4 may add another on
    // frame 5.
    EXPECT_EQ(seen[0], "screen 432x768 fullscreen");
}

}  // namespace
}  // namespace engine
