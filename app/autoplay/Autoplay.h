#pragma once
// The --autoplay driver: plays a number of levels as a player would, with nothing but injected
// presses and drags. It presses play on the home screen, throws the stickman at the hazards
// until a throw wins (pressing replay between throws), waits for the win screen, takes a skin
// offer when one opens and an advertisement is ready (else closes it), presses continue and
// picks a card of the level choice: one that costs an advertisement when a rewarded one is
// ready, else one that costs nothing. It waits while an advertisement covers the screen (in a
// window it presses the advertisement's close button once the countdown is over). One line per
// level goes to `out`, then a summary with the advertisements of the run per placement (see
// AdsLedger), and the program is asked to quit. A connection-error dialog on screen ends the
// run with an error: nothing but a connection closes it.
//
// It reads the screens to know where to press (which panel shows, where a button or a body
// is), as a player looks at the screen, and asks the hub whether a rewarded advertisement is
// ready as the screens do; it never calls a screen's or the gameplay's operations.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Math.h"

namespace Zorvin {

// What a run came to, for the program's exit code and for checks.
struct AutoplayResult {
    int won = 0;
    bool finished = false;  // the run ended (all won, a level lost, or stuck)
    std::string failure;    // why it ended early; empty when every level was won
};

class Autoplay : public engine::Component {
    ENGINE_COMPONENT(Autoplay)
public:
    int levels = 1;               // how many wins to play
    bool adCards = true;          // take marked cards and skin offers when an advertisement is ready
    int attemptsPerLevel = 80;    // throws before a level counts as lost
    float throwSeconds = 6;       // game time a throw has to win
    float stepTimeout = 30;       // real seconds any screen may take to appear
    bool quitWhenDone = true;     // ask the program to quit after the summary
    std::ostream* out = nullptr;  // standard output when null

    using Result = AutoplayResult;
    const Result& result() const { return result_; }
    // The result of the last run that finished in this process.
    static inline Result lastRun;

    // Places a driver that survives the scene changes, for the command line's "--autoplay N";
    // a count that is not a whole number from 1 on throws, naming the flag.
    static Autoplay* Launch(const std::string& count);

    // One throw: press on a body, drag the finger along `path` (world points) and let go.
    struct Throw {
        std::string body;
        std::vector<engine::Vector2> path;
        int dragFrames = 8;
        int holdFrames = 0;
        // Where to press, when not the body's centre (a solved move grips a given point).
        std::optional<engine::Vector2> grab;
        // The level's switches, pressed one after the other before the throw (world points).
        std::vector<engine::Vector2> taps;
    };
    // The winning move that snapdoll-level (beside this program) finds for the level file, if
    // the tool is there and finds one. It runs as a child process without a shell.
    static std::optional<Throw> SolvedThrow(int level);
    // Reads the move from the tool's report ("switches pressed first: (x, y), ...", "grab:
    // 'Torso' at (x, y) ...", "drag: (x, y) -> (x, y) over N frames, held H"); nothing when the
    // report holds no move.
    static std::optional<Throw> ParseSolverReport(const std::string& report);
    // The throws to try on the level on screen now, in order: at the hazards first, nearest
    // first, then flings all round the stickman. `seed` varies the flings.
    static std::vector<Throw> PlanThrows(unsigned seed);

    void Start() override;
    // Ends the run with an error once the connection-error dialog is up; in a window, closes a
    // full-screen advertisement whose countdown is over. It runs while the app is paused.
    void Update() override;
    // A full-screen advertisement of either SDK covers the screen.
    static bool AdvertisementOnScreen();

private:
    engine::IEnumerator Run();
    std::ostream& Out() const;
    void Finish(const std::string& failure);

    Result result_;
    float deadline_ = 0;  // real time by which the screen waited for must have come
};

}  // namespace Zorvin
