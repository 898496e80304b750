/*
 * Runs four advertisement slots over one mediation SDK. InitializedMax starts the SDK, whose start
 * event leads to OnSdkInitialized, which prepares the slots that have a unit id, so LoadSettings
 * has to come before it. From then on the SDK answers through events, which Listen routes to the
 * handlers that keep the ready flags, the retry counters and the reports. A full-screen show keeps
 * its caller's callbacks in fields, and a later event or a coroutine takes them out and runs them.
 * The banner and the MREC keep out of each other's way through flags on the hub, not by asking the
 * SDK what is on screen.
 */
#include "game/services/adapters/MaxManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "game/services/adapters/AdapterHub.h"
#include "game/services/adapters/AdmobController.h"
#include "game/services/bridge/AnalyticsManager.h"
#include "game/services/bridge/BridgeController.h"
#include "sdk/sim/Services.h"

namespace TolviMobileAds {

using Brisalt::Bridge::AdsEvent;
using Brisalt::Bridge::AnalyticsManager;
using Brisalt::Bridge::BridgeController;
using sdk::mediation::AdInfo;
using sdk::mediation::AdViewPosition;
using sdk::mediation::ErrorInfo;
using sdk::mediation::MediationSdk;
using sdk::mediation::Reward;

namespace {

using adapter::Hub;
using adapter::HubEvent;
using adapter::Ledger;
using adapter::LogAds;

std::string Setting(const char* key) {
    return adapter::Setting(key, "slot");
}

// The collapsible banner of the ad-network adapter is on screen.
bool CollapsibleShowing() {
    // The hub's own adapter is asked first; the static instance serves only when there is no hub
    // or the hub holds no ad-network adapter. If the hub's adapter is of another type the cast
    // gives null and the answer is false.
    const BridgeController* hub = Hub();
    const AdmobController* admob = hub && hub->Admob ? dynamic_cast<const AdmobController*>(hub->Admob.get())
                                                     : AdmobController::instance.get();
    return admob && admob->isShowing;
}

}  // namespace

// The ids are read once into fields, and the slot setup tests those fields for emptiness, so a
// value loaded after the SDK has started does not prepare a slot that was skipped.
void MaxManager::LoadSettings() {
    MaxSdkKey = Setting("max_sdk_key");
    MrecAdUnitId = Setting("max_mrec_unit");
    BannerAdUnitId = Setting("max_banner_unit");
    InterstitialAdUnitId = Setting("max_interstitial_unit");
    RewardedAdUnitId = Setting("max_rewarded_unit");
}

// Subscribes a member function and records how to undo it. Each call adds another subscription, so
// calling it twice for one event would run the handler twice per event.
template <class... Args, class Handler>
void MaxManager::Listen(engine::Event<Args...>& event, Handler handler) {
    // The lambda holds an engine reference, not a bare this, and looks it up at each event, so an
    // event that arrives once the component is gone finds null and does nothing.
    engine::Ref<MaxManager> self = this;
    const std::size_t id = event.AddListener([self, handler](Args... args) {
        if (MaxManager* m = self.get()) (m->*handler)(args...);
    });
    // The event is captured by reference and must outlive this component, because OnDestroy
    // reaches back into it to remove the listener.
    unsubscribe_.push_back([&event, id] { event.RemoveListener(id); });
}

void MaxManager::OnDestroy() {
    for (const auto& fn : unsubscribe_) fn();
    // Emptying the list makes a second call harmless: no listener id is removed twice.
    unsubscribe_.clear();
}

std::string MaxManager::ErrorText(const ErrorInfo& error) {
    return "error_code_" + sdk::mediation::ToString(error.Code);
}

float MaxManager::RetryDelay(int attempts) {
    // The exponent stops at 6, so a tenth failure in a row waits 64 seconds and not 1024. Both
    // callers raise their counter first, so the first failure passes 1 and waits 2 seconds.
    return std::pow(2.0f, static_cast<float>(std::min(6, attempts)));
}

void MaxManager::InitializedMax() {
    MediationSdk& sdk = MediationSdk::Instance();
    engine::Ref<MaxManager> self = this;
    // Subscribed before InitializeSdk is called, so the start event cannot be missed. Listen does
    // not fit here, since it hands the event's arguments to the handler and OnSdkInitialized takes
    // none.
    const std::size_t id = sdk.OnSdkInitializedEvent.AddListener([self](sdk::mediation::SdkConfiguration) {
        if (MaxManager* m = self.get()) m->OnSdkInitialized();
    });
    unsubscribe_.push_back([&sdk, id] { sdk.OnSdkInitializedEvent.RemoveListener(id); });
    sdk.SetSdkKey(MaxSdkKey);
    sdk.SetVerboseLogging(true);
    sdk.InitializeSdk();
}

void MaxManager::OnSdkInitialized() {
    InitializeMRecAds();
    InitializeBannerAds();
    InitializeInterstitialAds();
    InitializeRewardedAds();
    if (sdk::Attribution* attribution = sdk::Services::attribution()) attribution->Start();
    if (isDebugger) {
        engine::Debug::Log("MAX SDK Debugger");
        MediationSdk::Instance().ShowMediationDebugger();
        MediationSdk::Instance().ShowCreativeDebugger();
    }
    // Set last, so whoever sees it true knows that every slot with an id has been set up; it does
    // not mean that an advertisement has loaded.
    initialized = true;
}

// MREC

void MaxManager::InitializeMRecAds() {
    if (MrecAdUnitId.empty()) return;
    MediationSdk& sdk = MediationSdk::Instance();
    sdk.CreateMRec(MrecAdUnitId, AdViewPosition::BottomCenter);
    // Made again after every app-open advertisement; its handlers are subscribed once, so a
    // paid impression is reported once.
    if (subscribedMRec_) return;
    // The flag belongs to the subscriptions alone: a later call still creates the MREC above and
    // then returns before this point.
    subscribedMRec_ = true;
    Listen(sdk.MRec.OnAdLoadedEvent, &MaxManager::OnMRecAdLoadedEvent);
    Listen(sdk.MRec.OnAdLoadFailedEvent, &MaxManager::OnMRecAdLoadFailedEvent);
    Listen(sdk.MRec.OnAdClickedEvent, &MaxManager::OnMRecAdClickedEvent);
    Listen(sdk.MRec.OnAdRevenuePaidEvent, &MaxManager::OnMRecAdRevenuePaidEvent);
    Listen(sdk.MRec.OnAdExpandedEvent, &MaxManager::OnMRecAdExpandedEvent);
    Listen(sdk.MRec.OnAdCollapsedEvent, &MaxManager::OnMRecAdCollapsedEvent);
}

// Shows the MREC in place of the standard banner. When the hub does not allow an MREC the banner
// is tried instead; when it is allowed but not loaded yet, nothing changes and a banner on screen
// stays there.
void MaxManager::ShowMRECsAds() {
    BridgeController* hub = Hub();
    if (!hub || CollapsibleShowing() || hub->IsMRECsShowing) return;
    if (!hub->CanShowMRECAds()) {
        ShowBanner();
        return;
    }
    if (!isMRECsAdsReady) return;
    MediationSdk::Instance().ShowMRec(MrecAdUnitId);
    // While this flag is set ShowBanner refuses, so the banner hidden on the next line cannot come
    // back over the MREC until HideMRECsAds clears it.
    hub->IsMRECsShowing = true;
    HideBanner();
    hub->LogEvent("ad_mrec_show");
    AnalyticsManager::LogAttributionEvent("af_mrecs_displayed");
}

void MaxManager::HideMRECsAds() {
    if (!MrecAdUnitId.empty()) MediationSdk::Instance().HideMRec(MrecAdUnitId);
    // Cleared even when the slot has no unit id. The banner is not brought back here; it needs a
    // ShowBanner call of its own, which the cleared flag now lets through.
    if (BridgeController* hub = Hub()) hub->IsMRECsShowing = false;
}

void MaxManager::OnMRecAdLoadedEvent(const std::string&, const AdInfo&) {
    // A later failed load does not lower this flag; it says that some load has succeeded, not that
    // the latest one did.
    isMRECsAdsReady = true;
    // The request is entered in the ledger when its outcome arrives, not when the load starts: a
    // success enters a request and a fill, a failure only a request. Two loads and one failure
    // thus make three requests and two fills.
    Ledger([](auto& l) {
        l.Request("mrec", "mrec");
        l.Filled("mrec");
    });
}
void MaxManager::OnMRecAdLoadFailedEvent(const std::string&, const ErrorInfo&) {
    Ledger([](auto& l) { l.Request("mrec", "mrec"); });
}
void MaxManager::OnMRecAdClickedEvent(const std::string&, const AdInfo&) {}
void MaxManager::OnMRecAdRevenuePaidEvent(const std::string&, const AdInfo& adInfo) {
    TrackAdRevenue(adInfo);
    TrackAdRevenueAF(adInfo);
}
void MaxManager::OnMRecAdExpandedEvent(const std::string&, const AdInfo&) {}
void MaxManager::OnMRecAdCollapsedEvent(const std::string&, const AdInfo&) {}

// Standard banner

void MaxManager::InitializeBannerAds() {
    if (BannerAdUnitId.empty()) return;
    MediationSdk& sdk = MediationSdk::Instance();
    // The handlers are subscribed before the first load so that its result is heard. Unlike the
    // MREC setup this has no guard against a second run, which would report each paid impression
    // twice; it is called only from OnSdkInitialized.
    Listen(sdk.Banner.OnAdLoadedEvent, &MaxManager::OnBannerAdLoadedEvent);
    Listen(sdk.Banner.OnAdLoadFailedEvent, &MaxManager::OnBannerAdLoadFailedEvent);
    Listen(sdk.Banner.OnAdClickedEvent, &MaxManager::OnBannerAdClickedEvent);
    Listen(sdk.Banner.OnAdRevenuePaidEvent, &MaxManager::OnBannerAdRevenuePaidEvent);
    Listen(sdk.Banner.OnAdExpandedEvent, &MaxManager::OnBannerAdExpandedEvent);
    Listen(sdk.Banner.OnAdCollapsedEvent, &MaxManager::OnBannerAdCollapsedEvent);
    LoadBanner();
}

void MaxManager::LoadBanner() {
    if (BannerAdUnitId.empty()) return;
    MediationSdk::Instance().CreateBanner(BannerAdUnitId, AdViewPosition::BottomCenter);
}

void MaxManager::ShowBanner() {
    BridgeController* hub = Hub();
    // All conditions must hold at once: no banner, MREC or collapsible banner up, a banner loaded,
    // and the hub's permission. A refused call is not remembered, so someone has to ask again
    // later.
    if (!hub || hub->IsBannerShowing || CollapsibleShowing() || hub->IsMRECsShowing || !isBannerAdsReady ||
        !hub->canShowBanner)
        return;
    // The flag is false until the first banner is shown, so the event is logged once in the life
    // of this component.
    if (!isFirstShowBanner) {
        hub->LogEvent("load_banner_first");
        isFirstShowBanner = true;
    }
    MediationSdk::Instance().ShowBanner(BannerAdUnitId);
    hub->IsBannerShowing = true;
}

void MaxManager::HideBanner() {
    if (!BannerAdUnitId.empty()) MediationSdk::Instance().HideBanner(BannerAdUnitId);
    if (BridgeController* hub = Hub()) hub->IsBannerShowing = false;
}

void MaxManager::OnBannerAdLoadedEvent(const std::string&, const AdInfo&) {
    isBannerAdsReady = true;
    Ledger([](auto& l) {
        l.Request("banner", "banner");
        l.Filled("banner");
    });
    LogAds(AdsEvent::BannerLoaded, "placement");
    BridgeController* hub = Hub();
    // The request goes to the hub and not to ShowBanner of this class. The ready flag is raised at
    // the top of the handler because ShowBanner here refuses while it is false.
    if (hub && hub->canShowBanner) hub->ShowBanner();
}
void MaxManager::OnBannerAdLoadFailedEvent(const std::string&, const ErrorInfo& error) {
    Ledger([](auto& l) { l.Request("banner", "banner"); });
    engine::Debug::Log("Error: " + error.Message);
}
void MaxManager::OnBannerAdClickedEvent(const std::string&, const AdInfo&) {}
void MaxManager::OnBannerAdRevenuePaidEvent(const std::string&, const AdInfo& adInfo) {
    TrackAdRevenue(adInfo);
    TrackAdRevenueAF(adInfo);
}
void MaxManager::OnBannerAdExpandedEvent(const std::string&, const AdInfo&) {}
void MaxManager::OnBannerAdCollapsedEvent(const std::string&, const AdInfo&) {}

// Interstitial

void MaxManager::InitializeInterstitialAds() {
    if (InterstitialAdUnitId.empty()) return;
    MediationSdk& sdk = MediationSdk::Instance();
    Listen(sdk.Interstitial.OnAdLoadedEvent, &MaxManager::OnInterstitialLoadedEvent);
    Listen(sdk.Interstitial.OnAdLoadFailedEvent, &MaxManager::OnInterstitialLoadFailedEvent);
    Listen(sdk.Interstitial.OnAdRevenuePaidEvent, &MaxManager::OnInterstitialRevenuePaidEvent);
    Listen(sdk.Interstitial.OnAdClickedEvent, &MaxManager::OnInterstitialClickedEvent);
    Listen(sdk.Interstitial.OnAdHiddenEvent, &MaxManager::OnInterstitialHiddenEvent);
    Listen(sdk.Interstitial.OnAdDisplayFailedEvent, &MaxManager::OnInterstitialAdFailedToDisplayEvent);
    Listen(sdk.Interstitial.OnAdDisplayedEvent, &MaxManager::HandleOnInterstitialDisplayedEvent);
    // Loading comes after the subscriptions, so that even the first result reaches the handlers
    // and a first failure starts the retry chain.
    LoadInterstitial();
}

bool MaxManager::IsInterstitialAvailable() const {
    return !InterstitialAdUnitId.empty() &&
           MediationSdk::Instance().IsInterstitialReady(InterstitialAdUnitId);
}

void MaxManager::LoadInterstitial() {
    if (InterstitialAdUnitId.empty()) return;
    MediationSdk::Instance().LoadInterstitial(InterstitialAdUnitId);
}

// The attempt is logged and the placement kept whether or not an advertisement is ready, so
// attempts can outnumber shows, and a later load failure is logged under the placement asked for
// last.
bool MaxManager::ShowInterstitial(const std::string& placement, const engine::Action& callbackInter) {
    HubEvent("inter_attempt");
    AnalyticsManager::LogAttributionEvent("af_inters_logicgame");
    placementInter = placement;
    if (IsInterstitialAvailable()) {
        MediationSdk::Instance().ShowInterstitial(InterstitialAdUnitId, placement);
        callbackVideoInter = callbackInter;
        // Stays true until InvokeAction ends. Both the close and a display failure start that
        // routine, so either outcome lowers it again.
        if (BridgeController* hub = Hub()) hub->resumeFromAds = true;
        return true;
    }
    LoadInterstitial();
    engine::InvokeAction(callbackInter);
    return false;
}

void MaxManager::OnInterstitialLoadedEvent(const std::string&, const AdInfo&) {
    // A success restarts the delays: after five failures and one load, the next failure waits 2
    // seconds again and not 64.
    retryAttemptInter = 0;
    AnalyticsManager::LogAttributionEvent("af_inters_successfullyloaded");
    LogAds(AdsEvent::InterLoad, std::nullopt);
}

void MaxManager::OnInterstitialLoadFailedEvent(const std::string&, const ErrorInfo& error) {
    LogAds(AdsEvent::InterFail, placementInter, ErrorText(error));
    // Counted before the delay is worked out: a third failure in a row raises the counter from 2
    // to 3 and the next load starts 8 seconds later. A failure of that load comes back here, so
    // the retries go on until one succeeds.
    ++retryAttemptInter;
    engine::Ref<MaxManager> self = this;
    Invoke(
        [self] {
            if (MaxManager* m = self.get()) m->LoadInterstitial();
        },
        RetryDelay(retryAttemptInter));
}

void MaxManager::HandleOnInterstitialDisplayedEvent(const std::string&, const AdInfo&) {
    LogAds(AdsEvent::InterShow, placementInter);
    AnalyticsManager::LogAttributionEvent("af_inters_displayed");
    // Full-screen advertisements enter the ledger as shown here, when displayed. TrackAdRevenue
    // adds a showing only for the banner and the MREC, so one interstitial is not counted twice.
    Ledger([this](auto& l) { l.Shown(placementInter); });
}

void MaxManager::OnInterstitialClickedEvent(const std::string&, const AdInfo&) {
    LogAds(AdsEvent::InterClick, "");
}

void MaxManager::OnInterstitialHiddenEvent(const std::string&, const AdInfo&) {
    if (BridgeController* hub = Hub()) {
        // The hub's clocks take the moment of the close, so the time spent watching is not counted
        // in them. The display-failure handler leaves them alone, since nothing was seen.
        hub->lastTimeShowAd = engine::Time::time();
        hub->lastTimeShowAdIngame = engine::Time::time();
        hub->countAdsIngame = 0;
    }
    StartCoroutine(InvokeAction());
}

void MaxManager::OnInterstitialAdFailedToDisplayEvent(const std::string&, const ErrorInfo& error,
                                                      const AdInfo&) {
    // A display failure takes the same path as a close, so the caller's callback still runs and
    // the next interstitial is loaded.
    StartCoroutine(InvokeAction());
    LogAds(AdsEvent::InterFail, "", ErrorText(error));
}

void MaxManager::OnInterstitialRevenuePaidEvent(const std::string&, const AdInfo& adInfo) {
    TrackAdRevenue(adInfo);
    TrackAdRevenueAF(adInfo);
}

engine::IEnumerator MaxManager::InvokeAction() {
    // Taken before it runs: the callback may ask for the next interstitial.
    const engine::Action callback = std::exchange(callbackVideoInter, nullptr);
    engine::InvokeAction(callback);
    // The hub's resumeFromAds is still true during the callback and across this frame; it is
    // lowered only after the reload has been asked for.
    co_yield nullptr;
    LoadInterstitial();
    if (BridgeController* hub = Hub()) hub->resumeFromAds = false;
}

// Rewarded

void MaxManager::InitializeRewardedAds() {
    if (RewardedAdUnitId.empty()) return;
    MediationSdk& sdk = MediationSdk::Instance();
    Listen(sdk.Rewarded.OnAdLoadedEvent, &MaxManager::OnRewardedAdLoadedEvent);
    Listen(sdk.Rewarded.OnAdLoadFailedEvent, &MaxManager::OnRewardedAdLoadFailedEvent);
    Listen(sdk.Rewarded.OnAdDisplayedEvent, &MaxManager::OnRewardedAdDisplayedEvent);
    Listen(sdk.Rewarded.OnAdClickedEvent, &MaxManager::OnRewardedAdClickedEvent);
    Listen(sdk.Rewarded.OnAdRevenuePaidEvent, &MaxManager::OnRewardedAdRevenuePaidEvent);
    Listen(sdk.Rewarded.OnAdHiddenEvent, &MaxManager::OnRewardedAdHiddenEvent);
    Listen(sdk.Rewarded.OnAdDisplayFailedEvent, &MaxManager::OnRewardedAdFailedToDisplayEvent);
    Listen(sdk.Rewarded.OnAdReceivedRewardEvent, &MaxManager::OnRewardedAdReceivedRewardEvent);
    LoadRewardedAd();
}

bool MaxManager::IsRewardVideoAvailable() const {
    return !RewardedAdUnitId.empty() && MediationSdk::Instance().IsRewardedAdReady(RewardedAdUnitId);
}

void MaxManager::LoadRewardedAd() {
    if (RewardedAdUnitId.empty()) return;
    MediationSdk::Instance().LoadRewardedAd(RewardedAdUnitId);
}

// Unlike ShowInterstitial this starts no load when nothing is ready. The slot is refilled by the
// load at start, the delayed retries, and the reloads after a close or a display failure.
void MaxManager::ShowRewarded(const std::string& placement, const engine::Action& callbackEarn,
                              const engine::Action& callbackFail) {
    AnalyticsManager::LogAttributionEvent("af_rewarded_logicgame");
    HubEvent("reward_attempt");
    placementReward = placement;
    // A caller waits on one of its callbacks; nothing ready is the failure.
    if (!IsRewardVideoAvailable()) {
        engine::InvokeAction(callbackFail);
        return;
    }
    // A request still held (its close is a frame from being heard) ends before this one starts.
    EndRewardedWithoutReward();
    // Both callbacks and the request number are in place before the SDK is called, so an event
    // raised during that call already finds them.
    callbackVideoEarn = callbackEarn;
    callbackVideoFail = callbackFail;
    ++rewardedRequests_;
    MediationSdk::Instance().ShowRewardedAd(RewardedAdUnitId, placement);
    // The fill of a rewarded request is entered under its placement when it is shown; the load
    // handler does not enter one, as the banner and MREC handlers do.
    Ledger([&placement](auto& l) { l.Filled(placement); });
    if (BridgeController* hub = Hub()) hub->resumeFromAds = true;
}

void MaxManager::EndRewardedWithoutReward() {
    // With this gone, a reward that arrives after the request has ended finds no callback and is
    // not granted on top of the failure.
    callbackVideoEarn = nullptr;
    // Taken out of the field before it runs, so a callback that asks for another rewarded
    // advertisement can store new callbacks without this call wiping them. After a grant both
    // fields are already empty.
    const engine::Action fail = std::exchange(callbackVideoFail, nullptr);
    engine::InvokeAction(fail);
}

void MaxManager::OnRewardedAdLoadedEvent(const std::string&, const AdInfo&) {
    retryAttemptReward = 0;
    AnalyticsManager::LogAttributionEvent("af_rewarded_successfullyloaded");
    LogAds(AdsEvent::RewardLoad, std::nullopt);
}

void MaxManager::OnRewardedAdLoadFailedEvent(const std::string&, const ErrorInfo& error) {
    LogAds(AdsEvent::RewardFail, "placement", ErrorText(error));
    // Kept apart from the interstitial's counter, so failures in one slot do not lengthen the
    // delays of the other.
    ++retryAttemptReward;
    engine::Ref<MaxManager> self = this;
    Invoke(
        [self] {
            if (MaxManager* m = self.get()) m->LoadRewardedAd();
        },
        RetryDelay(retryAttemptReward));
}

void MaxManager::OnRewardedAdDisplayedEvent(const std::string&, const AdInfo&) {
    if (BridgeController* hub = Hub()) hub->resumeFromAds = true;
    LogAds(AdsEvent::RewardShow, placementReward);
    AnalyticsManager::LogAttributionEvent("af_rewarded_displayed");
    Ledger([this](auto& l) { l.Shown(placementReward); });
}

void MaxManager::OnRewardedAdFailedToDisplayEvent(const std::string&, const ErrorInfo& error, const AdInfo&) {
    if (BridgeController* hub = Hub()) hub->resumeFromAds = false;
    LogAds(AdsEvent::RewardFail, "placement", ErrorText(error));
    LoadRewardedAd();
    // The caller hears of the failure last, when resumeFromAds is lowered and the reload has been
    // asked for, so a new request made from the callback starts from settled state.
    EndRewardedWithoutReward();
}

void MaxManager::OnRewardedAdClickedEvent(const std::string&, const AdInfo&) {
    LogAds(AdsEvent::RewardClick, "placement");
}

void MaxManager::OnRewardedAdReceivedRewardEvent(const std::string&, const Reward&, const AdInfo&) {
    LogAds(AdsEvent::RewardComplete, "placement");
    InvokeRewardedVideoCallbackOnMainThread();
}

void MaxManager::InvokeRewardedVideoCallbackOnMainThread() {
    // A second reward event for the same advertisement stops here, because the first one emptied
    // the field.
    if (!callbackVideoEarn) return;
    const engine::Action earn = std::exchange(callbackVideoEarn, nullptr);
    // Dropped before earn runs: the close routine that follows then has no failure to report, and
    // a new request started inside earn keeps its own callbacks.
    callbackVideoFail = nullptr;
    earn();
}

void MaxManager::OnRewardedAdHiddenEvent(const std::string&, const AdInfo&) {
    LoadRewardedAd();
    if (BridgeController* hub = Hub()) hub->resumeFromAds = false;
    // The close alone does not fail the request. The current request number goes along so that the
    // routine can tell, a frame later, whether it still speaks for the latest request.
    StartCoroutine(AfterRewardedClose(rewardedRequests_));
}

engine::IEnumerator MaxManager::AfterRewardedClose(int request) {
    // Networks may grant the reward just after the close; a frame later, none came.
    co_yield nullptr;
    // If request 1 closes and request 2 starts within that frame, the counter is 2 and this
    // routine holds 1, so it leaves the new callbacks alone; ShowRewarded has already ended
    // request 1. Without the comparison, request 2 would be failed while on screen.
    if (request == rewardedRequests_) EndRewardedWithoutReward();
}

void MaxManager::OnRewardedAdRevenuePaidEvent(const std::string&, const AdInfo& adInfo) {
    TrackAdRevenue(adInfo);
    TrackAdRevenueAF(adInfo);
}

// Revenue

void MaxManager::TrackAdRevenue(const AdInfo& impressionData) {
    const std::vector<sdk::Parameter> parameters = {
        {"ad_platform", std::string("AppLovin")},
        {"ad_source", impressionData.NetworkName},
        {"ad_unit_name", impressionData.AdUnitIdentifier},
        {"ad_format", impressionData.AdFormat},
        {"value", impressionData.Revenue},
        {"currency", std::string("USD")},
    };
    AnalyticsManager::LogRevenueEvent("ad_impression", parameters);
    AnalyticsManager::LogRevenueEvent("ad_impression_abi", parameters);
    // The tally of the run: banners under their own names, full-screen ones under their placement.
    std::string placement = impressionData.Placement;
    // The format decides the name for these two, whatever placement the SDK reports, which matches
    // the names their load handlers use in the ledger.
    if (impressionData.AdFormat == "BANNER") placement = "banner";
    if (impressionData.AdFormat == "MREC") placement = "mrec";
    Ledger([&](auto& l) {
        // A paid impression is what counts as a showing for the banner and the MREC, since no
        // displayed event is handled for them.
        if (placement == "banner" || placement == "mrec") l.Shown(placement);
        l.Revenue(placement, impressionData.NetworkName, impressionData.Revenue);
    });
}

void MaxManager::TrackAdRevenueAF(const AdInfo& impressionData) {
    char value[64];
    // Four decimals are kept in the text: 0.0068 stays "0.0068", while 0.00004 becomes "0.0000".
    // The ad-revenue report below is given the unrounded number as well, so small amounts are not
    // lost there.
    std::snprintf(value, sizeof value, "%.4f", impressionData.Revenue);
    const sdk::TextMap details = {
        {"ad_platform", "appLovin"},
        {"ad_source", impressionData.NetworkName},
        {"ad_unit_name", impressionData.AdUnitIdentifier},
        {"ad_format", impressionData.AdFormat},
        {"value", value},
        {"currency", "USD"},
    };
    AnalyticsManager::LogAttributionEvent("af_ad_revenue", details);
    AnalyticsManager::LogAttributionAdRevenue(impressionData.NetworkName, kMediationNetwork,
                                              impressionData.Revenue, "USD", details);
}

}  // namespace TolviMobileAds
