// The autoplay driver on the real scenes: loading scene, game scene, screens, levels. Every
// level number plays the shipped first level, so the run does not depend on which levels have
// been authored yet.
#include "app/autoplay/Autoplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenes/GameScene.h"
#include "engine/Jobs.h"
#include "engine/Scene.h"
#include "game/gameplay/Registration.h"
#include "game/screens/UIConnectionError.h"
#include "game/screens/UiDataFixture.h"
#include "game/services/connectivity/ConnectInternetManager.h"
#include "game/services/time/MyTime.h"
#include "sdk/ads/Activity.h"
#include "sdk/ads/AdSdks.h"
#include "sdk/resolver/HostResolver.h"
#include "sdk/sim/Services.h"
#include "support/RunProgram.h"
#include "support/WorldTest.h"

namespace {

namespace fs = std::filesystem;
using Zorvin::Autoplay;

// Every format of both advertising SDKs fills, or none does.
sdk::ads::AdsSim Filling(bool fill) {
    sdk::ads::AdsSim sim = sdk::ads::AdsSim::Defaults();
    for (sdk::ads::SdkSim* s : {&sim.mediation, &sim.adNetwork})
        for (auto& [format, f] : s->formats) f.fillRate = fill ? 1 : 0;
    return sim;
}

class AutoplayTest : public ui_test::UiDataFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        UiDataFixture::SetUp();
        // The driver asks the level tool beside the running program for each winning move.
        ASSERT_TRUE(fs::exists(test_support::Tool("snapdoll-level")));
        // The shipped assets, with level 1 standing in for every level.
        const fs::path shipped = fs::path(SNAPDOLL_SOURCE_DIR) / "assets";
        fs::remove_all(assets_);
        fs::create_directories(assets_ / "levels");
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "levels")
                fs::create_symlink(entry.path(), assets_ / entry.path().filename());
        for (int n = 1; n <= 108; ++n)
            fs::create_symlink(shipped / "levels" / "Level_1.tmj",
                               assets_ / "levels" / ("Level_" + std::to_string(n) + ".tmj"));
        engine::Paths::SetAssetsDir(assets_);
        engine::Settings::Reload();
        engine::Application::ClearQuit();
        // No site is asked for the time, and every name resolves unless a test says otherwise.
        Brisalt::MyTime::requestDateHeader = [](const std::string&, auto done) { done(std::nullopt); };
        sdk::Services::SetResolver(
            std::make_shared<sdk::SimulatedResolver>(sdk::SimulatedResolver::Mode::Online));
    }
    void TearDown() override {
        Brisalt::MyTime::requestDateHeader = nullptr;
        sdk::Services::Reset();
        engine::SceneManager::ClearRegistry();
        engine::Application::ClearQuit();
        UiDataFixture::TearDown();
    }
    // Opens the app as main does and plays `levels` levels, the advertising SDKs filling every
    // request or none.
    const Autoplay::Result& Play(int levels, bool adsFill) {
        sdk::ads::Install(Filling(adsFill));
        Zorvin::RagdollBreak::RegisterGameplay();
        Zorvin::RegisterScenes({});
        driver_ = Autoplay::Launch(std::to_string(levels));
        driver_->out = &out_;
        engine::SceneManager::LoadScene(Zorvin::kLoadingSceneIndex);
        engine::Loop::RunUntil(
            [&] {
                // What a frame started on a worker (a connectivity check, a fetch) has answered
                // before the next frame, so the run is the same however busy the machine is.
                if (!engine::Jobs::WaitIdle(std::chrono::seconds(60))) {
                    ADD_FAILURE() << "a background job did not end within a minute";
                    return true;
                }
                if (eachFrame_) eachFrame_();
                return driver_->result().finished;
            },
            60 * 60 * 20);
        return driver_->result();
    }
    // The shipped remote values with some replaced, as the server would send them.
    void RemoteValues(const std::map<std::string, std::string>& changed) {
        nlohmann::json values =
            nlohmann::json::parse(Read(fs::path(SNAPDOLL_SOURCE_DIR) / "assets" / "remote-config.json"));
        for (const auto& [key, value] : changed) values["android_" + key] = value;
        fs::remove(assets_ / "remote-config.json");
        std::ofstream(assets_ / "remote-config.json") << values.dump(1);
        sdk::Services::InstallSims(
            sdk::ServicesSim(),
            {.dataDir = data_, .remoteConfigUrl = "file://" + (assets_ / "remote-config.json").string()});
        sdk::Services::SetResolver(
            std::make_shared<sdk::SimulatedResolver>(sdk::SimulatedResolver::Mode::Online));
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(out_.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    bool Asked(const std::string& request) const {
        const auto& r = Brisalt::Bridge::BridgeController::instance->requests();
        return std::find(r.begin(), r.end(), request) != r.end();
    }

    Autoplay* driver_ = nullptr;
    std::ostringstream out_;
    std::function<void()> eachFrame_;
};

TEST_P(AutoplayTest, ThreeLevelsArePlayedByPressesAndTheProgressShowsThem) {
    const bool adsFill = GetParam();
    const Autoplay::Result& r = Play(3, adsFill);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.failure, "") << out_.str();
    EXPECT_EQ(r.won, 3);
    EXPECT_TRUE(engine::Application::quitRequested());

    const auto lines = Lines();
    ASSERT_GT(lines.size(), 4u) << out_.str();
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
    EXPECT_EQ(lines[3], "autoplay: 3 of 3 levels won; saved progress: 3 wins, played levels 1, 2, " +
                            std::to_string(played[2]));
    // The third level came from the choice: its marked card only when an advertisement was ready.
    EXPECT_EQ(Asked("ShowRewarded:chooselevel"), adsFill);
    EXPECT_TRUE(Asked("ShowInterstitial:win_continue"));

    // The revenue of what was shown reached analytics and attribution; with nothing filled
    // nothing was shown or paid, and the game played on all the same.
    const std::string analytics = Read(data_ / "analytics.jsonl");
    const std::string attribution = Read(data_ / "attribution.jsonl");
    EXPECT_EQ(analytics.find("\"ad_impression\"") != std::string::npos, adsFill) << analytics;
    EXPECT_EQ(attribution.find("\"af_ad_revenue\"") != std::string::npos, adsFill);
    EXPECT_EQ(analytics.find("\"ad_inter_show\"") != std::string::npos, adsFill);
    // The summary per placement follows the progress line.
    const auto row = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.starts_with("autoplay: ads: chooselevel ");
    });
    EXPECT_EQ(row != lines.end(), adsFill) << out_.str();
    const auto total = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.starts_with("autoplay: ads: total ");
    });
    ASSERT_NE(total, lines.end()) << out_.str();
    EXPECT_EQ(total->ends_with(" 0.0000"), !adsFill) << *total;

    // The ledger's revenue is what analytics heard, in dollars, plus the ad network's app-open
    // and collapsible banner impressions, which reach no analytics event.
    double logged = 0;
    std::istringstream events(analytics);
    for (std::string line; std::getline(events, line);) {
        const auto e = nlohmann::json::parse(line);
        if (e.value("name", "") == "ad_impression") logged += e["params"]["value"].get<double>();
    }
    const auto& ledger = Brisalt::Bridge::BridgeController::instance->ledger;
    double unlogged = 0;
    for (const auto& [placement, row] : ledger.rows())
        if (row.format == "app_open" || placement == "collapsible_banner") unlogged += row.revenue;
    EXPECT_NEAR(logged + unlogged, ledger.total(), 1e-9);
    if (adsFill) {
        EXPECT_GT(logged, 0);
    }
}

TEST_P(AutoplayTest, ContinuesFromASaveWithNoLevelInProgressThroughHomeAndTheLevelChoice) {
    // A player who finished levels 1 and 2 and left on the level choice: the game opens on the
    // home screen, whose play button opens the choice.
    Zorvin::Manager::SavePlayerData({0, {1, 2}, -1, {}});
    const Autoplay::Result& r = Play(2, GetParam());
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.failure, "") << out_.str();
    EXPECT_EQ(r.won, 2);
    const std::vector<int> played = Zorvin::Manager::instance->PlayedLevels();
    ASSERT_EQ(played.size(), 4u) << out_.str();
    EXPECT_EQ(std::vector<int>(played.begin(), played.begin() + 2), (std::vector<int>{1, 2}));
    for (int level : {played[2], played[3]}) EXPECT_GT(level, 2) << "a card offers only unplayed levels";
    EXPECT_EQ(Asked("ShowRewarded:chooselevel"), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Advertisements, AutoplayTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Fill" : "NoFill"; });

// Offline, the default remote values ask for a connection from level 2: the dialog comes up there,
// covers every control, and the run ends with an error instead of waiting.
TEST_F(AutoplayTest, TheConnectionErrorDialogEndsARunWithAnError) {
    sdk::Services::SetResolver(
        std::make_shared<sdk::SimulatedResolver>(sdk::SimulatedResolver::Mode::Offline));
    const Autoplay::Result& r = Play(20, true);
    ASSERT_TRUE(r.finished);
    EXPECT_NE(r.failure.find("the connection-error dialog blocks the game at level "), std::string::npos)
        << out_.str();
    EXPECT_GE(r.won, 1) << "level 1 needs no connection";
    EXPECT_LT(r.won, 20);
    EXPECT_TRUE(engine::Application::quitRequested());
    ASSERT_TRUE(Zorvin::Manager::instance);
    // The level the dialog came up at, as the run saw it: the answer may come in the frame a
    // level is won, and the rest of that frame records the level as finished.
    const std::string at = "blocks the game at level ";
    const std::size_t level = r.failure.find(at);
    ASSERT_NE(level, std::string::npos) << r.failure;
    EXPECT_GE(std::stoi(r.failure.substr(level + at.size())), 2) << r.failure;
    ASSERT_TRUE(Zorvin::UIConnectionError::instance);
    EXPECT_TRUE(Zorvin::UIConnectionError::instance->isShown()) << "the dialog stays over the game";
}

// The idle interstitial after 2 s without a touch: the game is paused under every full-screen
// advertisement, so its idle clock does not run there and no advertisement ever opens over
// another; twelve levels are played with a few advertisements each.
TEST_F(AutoplayTest, TheIdleInterstitialEveryTwoSecondsLetsTwelveLevelsBePlayed) {
    RemoteValues({{"showAdsIngame", "true"}, {"timeShowAdsIngame", "2"}});
    int most = 0;
    eachFrame_ = [&most] { most = std::max(most, sdk::ads::Activity::covers()); };
    const int levels = 12;
    const Autoplay::Result& r = Play(levels, true);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.failure, "") << out_.str();
    EXPECT_EQ(r.won, levels);
    EXPECT_EQ(most, 1) << "never two full-screen advertisements on screen together";
    int fullScreen = 0;
    for (const auto& [placement, row] : Brisalt::Bridge::BridgeController::instance->ledger.rows())
        if (row.format == "interstitial" || row.format == "rewarded" || row.format == "app_open")
            fullScreen += row.shown;
    const auto* idle = Brisalt::Bridge::BridgeController::instance->ledger.Find("ingame_ads");
    ASSERT_NE(idle, nullptr) << out_.str();
    EXPECT_GT(idle->shown, 0);
    EXPECT_LE(fullScreen, 3 * levels) << out_.str();
}

using AutoplayLaunch = test_support::WorldTest;

TEST_F(AutoplayLaunch, RefusesACountThatIsNotAPositiveWholeNumber) {
    for (const char* bad : {"", "0", "-2", "3x", "two"})
        EXPECT_THROW(Autoplay::Launch(bad), std::invalid_argument) << bad;
    EXPECT_EQ(Autoplay::Launch("12")->levels, 12);
}

}  // namespace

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

TEST(AutoplaySolverReport, NoMoveInAReportWithoutOne) {
    for (const char* report : {"", "assets/levels/Level_3.tmj: no win found in 400 attempts\n",
                               "  grab: 'Torso' at (1, 2) (screen 1, 2) on frame 30\n",
                               "  grab: 'Torso' at (1, 2)\n  drag: (1, 2) over 8 frames, held 0\n"})
        EXPECT_FALSE(Zorvin::Autoplay::ParseSolverReport(report)) << report;
}
