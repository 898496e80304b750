#pragma once
// The game's adapter to the ad-network SDK, which serves the app-open advertisement (only
// source), the collapsible banner (only source) and the interstitial (second choice, when the
// mediation SDK has none ready). It starts the SDK, keeps one app-open advertisement loaded
// and fresh (4 hours at most), shows it at game open and on returns to the foreground that no
// full-screen advertisement caused, keeps one interstitial loaded, loads a new collapsible
// banner whenever the hub asks, and reports its events to analytics. When its SDK has started
// it creates the connectivity monitor.
//
// Everything the SDK reports is handled on the main thread; the start, the completion of an
// app-open request and the foreground changes a frame later still, before they touch state.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Event.h"
#include "engine/SystemClock.h"
#include "game/services/bridge/AdsAdapters.h"
#include "sdk/adnetwork/MobileAds.h"

namespace TolviMobileAds {

class AdmobController : public Brisalt::Bridge::NetworkAds {
    ENGINE_COMPONENT(AdmobController)
public:
    static inline engine::Ref<AdmobController> instance;

    // Build settings (settings.json): the application id and the three unit ids; an empty id
    // leaves its format unloaded.
    std::string Ad_Pub;
    std::string openAdsId, bannerAdsId, interAdsId;
    bool _testAds = false;  // load the banner from bannerAdsIdtest
    bool initialized = false;

    static constexpr std::chrono::hours APPOPEN_TIMEOUT{4};
    engine::SystemClock::UtcTime appOpenExpireTime = engine::SystemClock::UtcTime::min();
    std::shared_ptr<sdk::adnetwork::AppOpenAd> appOpenAd;
    std::string placementAOA;
    int currentRetryAppOpenAds = 0;  // app-open load failures in this launch; never reset
    bool isShowingAppOpenAd = false;
    bool failedToLoadAOA = false;  // the last load failed and no reload is scheduled yet
    bool isDoneRequest = false;    // the last app-open request completed, with or without one

    engine::Action onIntersitialClose;
    std::shared_ptr<sdk::adnetwork::InterstitialAd> interstitialAd;
    int retryAttemptInter = 0;
    std::string placementInter;

    std::shared_ptr<sdk::adnetwork::BannerView> bannerAd;
    bool isBannerAdsReady = false;
    bool isLoading = false;
    // The collapsible banner has loaded and is on screen; meanwhile the mediation adapter shows
    // neither its banner nor its MREC.
    bool isShowing = false;
    std::string bannerAdsIdtest;

    // Reads the ids from the build settings ("admob_app_id", "admob_open_unit",
    // "admob_banner_unit", "admob_inter_unit", "admob_banner_test_unit").
    void LoadSettings();

    void InitializeAds();
    bool IsInitialized() const override { return initialized; }

    bool IsAppOpenAdAvailable() const;
    void RequestAndLoadAppOpenAd();
    void ShowAppOpenAd(const std::string& placement);
    void DestroyAppOpenAd();

    void LoadInterstitial();
    bool IsInterAdsReady() const override;
    void ShowInterAds(const std::string& placement, const engine::Action& onClose) override;

    // A new collapsible banner in place of the old one; while one is still on screen the new one
    // is a refresh and asks for an ordinary banner, so that it opens collapsed.
    void LoadBanner() override;
    void HideBanner() override;
    void ShowBanner();
    void destroyBanner();

    // Revenue of a paid interstitial impression: "ad_impression", then
    // "ad_admob_impression_abi", with the amount in dollars.
    void ImpressionSuccessEvent(const sdk::adnetwork::AdValue& adValue);
    // A paid amount in micro-units of the currency, in whole units: 6800 is 0.0068.
    static double MicrosToDollars(long long micros) { return static_cast<double>(micros) / 1e6; }

    void OnAppStateChanged(sdk::adnetwork::AppState state);
    void HandleInitCompleteAction(const sdk::adnetwork::InitializationStatus& initstatus);
    // Marks the app-open request complete at the next frame.
    void DoneFirstRequest(const engine::Action& callBack);
    void RegisterEventHandlers(const std::shared_ptr<sdk::adnetwork::AppOpenAd>& ad);
    void RegisterEventHandlers(const std::shared_ptr<sdk::adnetwork::InterstitialAd>& ad);
    void ListenToAdEvents();
    // The interstitial's after-close routine: the callback, a frame, the reload, then the hub's
    // resumeFromAds cleared.
    engine::IEnumerator InvokeAction();

    // Seconds before the next load after `attempts` failures: 2, 4, 8, 16, 32, then 64.
    static float RetryDelay(int attempts);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Delayed calls of one operation, cancelled together as the engine's named invokes are.
    engine::Coroutine Later(std::vector<engine::Coroutine>& pending, float seconds,
                            void (AdmobController::*fn)());
    void Cancel(std::vector<engine::Coroutine>& pending);
    static engine::IEnumerator WaitThenCall(engine::Ref<AdmobController> self, float seconds,
                                            void (AdmobController::*fn)());

    std::vector<engine::Coroutine> pendingAppOpen_, pendingBanner_;
    std::size_t appStateListener_ = 0;
    bool listeningAppState_ = false;
};

}  // namespace TolviMobileAds
