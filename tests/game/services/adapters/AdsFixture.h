#pragma once
// The third layer: the hub with its analytics forwarder and both advertising adapters, as the
// loading scene makes them, over the advertising stand-ins and the services stand-ins (every
// host name resolves; the connectivity monitor's lookups answer on the spot). Tests set `sim_` before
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
#include "game/services/ServicesFixture.h"
#include "game/services/adapters/AdmobController.h"
#include "game/services/adapters/MaxManager.h"
#include "game/services/bridge/AnalyticsManager.h"
#include "game/services/bridge/BridgeController.h"
#include "game/services/bridge/RemoteConfig.h"
#include "game/services/connectivity/ConnectInternetManager.h"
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

class AdsFixture : public services_test::ServicesFixture {
public:
    void SetUp() override {
        ServicesFixture::SetUp();
        Install(R"({"resolver": {"mode": "online"}})");
        Brisalt::ConnectInternetManager::runOnWorker = [](auto work, auto done) { done(work()); };
        sim_ = sdk::ads::AdsSim::Defaults();
    }
    void TearDown() override {
        Brisalt::ConnectInternetManager::runOnWorker = nullptr;
        engine::SystemClock::SetSource(nullptr);
        ServicesFixture::TearDown();
    }
    std::string Settings() const override {
        return std::string(R"({"public_site_urls": ")") + kSites + R"("})";
    }

    // The hub, its forwarder and the two adapters with a unit for every slot.
    BridgeController* MakeHub() {
        BridgeController::frameTimeDisplay = &FPSDisplay::ShowOn;  // as the program lends it
        ServicesFixture::MakeHub();
        engine::GameObject* go = hub_->gameObject();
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

    int Requests(const std::string& r) const {
        const auto& all = hub_->requests();
        return static_cast<int>(std::count(all.begin(), all.end(), r));
    }
    static void SetLevelWon(int n) { engine::PlayerPrefs::SetInt("LevelWon", n); }

    sdk::ads::AdsSim sim_;
    MaxManager* max_ = nullptr;
    AdmobController* admob_ = nullptr;
};

}  // namespace ads_test
