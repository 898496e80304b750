#pragma once
// The monetization hub: the one object gameplay and screens ask for advertisements, level
// events and social actions. Until the advertising services are wired in, an interstitial
// request runs its closed-callback at once, and a rewarded request is granted at once only in
// test mode (`testGame`, the --test-ads flag); otherwise no reward is ever ready.
#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"

namespace Brisalt::Bridge {

class BridgeController : public engine::Component {
    ENGINE_COMPONENT(BridgeController)
public:
    static inline engine::Ref<BridgeController> instance;

    // Scene settings and flags that other components raise.
    bool testGame = false;
    bool isLoadGameSuccess = false;
    bool isCheckFirebase = false;
    int countAdsIngame = 0;

    // Preference-backed settings (booleans stored as 1/0, true only when 1).
    int LevelShowAds() const;
    void SetLevelShowAds(int v);
    bool ShowBlood() const;
    void SetShowBlood(bool v);
    bool IsNotification() const;
    void SetIsNotification(bool v);
    bool CanShowAOA() const;
    bool InternetRequire() const;
    int LevelCheckInternet() const;

    // Advertisements. onClosed runs exactly once; onRewarded only when the reward is granted.
    void ShowInterstitial(const std::string& placement, const std::function<void()>& onClosed,
                          bool skipCapping = false);
    bool IsRewardReady() const;
    void ShowRewarded(const std::string& placement, const std::function<void()>& onRewarded,
                      const std::function<void()>& onFailed = nullptr);
    void ShowBannerCollapsible();
    void HideBannerCollapsible();

    // Progress events and user properties.
    void LogLevelStartWithParameter(int level);
    void LogLevelCompleteWithParameter(int level);
    void SetPropertyLevel(const std::string& value);
    void SetPropertyRetendDay(const std::string& value);
    void LogEvent(const std::string& eventName);

    // Social actions.
    void RateGame();
    void SubcribeYoutube();

    // What the hub was asked, in order ("ShowInterstitial:win", "SetPropertyLevel:1", ...):
    // the services wired in later read the same calls; tests read this.
    const std::vector<std::string>& requests() const { return requests_; }

    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<std::string> requests_;
};

}  // namespace Brisalt::Bridge
