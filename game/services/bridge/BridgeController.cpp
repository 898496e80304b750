/*
 * Runs the interstitial, rewarded, banner and MREC decisions for one surviving hub object and
 * connects the lower layers to it through hooks set in Awake. Start sets the pacing clocks and
 * Update drives the idle timer; both interstitial paths prefer the mediation adapter and fall back
 * to the ad network. Pacing state lives in public fields, and the two time checks raise startShow
 * or startShowBanner as they pass, so calling one is not a pure query. Either adapter may be null,
 * and the paths establish that it is set before using it.
 */
#include "game/services/bridge/BridgeController.h"

#include <sstream>
#include <stdexcept>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/PlayerPrefs.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "game/data/Manager.h"
#include "game/services/CommunityController.h"
#include "game/services/FacebookController.h"
#include "game/services/time/MyTime.h"

namespace Brisalt::Bridge {

namespace {
// Splits the comma-separated setting and skips empty pieces, so "a,,b" gives a and b. A
// runtime_error while reading the setting is logged and yields an empty list, so waking goes on
// without addresses.
std::vector<std::string> ReadUrls() {
    std::vector<std::string> out;
    try {
        std::istringstream list(engine::Settings::GetString("public_site_urls"));
        for (std::string url; std::getline(list, url, ',');)
            if (!url.empty()) out.push_back(url);
    } catch (const std::runtime_error& e) {
        engine::Debug::LogWarning(e.what());
    }
    return out;
}

int LevelWon() {
    return engine::PlayerPrefs::GetInt("LevelWon", 0);
}

// Something is in front of the app (a full-screen advertisement opened earlier in this frame,
// whose pause begins with the next): nothing more opens over it.
bool Covered() {
    return engine::Application::isPaused();
}
}  // namespace

void BridgeController::Awake() {
    if (!instance) {
        instance = this;
        engine::DontDestroyOnLoad(gameObject());
    } else if (instance.get() != this) {
        engine::Destroy(gameObject());
    }
    // The player store, a layer below, reaches the hub through its hooks.
    Zorvin::Manager::hooks.loaded = [] {
        // The hooks look up instance when called instead of capturing this, so they do nothing or
        // answer false once the hub is gone.
        if (instance) instance->isLoadGameSuccess = true;
    };
    Zorvin::Manager::hooks.notification = [] { return instance && instance->IsNotification(); };
    Zorvin::Manager::hooks.setNotification = [](bool on) {
        if (instance) instance->SetIsNotification(on);
    };
    // So do the services below it: analytics and the clock wait for isCheckFirebase, and the
    // clock reports the retention day here.
    AnalyticsManager::ready = [] { return instance && instance->isCheckFirebase; };
    MyTime::hooks.analyticsReady = [] { return instance && instance->isCheckFirebase; };
    MyTime::hooks.retentionDay = [](const std::string& day) {
        if (instance) instance->SetPropertyRetendDay(day);
    };
    // The stored number includes the current launch: a first launch reads 0 and stores 1.
    amountOpen = engine::PlayerPrefs::GetInt("Amount_Open", 0) + 1;
    engine::PlayerPrefs::SetInt("Amount_Open", amountOpen);
    if (urls.empty()) urls = ReadUrls();
}

void BridgeController::OnDestroy() {
    // A duplicate being destroyed must not clear the hooks, which still serve the surviving
    // instance.
    if (instance.get() == this) {
        instance = nullptr;
        Zorvin::Manager::hooks.loaded = nullptr;
        Zorvin::Manager::hooks.notification = nullptr;
        Zorvin::Manager::hooks.setNotification = nullptr;
        AnalyticsManager::ready = nullptr;
        MyTime::hooks.analyticsReady = nullptr;
        MyTime::hooks.retentionDay = nullptr;
    }
}

void BridgeController::DeclareFields(engine::FieldList<BridgeController>& f) {
    f.Ref("analytics", &BridgeController::analytics);
    f.Ref("Admob", &BridgeController::Admob);
    f.Ref("AdsManager", &BridgeController::AdsManager);
    f.Ref("Communnity", &BridgeController::Communnity);
    f.Ref("Facebook", &BridgeController::Facebook);
}

void BridgeController::Start() {
    StartCoroutine(StartRoutine());
}

engine::IEnumerator BridgeController::StartRoutine() {
    // Measuring from here makes the timed checks wait a full interval from the hub's start, not
    // from the clock's zero.
    lastTimeShowAd = engine::Time::time();
    lastTimeShowAdIngame = engine::Time::time();
    lastTimeShowBannerCollap = engine::Time::time();
    while (engine::Input::touchCount() == 0) co_yield nullptr;
    EvaluateTestGesture();
}

void BridgeController::EvaluateTestGesture() {
    // With a height of 1920 the dividing line is 960, and a touch at exactly 960 does not count.
    const int half = engine::Screen::height() / 2;
    int upper = 0;
    for (int i = 0; i < engine::Input::touchCount(); ++i)
        if (engine::Input::GetTouch(i).position.y > static_cast<float>(half)) ++upper;
    // Clearing the flag first makes the toggle below turn the mode on. Two or four upper touches
    // leave it off, without a call to frameTimeDisplay.
    _isDeviceTest = false;
    if (upper == 3) ChangeTestMode();
}

void BridgeController::ChangeTestMode() {
    _isDeviceTest = !_isDeviceTest;
    if (frameTimeDisplay) frameTimeDisplay(*gameObject(), _isDeviceTest);
}

// Interstitial

bool BridgeController::CheckTimeShowInter() {
    const float elapsed = engine::Time::time() - lastTimeShowAd;
    if (elapsed >= TimeShowAds()) {
        startShow = true;
        return true;
    }
    // OpenAdsOnAwake lets one check pass early. With an interval of 30, a first check at 10
    // seconds returns true and sets startShow, and the next at 12 returns false. The pass is used
    // up even if no advertisement is shown.
    if (!startShow && OpenAdsOnAwake()) {
        startShow = true;
        return true;
    }
    return false;
}

bool BridgeController::CheckLevelShowAds(int level) const {
    return LevelWon() >= level;
}

bool BridgeController::IsInterReady() {
    return CheckTimeShowInter() && CheckLevelShowAds(LevelShowAds());
}

bool BridgeController::IsCheckLevelShowInter() const {
    // This is an alternative to IsInterReady, not an addition: enough wins let a request through
    // even when the time or level check fails.
    return countAdsIngame >= LevelCountShowAds();
}

bool BridgeController::CheckStatusShowInter() const {
    return (AdsManager && AdsManager->IsInterstitialAvailable()) || (Admob && Admob->IsInterAdsReady());
}

void BridgeController::ShowInterstitial(const std::string& placement, const std::function<void()>& onClosed,
                                        bool skipCapping) {
    requests_.push_back("ShowInterstitial:" + placement + (skipCapping ? ":skip" : ""));
    ledger.Request(placement, "interstitial");
    if (!testGame && !Covered()) {
        // The time check runs first and keeps its side effect even when the level check fails.
        if (IsInterReady() || IsCheckLevelShowInter()) {
            ledger.Due(placement);
            if (AdsManager && AdsManager->IsInterstitialAvailable()) {
                ledger.Filled(placement);
                AdsManager->ShowInterstitial(placement, onClosed);
                // The adapter has taken over onClosed, so falling through would run it a second
                // time.
                return;
            }
            if (Admob && Admob->IsInterAdsReady()) {
                ledger.Filled(placement);
                Admob->ShowInterAds(placement, onClosed);
                return;
            }
        }
    }
    // Reached in test mode, when the app is covered, when pacing refuses or when neither network
    // has one ready; the caller continues at once.
    if (onClosed) onClosed();
}

void BridgeController::ShowInterIdle() {
    if (LevelWon() < LevelShowAds() || !CheckStatusShowInter() || Covered()) return;
    // The advertisement may close after the hub is destroyed, so the callback holds a Ref and
    // tests it instead of using this.
    engine::Ref<BridgeController> self = this;
    const std::function<void()> closed = [self] {
        BridgeController* hub = self.get();
        if (!hub) return;
        hub->startShow = true;
        hub->lastTimeShowAdIngame = engine::Time::time();
        hub->lastTimeShowAd = engine::Time::time();
    };
    requests_.push_back("ShowInterstitial:ingame_ads");
    ledger.Request("ingame_ads", "interstitial");
    // The guard above has already checked level and availability, so the request counts as due and
    // filled together; the idle time is checked in Update.
    ledger.Due("ingame_ads");
    ledger.Filled("ingame_ads");
    // When mediation has none, the guard has established that Admob is set and ready, so the other
    // branch needs no null test.
    if (AdsManager && AdsManager->IsInterstitialAvailable())
        AdsManager->ShowInterstitial("ingame_ads", closed);
    else
        Admob->ShowInterAds("ingame_ads", closed);
}

void BridgeController::Update() {
    if (!CanShowAdsIngame()) return;
    if (engine::Input::GetMouseButtonDown(0) || engine::Input::GetMouseButtonUp(0))
        lastTimeShowAdIngame = engine::Time::time();
    if (!isLoadGameSuccess) return;
    // The first frame after loading restarts the wait, so loading time does not count as idleness.
    if (!adsingame) {
        lastTimeShowAdIngame = engine::Time::time();
        adsingame = true;
    }
    if (engine::Time::time() - lastTimeShowAdIngame >= TimeShowAdsIngame()) {
        // Restarting before the attempt spaces out fruitless ones too: with an interval of 20 and
        // no touch, an attempt at 100 that shows nothing is followed by one at 120, not on the
        // next frame.
        lastTimeShowAdIngame = engine::Time::time();
        ShowInterIdle();
    }
}

// Rewarded

bool BridgeController::IsRewardReady() const {
    return AdsManager && AdsManager->IsRewardVideoAvailable();
}

void BridgeController::ShowRewarded(const std::string& placement, const std::function<void()>& onRewarded,
                                    const std::function<void()>& onFailed) {
    requests_.push_back("ShowRewarded:" + placement);
    ledger.Request(placement, "rewarded");
    // Test mode grants the reward ahead of the covered and adapter checks, so it works without an
    // adapter.
    if (testGame) {
        if (onRewarded) onRewarded();
        return;
    }
    if (Covered() || !AdsManager) {
        if (onFailed) onFailed();
        return;
    }
    ledger.Due(placement);
    AdsManager->ShowRewarded(placement, onRewarded, onFailed);
}

// Banners

void BridgeController::ShowBanner() {
    // Until the saved records are loaded the call is dropped and canShowBanner keeps its value.
    if (testGame || !isLoadGameSuccess) return;
    canShowBanner = true;
    if (AdsManager) AdsManager->ShowBanner();
}

void BridgeController::HideBanner() {
    if (testGame || !isLoadGameSuccess) return;
    canShowBanner = false;
    if (AdsManager) AdsManager->HideBanner();
}

bool BridgeController::CheckTimeShowBannerCollap() {
    // The first check passes whatever the time. The clock is not moved here, so once the interval
    // is over, checks keep passing until lastTimeShowBannerCollap is set again.
    if (engine::Time::time() - lastTimeShowBannerCollap >= TimeRefreshBannerCollap() || !startShowBanner) {
        startShowBanner = true;
        return true;
    }
    return false;
}

void BridgeController::ShowBannerCollapsible() {
    requests_.push_back("ShowBannerCollapsible");
    if (testGame) return;
    if (Admob && Admob->IsInitialized() && CanShowBannerCollap()) {
        if (!isLoadGameSuccess) return;
        // The level test comes first so that a player below the level does not use up the time
        // check's free first pass.
        if (LevelWon() >= LevelShowAdsBanner() && CheckTimeShowBannerCollap()) {
            canShowBanner = true;
            Admob->LoadBanner();
            return;
        }
    }
    ShowBanner();
}

void BridgeController::HideBannerCollapsible() {
    requests_.push_back("HideBannerCollapsible");
    if (testGame) return;
    if (Admob) Admob->HideBanner();
    // This goes straight to the adapter, so ShowBanner's loading check does not apply and
    // canShowBanner is left as it was.
    if (AdsManager) AdsManager->ShowBanner();
}

// MREC

bool BridgeController::IsMRECsAdsReady() const {
    return AdsManager && AdsManager->IsMRECsAdsReady();
}

void BridgeController::ShowMRECs() {
    // IsMRECsAdsReady is false without an adapter, which is why AdsManager can be used below
    // without a test.
    if (!CanShowMRECAds() || !IsMRECsAdsReady()) {
        ShowBanner();
        return;
    }
    AdsManager->ShowMRECsAds();
}

// The argument is ignored: the standard banner is asked for whether or not an MREC was showing.
void BridgeController::HideMRECs(bool /*activeBanner*/) {
    if (!AdsManager) return;
    if (IsMRECsShowing) AdsManager->HideMRECsAds();
    AdsManager->ShowBanner();
}

void BridgeController::LogAdsEvent(AdsEvent eventType, const std::optional<std::string>& placement,
                                   const std::string& errorMsg) {
    // Without an analytics component the event is dropped.
    if (AnalyticsManager* a = analytics.get()) a->LogAdsEvent(eventType, placement, errorMsg);
}

}  // namespace Brisalt::Bridge
