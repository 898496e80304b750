/*
 * Keeps one hub registered across scene loads and answers advertisement requests on the spot.
 * Requests to show or hide something are first appended to requests_, and a callback that is due
 * then runs before the call returns. Advertisement events take another path, straight to the
 * analytics component.
 */
#include "bridge/BridgeController.h"

#include <sstream>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "services/CommunityController.h"
#include "services/FacebookController.h"

namespace Brisalt::Bridge {

namespace {
// Splits at commas and drops empty pieces: "a,,b" gives two entries. A std::runtime_error becomes
// a warning and the hub wakes without addresses.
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
}  // namespace

void BridgeController::Awake() {
    if (!instance) {
        instance = this;
        engine::DontDestroyOnLoad(gameObject());
    } else if (instance.get() != this) {
        engine::Destroy(gameObject());
    }
    // Addresses already present are kept; the setting is read only for an empty list.
    if (urls.empty()) urls = ReadUrls();
}

void BridgeController::OnDestroy() {
    // Only the registered hub clears the reference, so destroying a duplicate leaves the first one
    // in place.
    if (instance.get() == this) instance = nullptr;
}

void BridgeController::DeclareFields(engine::FieldList<BridgeController>& f) {
    f.Ref("analytics", &BridgeController::analytics);
    f.Ref("Communnity", &BridgeController::Communnity);
    f.Ref("Facebook", &BridgeController::Facebook);
}

void BridgeController::ShowInterstitial(const std::string& placement, const std::function<void()>& onClosed,
                                        bool skipCapping) {
    // skipCapping changes only this record: "win" becomes "ShowInterstitial:win:skip".
    requests_.push_back("ShowInterstitial:" + placement + (skipCapping ? ":skip" : ""));
    // No network yet: nothing is shown, so the callback runs at once.
    if (onClosed) onClosed();
}

bool BridgeController::IsRewardReady() const {
    return testGame;
}

void BridgeController::ShowRewarded(const std::string& placement, const std::function<void()>& onRewarded,
                                    const std::function<void()>& /*onFailed*/) {
    requests_.push_back("ShowRewarded:" + placement);
    // Tests the same flag as IsRewardReady, so both agree on whether a reward is granted.
    if (testGame && onRewarded) onRewarded();
}

void BridgeController::ShowBannerCollapsible() {
    requests_.push_back("ShowBannerCollapsible");
}
void BridgeController::HideBannerCollapsible() {
    requests_.push_back("HideBannerCollapsible");
}

void BridgeController::LogAdsEvent(AdsEvent eventType, const std::optional<std::string>& placement,
                                   const std::string& errorMsg) {
    // Without an analytics component the event is dropped.
    if (AnalyticsManager* a = analytics.get()) a->LogAdsEvent(eventType, placement, errorMsg);
}

}  // namespace Brisalt::Bridge
