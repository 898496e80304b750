// The loading scene's loader in the real loading scene: the advertising SDKs started after
// consent, the bar's two phases, the waits for the services, the opening app-open
// advertisement and its bounded wait, and the game scene's activation.
#include <gtest/gtest.h>

#include <algorithm>

#include "AdsFixture.h"
#include "app/scenes/LoadingSceneBuilder.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/screens/LoadingManager.h"
#include "sdk/resolver/HostResolver.h"

namespace ads_test {
namespace {

class LoadingManagerTest : public AdsFixture {
public:
    std::string Settings() const override {
        return std::string(R"({
            "public_site_urls": ")") +
               kSites + R"(",
            "max_sdk_key": "key", "max_mrec_unit": "mrec-unit", "max_banner_unit": "banner-unit",
            "max_interstitial_unit": "inter-unit", "max_rewarded_unit": "rewarded-unit",
            "admob_app_id": "app", "admob_open_unit": "open-unit", "admob_banner_unit": "collapsible-unit",
            "admob_inter_unit": "network-inter-unit", "admob_banner_test_unit": "test-unit"})";
    }
    void SetUp() override {
        AdsFixture::SetUp();
        engine::PlayerPrefs::SetInt("googleconsent", 1);  // consent settled on an earlier launch
        Zorvin::RegisterLoadingScene();
        engine::SceneManager::RegisterScene(1, "Game",
                                            [](engine::Scene&) { engine::GameObject::Create("GameMarker"); });
    }
    void TearDown() override {
        engine::SceneManager::ClearRegistry();
        AdsFixture::TearDown();
    }
    // Opens the loading scene on launch number `launch` and runs until the game scene is active
    // (or 60 s); `each` sees every frame.
    bool Open(
        int launch, const std::function<void()>& each = [] {}) {
        // The stored count is one short because the scene adds the current launch itself: Open(2)
        // stores 1 and the log then reads "Amount_Open : 2".
        engine::PlayerPrefs::SetInt("Amount_Open", launch - 1);
        sdk::ads::Install(sim_);
        engine::SceneManager::LoadScene(Zorvin::kLoadingSceneIndex);
        // The callback runs before the marker check, so it also sees the frame in which the game
        // scene appears.
        return RunUntil(
            [&] {
                each();
                return engine::GameObject::Find("GameMarker") != nullptr;
            },
            60);
    }
    // Matches by prefix and gives the first hit. A missing line yields -1, which would pass as
    // "earlier" in a less-than comparison, so the tests also establish that the earlier line
    // exists.
    static int Index(const engine::LogCapture& log, const std::string& text) {
        for (std::size_t i = 0; i < log.lines.size(); ++i)
            if (log.lines[i].text.starts_with(text)) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(LoadingManagerTest,
       AFirstLaunchStartsBothSdksInOrderWaitsForTheServicesAndShowsNoAppOpenAdvertisement) {
    engine::LogCapture log;
    ASSERT_TRUE(Open(1));
    const auto& m = Mediation().calls();
    const auto& n = Network().calls();
    ASSERT_FALSE(m.empty());
    ASSERT_FALSE(n.empty());
    // Searched for rather than taken from the front, so other mediation calls may come before it;
    // the ad network's very first call, however, must be its initialization.
    const auto init =
        std::find_if(m.begin(), m.end(), [](const auto& c) { return c.text == "InitializeSdk"; });
    ASSERT_NE(init, m.end());
    EXPECT_EQ(n.front().text, "Initialize");
    EXPECT_LT(init->order, n.front().order) << "the mediation SDK first";
    EXPECT_TRUE(Brisalt::ConnectInternetManager::instance) << "made by the ad network's start";
    EXPECT_TRUE(BridgeController::instance->isCheckFirebase);
    EXPECT_GE(Index(log, "isOnline: True"), 0);
    EXPECT_LT(Index(log, "isOnline: True"), Index(log, "Active!"));
    EXPECT_GE(Index(log, "Amount_Open : 1"), 0);
    EXPECT_EQ(CallCount(Network(), "Show(app_open)"), 0) << "never on the first launch";
    EXPECT_FALSE(log.Contains("TIME OUT!"));
}

TEST_F(LoadingManagerTest, TheBarFillsInTwoPhasesAndNeverShowsLessThanItsFloor) {
    std::vector<float> bars, fills;
    std::vector<std::string> percents;
    ASSERT_TRUE(Open(1, [&] {
        // Frames without a loader instance are skipped, so the samples start with the loader's
        // first visible frame.
        LoadingManager* l = LoadingManager::instance.get();
        if (!l) return;
        bars.push_back(l->progress->value());
        fills.push_back(l->progessValue->fillAmount);
        // Only changes of the text are kept, so a percentage held over several frames is stored
        // once.
        if (percents.empty() || percents.back() != l->txtProgress->text)
            percents.push_back(l->txtProgress->text);
    }));
    // Guards the reads below: more than 100 samples means that indices 0 to 100 exist in both
    // vectors, which grow together.
    ASSERT_GT(bars.size(), 100u);
    EXPECT_EQ(fills.front(), 0) << "the fill starts empty";
    EXPECT_FLOAT_EQ(bars.front(), 0.08f) << "the bar starts at its floor";
    // The first phase climbs to a share from 0.08 to 0.58 in a hundred steps, the bar never
    // under 0.08.
    const auto peak = std::max_element(fills.begin(), fills.begin() + 101);
    // The lowest share less one step in a hundred: 0.08 * 0.99 = 0.0792.
    EXPECT_GE(*peak, 0.08f * 0.99f);
    EXPECT_LE(*peak, 0.58f);
    for (std::size_t i = 0; i < 101; ++i) EXPECT_GE(bars[i], 0.08f) << i;
    EXPECT_EQ(percents.front(), "0%");
    EXPECT_NE(std::find(percents.begin(), percents.end(), "99%"), percents.end());
    // The last sampled fill lies in [0.99, 1): the game scene takes over before the bar is
    // completely full.
    EXPECT_GE(fills.back(), 0.99f);
    EXPECT_LT(fills.back(), 1.0f);
}

// The game is paused under the advertisement: its scene is activated once the player is back.
TEST_F(LoadingManagerTest, ALaterLaunchShowsTheOpeningAppOpenAdvertisementThenActivatesTheGame) {
    engine::LogCapture log;
    std::string placement;
    bool activatedUnderIt = false;
    ASSERT_TRUE(Open(2, [&] {
        if (const auto* ad = Network().showing()) {
            placement = ad->label().placement;
            // Latched with ||, so one frame with the marker under the advertisement is enough to
            // fail the test.
            activatedUnderIt = activatedUnderIt || engine::GameObject::Find("GameMarker") != nullptr;
        }
    }));
    // The placement stays empty if nothing was shown, so this also proves that the check below had
    // an advertisement to observe.
    EXPECT_EQ(placement, "opengame_aoa");
    EXPECT_FALSE(activatedUnderIt);
    EXPECT_GE(Index(log, "Amount_Open : 2   CountShowAOA : 2"), 0);
    EXPECT_FALSE(log.Contains("TIME OUT!"));
}

TEST_F(LoadingManagerTest, TheAppOpenWaitEndsAfterSixHundredPollsWithTimeOut) {
    // Far longer than the wait of about 10 s, so the request is still pending when the polls run
    // out.
    sim_.adNetwork.formats["app_open"].loadSeconds = 60;
    engine::LogCapture log;
    float waitFrom = -1, timedOut = -1;
    ASSERT_TRUE(Open(2, [&] {
        // -1 means not seen yet; each time is taken once, on the first frame whose log holds the
        // line.
        if (waitFrom < 0 && log.Contains("Amount_Open : ")) waitFrom = engine::Time::time();
        if (timedOut < 0 && log.Contains("TIME OUT!")) timedOut = engine::Time::time();
    }));
    ASSERT_GE(timedOut, 0);
    // 600 polls, each of one frame at least 0.01 s long: 599 waits between them.
    EXPECT_NEAR(timedOut - waitFrom, 599.0 / 60, 2.0 / 60);
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const auto& l) { return l.text == "TIME OUT!"; }),
              1);
    // The request is still unfinished, so the loader went on because of the time-out and not
    // because of an answer.
    EXPECT_FALSE(dynamic_cast<TolviMobileAds::AdmobController*>(BridgeController::instance->Admob.get())
                     ->isDoneRequest);
    EXPECT_EQ(CallCount(Network(), "Show(app_open)"), 0);
    EXPECT_LT(Index(log, "TIME OUT!"), Index(log, "Active!"));
}

TEST_F(LoadingManagerTest, OfflineOrSwitchedOffTheLoaderGoesOnWithoutWaitingForTheAppOpenRequest) {
    for (bool offline : {true, false}) {
        SCOPED_TRACE(offline ? "offline" : "switched off");
        // Both cases share one test body, so engine and SDK state is reset and the scenes are
        // registered again before each pass.
        engine::Loop::Reset();
        sdk::ads::Reset();
        Zorvin::RegisterLoadingScene();
        engine::SceneManager::RegisterScene(1, "Game",
                                            [](engine::Scene&) { engine::GameObject::Create("GameMarker"); });
        // If the loader did wait for this request, the polls would run out first and "TIME OUT!"
        // would be logged.
        sim_.adNetwork.formats["app_open"].loadSeconds = 60;
        if (offline)
            sdk::Services::SetResolver(
                std::make_shared<sdk::SimulatedResolver>(sdk::SimulatedResolver::Mode::Offline));
        else
            engine::PlayerPrefs::SetInt("CanShowAOA", 0);
        engine::LogCapture log;
        // A later launch, so the launch count alone would not keep the advertisement away.
        ASSERT_TRUE(Open(5));
        EXPECT_EQ(log.Contains("isOnline: False"), offline);
        EXPECT_FALSE(log.Contains("Amount_Open : "));
        EXPECT_FALSE(log.Contains("TIME OUT!"));
        // Undoes both switches: without an online resolver here, the switched-off pass would run
        // offline too and prove nothing about the preference.
        sdk::Services::SetResolver(
            std::make_shared<sdk::SimulatedResolver>(sdk::SimulatedResolver::Mode::Online));
        engine::PlayerPrefs::DeleteKey("CanShowAOA");
    }
}

}  // namespace
}  // namespace ads_test
