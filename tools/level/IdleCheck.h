#pragma once
// A level left alone must wait for the player: played with no input for a while, it is not
// won, its props and hints stay where they are, and its stickman stands on his feet where he
// was put. The level is started as one of the player's first ten starts, when any hazard
// contact wins at once, so a hazard that merely brushes the idle stickman is caught too.
//
// What moves by design is let go: what a MoveTrap moves, a car, hinges with a motor, and any
// object the file marks `moves = true` (with everything below it).
#include <filesystem>
#include <string>
#include <vector>

#include "LevelSession.h"

namespace level_tool {

struct IdleOptions {
    float seconds = 30;     // game time left alone
    float settle = 2;       // the stickman's pose counts from then on
    float maxShift = 0.1f;  // units a prop may drift from its place
    float maxTurn = 5;      // degrees a prop may turn
    float maxTilt = 5;      // degrees the torso or head may lean
    float maxKnee = 10;     // degrees a knee may bend
    float maxWalk = 1;      // units the standing stickman may be carried
};

// Plays `file` as level `level` with no input. Each problem is one line naming the file and
// the object, like the loader's errors; none means the level waits for the player.
std::vector<std::string> CheckIdle(LevelSession& session, const std::filesystem::path& file, int level,
                                   const IdleOptions& options = {});

}  // namespace level_tool
