#pragma once
// The hub with its analytics forwarder and both advertising adapters, as the loading scene
// makes them, over the advertising stand-ins and the services stand-ins (every host name
// resolves; the connectivity monitor's lookups answer on the spot). Tests set `sim_` before
// StartSdks(); frames run on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/InputInjector.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "game/screens/widgets/FPSDisplay.h"
#include "game/services/adapters/AdmobController.h"
#include "game/services/adapters/MaxManager.h"
#include "game/services/bridge/AnalyticsManager.h"
#include "game/services/bridge/BridgeController.h"
#include "game/services/bridge/RemoteConfig.h"
#include "game/services/connectivity/ConnectInternetManager.h"
#include "sdk/SdkFixture.h"
#include "sdk/adnetwork/AdNetworkSim.h"
#include "sdk/ads/AdSdks.h"
#include "sdk/ads/TestAdViews.h"
#include "sdk/analytics/AnalyticsSim.h"
#include "sdk/android/AndroidServicesSim.h"
#include "sdk/attribution/AttributionSim.h"
#include "sdk/mediation/MediationSim.h"

namespace ads_test {

using Brisalt::Bridge::BridgeController;
using sdk::adnetwork::AdNetworkSim;
using sdk::mediation::MediationSim;
using TolviMobileAds::AdmobController;
using TolviMobileAds::MaxManager;

// Five public sites, as the setting holds them.
inline constexpr const char* kSites =
    "https://www.example.org,https://www.example.net,https://www.example.com,https://example.edu,https://"
    "www.example.info";

class AdsFixture : public sdk_test::TempDirFixture {
public:
    void SetUp() override {
        TempDirFixture::SetUp();
        const auto assets = root_ / "assets";
        test_support::WriteFile(assets / "settings.json",
                                std::string(R"({"public_site_urls": ")") + kSites + R"("})");
        engine::Paths::SetAssetsDir(assets);
        engine::Settings::Reload();
        sims_ = sdk::Services::InstallSims(sdk::ServicesSim::FromText(R"({"resolver": {"mode": "online"}})"),
                                           {.dataDir = data_});
        Brisalt::ConnectInternetManager::runOnWorker = [](auto work, auto done) { done(work()); };
        sim_ = sdk::ads::AdsSim::Defaults();
    }
    void TearDown() override {
        Brisalt::ConnectInternetManager::runOnWorker = nullptr;
        engine::SystemClock::SetSource(nullptr);
        TempDirFixture::TearDown();
    }

    // The hub, its forwarder and the two adapters with a unit for every slot.
    BridgeController* MakeHub() {
        BridgeController::frameTimeDisplay = &FPSDisplay::ShowOn;  // as the program lends it
        auto* go = engine::GameObject::Create("BridgeController");
        hub_ = go->AddComponent<BridgeController>();
        hub_->analytics = engine::GameObject::Create("AnalyticsManager", go->transform())
                              ->AddComponent<Brisalt::Bridge::AnalyticsManager>();
        max_ = engine::GameObject::Create("MaxManager", go->transform())->AddComponent<MaxManager>();
        max_->MaxSdkKey = "test-key";
        max_->MrecAdUnitId = "mrec-unit";
        max_->BannerAdUnitId = "banner-unit";
        max_->InterstitialAdUnitId = "inter-unit";
        max_->RewardedAdUnitId = "rewarded-unit";
        hub_->AdsManager = max_;
        admob_ =
            engine::GameObject::Create("AdmobController", go->transform())->AddComponent<AdmobController>();
        admob_->openAdsId = "open-unit";
        admob_->bannerAdsId = "collapsible-unit";
        admob_->interAdsId = "network-inter-unit";
        hub_->Admob = admob_;
        return hub_;
    }
    // Installs `sim_`, starts both SDKs as the loading screen does and waits until both adapters
    // report them started; the game data is loaded and analytics ready.
    void StartSdks() {
        sdk::ads::Install(sim_);
        if (!hub_) MakeHub();
        hub_->isCheckFirebase = true;
        hub_->isLoadGameSuccess = true;
        max_->InitializedMax();
        admob_->InitializeAds();
        ASSERT_TRUE(engine::Loop::RunUntil([this] { return max_->initialized && admob_->initialized; }, 600));
    }
    // What the shows need besides: the remote configuration's presence and an online monitor.
    void GoOnline() {
        if (!Brisalt::Bridge::RemoteConfig::instance)
            engine::GameObject::Create("RemoteConfig")->AddComponent<Brisalt::Bridge::RemoteConfig>();
        ASSERT_TRUE(engine::Loop::RunUntil(
            [] {
                return Brisalt::ConnectInternetManager::instance &&
                       Brisalt::ConnectInternetManager::instance->isOnline;
            },
            600));
    }
    static bool RunUntil(const std::function<bool()>& done, double seconds = 120) {
        return engine::Loop::RunUntil(done, static_cast<int>(seconds * 60) + 1);
    }
    static void RunSeconds(double s) { engine::Loop::RunSeconds(s); }

    static MediationSim& Mediation() { return sdk::mediation::MediationSim::Installed(); }
    static AdNetworkSim& Network() { return sdk::adnetwork::AdNetworkSim::Installed(); }

    // The game-clock times of the stand-ins' calls with this text.
    template <class Sdk>
    static std::vector<float> Times(const Sdk& sdk, const std::string& text) {
        std::vector<float> out;
        for (const auto& c : sdk.calls())
            if (c.text == text) out.push_back(c.time);
        return out;
    }
    template <class Sdk>
    static int CallCount(const Sdk& sdk, const std::string& text) {
        return static_cast<int>(Times(sdk, text).size());
    }

    std::vector<std::string> AnalyticsNames() const {
        std::vector<std::string> out;
        for (const auto& e : sims_.analytics->events()) out.push_back(e.name);
        return out;
    }
    std::vector<std::string> AttributionNames() const {
        std::vector<std::string> out;
        for (const auto& e : sims_.attribution->events()) out.push_back(e.name);
        return out;
    }
    int Requests(const std::string& r) const {
        const auto& all = hub_->requests();
        return static_cast<int>(std::count(all.begin(), all.end(), r));
    }
    static void SetLevelWon(int n) { engine::PlayerPrefs::SetInt("LevelWon", n); }

    sdk::Services::Sims sims_{};
    sdk::ads::AdsSim sim_;
    BridgeController* hub_ = nullptr;
    MaxManager* max_ = nullptr;
    AdmobController* admob_ = nullptr;
};

}  // namespace ads_test
