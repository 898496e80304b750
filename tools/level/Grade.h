#pragma once
// How hard a level is, measured the same way for every level: a fixed grid of grab-and-throw
// moves (two bodies, twelve directions, three strengths, two moments) is played on a fresh
// level each, as the player's eleventh start, and the share of throws that win is the level's
// figure; a level that wins with no input at all gets none. A player who misses throws again
// from where the stickman landed, aiming anew, so each throw of the grid is also played as a
// short series: when it has not won, once he has come to rest the player picks, of a few throws
// of the grid that come to mind, the one that points most nearly at the hazard nearest to him,
// up to three throws; the share of series that win is the second figure. The simplest winning throw is the
// first of the grid in its order of simplicity: gentler first, then earlier, then the torso
// before the head, then the direction.
#include <filesystem>
#include <string>
#include <vector>

#include "LevelSession.h"
#include "Solver.h"

namespace level_tool {

struct GridThrow {
    std::string body;  // "Torso" or "Head"
    int strength = 0;  // 0 gentle, 1 firm, 2 hard
    int moment = 0;    // 0: pressed at 0.5 s, 1: at 2 s
    int degrees = 0;   // the direction of the throw, counter-clockwise from the right
    Move move;         // the move as the solver plays it (finger path relative to the body)
};

// The grid, in its order of simplicity.
const std::vector<GridThrow>& Grid();

// "gentle throw of the Torso up-right (30°), pressed at 0.5 s"
std::string Describe(const GridThrow& t);

// The throws of a series, the first included.
inline constexpr int kSeriesThrows = 3;
// How many throws of the grid come to a player's mind for each later throw of a series.
inline constexpr int kChoices = 4;

struct Grade {
    std::string levelName;
    int wins = 0, throws = 0;
    int seriesWins = 0;        // of the same `throws` series, those won by one of their throws
    bool playsItself = false;  // won with no input at all
    int simplest = -1;         // index into Grid(), -1: no throw won
    float winSeconds = 0;      // of the simplest, from its release
    float share() const { return throws ? static_cast<float>(wins) / static_cast<float>(throws) : 0.0f; }
    float seriesShare() const {
        return throws ? static_cast<float>(seriesWins) / static_cast<float>(throws) : 0.0f;
    }
};

struct GradeOptions {
    int throws = 0;       // only the first (simplest) throws of the grid; 0: all of them
    float window = 8.0f;  // seconds after its release in which a throw may win, before the next
};

// Plays the grid on `file` as level `level`.
Grade GradeLevel(LevelSession& session, const std::filesystem::path& file, int level,
                 const GradeOptions& options = {});

// One row of the grade table, in Markdown: | level | name | easy | wins | share | series wins |
// series share | simplest |, where easy says whether a new player is offered the level.
std::string GradeRow(int level, const Grade& g);
std::string GradeHeader();

}  // namespace level_tool
