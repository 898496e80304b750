/*
 * Measures how easy a level is by playing a fixed grid of throws on it and counting the wins, then
 * writes the result as a row of a Markdown table. GradeLevel first checks that the level does not
 * win when left alone, then plays one series per grid throw, with NextThrow picking the throws
 * that follow the first. The grid runs from gentle to hard, so the first throw that wins outright
 * is kept as the simplest. Only its index is stored, and GradeRow looks it up in Grid again, so
 * the grid's order must stay the same between the two.
 */
#include "Grade.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <random>
#include <sstream>

#include "game/gameplay/GameplayController.h"
#include "game/gameplay/LevelController.h"
#include "game/screens/UISelectLevel.h"

namespace level_tool {

namespace {

constexpr const char* kBodies[] = {"Torso", "Head"};
constexpr const char* kStrengths[] = {"gentle", "firm", "hard"};
// How far the finger flicks in the eight frames of a throw, units.
constexpr float kReach[] = {2.5f, 5.0f, 8.0f};
// Frames at 60 a second: the press comes 0.5 s or 2 s after the start.
constexpr int kPressFrames[] = {30, 120};
constexpr int kThrowFrames = 8;

// Adding 22 centres each name on its direction: 30 gives 52 / 45 = 1, "up-right", and 350 gives
// 372 / 45 = 8, which wraps to 0, "right". Expects degrees of 0 or more.
std::string Way(int degrees) {
    static const char* const kWays[] = {"right", "up-right",  "up",   "up-left",
                                        "left",  "down-left", "down", "down-right"};
    return kWays[((degrees + 22) / 45) % 8];
}

// Of `kChoices` throws drawn from the first `count` of the grid for throw `n` of series
// `series`, the one that points most nearly at the hazard nearest to him; the draw is the same
// on every level.
Move NextThrow(const std::vector<GridThrow>& grid, size_t count, size_t series, int n, const Sight& now) {
    // The seed depends only on the series and the throw number. The generator's raw numbers are
    // used without a distribution, whose results the standard leaves to each library.
    std::seed_seq seed{static_cast<unsigned>(series), static_cast<unsigned>(n)};
    std::mt19937 rng(seed);
    const GridThrow* best = nullptr;
    float bestMiss = 0;
    for (int k = 0; k < kChoices; ++k) {
        // `count` must not be 0. GradeLevel keeps to this, since it gets here only from inside its
        // loop over `count` throws.
        const GridThrow& t = grid[rng() % count];
        float miss = 0;
        if (!now.hazards.empty()) {
            const engine::Vector2 to = now.hazards.front() - now.stickman;
            const float bearing = std::atan2(to.y, to.x) * engine::kRad2Deg;
            // The remainder brings the difference into -180 to 180: a throw at 330 and a bearing
            // of -20 differ by 350, which becomes a miss of 10.
            miss = std::fabs(std::remainder(static_cast<float>(t.degrees) - bearing, 360.0f));
        }
        // On a tie the throw drawn first stays, so without a hazard, when every miss is 0, the
        // first draw is taken.
        if (!best || miss < bestMiss) {
            best = &t;
            bestMiss = miss;
        }
    }
    Move m = best->move;
    m.taps.clear();
    return m;
}

}  // namespace

const std::vector<GridThrow>& Grid() {
    // Built once: 3 strengths, 2 moments, 2 bodies and 12 directions make 144 throws, with
    // strength changing slowest and direction fastest.
    static const std::vector<GridThrow> grid = [] {
        std::vector<GridThrow> out;
        for (int strength = 0; strength < 3; ++strength)
            for (int moment = 0; moment < 2; ++moment)
                for (const char* body : kBodies)
                    for (int degrees = 0; degrees < 360; degrees += 30) {
                        GridThrow t;
                        t.body = body;
                        t.strength = strength;
                        t.moment = moment;
                        t.degrees = degrees;
                        const float a = static_cast<float>(degrees) * engine::kDeg2Rad;
                        t.move.body = body;
                        t.move.pressFrame = kPressFrames[moment];
                        t.move.via = {engine::Vector2{std::cos(a), std::sin(a)} * kReach[strength]};
                        t.move.viaFromGrab = true;
                        t.move.dragFrames = kThrowFrames;
                        out.push_back(t);
                    }
        return out;
    }();
    return grid;
}

std::string Describe(const GridThrow& t) {
    std::ostringstream s;
    s << kStrengths[t.strength] << " throw of the " << t.body << " " << Way(t.degrees) << " (" << t.degrees
      << "°), pressed at " << std::fixed << std::setprecision(1)
      << static_cast<float>(t.move.pressFrame) / 60.0f << " s";
    return s.str();
}

Grade GradeLevel(LevelSession& session, const std::filesystem::path& file, int level,
                 const GradeOptions& options) {
    // A solver per moment of the press: its time limit counts from the level's start.
    std::vector<Solver> solvers;
    // Each throw gets the same window after its release: the limits are 38 / 60 s and 128 / 60 s
    // plus the window. The solvers stand in the order of kPressFrames, so a throw's moment is the
    // index of its solver.
    for (int press : kPressFrames) {
        SolveOptions o;
        o.level = level;
        o.timeLimit = static_cast<float>(press + kThrowFrames) / 60.0f + options.window;
        solvers.emplace_back(session, file, o);
    }
    Grade g;
    // Left alone for as long as the latest throw has, the level must not win.
    Move idle;
    // The press is set past the last frame of the time limit, so the finger never touches anything
    // during this play.
    idle.pressFrame = static_cast<int>(std::ceil(60 * solvers.back().timeLimit())) + 1;
    if (solvers.back().Play(idle).won) {
        g.playsItself = true;
        if (session.gameplay() && session.gameplay()->levelController)
            g.levelName = session.gameplay()->levelController->levelName;
        return g;
    }
    // The level's switches are part of every throw, pressed before it.
    const std::vector<engine::Vector2> taps = solvers.front().Switches();
    const auto& grid = Grid();
    // Zero or less means the whole grid, and a larger number is cut to its size. A small one takes
    // the front of the grid: 24 gives just the gentle throws pressed at 0.5 s.
    const size_t count =
        options.throws > 0 ? std::min(grid.size(), static_cast<size_t>(options.throws)) : grid.size();
    for (size_t i = 0; i < count; ++i) {
        Move move = grid[i].move;
        move.taps = taps;
        const Series series = solvers[static_cast<size_t>(grid[i].moment)].PlaySeries(
            move, kSeriesThrows, options.window,
            [&](int n, const Sight& now) { return NextThrow(grid, count, i, n, now); });
        if (g.levelName.empty() && session.gameplay() && session.gameplay()->levelController)
            g.levelName = session.gameplay()->levelController->levelName;
        if (!series.grabbed) continue;  // the grid has no such body in this level
        ++g.throws;
        // A `wonAt` of 0 means that no throw of the series won. A win by a later throw counts for
        // the series only; `wins` and `simplest` need the first throw to win.
        if (series.wonAt == 0) continue;
        ++g.seriesWins;
        if (!series.firstWon) continue;
        ++g.wins;
        if (g.simplest < 0) {
            g.simplest = static_cast<int>(i);
            // A win while the finger still moves counts as at the release.
            g.winSeconds = series.winSeconds;
        }
    }
    return g;
}

// The eight columns must match those GradeRow writes.
std::string GradeHeader() {
    const std::string n = std::to_string(kSeriesThrows);
    return "| Level | Name | Easy | Wins | Share | Wins in " + n + " | Share in " + n +
           " | Simplest winning throw |\n|---:|---|:-:|---:|---:|---:|---:|---|";
}

std::string GradeRow(int level, const Grade& g) {
    const auto& easy = Zorvin::UISelectLevel::kLevelsEasy;
    std::ostringstream s;
    s << "| " << level << " | " << g.levelName << " | "
      << (std::find(easy.begin(), easy.end(), level) != easy.end() ? "yes" : "") << " | ";
    if (g.playsItself) {
        // Four dashes fill the win and share columns, which have no throws behind them.
        s << "- | - | - | - | none needed: the level wins by itself |";
        return s.str();
    }
    s << g.wins << "/" << g.throws << " | " << std::lround(100 * g.share()) << "% | " << g.seriesWins << "/"
      << g.throws << " | " << std::lround(100 * g.seriesShare()) << "% | ";
    // This can stand beside series wins above 0, when only later throws won.
    if (g.simplest < 0) {
        s << "no throw of the grid wins |";
    } else {
        s << Describe(Grid()[static_cast<size_t>(g.simplest)]) << ": won " << std::fixed
          << std::setprecision(1) << g.winSeconds << " s later |";
    }
    return s.str();
}

}  // namespace level_tool
