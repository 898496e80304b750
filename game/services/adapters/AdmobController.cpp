/*
 * Runs three formats of one ad network: app-open, interstitial and collapsible banner.
 * Initialization loads the first two; after that each format follows its own cycle of load, attach
 * handlers, show, and destroy or replace. SDK callbacks look the controller up again before
 * touching it, since they may arrive after it is gone. The hub's resumeFromAds flag ties the
 * full-screen formats together: while it is set, a return to the foreground opens no app-open ad.
 * The unit settings have to be loaded before initialization completes, because a format with an
 * empty unit is not requested.
 */
#include "game/services/adapters/AdmobController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "game/services/adapters/AdapterHub.h"
#include "game/services/adapters/MaxManager.h"
#include "game/services/bridge/AnalyticsManager.h"
#include "game/services/bridge/BridgeController.h"
#include "game/services/bridge/RemoteConfig.h"
#include "game/services/connectivity/ConnectInternetManager.h"
#include "sdk/sim/Services.h"

namespace TolviMobileAds {

using Brisalt::Bridge::AdsEvent;
using Brisalt::Bridge::AnalyticsManager;
using Brisalt::Bridge::BridgeController;
using namespace sdk::adnetwork;

namespace {

using adapter::Hub;
using adapter::HubEvent;
using adapter::Ledger;
using adapter::LogAds;

std::string Setting(const char* key) {
    return adapter::Setting(key, "format");
}

// Null when there is no hub or when its ads manager is of another type, so callers check the
// result before swapping banners.
MaxManager* Mediation() {
    BridgeController* hub = Hub();
    return hub ? dynamic_cast<MaxManager*>(hub->AdsManager.get()) : nullptr;
}

// The device has a network, with or without a way on to the internet.
bool Reachable() {
    // Without device services the network counts as reachable, so retries are not held back.
    sdk::AndroidServices* device = sdk::Services::android();
    return !device || device->HasNetworkReachability();
}

}  // namespace

void AdmobController::LoadSettings() {
    Ad_Pub = Setting("admob_app_id");
    openAdsId = Setting("admob_open_unit");
    bannerAdsId = Setting("admob_banner_unit");
    interAdsId = Setting("admob_inter_unit");
    bannerAdsIdtest = Setting("admob_banner_test_unit");
}

// The first controller to wake keeps the static reference; a later one leaves it alone, and
// OnDestroy clears it only for its owner.
void AdmobController::Awake() {
    if (!instance) instance = this;
}

void AdmobController::OnDestroy() {
    if (listeningAppState_) AppStateEventNotifier::AppStateChanged().RemoveListener(appStateListener_);
    listeningAppState_ = false;
    if (instance.get() == this) instance = nullptr;
}

// Doubles the wait with each failure up to a ceiling: 1 attempt gives 2 seconds, 3 give 8, and 6
// or more give 64.
float AdmobController::RetryDelay(int attempts) {
    return std::pow(2.0f, static_cast<float>(std::min(6, attempts)));
}

// The controller is held as a Ref and looked up after the wait, so a call whose controller has
// gone is dropped.
engine::IEnumerator AdmobController::WaitThenCall(engine::Ref<AdmobController> self, float seconds,
                                                  void (AdmobController::*fn)()) {
    co_yield engine::WaitForSeconds{seconds};
    if (AdmobController* a = self.get()) (a->*fn)();
}

// The handle goes into the caller's list, one list per format, so Cancel can stop the waits of one
// format without touching another's.
engine::Coroutine AdmobController::Later(std::vector<engine::Coroutine>& pending, float seconds,
                                         void (AdmobController::*fn)()) {
    const engine::Coroutine c = StartCoroutine(WaitThenCall(this, seconds, fn));
    pending.push_back(c);
    return c;
}

void AdmobController::Cancel(std::vector<engine::Coroutine>& pending) {
    for (const engine::Coroutine c : pending) StopCoroutine(c);
    pending.clear();
}

// Start

void AdmobController::InitializeAds() {
    MobileAds::SetiOSAppPauseOnBackground(true);
    MobileAds::SetRaiseAdEventsOnUnityMainThread(true);
    engine::Ref<AdmobController> self = this;
    MobileAds::Initialize([self](InitializationStatus status) {
        if (AdmobController* a = self.get()) a->HandleInitCompleteAction(status);
    });
    // Guards against a second listener if InitializeAds runs again: with two, one return to the
    // foreground would be handled twice.
    if (!listeningAppState_) {
        appStateListener_ = AppStateEventNotifier::AppStateChanged().AddListener([self](AppState state) {
            if (AdmobController* a = self.get()) a->OnAppStateChanged(state);
        });
        listeningAppState_ = true;
    }
}

void AdmobController::HandleInitCompleteAction(const InitializationStatus&) {
    engine::Ref<AdmobController> self = this;
    // The rest creates objects and starts loads, so it is passed to the main thread, and the
    // controller is looked up again when it runs.
    MobileAds::RunOnMainThread([self] {
        AdmobController* a = self.get();
        if (!a) return;
        // Until this is set, returning to the foreground opens no app-open ad.
        a->initialized = true;
        a->LoadInterstitial();
        a->RequestAndLoadAppOpenAd();
        // ShowAppOpenAd reads this component's online state and shows nothing while there is no
        // instance of it.
        engine::GameObject::Create("Connect Internet Manager")
            ->AddComponent<Brisalt::ConnectInternetManager>();
    });
}

// App-open advertisement

bool AdmobController::IsAppOpenAdAvailable() const {
    // An ad past its expiry time counts as missing even if the SDK could still show it, and one
    // already on screen is not available a second time.
    return appOpenAd && !isShowingAppOpenAd && appOpenAd->CanShowAd() &&
           engine::SystemClock::UtcNow() < appOpenExpireTime;
}

// isDoneRequest tells that a request has ended, not that an ad is there: it is raised after a load
// error as well as after a success.
void AdmobController::DoneFirstRequest(const engine::Action& callBack) {
    engine::Ref<AdmobController> self = this;
    MobileAds::RunOnMainThread([self, callBack] {
        AdmobController* a = self.get();
        if (!a) return;
        a->isDoneRequest = true;
        engine::InvokeAction(callBack);
    });
}

void AdmobController::RequestAndLoadAppOpenAd() {
    // A usable ad is kept rather than requested again; an expired one falls through and is
    // destroyed before the new request.
    if (IsAppOpenAdAvailable() || openAdsId.empty()) return;
    DestroyAppOpenAd();
    isDoneRequest = false;
    engine::Ref<AdmobController> self = this;
    AppOpenAd::Load(
        openAdsId, AdRequest{}, [self](std::shared_ptr<AppOpenAd> ad, std::optional<LoadAdError> error) {
            AdmobController* a = self.get();
            if (!a) return;
            if (error) {
                a->DoneFirstRequest(nullptr);
                // The retry is not started here: Update sees this flag and waits for a network
                // first.
                a->failedToLoadAOA = true;
                ++a->currentRetryAppOpenAds;
                LogAds(AdsEvent::AoaFail, a->placementAOA, "error_code_" + std::to_string(error->GetCode()));
                return;
            }
            if (!ad) {
                engine::Debug::LogError(
                    "App open ad failed to load: neither an advertisement nor an error came back");
                return;
            }
            a->appOpenAd = ad;
            // The lifetime counts from the load, not from the first attempt to show the ad.
            a->appOpenExpireTime = engine::SystemClock::UtcNow() + APPOPEN_TIMEOUT;
            a->DoneFirstRequest(nullptr);
            a->failedToLoadAOA = false;
            LogAds(AdsEvent::AoaLoad, std::nullopt);
            a->RegisterEventHandlers(ad);
        });
}

void AdmobController::Update() {
    if (failedToLoadAOA && Reachable()) {
        // Lowered before the wait starts, so one failure makes one retry instead of one per frame.
        // While the device is offline the flag stays up, and the retry starts once a network
        // returns.
        failedToLoadAOA = false;
        Later(pendingAppOpen_, RetryDelay(currentRetryAppOpenAds), &AdmobController::RequestAndLoadAppOpenAd);
    }
}

// The ledger follows a placement in stages: Request before any condition, Due once the conditions
// allow an ad, Filled when one is ready, and Shown from the opened event. A call refused because
// the monitor is offline therefore leaves a Request and no Due.
void AdmobController::ShowAppOpenAd(const std::string& placement) {
    Ledger([&placement](auto& l) { l.Request(placement, "app_open"); });
    BridgeController* hub = Hub();
    const Brisalt::ConnectInternetManager* monitor = Brisalt::ConnectInternetManager::instance.get();
    if (!Brisalt::Bridge::RemoteConfig::instance || !hub || !hub->isCheckFirebase || !hub->CanShowAOA() ||
        !monitor || !monitor->isOnline)
        return;
    // Another full-screen advertisement opened in this frame: this one does not open over it.
    if (engine::Application::isPaused()) return;
    Ledger([&placement](auto& l) { l.Due(placement); });
    if (IsAppOpenAdAvailable()) {
        Ledger([&placement](auto& l) { l.Filled(placement); });
        // Stored before Show, because the event handlers read the placement from this field when
        // they run.
        placementAOA = placement;
        // Raised before Show, so IsAppOpenAdAvailable refuses a second opening; the closed and
        // failed events lower it.
        isShowingAppOpenAd = true;
        appOpenAd->Show(placement);
        // The mediation's MREC ads are hidden under the full-screen ad; the closed handler calls
        // InitializeMRecAds afterwards.
        if (hub->isLoadGameSuccess)
            if (MaxManager* max = Mediation()) max->HideMRECsAds();
    } else if (engine::SystemClock::UtcNow() >= appOpenExpireTime) {
        // Nothing opens on this call: the new ad serves a later one. Before the expiry time a
        // missing ad is not requested from here.
        RequestAndLoadAppOpenAd();
    }
}

void AdmobController::DestroyAppOpenAd() {
    if (!appOpenAd) return;
    appOpenAd->Destroy();
    appOpenAd = nullptr;
}

void AdmobController::RegisterEventHandlers(const std::shared_ptr<AppOpenAd>& ad) {
    engine::Ref<AdmobController> self = this;
    ad->OnAdFullScreenContentOpened.AddListener([self] {
        AdmobController* a = self.get();
        if (!a) return;
        // Marks the coming return to the foreground as a return from an ad, so OnAppStateChanged
        // does not open another one.
        if (BridgeController* hub = Hub()) hub->resumeFromAds = true;
        LogAds(AdsEvent::AoaShow, a->placementAOA);
        Ledger([a](auto& l) { l.Shown(a->placementAOA); });
    });
    ad->OnAdFullScreenContentClosed.AddListener([self] {
        AdmobController* a = self.get();
        if (!a) return;
        a->isShowingAppOpenAd = false;
        // The used ad goes before the next request, which would otherwise return early if it still
        // found a usable ad.
        a->DestroyAppOpenAd();
        BridgeController* hub = Hub();
        if (hub) hub->resumeFromAds = false;
        if (hub && hub->isLoadGameSuccess)
            if (MaxManager* max = Mediation()) max->InitializeMRecAds();
        a->RequestAndLoadAppOpenAd();
    });
    ad->OnAdFullScreenContentFailed.AddListener([self](AdError error) {
        AdmobController* a = self.get();
        if (!a) return;
        a->isShowingAppOpenAd = false;
        a->DestroyAppOpenAd();
        if (BridgeController* hub = Hub()) hub->resumeFromAds = false;
        // Earlier waits are stopped first, so a single request follows. The delay is a fixed 5
        // seconds, not the doubling one used after a failed load.
        a->Cancel(a->pendingAppOpen_);
        a->Later(a->pendingAppOpen_, 5, &AdmobController::RequestAndLoadAppOpenAd);
        LogAds(AdsEvent::AoaFail, a->placementAOA, "error_code_" + std::to_string(error.GetCode()));
    });
    // The listener belongs to the ad itself, so a shared pointer captured in it would form a cycle
    // and keep the ad alive. If the ad is gone by the time it runs, the revenue is still recorded,
    // without a network name.
    std::weak_ptr<AppOpenAd> weak = ad;
    ad->OnAdPaid.AddListener([self, weak](AdValue value) {
        AdmobController* a = self.get();
        if (!a) return;
        engine::Debug::Log("App open ad paid " + std::to_string(value.Value) + " " + value.CurrencyCode);
        const auto paid = weak.lock();
        const std::string network = paid ? paid->GetResponseInfo().NetworkName : "";
        // Capturing locals by reference works because Ledger runs the function before it returns,
        // or not at all without a hub.
        Ledger([a, &network, &value](auto& l) {
            l.Revenue(a->placementAOA, network, MicrosToDollars(value.Value));
        });
    });
    ad->OnAdImpressionRecorded.AddListener([] { engine::Debug::Log("App open ad recorded an impression."); });
    ad->OnAdClicked.AddListener([] { engine::Debug::Log("App open ad was clicked."); });
}

void AdmobController::OnAppStateChanged(AppState state) {
    engine::Ref<AdmobController> self = this;
    MobileAds::RunOnMainThread([self, state] {
        AdmobController* a = self.get();
        const BridgeController* hub = Hub();
        // Going to the background is ignored. The checks here come before the ledger is touched,
        // so a return they refuse is not counted as a request.
        if (!a || !hub || state != AppState::Foreground) return;
        // Back from a full-screen advertisement, resumeFromAds is still set: the paused app hears
        // the return before the advertisement's closing events, which clear it.
        if (a->initialized && !hub->resumeFromAds && hub->isLoadGameSuccess)
            a->ShowAppOpenAd("backtogame_aoa");
    });
}

// Interstitial

void AdmobController::LoadInterstitial() {
    // The previous ad is dropped before anything else, so between this point and a successful load
    // IsInterAdsReady is false.
    if (interstitialAd) {
        interstitialAd->Destroy();
        interstitialAd = nullptr;
    }
    if (interAdsId.empty()) return;
    engine::Ref<AdmobController> self = this;
    InterstitialAd::Load(
        interAdsId, AdRequest{},
        [self](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> error) {
            AdmobController* a = self.get();
            if (!a) return;
            if (error) {
                LogAds(AdsEvent::InterAdmobFail, "", "error_code_" + std::to_string(error->GetCode()));
                ++a->retryAttemptInter;
                // The counter was raised just above, so the first failure waits 2 seconds and the
                // third 8. A successful load sets it back to zero.
                a->Invoke(
                    [self] {
                        if (AdmobController* again = self.get()) again->LoadInterstitial();
                    },
                    RetryDelay(a->retryAttemptInter));
                return;
            }
            if (!ad) {
                engine::Debug::LogError(
                    "Interstitial ad failed to load: neither an advertisement nor an error came back");
                return;
            }
            a->retryAttemptInter = 0;
            a->interstitialAd = ad;
            a->RegisterEventHandlers(ad);
            LogAds(AdsEvent::InterAdmobLoad, std::nullopt);
        });
}

bool AdmobController::IsInterAdsReady() const {
    return interstitialAd && interstitialAd->CanShowAd();
}

// onClose means "go on with the game", not "an ad was seen": it runs after the ad closes, after it
// fails to open, and when none was ready. All three paths go through InvokeAction.
void AdmobController::ShowInterAds(const std::string& placement, const engine::Action& onClose) {
    onIntersitialClose = onClose;
    placementInter = placement;
    if (IsInterAdsReady()) {
        // Set before Show rather than in the opened event, so the flag already holds while the ad
        // is opening. InvokeAction clears it.
        if (BridgeController* hub = Hub()) hub->resumeFromAds = true;
        interstitialAd->Show(placement);
        return;
    }
    engine::Debug::LogError("Interstitial ad is not ready yet.");
    // Besides running the callback, this asks for a new interstitial on the next frame.
    StartCoroutine(InvokeAction());
}

void AdmobController::RegisterEventHandlers(const std::shared_ptr<InterstitialAd>& ad) {
    engine::Ref<AdmobController> self = this;
    ad->OnAdFullScreenContentOpened.AddListener([self] {
        AdmobController* a = self.get();
        if (!a) return;
        LogAds(AdsEvent::InterAdmobShow, a->placementInter);
        Ledger([a](auto& l) { l.Shown(a->placementInter); });
    });
    ad->OnAdClicked.AddListener([self] {
        if (AdmobController* a = self.get()) LogAds(AdsEvent::InterAdmobClick, a->placementInter);
    });
    ad->OnAdImpressionRecorded.AddListener(
        [] { engine::Debug::Log("Interstitial ad recorded an impression."); });
    std::weak_ptr<InterstitialAd> weak = ad;
    ad->OnAdPaid.AddListener([self, weak](AdValue value) {
        AdmobController* a = self.get();
        if (!a) return;
        a->ImpressionSuccessEvent(value);
        const auto paid = weak.lock();
        const std::string network = paid ? paid->GetResponseInfo().NetworkName : "";
        Ledger([a, &network, &value](auto& l) {
            l.Revenue(a->placementInter, network, MicrosToDollars(value.Value));
        });
    });
    ad->OnAdFullScreenContentClosed.AddListener([self] {
        AdmobController* a = self.get();
        if (!a) return;
        // Only a closed ad stamps the hub's times and clears its in-game count; one that failed to
        // open leaves them as they were.
        if (BridgeController* hub = Hub()) {
            hub->lastTimeShowAd = engine::Time::time();
            hub->lastTimeShowAdIngame = engine::Time::time();
            hub->countAdsIngame = 0;
        }
        a->StartCoroutine(a->InvokeAction());
    });
    ad->OnAdFullScreenContentFailed.AddListener([self](AdError error) {
        AdmobController* a = self.get();
        if (!a) return;
        LogAds(AdsEvent::InterAdmobFail, a->placementInter, "error_code_" + error.GetMessage());
        a->StartCoroutine(a->InvokeAction());
    });
}

engine::IEnumerator AdmobController::InvokeAction() {
    // Taken before it runs: the callback may ask for the next interstitial.
    const engine::Action callback = std::exchange(onIntersitialClose, nullptr);
    engine::InvokeAction(callback);
    // The frame's pause separates the callback from the reload. resumeFromAds stays set across it,
    // so a foreground event handled in between still counts as a return from an ad.
    co_yield nullptr;
    LoadInterstitial();
    if (BridgeController* hub = Hub()) hub->resumeFromAds = false;
}

void AdmobController::ImpressionSuccessEvent(const AdValue& adValue) {
    // One parameter list serves both events, so their figures agree. A paid value of 1,500,000
    // micro-units is reported as 1.5.
    const std::vector<sdk::Parameter> parameters = {
        {"ad_platform", std::string("Admob")},
        {"ad_source", std::string("admob")},
        {"ad_unit_name", std::string("inter")},
        {"ad_format", std::string("custom")},
        // The SDK pays in micro-units; every reader of "value" reads dollars, as the mediation
        // SDK's impressions give them.
        {"value", MicrosToDollars(adValue.Value)},
        {"currency", std::string("USD")},
    };
    AnalyticsManager::LogRevenueEvent("ad_impression", parameters);
    AnalyticsManager::LogRevenueEvent("ad_admob_impression_abi", parameters);
}

// Collapsible banner

void AdmobController::LoadBanner() {
    // A request made during a load is dropped, not queued. The order below matters too: isShowing
    // has to be read before destroyBanner, which clears it, or no load would ever count as a
    // refresh.
    if (isLoading) return;
    Cancel(pendingBanner_);
    // A new banner in place of one still on screen is a refresh, which asks for no collapsible
    // advertisement: the player already had one opened over the game.
    const bool refresh = isShowing;
    // The old banner goes first: destroying it clears isLoading, which must hold through this load
    // so that a second request meanwhile does nothing.
    destroyBanner();
    const std::string unit = _testAds ? bannerAdsIdtest : bannerAdsId;
    // The old banner is already gone here, so an empty unit leaves no collapsible banner on
    // screen.
    if (unit.empty()) return;
    isLoading = true;
    // The standard banner stands in while the new one loads.
    if (MaxManager* max = Mediation()) max->ShowBanner();
    bannerAd =
        BannerView::Create(unit, AdSize::GetPortraitAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth),
                           AdPosition::Bottom);
    // Listeners are attached before LoadAd, so the result cannot arrive with nobody to receive it.
    ListenToAdEvents();
    AdRequest request;
    if (!refresh) request.Extras["collapsible"] = "bottom";
    bannerAd->LoadAd(request);
}

void AdmobController::ListenToAdEvents() {
    if (!bannerAd) return;
    engine::Ref<AdmobController> self = this;
    std::weak_ptr<BannerView> weak = bannerAd;
    bannerAd->OnBannerAdLoaded.AddListener([self] {
        AdmobController* a = self.get();
        if (!a) return;
        a->isBannerAdsReady = true;
        a->isShowing = true;
        a->isLoading = false;
        a->Cancel(a->pendingBanner_);
        // Only a successful load stamps this time; a failed one leaves the earlier value.
        if (BridgeController* hub = Hub()) hub->lastTimeShowBannerCollap = engine::Time::time();
        // The new banner takes over from the standard one that LoadBanner put up, and the MREC ads
        // are hidden with it.
        if (MaxManager* max = Mediation()) {
            max->HideBanner();
            max->HideMRECsAds();
        }
        // Request and Filled are written together once the result is known, while a failed load
        // writes Request alone; loads still under way are not in the ledger yet.
        Ledger([](auto& l) {
            l.Request("collapsible_banner", "banner");
            l.Filled("collapsible_banner");
        });
    });
    bannerAd->OnBannerAdLoadFailed.AddListener([self](LoadAdError error) {
        AdmobController* a = self.get();
        if (!a) return;
        engine::Debug::Log("Banner view failed to load an ad with error: " + error.ToString());
        a->isBannerAdsReady = false;
        a->isLoading = false;
        a->isShowing = false;
        // The standard banner is not hidden on this path, so it goes on standing in for the one
        // that failed.
        a->destroyBanner();
        Ledger([](auto& l) { l.Request("collapsible_banner", "banner"); });
    });
    // The paid event also counts as the showing, so a banner that is displayed but never paid adds
    // no Shown entry.
    bannerAd->OnAdPaid.AddListener([weak](AdValue value) {
        const auto banner = weak.lock();
        engine::Debug::Log("Banner view paid " + std::to_string(value.Value) + " " + value.CurrencyCode);
        Ledger([&](auto& l) {
            l.Shown("collapsible_banner");
            l.Revenue("collapsible_banner", banner ? banner->GetResponseInfo().NetworkName : "",
                      MicrosToDollars(value.Value));
        });
    });
    bannerAd->OnAdImpressionRecorded.AddListener(
        [] { engine::Debug::Log("Banner view recorded an impression."); });
    bannerAd->OnAdClicked.AddListener([] { engine::Debug::Log("Banner view was clicked."); });
    bannerAd->OnAdFullScreenContentOpened.AddListener(
        [] { engine::Debug::Log("Banner view full screen content opened."); });
    bannerAd->OnAdFullScreenContentClosed.AddListener(
        [] { engine::Debug::Log("Banner view full screen content closed."); });
}

void AdmobController::destroyBanner() {
    if (bannerAd) {
        bannerAd->Destroy();
        bannerAd = nullptr;
        isLoading = false;
        isShowing = false;
        Cancel(pendingBanner_);
    }
    // Cleared even when there was no banner to destroy.
    isBannerAdsReady = false;
}

void AdmobController::HideBanner() {
    // Hiding destroys the banner, so a later ShowBanner does nothing until LoadBanner has made a
    // new one.
    if (bannerAd) destroyBanner();
}

void AdmobController::ShowBanner() {
    if (bannerAd) bannerAd->Show();
}

}  // namespace TolviMobileAds
