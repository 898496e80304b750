// The solver proves every starter level winnable: a grab-and-throw found by injected pointer
// input wins it within 20 s of game time, from the eleventh level start on (the stickman can
// break). Each level is its own test case, so ctest runs them side by side.
#include <regex>

#include "LevelMaps.h"
#include "LevelToolFixture.h"

using namespace level_test;

namespace {

class SolveLevel : public LevelToolTest, public ::testing::WithParamInterface<int> {};

// The seconds of "won in S s" in the solver's report, or -1.
float WinSeconds(const std::string& report) {
    static const std::regex won(R"(: won in ([0-9.]+) s of game time)");
    std::smatch m;
    return std::regex_search(report, m, won) ? std::stof(m[1].str()) : -1.0f;
}

}  // namespace

TEST_P(SolveLevel, AThrowWinsItWithinTwentySeconds) {
    const Result r = Run("solve " + Quote(LevelFile(GetParam())) + " --seed 1");
    ASSERT_EQ(r.exit, 0) << r.out << r.err;
    const float seconds = WinSeconds(r.out);
    EXPECT_GT(seconds, 0.0f) << r.out;
    EXPECT_LE(seconds, 20.0f) << r.out;
    EXPECT_NE(r.out.find("  grab: '"), std::string::npos)
        << "the stickman is thrown, not broken by the level alone";
    EXPECT_NE(r.out.find("  release: frame "), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(StarterLevels, SolveLevel, ::testing::Range(1, kStarterLevels + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level_" + std::to_string(info.param);
                         });

class Solver : public LevelToolTest {};

TEST_F(Solver, TheSameSeedFindsTheSameMove) {
    const std::string command = "solve " + Quote(LevelFile(4)) + " --seed 3";
    const Result first = Run(command);
    const Result second = Run(command);
    ASSERT_EQ(first.exit, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
}

TEST_F(Solver, ALevelWithoutHazardsIsNotWon) {
    // The first level without its spikes: nothing can break the stickman.
    std::ifstream in(LevelFile(1));
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    text = std::regex_replace(text, std::regex(R"("value":\s*"Trap")"), R"("value": "Untagged")");
    const fs::path file = dir_ / "Level_1.tmj";
    std::ofstream(file) << text;
    const Result r = Run("solve " + Quote(file) + " --attempts 6 --time 4");
    EXPECT_EQ(r.exit, 1) << r.out << r.err;
    EXPECT_NE(r.out.find(file.string() + ": no win found in 6 attempts"), std::string::npos) << r.out;
}

TEST_F(Solver, PressesTheLevelsSwitchesBeforeTheThrow) {
    const fs::path file = level_maps::WriteMap(dir_, level_maps::Switched());
    const Result r = Run("solve " + Quote(file) + " --attempts 40 --time 6");
    ASSERT_EQ(r.exit, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("  switches pressed first: (4.00, 6.20)"), std::string::npos) << r.out;
}
