#pragma once
// Records every level played and plays replays back, through the loop's clock (engine/Loop.h).
//
// Recording: from the making of a level (GameplayController::Init) to the making of the next,
// the attempt keeps where in the frame the level was made, the fixed-step phase then, the
// random source at the start of the next frame, the game seconds of every frame and every
// finger point the drag used; the first break of the stickman is its outcome.
//
// Playing: a replay makes its level at the same point of a frame, with the same phase, and
// then gives each frame its recorded seconds and the drag its recorded points, so the frames
// step exactly as they did. A replay may run slower than it was played: a frame's recorded
// seconds then come only every few drawn frames, and the game is held in between (no physics,
// update, routine or game-time tween runs). The frames before those it shows are run undrawn.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "game/gameplay/replay/ReplayFile.h"

namespace Zorvin::RagdollBreak {

// The finger on the playfield as the drag uses it: where it is, and (for a press) how far from
// a part a press still takes it, in world units.
struct FingerPoint {
    engine::Vector2 at;
    float reach = 0;
};

class Replays {
public:
    // Once the program has started: takes the loop's clock. `build` as ReplayBuild gives it.
    static void Install(std::string build);
    // Gives the clock back and forgets everything (tests, program end).
    static void Uninstall();
    static bool installed();
    static const std::string& build();

    // The attempt on screen now, as recorded so far; null before the first level and while a
    // replay plays.
    static const Replay* Current();
    // Told when a recorded attempt is won, with its outcome set.
    static inline std::function<void(const Replay&)> onWin;

    // What the gameplay tells: a level was made (after its objects exist), the finger was used
    // (the point to use comes back: the measured one, or the replayed one), the stickman broke
    // (every call of GameplayController::Win) and a part's joint was torn.
    static void LevelMade(int level);
    static FingerPoint Finger(FingerEvent::Kind kind, FingerPoint measured);
    // True for the first break of an instant replay's stickman: its level is won already, and
    // shows its win objects again.
    static bool Broke();
    static void JointTorn(const std::string& part);

    struct PlayOptions {
        enum Mode {
            Level,   // the replay starts the level with GameplayController::Init
            Instant  // the replay makes a fresh copy of the level on screen (the win's replay)
        } mode = Level;
        // How fast frame n is shown: 1 as played, 0.25 at a quarter speed.
        std::function<float(int frame)> speed;
        int showFrom = 0;   // frames before this one run undrawn
        int endFrame = -1;  // the replay ends after this frame; -1: with its clock
        // Every drawn frame, held or not, at its start.
        std::function<void()> onDrawnFrame;
        // When the replay is over, with what it came to.
        std::function<void(const ReplayOutcome&)> onEnd;
    };
    // Plays `replay` from the next frame on; false (nothing started) while another plays or
    // without Install.
    static bool Play(const Replay& replay, PlayOptions options);
    static bool playing();
    // The frame of the replay now (0 from the making of its level), -1 before.
    static int playedFrame();
    // The replay's win, once it came.
    static std::optional<ReplayOutcome> playedOutcome();
    // Runs the rest of the replay undrawn, at once.
    static void SkipToEnd();
    // Ends the replay where it is; its onEnd runs.
    static void Stop();

    // Inside Replays.cpp only.
    struct Recorder;
    struct Player;

private:
    static std::optional<float> Clock(float usual);
    static void MakeLevel();
};

}  // namespace Zorvin::RagdollBreak
