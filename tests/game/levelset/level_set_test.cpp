// The whole set of level files, whatever files there are: each one loads, waits for the player
// when left alone for a minute (no win, nothing off its place, the stickman standing), is won
// by a throw the solver finds, which the game replays to the same outcome, has a name and a
// preview. The files are split into shards that ctest runs side by side; this program is built
// only without the sanitizers, so the sweep runs once.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "game/levels/LevelToolFixture.h"

using namespace level_test;

namespace {

constexpr int kShards = 4;

// Every Level_N.tmj of the game, in the order of N.
std::vector<std::pair<int, fs::path>> LevelFiles() {
    static const std::regex name(R"(Level_([0-9]+)\.tmj)");
    std::vector<std::pair<int, fs::path>> out;
    for (const auto& e : fs::directory_iterator(kLevels)) {
        std::smatch m;
        const std::string leaf = e.path().filename().string();
        if (std::regex_match(leaf, m, name)) out.emplace_back(std::stoi(m[1].str()), e.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<fs::path> Shard(int k) {
    std::vector<fs::path> out;
    const auto files = LevelFiles();
    for (size_t i = 0; i < files.size(); ++i)
        if (static_cast<int>(i % kShards) == k) out.push_back(files[i].second);
    return out;
}

class LevelSet : public LevelToolTest, public ::testing::WithParamInterface<int> {};

}  // namespace

TEST_P(LevelSet, EveryLevelValidatesAndWaitsAMinuteForThePlayer) {
    const auto files = Shard(GetParam());
    if (files.empty()) GTEST_SKIP() << "no level files for this shard";
    std::vector<std::string> args = {"validate", "--idle", "60"};
    for (const fs::path& f : files) args.push_back(f.string());
    const Result r = Run(args);
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.err, "") << "no warnings either";
    for (const fs::path& f : files) EXPECT_NE(r.out.find(f.string() + ": ok"), std::string::npos) << r.out;
}

TEST_P(LevelSet, AThrowWinsEveryLevel) {
    for (const fs::path& f : Shard(GetParam())) {
        const Result r = Run({"solve", f.string()});
        EXPECT_EQ(r.exit, 0) << r.out << r.err;
        EXPECT_NE(r.out.find(f.string() + ": won in "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("  grab: '"), std::string::npos)
            << "won by a throw, not by the level alone: " << r.out;
    }
}

// Determinism: the solver's winning throw of each level, recorded as the game records a level,
// played back twice through the whole game, comes to the same win frame and torn joint each time.
TEST_P(LevelSet, EveryLevelsWinningThrowReplaysToTheSameOutcomeTwice) {
    static const std::regex recorded(R"((^|\n)replay: [^\n]*, (outcome: [^\n]*))");
    for (const fs::path& f : Shard(GetParam())) {
        SCOPED_TRACE(f.string());
        const fs::path replay = dir_ / (f.stem().string() + ".json");
        const Result solved = Run({"solve", f.string(), "--replay-out", replay.string()});
        std::smatch m;
        ASSERT_TRUE(solved.exit == 0 && std::regex_search(solved.out, m, recorded))
            << solved.out << solved.err;
        const std::string outcome = m[2].str();
        EXPECT_NE(outcome.find(" won at frame "), std::string::npos) << outcome;
        for (int run = 0; run < 2; ++run) {
            const Result played = test_support::RunProgram(
                test_support::Tool("snapdoll"),
                {"--headless", "--assets", kAssets.string(), "--replay", replay.string()});
            EXPECT_EQ(played.exit, 0) << played.err;
            EXPECT_NE(played.out.find(outcome + "\n"), std::string::npos)
                << "run " << run + 1 << " of the replay: " << played.out;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, LevelSet, ::testing::Range(0, kShards),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Shard" + std::to_string(info.param);
                         });

TEST(LevelSetFiles, EveryLevelIsNumberedWithinTheGameNamedAndHasAPreview) {
    const auto files = LevelFiles();
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(files.front().first, 1) << "the game starts with level 1";
    std::set<std::string> names;
    for (const auto& [n, file] : files) {
        EXPECT_LE(n, 108) << "the game has 108 levels: " << file;
        std::ifstream in(file);
        const auto map = nlohmann::json::parse(in);
        std::string levelName;
        for (const auto& p : map["properties"])
            if (p["name"] == "levelName") levelName = p["value"].get<std::string>();
        EXPECT_FALSE(levelName.empty()) << file;
        EXPECT_TRUE(names.insert(levelName).second) << "two levels are called " << levelName;
        EXPECT_TRUE(fs::exists(kAssets / "IconLevels" / (std::to_string(n) + ".png")))
            << "no preview for level " << n << ": run snapdoll-level render-icons assets/IconLevels";
    }
}

// The level lists show these pictures: each must be drawn from its level file as it is now.
TEST_F(LevelToolTest, EveryPreviewIsDrawnFromItsLevelAsItIs) {
    const Result r = Run({"render-icons", (kAssets / "IconLevels").string(), "--check"});
    EXPECT_EQ(r.exit, 0) << r.err;
}
