#pragma once
// The monetization hub: the one object gameplay and screens ask for advertisements, level
// events and social actions. Until the advertising services are wired in, an interstitial
// request runs its closed-callback at once, and a rewarded request is granted at once only in
// test mode (`testGame`, the --test-ads flag); otherwise no reward is ever ready.
//
// The class is spread over files by duty: BridgeController.cpp the advertisements and their
// pacing, BridgeSettings.cpp the preference-backed settings and the copy of remote values,
// BridgeEvents.cpp the event and user-property fan-out and the level events, BridgeSocial.cpp
// the social and platform operations.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "services/AnalyticsManager.h"

namespace TolviMobileAds {
class CommunityController;
class FacebookController;
}  // namespace TolviMobileAds

namespace Brisalt::Bridge {

class BridgeController : public engine::Component {
    ENGINE_COMPONENT(BridgeController)
public:
    static inline engine::Ref<BridgeController> instance;

    // Scene settings and flags that other components raise.
    bool testGame = false;
    engine::Ref<AnalyticsManager> analytics;
    bool isLoadGameSuccess = false;
    bool isCheckFirebase = false;
    int countAdsIngame = 0;
    // The community links and the social network's component on the hub's object; no hub code
    // uses them.
    engine::Ref<TolviMobileAds::CommunityController> Communnity;
    engine::Ref<TolviMobileAds::FacebookController> Facebook;
    // Five addresses of well-known public web sites, each with its https:// scheme (the
    // setting "public_site_urls", read when the hub wakes).
    std::vector<std::string> urls;

    // Preference-backed settings. Booleans are stored as 1/0 and read true only when 1; an
    // absent key reads as the default. Pacing (advertisements):
    int LevelShowAds() const;
    void SetLevelShowAds(int v);
    float TimeShowAds() const;
    void SetTimeShowAds(float v);
    bool OpenAdsOnAwake() const;
    void SetOpenAdsOnAwake(bool v);
    int LevelCountShowAds() const;
    void SetLevelCountShowAds(int v);
    bool CanShowAdsIngame() const;
    void SetCanShowAdsIngame(bool v);
    float TimeShowAdsIngame() const;
    void SetTimeShowAdsIngame(float v);
    int LevelShowAdsBanner() const;
    void SetLevelShowAdsBanner(int v);
    float TimeRefreshBannerCollap() const;
    void SetTimeRefreshBannerCollap(float v);
    bool CanShowBannerCollap() const;
    void SetCanShowBannerCollap(bool v);
    bool CanShowMRECAds() const;
    void SetCanShowMRECAds(bool v);
    bool CanShowAOA() const;
    void SetCanShowAOA(bool v);
    int CountShowAOA() const;
    void SetCountShowAOA(int v);
    // The others:
    bool InternetRequire() const;
    void SetInternetRequire(bool v);
    int LevelCheckInternet() const;
    void SetLevelCheckInternet(int v);
    bool ShowBlood() const;
    void SetShowBlood(bool v);
    bool IsNotification() const;
    void SetIsNotification(bool v);
    float TaichiThreshold() const;
    void SetTaichiThreshold(float v);
    float TimeRefreshNative() const;
    void SetTimeRefreshNative(float v);
    bool CanShowNativeAds() const;
    void SetCanShowNativeAds(bool v);
    bool IsFreeContinue() const;
    void SetIsFreeContinue(bool v);
    bool IsShowPackAtStart() const;
    void SetIsShowPackAtStart(bool v);
    int RewardedLevelPlayToday() const;
    void SetRewardedLevelPlayToday(int v);
    // Absent: the current local date-time ("MM/dd/yyyy HH:mm:ss"), not stored.
    std::string LastLogin() const;
    void SetLastLogin(const std::string& v);
    bool IsEnableDonePaint() const;
    void SetIsEnableDonePaint(bool v);

    // Copies the remote values (each key with `platform` in front) into the settings above,
    // and into the cross-promotion catalogue. A value that does not convert throws
    // sdk::ConversionError at its key: what came before it is stored, nothing after it.
    void GetDataAds(const std::string& platform);
    void GetDataCross(const std::string& platform);

    // Advertisements. onClosed runs exactly once; onRewarded only when the reward is granted.
    void ShowInterstitial(const std::string& placement, const std::function<void()>& onClosed,
                          bool skipCapping = false);
    bool IsRewardReady() const;
    void ShowRewarded(const std::string& placement, const std::function<void()>& onRewarded,
                      const std::function<void()>& onFailed = nullptr);
    void ShowBannerCollapsible();
    void HideBannerCollapsible();
    // `placement` none sends the event without parameters (AnalyticsManager::LogAdsEvent).
    void LogAdsEvent(AdsEvent eventType, const std::optional<std::string>& placement,
                     const std::string& errorMsg);

    // Events: to the diagnostic log, analytics (held back until isCheckFirebase) and, with no
    // values, attribution (always).
    void LogEvent(const std::string& eventName);
    // Analytics only.
    void LogEvent(const std::string& eventName, const std::string& paramName, const std::string& paramValue);
    void LogEvent(const std::string& eventName, const ParameterMap& parameters);
    // Does nothing.
    void LogEvent(const std::string& eventName, const std::map<std::string, std::string>& parameters);
    void SetUserProperty(const std::string& name, const std::string& value);
    void SetPropertyRetendDay(const std::string& value);
    void SetPropertyDayPlayed(const std::string& value);
    void SetPropertyLevel(const std::string& value);
    void SetPropertyAppVersion();
    void SetPropertyCoinSpend(const std::string& value);
    void SetPropertyCoinEarn(const std::string& value);

    // Level events: "start_level"/"win_level"/"lose_level" with the level every time, and the
    // once-per-installation names level_start_007 (then level_retry_007), level_complete_007.
    void LogLevelStartWithParameter(int level);
    void LogLevelCompleteWithParameter(int level);
    void LogLevelFailWithParameter(int level);
    void LogLevelStartWithParameter(const std::string& gamename, int level);
    void LogLevelCompleteWithParameter(const std::string& gamename, int level);
    void LogLevelFailWithParameter(const std::string& gamename, int level);
    void LogSpendCurrency(const std::string& typeCurrency, int amountSpend, const std::string& itemName);
    void LogEarnCurrency(const std::string& typeCurrency, int amountEarn, const std::string& source);
    // "007", "042", "108"; with a game name "_007", "_042", "_108".
    static std::string PaddedLevel(int level, bool withGameName = false);

    // Social and platform operations. The callbacks are optional.
    void RateGame(const std::function<void()>& onRateRewarded = nullptr);
    void ShareGame(const std::function<void()>& onShareRewarded = nullptr);
    void ShowFacebook(const std::function<void()>& onOpenFBRewarded = nullptr);
    void ShowInstagram(const std::function<void()>& onInstaRewarded = nullptr);
    void SubcribeYoutube(const std::function<void()>& onSubcribedYoutube = nullptr);
    void PublishHighScore(int score);
    void ShowLeaderBoard();
    void Moregames();
    void ShowWebsite();
    void InstallGame();
    // Whether the package manager has a launch intent for the package. A failing query answers
    // false; an unreachable activity or package manager throws sdk::PlatformError.
    bool CheckAppInstallation(const std::string& bundleId);
    // The host of urls[index modulo their number] ("www.example.org"); empty when there are none.
    std::string GetHostNameOrAddress(int index) const;

    // What the hub was asked, in order ("ShowInterstitial:win", "SetPropertyLevel:1", ...):
    // the services wired in later read the same calls; tests read this.
    const std::vector<std::string>& requests() const { return requests_; }

    static void DeclareFields(engine::FieldList<BridgeController>& f);
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<std::string> requests_;
};

}  // namespace Brisalt::Bridge
