#pragma once
// Stand-in for the ad-network SDK. Behaviour comes from section "ad_network" of the
// advertising simulation file (ads/AdsSim.h), as for the mediation SDK: fill rates, load times,
// load and display errors, countdowns, the simulated player's close time and the revenue of
// each network. A banner whose request asks for "collapsible" (with "top" or "bottom") opens
// expanded with a collapse arrow, unless the simulation says banners are never collapsible.
// Advertisements and banners it made before a reset are dead after it: they do nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/adnetwork/MobileAds.h"
#include "sdk/ads/AdSimCore.h"

namespace sdk::ads {
class BannerAdView;
}

namespace sdk::adnetwork {

class AdNetworkSim final : public AdNetworkSdk, public ads::AdSimCore {
public:
    AdNetworkSim();
    // The stand-in installed in sdk::Services. Throws std::logic_error when another SDK is.
    static AdNetworkSim& Installed();
    // Views removed, listeners and state forgotten, the default behaviour.
    void Reset();

    void Initialize(std::function<void(InitializationStatus)> done) override;
    void SetRaiseAdEventsOnMainThread(bool on) override { mainThread_ = on; }
    void SetAppPauseOnBackground(bool on) override { pauseOnBackground_ = on; }
    void RunOnMainThread(std::function<void()> action) override;
    engine::Event<AppState>& AppStateChanged() override;
    void LoadAppOpenAd(const std::string& unitId, const AdRequest& request,
                       AppOpenAd::LoadCallback done) override;
    void LoadInterstitialAd(const std::string& unitId, const AdRequest& request,
                            InterstitialAd::LoadCallback done) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                 AdPosition position) override;

    bool initialized() const { return initialized_; }
    bool raiseEventsOnMainThread() const { return mainThread_; }

    // The calls are named "Initialize", "AppOpenAd.Load(unit)", "InterstitialAd.Load(unit)",
    // "Show(app_open)", "BannerView(unit, 411x64)", "BannerView.LoadAd(unit, collapsible=bottom)",
    // "BannerView.Destroy", ...
    ads::FullScreenAdView* showing() const override;
    void CloseShowing() override;
    // The test banner drawn for a banner view this SDK made, if it has loaded one.
    static ads::BannerAdView* ViewOf(const BannerView& banner);

private:
    class Ad;
    template <class Format>
    class FormatAd;
    class Banner;

    // Loads `ad` and answers `done` with it, or with the load error.
    void Load(const std::shared_ptr<Ad>& ad, std::function<void(const std::optional<LoadAdError>&)> done);
    std::string NextResponseId();

    bool initialized_ = false;
    bool initializing_ = false;
    bool mainThread_ = false;
    bool pauseOnBackground_ = false;
    std::vector<std::function<void(InitializationStatus)>> waiting_;
    int responses_ = 0;
    std::size_t activityListener_ = 0;
    engine::Event<AppState> appState_;
    std::weak_ptr<Ad> showing_;
};

}  // namespace sdk::adnetwork
