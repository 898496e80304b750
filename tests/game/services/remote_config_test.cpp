#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/PlayerPrefs.h"
#include "game/services/bridge/RemoteConfig.h"
#include "game/services/promotion_catalogue/CrossPromotionCatalogue.h"
#include "support/LoopbackServer.h"

namespace {

using Brisalt::Bridge::RemoteConfig;
namespace Prefs = engine::PlayerPrefs;
namespace Switch = Brisalt::CrossPromotion::DisplaySwitch;

// Records what the hub writes into the catalogue.
struct Catalogue final : Brisalt::CrossPromotion::RemoteCatalogue {
    Catalogue() { Register(this); }
    ~Catalogue() override { Unregister(this); }
    void SetEnableCrossPromotion(bool on) override {
        calls.push_back(std::string("enable:") + (on ? "1" : "0"));
    }
    void SetIconConfigStr(std::string t) override { calls.push_back("icon:" + t); }
    void SetVideoConfigStr(std::string t) override { calls.push_back("video:" + t); }
    void SetBannerConfigStr(std::string t) override { calls.push_back("banner:" + t); }
    void SetUp() override { calls.push_back("SetUp"); }
    std::vector<std::string> calls;
};

// Every remote key at a value other than its default.
nlohmann::ordered_json AllKeys() {
    return {{"android_internetRequire", "false"},
            {"android_levelCheckInternet", "5.9"},
            {"android_firstTime", "no"},
            {"android_levelAllowADS", "4"},
            {"android_timeIntersitialDefault", "35"},
            {"android_levelCountShowAds", "3"},
            {"android_showAdsIngame", "true"},
            {"android_timeShowAdsIngame", "50"},
            {"android_showadsAOA", "off"},
            {"android_countShowAOA", "6"},
            {"android_taichithreshold", "0.05"},
            {"android_timeRefreshBanner", "25"},
            {"android_timeRefreshNative", "30"},
            {"android_levelAllowAdsBanner", "7"},
            {"android_showBlood", "0"},
            {"android_enableCrossPromotion", "1"},
            {"android_menuShowIcon", "true"},
            {"android_endgameShowIcon", "false"},
            {"android_startShowVideo", "yes"},
            {"android_endgameShowVideo", "on"},
            {"android_settingShowBanner", "t"},
            {"android_endgameShowBanner", "f"},
            {"android_iconUrls", R"({"org.example.a":["https://example.org/a.png"]})"},
            {"android_videoUrls", "{}"},
            {"android_bannerUrls", "{}"},
            {"android_showMrecAdS", "true"}};
}

class RemoteConfigTest : public services_test::ServicesFixture {
protected:
    // Starts the hub and the remote configuration as the loading scene does and lets every
    // answer in.
    void Launch(const std::string& sim, const nlohmann::ordered_json& values) {
        Install(sim, FileUrl("remote.json", values.dump()));
        MakeHub();
        engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>();
        engine::Loop::Frame(1.0 / 60);
        Settle();
    }
    long Calls(const std::string& call) const {
        const auto& c = sims_.analytics->calls();
        return std::count(c.begin(), c.end(), call);
    }
    engine::LogCapture log_;
    Catalogue catalogue_;
};

TEST_F(RemoteConfigTest, ASuccessfulFetchStoresEverySettingAndSetsUpTheCatalogueOnce) {
    Launch("{}", AllKeys());
    EXPECT_TRUE(hub_->isCheckFirebase);
    EXPECT_EQ(RemoteConfig::instance->dependencyStatus, sdk::DependencyStatus::Available);
    EXPECT_FALSE(hub_->InternetRequire());
    EXPECT_EQ(hub_->LevelCheckInternet(), 5) << "a number is cut to an integer";
    EXPECT_FALSE(hub_->OpenAdsOnAwake());
    EXPECT_EQ(hub_->LevelShowAds(), 4);
    EXPECT_EQ(hub_->TimeShowAds(), 35);
    EXPECT_EQ(hub_->LevelCountShowAds(), 3);
    EXPECT_TRUE(hub_->CanShowAdsIngame());
    EXPECT_EQ(hub_->TimeShowAdsIngame(), 50);
    EXPECT_FALSE(hub_->CanShowAOA());
    EXPECT_EQ(hub_->CountShowAOA(), 6);
    EXPECT_FLOAT_EQ(hub_->TaichiThreshold(), 0.05f);
    EXPECT_EQ(hub_->TimeRefreshBannerCollap(), 25);
    EXPECT_EQ(hub_->TimeRefreshNative(), 30);
    EXPECT_EQ(hub_->LevelShowAdsBanner(), 7);
    EXPECT_FALSE(hub_->ShowBlood());
    EXPECT_TRUE(Switch::Get(Switch::EnableIconOnMenu));
    EXPECT_FALSE(Switch::Get(Switch::EnableIconOnEndgame));
    EXPECT_TRUE(Switch::Get(Switch::EnableVideoOnStart));
    EXPECT_TRUE(Switch::Get(Switch::EnableVideoOnEndgame));
    EXPECT_TRUE(Switch::Get(Switch::EnableBannerOnSetting));
    EXPECT_FALSE(Switch::Get(Switch::EnableBannerOnEndGame));
    EXPECT_EQ(catalogue_.calls,
              (std::vector<std::string>{"enable:1", R"(icon:{"org.example.a":["https://example.org/a.png"]})",
                                        "video:{}", "banner:{}", "SetUp"}));
    EXPECT_TRUE(log_.Contains("Fetch completed successfully!"));
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "CanShowAdsIngame: True from android_showAdsIngame"));
}

TEST_F(RemoteConfigTest, TheLaunchStartsThePlatformInOrderAndFetchesOnceWithoutCache) {
    Launch(R"({"android": {"device_id": "device-42"}, "analytics": {"messages": ["sender-1"]}})", AllKeys());
    const std::vector<std::string> expected = {"CheckAndFixDependenciesAsync",
                                               "DefaultAppName",
                                               "LogEvent:app_open",
                                               "SetAnalyticsCollectionEnabled:True",
                                               "SetUserId:device-42",
                                               "FetchAsync:0",
                                               "SetTokenReceived",
                                               "SetMessageReceived",
                                               "ActivateAsync"};
    EXPECT_EQ(sims_.analytics->calls(), expected);
    EXPECT_EQ(sims_.analytics->userId(), "device-42");
    EXPECT_TRUE(log_.Contains("Received Registration Token"));
    EXPECT_FALSE(log_.Contains("sim-registration-token")) << "the token is never written";
    EXPECT_TRUE(log_.Contains("Received a new message from: sender-1"));
    engine::Loop::RunFrames(10);
    Settle();
    EXPECT_EQ(Calls("FetchAsync:0"), 1);
}

TEST_F(RemoteConfigTest, AFractionForAWholeNumberStopsTheCopyAtItsKey) {
    auto values = AllKeys();
    values["android_timeIntersitialDefault"] = "0.5";
    Launch("{}", values);
    EXPECT_FALSE(hub_->InternetRequire());
    EXPECT_EQ(hub_->LevelCheckInternet(), 5);
    EXPECT_FALSE(hub_->OpenAdsOnAwake());
    EXPECT_EQ(hub_->LevelShowAds(), 4);
    // From the offending key on, the stored values stand.
    EXPECT_EQ(hub_->TimeShowAds(), 20);
    EXPECT_EQ(hub_->LevelCountShowAds(), 2);
    EXPECT_FALSE(hub_->CanShowAdsIngame());
    EXPECT_TRUE(hub_->ShowBlood());
    EXPECT_FALSE(Switch::Get(Switch::EnableVideoOnStart));
    EXPECT_TRUE(catalogue_.calls.empty()) << "the catalogue is not set up";
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "android_timeIntersitialDefault = '0.5'"));
}

TEST_F(RemoteConfigTest, AMissingIdleSwitchTurnsTheIdleInterstitialOff) {
    auto values = AllKeys();
    values.erase("android_showAdsIngame");
    Prefs::SetInt("CanShowAdsIngame", 1);
    Launch("{}", values);
    EXPECT_FALSE(hub_->CanShowAdsIngame());
    EXPECT_EQ(Prefs::GetInt("CanShowAdsIngame", -1), 0);
    EXPECT_EQ(hub_->TimeShowAdsIngame(), 50) << "the copy went on past it";
}

TEST_F(RemoteConfigTest, AFailingDependencyCheckQuitsWithoutEverRaisingTheFlag) {
    Launch(R"({"analytics": {"dependency_status": "UnavailableMissing"}})", AllKeys());
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error,
                              "Could not resolve all Firebase dependencies: UnavailableMissing"));
    EXPECT_FALSE(hub_->isCheckFirebase);
    EXPECT_EQ(Calls("FetchAsync:0"), 0);
    hub_->LogLevelStartWithParameter(1);
    EXPECT_TRUE(sims_.analytics->events().empty()) << "no event is sent in that launch";
    EXPECT_EQ(hub_->LevelShowAds(), 2);
    engine::Application::ClearQuit();
}

TEST_F(RemoteConfigTest, AFailedThrottledOrPendingFetchIsLoggedAndChangesNothing) {
    const std::pair<const char*, std::vector<const char*>> cases[] = {
        {"error", {"Fetch encountered an error.", "Fetch failed for unknown reason"}},
        {"throttled", {"Fetch encountered an error.", "Fetch throttled until 20"}},
        {"pending", {"Fetch completed successfully!", "Latest Fetch call still pending."}},
        {"canceled", {"Fetch canceled.", "Fetch failed for unknown reason"}},
        {"invalid", {"Fetch encountered an error."}},
    };
    for (const auto& [mode, lines] : cases) {
        SCOPED_TRACE(mode);
        engine::Loop::Reset();
        log_.lines.clear();
        Launch(std::string(R"({"analytics": {"fetch": ")") + mode + "\"}}", AllKeys());
        for (const char* line : lines) EXPECT_TRUE(log_.Contains(line)) << line;
        EXPECT_EQ(log_.Contains("Fetch failed for unknown reason"),
                  std::string(mode) == "error" || std::string(mode) == "canceled");
        EXPECT_TRUE(hub_->isCheckFirebase);
        EXPECT_EQ(hub_->LevelShowAds(), 2);
        EXPECT_TRUE(catalogue_.calls.empty());
    }
}

TEST_F(RemoteConfigTest, ValuesComeOverHttpAndAMalformedAnswerLeavesTheDefaults) {
    test_support::LoopbackServer server;
    std::string body = AllKeys().dump();
    server.http.Get("/remote", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "application/json");
    });
    server.http.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"android_levelAllowADS": 4})", "application/json");
    });
    server.Start();

    Install("{}", server.Url("/broken"));
    MakeHub();
    engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>();
    engine::Loop::Frame(1.0 / 60);
    Settle();
    EXPECT_EQ(hub_->LevelShowAds(), 2);
    EXPECT_TRUE(
        log_.Contains(engine::LogLevel::Warning, server.Url("/broken") + ": key 'android_levelAllowADS'"));
    EXPECT_TRUE(log_.Contains("Fetch failed for unknown reason"));

    engine::Loop::Reset();
    Install("{}", server.Url("/remote"));
    MakeHub();
    engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>();
    engine::Loop::Frame(1.0 / 60);
    Settle();
    EXPECT_EQ(hub_->LevelShowAds(), 4);
}

TEST_F(RemoteConfigTest, TheShippedDefaultsLeaveEverySettingAtItsDefault) {
    std::ifstream in(SNAPDOLL_SOURCE_DIR "/assets/remote-config.json");
    const auto values = nlohmann::ordered_json::parse(in);
    Launch("{}", values);
    EXPECT_TRUE(hub_->InternetRequire());
    EXPECT_EQ(hub_->LevelCheckInternet(), 2);
    EXPECT_TRUE(hub_->OpenAdsOnAwake());
    EXPECT_EQ(hub_->LevelShowAds(), 2);
    EXPECT_EQ(hub_->TimeShowAds(), 20);
    EXPECT_EQ(hub_->LevelCountShowAds(), 2);
    EXPECT_FALSE(hub_->CanShowAdsIngame());
    EXPECT_EQ(hub_->TimeShowAdsIngame(), 40);
    EXPECT_TRUE(hub_->CanShowAOA());
    EXPECT_EQ(hub_->CountShowAOA(), 2);
    EXPECT_FLOAT_EQ(hub_->TaichiThreshold(), 0.02f);
    EXPECT_EQ(hub_->TimeRefreshBannerCollap(), 15);
    EXPECT_EQ(hub_->TimeRefreshNative(), 15);
    EXPECT_EQ(hub_->LevelShowAdsBanner(), 2);
    EXPECT_TRUE(hub_->ShowBlood());
    EXPECT_EQ(catalogue_.calls.back(), "SetUp") << "every value converted";
}

}  // namespace
