#pragma once
// The monetization hub: the one object gameplay and screens ask for advertisements, level
// events and social actions. It decides whether an interstitial may be shown (won levels, time
// since the last one, wins since the last one), picks the network that has one ready, shows
// rewarded advertisements, shows an idle interstitial after a while without a touch, and
// arbitrates the standard banner, the MREC and the collapsible banner at the bottom of the
// screen. It also counts the launches and carries the flags other components raise.
//
// Callers never talk to an SDK: an interstitial's onClosed runs exactly once (after the
// advertisement, or before ShowInterstitial returns when none is shown); a rewarded
// advertisement's onRewarded runs only when the reward is granted, so callers ask
// IsRewardReady() first.
//
// The class is spread over files by duty: BridgeController.cpp the advertisements and their
// pacing, BridgeSettings.cpp the preference-backed settings and the copy of remote values,
// BridgeEvents.cpp the event and user-property fan-out and the level events, BridgeSocial.cpp
// the social and platform operations.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Event.h"
#include "game/services/bridge/AdsAdapters.h"
#include "game/services/bridge/AdsLedger.h"
#include "game/services/bridge/AnalyticsManager.h"

namespace TolviMobileAds {
class CommunityController;
class FacebookController;
}  // namespace TolviMobileAds

namespace Brisalt::Bridge {

class BridgeController : public engine::Component {
    ENGINE_COMPONENT(BridgeController)
public:
    static inline engine::Ref<BridgeController> instance;

    // Test-device mode: on from construction until the first touched frame has been looked at.
    bool _isDeviceTest = true;
    // Scene setting: interstitial and rewarded requests are answered at once, as if watched, and
    // the banner operations do nothing (the idle interstitial and app-open ignore it).
    bool testGame = false;
    engine::Ref<AnalyticsManager> analytics;
    // The advertising adapters, as the hub drives them (AdsAdapters.h).
    engine::Ref<NetworkAds> Admob;
    engine::Ref<MediationAds> AdsManager;
    bool isLoadGameSuccess = false;  // the player store has loaded the saved records
    bool isCheckFirebase = false;    // the analytics services are ready
    bool IsBannerShowing = false;
    bool IsMRECsShowing = false;
    bool canShowBanner = true;
    // A full-screen advertisement is on screen or has just closed: the next return to the
    // foreground is its doing.
    bool resumeFromAds = false;
    float lastTimeShowAd = 0;            // game clock: the last interstitial closed (start until then)
    float lastTimeShowBannerCollap = 0;  // the last collapsible banner loaded
    float lastTimeShowAdIngame = 0;      // the last press or release, or idle interstitial
    int countAdsIngame = 0;              // levels won since the last interstitial closed
    int amountOpen = 0;                  // this launch's value of the launch counter
    bool adsingame = false;              // the idle timer started after the game data loaded
    bool startShowBanner = false;        // the collapsible banner's time check has passed once
    bool startShow = false;              // the interstitial's time check has passed once
    // What the advertisements of this run came to, per placement.
    AdsLedger ledger;
    // The community links and the social network's component on the hub's object; no hub code
    // uses them.
    engine::Ref<TolviMobileAds::CommunityController> Communnity;
    engine::Ref<TolviMobileAds::FacebookController> Facebook;
    // Five addresses of well-known public web sites, each with its https:// scheme (the
    // setting "public_site_urls", read when the hub wakes).
    std::vector<std::string> urls;

    // Preference-backed settings, their keys, types, defaults and remote keys in one table
    // (BridgeSettings.h). Pacing (advertisements):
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
    // How often the win screen offers a locked skin: every n-th win of a launch from the fourth
    // won level on (1st, n+1st, ... of those wins); 0 never.
    int SkinOfferInterval() const;
    void SetSkinOfferInterval(int v);

    // Copies the remote values (each key with `platform` in front) into the settings above,
    // and into the cross-promotion catalogue. A value that does not convert throws
    // sdk::ConversionError at its key: what came before it is stored, nothing after it.
    void GetDataAds(const std::string& platform);
    void GetDataCross(const std::string& platform);
    // The skin offer's interval, when the server has one: an absent or unusable value keeps the
    // stored one (logged), so it never holds up the other values.
    void GetDataOffer(const std::string& platform);

    // Advertisements. onClosed runs exactly once; onRewarded only when the reward is granted.
    // `skipCapping` has no effect.
    void ShowInterstitial(const std::string& placement, const std::function<void()>& onClosed,
                          bool skipCapping = false);
    // The idle interstitial: shown when the game data has loaded, enough levels are won and a
    // network has one ready.
    void ShowInterIdle();
    // The mediation SDK has a rewarded advertisement loaded.
    bool IsRewardReady() const;
    // Ends in exactly one of the two: onRewarded when the reward is granted, onFailed when it is
    // not (nothing ready, a display failure, closed before the reward, another advertisement on
    // screen).
    void ShowRewarded(const std::string& placement, const std::function<void()>& onRewarded,
                      const std::function<void()>& onFailed = nullptr);
    void ShowBanner();
    void HideBanner();
    // A menu screen opened: the collapsible banner when it is due, otherwise the standard one.
    void ShowBannerCollapsible();
    // A menu screen closed or a level started: the collapsible banner goes, the standard returns.
    void HideBannerCollapsible();
    void ShowMRECs();
    void HideMRECs(bool activeBanner);
    bool IsMRECsAdsReady() const;
    bool IsShowingBanner() const { return IsBannerShowing; }
    float GetBannerHeightInPixels() const { return 150; }

    // Pacing. CheckTimeShowInter sets startShow when it passes; IsInterReady is the time check
    // and, only when that passed, the level check.
    bool CheckTimeShowInter();
    bool IsInterReady();
    bool CheckLevelShowAds(int level) const;  // "LevelWon" >= level
    bool IsCheckLevelShowInter() const;       // countAdsIngame >= LevelCountShowAds
    bool CheckStatusShowInter() const;        // either network has an interstitial ready
    bool CheckTimeShowBannerCollap();         // sets startShowBanner when it passes

    // Flips test-device mode; on, the frame-time display shows on the hub's object.
    void ChangeTestMode();
    // Shows (adding it the first time) or hides the frame-time display on an object. The display
    // is a screen widget, a layer above the hub, which the program lends here; without it the
    // mode still flips and nothing is shown.
    static inline std::function<void(engine::GameObject&, bool)> frameTimeDisplay;
    bool isDeviceTest() const { return _isDeviceTest; }
    // The test-device gesture on the first touched frame: exactly three touches above the middle
    // of the screen switch test-device mode on.
    void EvaluateTestGesture();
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

    // What the hub was asked, in order ("ShowInterstitial:win", "SetPropertyLevel:1", ...).
    const std::vector<std::string>& requests() const { return requests_; }

    static void DeclareFields(engine::FieldList<BridgeController>& f);
    void Awake() override;
    void Start() override;
    // The idle interstitial's clock.
    void Update() override;
    void OnDestroy() override;

private:
    engine::IEnumerator StartRoutine();
    std::vector<std::string> requests_;
};

}  // namespace Brisalt::Bridge
