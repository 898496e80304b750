#pragma once
// The game's adapter to the ad-mediation SDK, which serves the standard banner, the MREC, the
// interstitial (first choice) and the rewarded advertisement (only source). It starts the SDK,
// prepares and loads each slot, reloads the interstitial and the rewarded slot after a failure
// with a growing delay, shows advertisements when the hub asks, and turns the SDK's events
// into the hub's flags and clocks, analytics events and attribution events, reporting every
// paid impression as revenue.
//
// Callbacks a caller hands over run from the adapter's own routines, never inside the SDK's
// event dispatch: an interstitial's closed-callback runs first and the reload a frame later.
#include <string>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Event.h"
#include "game/services/bridge/AdsAdapters.h"
#include "sdk/mediation/MediationSdk.h"

namespace TolviMobileAds {

class MaxManager : public Brisalt::Bridge::MediationAds {
    ENGINE_COMPONENT(MaxManager)
public:
    // Build settings (settings.json): the SDK key and one ad-unit id per slot; an empty id
    // leaves its slot unprepared.
    std::string MaxSdkKey;
    std::string MrecAdUnitId, BannerAdUnitId, InterstitialAdUnitId, RewardedAdUnitId;
    engine::Action callbackVideoEarn;   // the rewarded caller's onRewarded while it is on screen
    engine::Action callbackVideoFail;   // kept and released with callbackVideoEarn
    engine::Action callbackVideoInter;  // the interstitial caller's closed-callback
    bool isDebugger = false;            // open the SDK's debuggers after start
    bool initialized = false;
    bool isMRECsAdsReady = false;
    bool isBannerAdsReady = false;
    int retryAttemptInter = 0;  // load failures since the last successful load
    int retryAttemptReward = 0;
    std::string placementInter;  // of the last request
    std::string placementReward;
    bool isFirstShowBanner = false;

    // The platform kind the attribution SDK is told the revenue came through.
    static constexpr const char* kMediationNetwork = "mediation_sdk";

    // Reads the key and the unit ids from the build settings ("max_sdk_key", "max_mrec_unit",
    // "max_banner_unit", "max_interstitial_unit", "max_rewarded_unit"); an absent one stays
    // empty and is logged.
    void LoadSettings();

    void InitializedMax();

    bool IsInterstitialAvailable() const override;
    void LoadInterstitial();
    // Shows the interstitial when one is ready (true); otherwise starts a load and runs
    // `callbackInter` before returning (false).
    bool ShowInterstitial(const std::string& placement, const engine::Action& callbackInter) override;

    bool IsRewardVideoAvailable() const override;
    void LoadRewardedAd();
    // Ends in exactly one of the callbacks: `callbackEarn` when the reward is granted,
    // `callbackFail` when it is not (nothing ready, a display failure, closed before the reward).
    void ShowRewarded(const std::string& placement, const engine::Action& callbackEarn,
                      const engine::Action& callbackFail) override;

    void ShowBanner() override;
    void HideBanner() override;
    void LoadBanner();
    bool IsBannerAdsReady() const { return isBannerAdsReady; }
    float GetHeightBanner() const { return sdk::mediation::kBannerHeight; }

    void InitializeMRecAds();
    bool IsMRECsAdsReady() const override { return isMRECsAdsReady; }
    void ShowMRECsAds() override;
    void HideMRECsAds() override;

    // One paid impression, to analytics ("ad_impression", then "ad_impression_abi") and to
    // attribution ("af_ad_revenue" and the ad-revenue report).
    void TrackAdRevenue(const sdk::mediation::AdInfo& impressionData);
    void TrackAdRevenueAF(const sdk::mediation::AdInfo& impressionData);

    // "error_code_NoFill": the code's name, or its number when it has none.
    static std::string ErrorText(const sdk::mediation::ErrorInfo& error);
    // Seconds before the next load after `attempts` failures: 2, 4, 8, 16, 32, then 64.
    static float RetryDelay(int attempts);

    // The SDK's events, one handler each.
    void OnMRecAdLoadedEvent(const std::string& adUnitId, const sdk::mediation::AdInfo& adInfo);
    void OnMRecAdLoadFailedEvent(const std::string& adUnitId, const sdk::mediation::ErrorInfo& error);
    void OnMRecAdClickedEvent(const std::string& adUnitId, const sdk::mediation::AdInfo& adInfo);
    void OnMRecAdRevenuePaidEvent(const std::string& adUnitId, const sdk::mediation::AdInfo& adInfo);
    void OnMRecAdExpandedEvent(const std::string& adUnitId, const sdk::mediation::AdInfo& adInfo);
    void OnMRecAdCollapsedEvent(const std::string& adUnitId, const sdk::mediation::AdInfo& adInfo);
    void OnBannerAdLoadedEvent(const std::string& adUnitId, const sdk::mediation::AdInfo& adInfo);
    void OnBannerAdLoadFailedEvent(const std::string& adUnitId, const sdk::mediation::ErrorInfo& error);
    void OnBannerAdClickedEvent(const std::string& adUnitId, const sdk::mediation::AdInfo& adInfo);
    void OnBannerAdRevenuePaidEvent(const std::string& adUnitId, const sdk::mediation::AdInfo& adInfo);
    void OnBannerAdExpandedEvent(const std::string& adUnitId, const sdk::mediation::AdInfo& adInfo);
    void OnBannerAdCollapsedEvent(const std::string& adUnitId, const sdk::mediation::AdInfo& adInfo);
    void OnInterstitialLoadedEvent(const std::string& adUnitId, const sdk::mediation::AdInfo& adInfo);
    void OnInterstitialLoadFailedEvent(const std::string& adUnitId, const sdk::mediation::ErrorInfo& error);
    void OnInterstitialRevenuePaidEvent(const std::string& adUnitId, const sdk::mediation::AdInfo& adInfo);
    void OnInterstitialClickedEvent(const std::string& adUnitId, const sdk::mediation::AdInfo& adInfo);
    void OnInterstitialHiddenEvent(const std::string& adUnitId, const sdk::mediation::AdInfo& adInfo);
    void OnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId,
                                              const sdk::mediation::ErrorInfo& error,
                                              const sdk::mediation::AdInfo& adInfo);
    void HandleOnInterstitialDisplayedEvent(const std::string& adUnitId,
                                            const sdk::mediation::AdInfo& adInfo);
    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const sdk::mediation::AdInfo& adInfo);
    void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const sdk::mediation::ErrorInfo& error);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const sdk::mediation::AdInfo& adInfo);
    void OnRewardedAdClickedEvent(const std::string& adUnitId, const sdk::mediation::AdInfo& adInfo);
    void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const sdk::mediation::AdInfo& adInfo);
    void OnRewardedAdHiddenEvent(const std::string& adUnitId, const sdk::mediation::AdInfo& adInfo);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const sdk::mediation::ErrorInfo& error,
                                          const sdk::mediation::AdInfo& adInfo);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const sdk::mediation::Reward& reward,
                                         const sdk::mediation::AdInfo& adInfo);

    // The interstitial's after-close routine: the callback, a frame, the reload, then the hub's
    // resumeFromAds cleared.
    engine::IEnumerator InvokeAction();
    // Runs onRewarded, if kept, and releases both kept callbacks.
    void InvokeRewardedVideoCallbackOnMainThread();

    void OnDestroy() override;

private:
    void OnSdkInitialized();
    void InitializeBannerAds();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    template <class... Args, class Handler>
    void Listen(engine::Event<Args...>& event, Handler handler);
    // Releases the kept rewarded callbacks, running callbackVideoFail.
    void EndRewardedWithoutReward();
    // A frame after a rewarded advertisement closed: a request that got no reward has failed.
    engine::IEnumerator AfterRewardedClose(int request);

    int rewardedRequests_ = 0;  // rewarded shows asked of the SDK
    bool subscribedMRec_ = false;
    std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace TolviMobileAds
