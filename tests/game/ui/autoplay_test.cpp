// The autoplay driver on the real scenes: loading scene, game scene, screens, levels. Every
// level number plays the shipped first level, so the run does not depend on which levels have
// been authored yet.
#include "ui/Autoplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "UiDataFixture.h"
#include "engine/Scene.h"
#include "gameplay/Registration.h"
#include "scenes/GameScene.h"

namespace {

namespace fs = std::filesystem;
using Zorvin::Autoplay;

// The parameter says whether test advertisements are granted, so each TEST_P runs once without
// them and once with them.
class AutoplayTest : public ui_test::UiDataFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        UiDataFixture::SetUp();
        // The shipped assets, with level 1 standing in for every level.
        const fs::path shipped = fs::path(SNAPDOLL_SOURCE_DIR) / "assets";
        // Emptied first because create_symlink throws when the name already exists.
        fs::remove_all(assets_);
        fs::create_directories(assets_ / "levels");
        // Everything but "levels" is linked as a whole; that folder must be a real one here, since
        // its entries differ from the shipped ones.
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "levels")
                fs::create_symlink(entry.path(), assets_ / entry.path().filename());
        for (int n = 1; n <= 108; ++n)
            fs::create_symlink(shipped / "levels" / "Level_1.tmj",
                               assets_ / "levels" / ("Level_" + std::to_string(n) + ".tmj"));
        // The folder is set before the reload so that the settings come from the linked assets. A
        // quit request left by an earlier test is cleared too, otherwise quitRequested() could be
        // true without this run having asked for it.
        engine::Paths::SetAssetsDir(assets_);
        engine::Settings::Reload();
        engine::Application::ClearQuit();
    }
    void TearDown() override {
        engine::SceneManager::ClearRegistry();
        engine::Application::ClearQuit();
        UiDataFixture::TearDown();
    }
    // Opens the app as main does and plays `levels` levels.
    const Autoplay::Result& Play(int levels, bool testAds) {
        // The scenes are registered and the driver launched before the loading scene is opened, so
        // the driver is there from the first frame on. Its output goes to a member of the fixture,
        // which outlives the run.
        Zorvin::RagdollBreak::RegisterGameplay();
        Zorvin::RegisterScenes({.testAds = testAds});
        driver_ = Autoplay::Launch(std::to_string(levels), testAds);
        driver_->out = &out_;
        engine::SceneManager::LoadScene(Zorvin::kLoadingSceneIndex);
        // The wait has an upper bound (60 * 60 * 20 = 72000), so a stuck run returns as well;
        // callers must check `finished` before they trust the other results.
        engine::Loop::RunUntil([&] { return driver_->result().finished; }, 60 * 60 * 20);
        return driver_->result();
    }
    // Splits at newlines; a closing newline adds no empty last line, so the size is the number of
    // printed lines.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(out_.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // Looks for the whole request string, not a part of it, and reads the bridge's instance, so it
    // is meant for use after Play.
    bool Asked(const std::string& request) const {
        const auto& r = Brisalt::Bridge::BridgeController::instance->requests();
        return std::find(r.begin(), r.end(), request) != r.end();
    }

    Autoplay* driver_ = nullptr;
    std::ostringstream out_;
};

TEST_P(AutoplayTest, ThreeLevelsArePlayedByPressesAndTheProgressShowsThem) {
    const bool testAds = GetParam();
    const Autoplay::Result& r = Play(3, testAds);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.failure, "") << out_.str();
    EXPECT_EQ(r.won, 3);
    EXPECT_TRUE(engine::Application::quitRequested());

    const auto lines = Lines();
    // Three wins and one summary make four lines. This has to be an ASSERT, since lines[0] to
    // lines[3] are read below.
    ASSERT_EQ(lines.size(), 4u) << out_.str();
    // rfind with position 0 can match only at the start, so this tests a prefix; the time that
    // follows is left open.
    EXPECT_EQ(lines[0].rfind("autoplay: level 1 won in ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("autoplay: level 2 won in ", 0), 0u) << lines[1];
    EXPECT_NE(lines[2].find("(3/3)"), std::string::npos) << lines[2];

    Zorvin::Manager* store = Zorvin::Manager::instance.get();
    ASSERT_NE(store, nullptr);
    const std::vector<int> played = store->PlayedLevels();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0], 1);
    EXPECT_EQ(played[1], 2);
    EXPECT_EQ(store->LevelWin(), 3);
    // Levels 1 and 2 are fixed, but the third is whichever level was chosen, so its number is
    // taken from the saved progress and the summary has to agree with it.
    EXPECT_EQ(lines[3], "autoplay: 3 of 3 levels won; saved progress: 3 wins, played levels 1, 2, " +
                            std::to_string(played[2]));
    // The third level came from the choice: its marked card only when advertisements are granted.
    EXPECT_EQ(Asked("ShowRewarded:chooselevel"), testAds);
    EXPECT_TRUE(Asked("ShowInterstitial:win_continue"));
}

INSTANTIATE_TEST_SUITE_P(RewardedAds, AutoplayTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Granted" : "None"; });

// "3x" makes sure that trailing text is refused instead of being read as 3. Only the last launch
// is accepted, and its level count is read before the closing Reset.
TEST(AutoplayLaunch, RefusesACountThatIsNotAPositiveWholeNumber) {
    engine::Loop::Reset();
    for (const char* bad : {"", "0", "-2", "3x", "two"})
        EXPECT_THROW(Autoplay::Launch(bad, false), std::invalid_argument) << bad;
    EXPECT_EQ(Autoplay::Launch("12", true)->levels, 12);
    engine::Loop::Reset();
}

}  // namespace

// The drag line names three points, the first being the grab point. That one is dropped, which
// leaves (0.5, 1) and (3.15, 5.76), so path[1].x is 3.15.
TEST(AutoplaySolverReport, ReadsTheWinningMove) {
    const std::string report =
        "assets/levels/Level_9.tmj: won in 0.75 s of game time (attempt 1)\n"
        "  grab: 'Torso' at (-2.59, -4.86) (screen 281, 474) on frame 30\n"
        "  drag: (-2.59, -4.86) -> (0.5, 1) -> (3.15, 5.76) over 8 frames, held 2\n"
        "  release: frame 40\n";
    const auto t = Zorvin::Autoplay::ParseSolverReport(report);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->body, "Torso");
    ASSERT_TRUE(t->grab);
    EXPECT_FLOAT_EQ(t->grab->x, -2.59f);
    EXPECT_FLOAT_EQ(t->grab->y, -4.86f);
    ASSERT_EQ(t->path.size(), 2u) << "the grab point is not part of the path";
    EXPECT_FLOAT_EQ(t->path[1].x, 3.15f);
    EXPECT_EQ(t->dragFrames, 8);
    EXPECT_EQ(t->holdFrames, 2);
    EXPECT_TRUE(t->taps.empty()) << "a level without switches";
}

// The optional switches line yields one tap per point in the order written: (3.90, -1.20) first,
// then (3.00, -1.30).
TEST(AutoplaySolverReport, ReadsTheSwitchesToPressFirst) {
    const std::string report =
        "assets/levels/Level_33.tmj: won in 4.12 s of game time (attempt 6)\n"
        "  switches pressed first: (3.90, -1.20), (3.00, -1.30)\n"
        "  grab: 'Head' at (-3.00, -3.10) (screen 216, 630) on frame 30\n"
        "  drag: (-3.00, -3.10) -> (1.2, 4.5) over 8 frames, held 0\n"
        "  release: frame 38\n";
    const auto t = Zorvin::Autoplay::ParseSolverReport(report);
    ASSERT_TRUE(t);
    ASSERT_EQ(t->taps.size(), 2u);
    EXPECT_FLOAT_EQ(t->taps[0].x, 3.9f);
    EXPECT_FLOAT_EQ(t->taps[1].y, -1.3f);
    EXPECT_EQ(t->body, "Head");
}

// The third report has a grab but no drag line; the fourth has a drag line with a single point and
// so no destination. Neither may yield half a move.
TEST(AutoplaySolverReport, NoMoveInAReportWithoutOne) {
    for (const char* report : {"", "assets/levels/Level_3.tmj: no win found in 400 attempts\n",
                               "  grab: 'Torso' at (1, 2) (screen 1, 2) on frame 30\n",
                               "  grab: 'Torso' at (1, 2)\n  drag: (1, 2) over 8 frames, held 0\n"})
        EXPECT_FALSE(Zorvin::Autoplay::ParseSolverReport(report)) << report;
}
