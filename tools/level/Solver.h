#pragma once
// Finds a grab-and-throw that wins a level: each attempt starts the level afresh, presses on a
// body of the stickman, drags the finger along a short path over a few frames and lets go,
// then plays until the stickman breaks or the time is up. Attempts come in a fixed order (first
// straight at each hazard, then seeded random throws), so a seed always finds the same move.
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "LevelSession.h"
#include "engine/Math.h"

namespace level_tool {

struct Move {
    std::string body;                  // name of the stickman's body to press on
    engine::Vector2 grabOffset;        // from the body's centre, world units
    int pressFrame = 30;               // the frame of the press, counted from the level's creation
    std::vector<engine::Vector2> via;  // where the finger goes after the press, world points
    bool viaFromGrab = false;          // the points of `via` are offsets from the grab point
    int dragFrames = 10;               // from the press to the last point
    int holdFrames = 0;                // kept still at the last point before letting go
    // Switches (ActiveTrap) pressed and let go one after the other before the grab, world points.
    std::vector<engine::Vector2> taps;
    int releaseFrame() const { return pressFrame + dragFrames + holdFrames; }
};

struct Outcome {
    bool won = false;
    float winSeconds = 0;  // game time from the level's creation to the win
    std::string grabbed;   // the body the spring took (empty: the press caught nothing)
    engine::Vector2 grabPoint;
    engine::Vector2 grabScreen;
    std::vector<engine::Vector2> path;  // world points, the grab point first
};

// A short series of throws, as a player throws again once the stickman has come to rest.
struct Series {
    bool grabbed = false;   // the first press took a body
    bool firstWon = false;  // the first throw won within its time, as Play plays it
    float winSeconds = 0;   // of the first throw's win, from its release
    int wonAt = 0;          // how many throws had been made when he broke; 0: he did not
};

// What a player sees when the stickman has come to rest.
struct Sight {
    std::vector<std::string> bodies;        // grabbable stickman bodies, most useful first
    std::vector<engine::Vector2> hazards;   // the centres of the hazards, nearest to him first
    std::vector<engine::Vector2> switches;  // ActiveTrap objects
    engine::Vector2 stickman;               // where his first body is
};

struct SolveOptions {
    unsigned seed = 1;
    int maxAttempts = 400;
    float timeLimit = 20.0f;  // seconds of game time per attempt
    int level = 0;            // 0: from the file's name, else 1
    bool verbose = false;     // print every attempt
    // When set, the winning move is played once more and drawn into this folder, one picture
    // every `filmEvery` frames (frame_0000.png, ...).
    std::filesystem::path filmDir;
    int filmEvery = 6;
    // When set, the winning move is played once more, recorded, and written here as a replay.
    std::filesystem::path replayOut;
};

struct SolveResult {
    bool won = false;
    int attempts = 0;
    // Set when the presses reached no body at all: something is wrong with the input, not the level.
    std::string error;
    Move move;
    Outcome outcome;
};

class Solver {
public:
    Solver(LevelSession& session, std::filesystem::path file, SolveOptions options);
    float timeLimit() const { return options_.timeLimit; }

    // Plays one move on a fresh level; with `film`, draws it into options.filmDir as it goes.
    Outcome Play(const Move& move, bool film = false);
    // Chooses the next throw of a series (2, 3, ...) from what the player sees. Its pressFrame
    // counts from the moment the stickman has come to rest; its finger path is relative to the
    // grab (viaFromGrab), and it presses no switches.
    using NextThrow = std::function<Move(int throwNumber, const Sight& now)>;
    // Plays `first` on a fresh level as Play does, with Play's time to win. When it has not won,
    // the series goes on from the moment the stickman came to rest after it (or from the end of
    // its time, when something kept him moving): `next` chooses a throw, pressed its pressFrame
    // later, which has until he is at rest again, or `window` seconds after its release, before
    // the throw after it; the last of `throws` throws has its whole window. A press that catches
    // no body ends the series.
    Series PlaySeries(const Move& first, int throws, float window, const NextThrow& next);
    // Tries moves until one wins or the attempts run out; `log` gets progress when verbose.
    SolveResult Solve(std::ostream& log);

    // The order of attempts: aimed at the hazards first, then random throws. Every attempt
    // presses the level's switches first.
    std::vector<Move> Candidates();
    // Where the level's switches (ActiveTrap) are at its start.
    std::vector<engine::Vector2> Switches();

private:
    // Presses on the move's body where it is now, drags and lets go, from the next frame on;
    // returns the frame of the release and fills the grab into `o`. False when the body is gone.
    bool Throw(Zorvin::RagdollBreak::LevelController* level, const Move& move, Outcome& o, int& releaseFrame);

    // Starts the level and looks at it on `frame`.
    Sight Look(int frame);
    // Starts the level, presses its switches and plays up to the press of `move`, noting the
    // frame and time of the start. False when the level broke the stickman by itself before it.
    bool StartAndWait(const Move& move, int& startFrame, float& startTime);

    LevelSession& session_;
    std::filesystem::path file_;
    SolveOptions options_;
    int level_;
};

// "won in 2.34 s ..." with the move, for people and for the round-trip comparison.
void PrintResult(std::ostream& out, const std::filesystem::path& file, const SolveResult& r);

}  // namespace level_tool
