#pragma once
// A level left alone must wait for the player: played with no input for a while, it is not
// won, its props and hints stay where they are, and its stickman stands on his feet where he
// was put. The level is started as one of the player's first ten starts, when any hazard
// contact wins at once, so a hazard that merely brushes the idle stickman is caught too.
//
// What moves by design is let go: what a MoveTrap moves, a car, hinges with a motor, and any
// object the file marks `moves = true` (with everything below it).
#include <cstdint>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "LevelSession.h"

namespace level_tool {

// How long the frames of a run last: `fps` frames a second, or, with `slowestFps` below `fps`,
// each frame lasting anything between the two rates' frame times (a busy window's jitter),
// drawn from a private source so the run repeats and the game's own random draws are untouched.
struct FramePace {
    float fps = 60;
    float slowestFps = 0;  // 0: a steady rate
    // "60 fps", or "30-60 fps" for a jittered rate.
    std::string Name() const;
};

// The paces a level must stand up to: the headless rate first, then a busy phone, a fast
// screen and a window whose frame time jitters.
const std::vector<FramePace>& StandardPaces();

class FrameClock {
public:
    explicit FrameClock(FramePace pace, std::uint32_t seed = 1) : pace_(pace), random_(seed) {}
    // Seconds of the next frame.
    double Next();

private:
    FramePace pace_;
    std::mt19937 random_;
};

// What moves by design under `root`: MoveTrap loads, cars, motorised hinges, objects the file
// marks `moves`.
std::set<const engine::GameObject*> MovingByDesign(const engine::GameObject& root);
// Whether `go` is one of `roots` or below one.
bool Below(const engine::GameObject* go, const std::set<const engine::GameObject*>& roots);

struct IdleOptions {
    float seconds = 30;     // game time left alone
    float settle = 2;       // the stickman's pose counts from then on
    float maxShift = 0.1f;  // units a prop may drift from its place
    float maxTurn = 5;      // degrees a prop may turn
    float maxTilt = 5;      // degrees the torso or head may lean
    float maxKnee = 10;     // degrees a knee may bend
    float maxWalk = 1;      // units the standing stickman may be carried
    FramePace pace;         // how long the frames last
};

// Plays `file` as level `level` with no input at `options.pace`. Each problem is one line naming
// the file, the pace and the object, like the loader's errors; none means the level waits for
// the player.
std::vector<std::string> CheckIdle(LevelSession& session, const std::filesystem::path& file, int level,
                                   const IdleOptions& options = {});

// CheckIdle at each pace in turn, up to the first pace at which the level has problems.
std::vector<std::string> CheckIdleAtPaces(LevelSession& session, const std::filesystem::path& file, int level,
                                          IdleOptions options, const std::vector<FramePace>& paces);

}  // namespace level_tool
