#pragma once
// The program runner: command line, window or headless screen, and the frame loop.
//
// Common flags:
//   --headless         no window: a 1080 x 1920 screen (or --size), fixed 1/60 s frames, no sleeping
//   --data-dir DIR     persistent data folder        --assets DIR   assets folder
//   --frames N         quit after N frames           --seed N       seed of engine::Random
//   --screenshot F.png write the last frame before quitting (headless: drawn in memory)
//   --size WxH         window size (default 540x960), or the headless screen size
//   --demo NAME        run a registered demo instead of the program's own scene
//   --help             usage
// A program adds its own flags with AddFlag and its demos with AddDemo. Unknown flags are
// refused with a pointer to --help.
//
//   int main(int argc, char** argv) {
//       engine::App app("mygame", "What the game is about.");
//       app.AddFlag("--stage", true, "start at stage N");
//       return app.Main(argc, argv, [&] { /* register and load scenes */ });
//   }
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class App {
public:
    explicit App(std::string programName, std::string summary = "");
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // A flag of the program ("--stage"); takesValue: it reads the next argument.
    void AddFlag(std::string flag, bool takesValue, std::string help);
    // A named demo: `setup` builds its scene in place of the program's.
    void AddDemo(std::string name, std::string help, std::function<void()> setup);

    // Where usage and errors go (standard output and error by default).
    void SetOutput(std::ostream& out, std::ostream& err);

    // Reads the command line. False when the program should end now with exitCode(): after
    // --help (0) or a bad command line (2, with the error written).
    bool Parse(int argc, const char* const* argv);
    int exitCode() const { return exitCode_; }
    std::string Usage() const;

    bool Has(std::string_view flag) const;
    // The value of a flag that takes one; `fallback` when it was not given.
    std::string Value(std::string_view flag, std::string fallback = "") const;

    bool headless() const { return headless_; }
    int frames() const { return frames_; }  // -1: until the program quits
    std::optional<unsigned> seed() const { return seed_; }
    const std::string& screenshot() const { return screenshot_; }
    const std::string& demo() const { return demo_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Sets the paths, seed and command line, then opens the window (or prepares the headless
    // screen, audio and renderer). False with the reason written (no display: use --headless).
    bool Open();
    // Runs frames until the program quits, --frames ran out or the window closed; then writes
    // the screenshot. Returns the exit code (1 when the screenshot could not be written).
    int Run();
    // Tears the scenes down and closes the window, audio and renderer.
    void Close();

    // Parse, Open, the demo's or the program's setup, Run, Close.
    int Main(int argc, const char* const* argv, const std::function<void()>& setup);

private:
    struct Flag {
        bool takesValue;
        std::string help;
        bool common;
    };
    struct Demo {
        std::string help;
        std::function<void()> setup;
    };
    bool Fail(const std::string& message);
    bool OpenWindow();
    void WindowEvent(const void* sdlEvent);

    std::string name_, summary_;
    std::map<std::string, Flag, std::less<>> flags_;
    std::vector<std::string> flagOrder_;
    std::map<std::string, Demo, std::less<>> demos_;
    std::map<std::string, std::string, std::less<>> values_;
    std::vector<std::string> args_;
    std::ostream* out_;
    std::ostream* err_;
    int exitCode_ = 0;
    bool headless_ = false;
    int frames_ = -1;
    std::optional<unsigned> seed_;
    std::string screenshot_, demo_;
    int width_ = 540, height_ = 960;
    bool sizeGiven_ = false;
    bool open_ = false;
    bool minimized_ = false;
    void* window_ = nullptr;    // SDL_Window
    void* renderer_ = nullptr;  // SDL_Renderer
    bool vsync_ = false;
};

}  // namespace engine
