#pragma once
// A replay: one level played from its start, as the finger played it, and what it came to.
//
// The game is deterministic for one build and one level file: the same start (the point of the
// frame where the level was made, the fixed-step phase, the random seed, the counters the
// stickman reads) and the same frames (game seconds of each) with the same finger points give
// the same steps, to the bit. So a replay keeps those and nothing of the world itself. It is
// refused by another build (compilers and flags round differently) and by another level file or
// prefab set (LevelIdentity).
//
// The file is JSON (format 1):
//   {"format": 1, "build": "snapdoll 1.0.0 (git 1a2b3c4) debug", "level": 7,
//    "levelFile": "Level_7.tmj", "levelSha256": "...", "prefabsSha256": "...",
//    "random": "5489 1301868182 ...", "start": "input", "startStep": 0, "fixedPhase": 0.00666666,
//    "levelStarts": 12, "immortal": false,
//    "clock": [[0.0166666675, 212], ...],       game seconds of the frames from the level's first, run-length
//    "input": [{"frame": 30, "time": 0.5, "event": "press", "x": -3.99, "y": 0.55, "reach": 0.38}, ...],
//    "outcome": {"won": true, "frame": 74, "joint": "UpperArmL"}}
// Frames count from the one in which the level was made (frame 0); `time` is game seconds since
// then, for people. `random` is the state of the one random source (the generator's own text)
// at the start of the first frame after the level was made. Finger events are in world units:
// "press" (a press on the playfield, which grabs the part under it or the nearest within
// `reach`, and presses whatever switch lies under it), "drag" (where the finger is while a part
// is held, once a frame) and "release".
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Loop.h"
#include "engine/Math.h"

namespace Zorvin::RagdollBreak {

class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct FingerEvent {
    enum Kind { Press, Drag, Release } kind = Press;
    int frame = 0;
    engine::Vector2 at;
    float reach = 0;  // presses only
    bool operator==(const FingerEvent&) const = default;
};

struct ReplayOutcome {
    bool won = false;
    int frame = 0;      // the frame of the win, or the frames played when not won
    std::string joint;  // the torn joint's part, "none" for a win without a tear
    bool operator==(const ReplayOutcome&) const = default;
};

// The files a level is made of: its own and the prefabs it may name.
struct LevelIdentity {
    std::string levelFile;  // "Level_7.tmj"
    std::string levelSha256;
    std::string prefabsSha256;
};

struct Replay {
    static constexpr int kFormat = 1;
    // The largest file read (a minute at 60 frames a second with a finger event each is 200 KB).
    static constexpr std::size_t kMaxBytes = 4 << 20;

    std::string build;
    int level = 0;
    LevelIdentity identity;
    std::string random;
    engine::Loop::FramePoint start;
    double fixedPhase = 0;
    int levelStarts = 0;  // the player's count of level starts, this one included
    bool immortal = false;
    std::vector<float> clock;  // game seconds of frame 0, 1, ...
    std::vector<FingerEvent> input;
    ReplayOutcome outcome;

    // Game seconds from the level's making to the start of `frame`.
    double TimeAt(int frame) const;
    std::string ToJson() const;
    // Throws ReplayError naming `source` and the field.
    static Replay FromJson(const std::string& text, const std::string& source);
    static Replay Read(const std::filesystem::path& file);
    // Written beside and renamed over the file, so a reader never sees half of it.
    void Write(const std::filesystem::path& file) const;
};

// The identity of level `level`'s file in the assets; throws what finding it throws.
LevelIdentity IdentifyLevel(int level);
// The same of a level file wherever it lies (the prefabs are still the assets').
LevelIdentity IdentifyLevelFile(const std::filesystem::path& file);
// Why `replay` cannot be played by this build on these level files, or nothing when it can.
std::optional<std::string> WhyNotPlayable(const Replay& replay, const std::string& build,
                                          const LevelIdentity& here);
// "outcome: level 7 won at frame 74, torn joint UpperArmL" / "outcome: level 7 not won after
// 600 frames".
std::string OutcomeLine(int level, const ReplayOutcome& outcome);
// The build as replays name it: the program's version line and how it was compiled.
std::string ReplayBuild(const std::string& versionLine);

}  // namespace Zorvin::RagdollBreak
