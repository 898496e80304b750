#pragma once
// The program runner: command line, window or headless screen, and the frame loop.
//
// Common flags:
//   --headless         no window: the program's screen size (or --size), fixed 1/60 s frames
//   --data-dir DIR     persistent data folder        --assets DIR   assets folder
//   --frames N         quit after N frames           --seed N       seed of engine::Random
//   --screenshot F.png write the last frame before quitting (headless: drawn in memory)
//   --size WxH         window size, or the headless screen size
//   --fullscreen       start fullscreen (F11 toggles it in a window)
// In a window the picture keeps the shape of the window size asked for, centred with black bars
// when the window (or the screen, fullscreen) has another shape; the screen size the game sees
// is the picture's, in the display's pixels (HiDPI screens give more of them).
//   --demo NAME        run a registered demo instead of the program's own scene
//   --help, --version
// The engine knows no program: its name, version and sizes come in `Program`. A program adds its
// own flags with AddFlag (or typed ones on Options(), CLI11) and its demos with AddDemo. A bad
// line ends the program with status 2 and a reason that names the flag.
//
//   int main(int argc, char** argv) {
//       engine::App app({.name = "mygame", .summary = "What the game is about.", .version = "mygame 1.0",
//                        .window = {540, 960}, .screen = {1080, 1920}});
//       app.AddFlag("--stage", true, "N: start at stage N");
//       return app.Main(argc, argv, [&] { /* register and load scenes */ });
//   }
#include <CLI/CLI.hpp>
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
    struct Size {
        int width = 0, height = 0;
    };
    // What the program tells the engine about itself.
    struct Program {
        // The window's title and the word before every message; Paths names the data folder and
        // the environment variables after it (Paths::SetProgramName).
        std::string name;
        std::string summary;
        std::string version;  // what --version prints
        Size window;          // the window's size without --size
        Size screen;          // the headless screen's size without --size
    };

    // Throws std::invalid_argument without a name or sizes.
    explicit App(Program program);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // A flag of the program ("--stage"); takesValue: it reads the next argument. A help text that
    // starts with "WORD: " names the value WORD in the usage.
    void AddFlag(std::string flag, bool takesValue, std::string help);
    // The parser itself, for typed and range-checked flags (add them before Parse).
    CLI::App& Options() { return cli_; }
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
    const Program& program() const { return program_; }
    bool fullscreen() const { return fullscreen_; }
    // Fullscreen on or off (F11 in the window); nothing without a window.
    void SetFullscreen(bool on);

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
    struct Demo {
        std::string help;
        std::function<void()> setup;
    };
    bool OpenWindow();
    void WindowEvent(const void* sdlEvent);
    // The picture of the asked shape inside the window's pixels, and the screen size with it.
    void FitPicture();

    Program program_;
    const std::string& name_;
    CLI::App cli_;
    std::map<std::string, Demo, std::less<>> demos_;
    std::map<std::string, std::string, std::less<>> values_;  // AddFlag's flags that take a value
    std::vector<std::string> args_;
    std::ostream* out_;
    std::ostream* err_;
    int exitCode_ = 0;
    bool headless_ = false;
    int frames_ = -1;
    std::optional<unsigned> seed_;
    long long seedValue_ = 0;
    std::string screenshot_, demo_;
    int width_ = 0, height_ = 0;
    std::string size_;
    bool fullscreen_ = false;
    bool open_ = false;
    bool minimized_ = false;
    void* window_ = nullptr;    // SDL_Window
    void* renderer_ = nullptr;  // SDL_Renderer
    bool vsync_ = false;
};

}  // namespace engine
