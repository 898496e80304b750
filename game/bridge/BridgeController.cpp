#include "bridge/BridgeController.h"

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace Brisalt::Bridge {
using engine::PlayerPrefs::GetInt;
using engine::PlayerPrefs::SetInt;

void BridgeController::Awake() {
    if (!instance) {
        instance = this;
        engine::DontDestroyOnLoad(gameObject());
    } else if (instance.get() != this) {
        engine::Destroy(gameObject());
    }
}

void BridgeController::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

int BridgeController::LevelShowAds() const {
    return GetInt("LevelShowAds", 2);
}
void BridgeController::SetLevelShowAds(int v) {
    SetInt("LevelShowAds", v);
}
bool BridgeController::ShowBlood() const {
    return GetInt("ShowBlood", 1) == 1;
}
void BridgeController::SetShowBlood(bool v) {
    SetInt("ShowBlood", v ? 1 : 0);
}
bool BridgeController::IsNotification() const {
    return GetInt("IsNotification", 1) == 1;
}
void BridgeController::SetIsNotification(bool v) {
    SetInt("IsNotification", v ? 1 : 0);
}
bool BridgeController::CanShowAOA() const {
    return GetInt("CanShowAOA", 1) == 1;
}
bool BridgeController::InternetRequire() const {
    return GetInt("InternetRequire", 1) == 1;
}
int BridgeController::LevelCheckInternet() const {
    return GetInt("LevelCheckInternet", 2);
}

void BridgeController::ShowInterstitial(const std::string& placement, const std::function<void()>& onClosed,
                                        bool skipCapping) {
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
    if (testGame && onRewarded) onRewarded();
}

void BridgeController::ShowBannerCollapsible() {
    requests_.push_back("ShowBannerCollapsible");
}
void BridgeController::HideBannerCollapsible() {
    requests_.push_back("HideBannerCollapsible");
}

void BridgeController::LogLevelStartWithParameter(int level) {
    requests_.push_back("LogLevelStartWithParameter:" + std::to_string(level));
}
void BridgeController::LogLevelCompleteWithParameter(int level) {
    requests_.push_back("LogLevelCompleteWithParameter:" + std::to_string(level));
}
void BridgeController::SetPropertyLevel(const std::string& value) {
    requests_.push_back("SetPropertyLevel:" + value);
}
void BridgeController::LogEvent(const std::string& eventName) {
    engine::Debug::Log(eventName);
    requests_.push_back("LogEvent:" + eventName);
}
void BridgeController::RateGame() {
    requests_.push_back("RateGame");
}
void BridgeController::SubcribeYoutube() {
    requests_.push_back("SubcribeYoutube");
}

}  // namespace Brisalt::Bridge
