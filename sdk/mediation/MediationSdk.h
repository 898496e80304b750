#pragma once
// Stand-in for the ad-mediation SDK: banner and medium-rectangle (MREC) views at the bottom
// centre of the screen, interstitial and rewarded slots, each named by its ad-unit id, with
// events carrying an ad-information record (network, unit, format, revenue). Every event is
// delivered on the main thread in a frame after the call that caused it.
//
// Behaviour comes from section "mediation" of the advertising simulation file (ads/AdsSim.h):
// each load fills or not by the format's fill rate and takes its load time; a show may fail by
// the display failure rate; a full-screen advertisement stays on screen until the player closes
// it (the simulated player after the format's close time, in runs without a window); a
// rewarded one grants its reward when its countdown is over. Shown banners and MRECs refresh
// with a new advertisement every refresh interval. Every impression pays the network's revenue
// for the format.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "sdk/ads/AdsSim.h"

namespace sdk::ads {
class FullScreenAdView;
class BannerAdView;
}  // namespace sdk::ads

namespace sdk::mediation {

// The standard banner's strip at the bottom of the screen spans the width; its height is in
// units of the 1080-wide canvas (the banner itself is 320 x 50 density-independent pixels).
inline constexpr float kBannerHeight = 150;

// Error codes. Codes the SDK has no name for are reported by number.
enum class ErrorCode : int {
    Unspecified = -1,
    NoFill = 204,
    AdLoadFailed = -5001,
    AdDisplayFailed = -4205,
    NetworkError = -1000,
    NetworkTimeout = -1001,
    NoNetwork = -1009,
    FullscreenAdAlreadyShowing = -23,
    FullscreenAdNotReady = -24,
};
// "NoFill", or the number ("-7") of a code without a name.
std::string ToString(ErrorCode code);

struct ErrorInfo {
    ErrorCode Code = ErrorCode::Unspecified;
    std::string Message;
};

struct AdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;  // "BANNER", "MREC", "INTER", "REWARDED"
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string Placement;  // the placement a full-screen advertisement was shown for
    double Revenue = 0;     // US dollars of this impression
};

struct Reward {
    std::string Label;
    int Amount = 0;
};

struct SdkConfiguration {
    bool IsSuccessfullyInitialized = false;
};

enum class AdViewPosition { BottomCenter, TopCenter };

// The events of a banner or MREC view.
struct AdViewEvents {
    engine::Event<std::string, AdInfo> OnAdLoadedEvent;
    engine::Event<std::string, ErrorInfo> OnAdLoadFailedEvent;
    engine::Event<std::string, AdInfo> OnAdClickedEvent;
    engine::Event<std::string, AdInfo> OnAdRevenuePaidEvent;
    engine::Event<std::string, AdInfo> OnAdExpandedEvent;
    engine::Event<std::string, AdInfo> OnAdCollapsedEvent;
};

// The events of an interstitial or rewarded slot.
struct FullscreenEvents {
    engine::Event<std::string, AdInfo> OnAdLoadedEvent;
    engine::Event<std::string, ErrorInfo> OnAdLoadFailedEvent;
    engine::Event<std::string, AdInfo> OnAdDisplayedEvent;
    engine::Event<std::string, ErrorInfo, AdInfo> OnAdDisplayFailedEvent;
    engine::Event<std::string, AdInfo> OnAdClickedEvent;
    engine::Event<std::string, AdInfo> OnAdHiddenEvent;
    engine::Event<std::string, AdInfo> OnAdRevenuePaidEvent;
};
struct RewardedEvents : FullscreenEvents {
    engine::Event<std::string, Reward, AdInfo> OnAdReceivedRewardEvent;
};

class MediationSdk {
public:
    static MediationSdk& Instance();

    // The behaviour to simulate (also while running: later loads and shows follow it).
    void Configure(const ads::SdkSim& sim, bool closeInWindow);
    // Views removed, events' listeners and every state forgotten, the default behaviour.
    void Reset();

    void SetSdkKey(const std::string& key);
    void SetVerboseLogging(bool on);
    // Raises OnSdkInitializedEvent after the configured start-up time.
    void InitializeSdk();
    bool IsInitialized() const { return initialized_; }
    engine::Event<SdkConfiguration> OnSdkInitializedEvent;

    // Banner and MREC views: created hidden, loading at once, refreshed while shown.
    void CreateBanner(const std::string& unitId, AdViewPosition position);
    void ShowBanner(const std::string& unitId);
    void HideBanner(const std::string& unitId);
    void DestroyBanner(const std::string& unitId);
    void CreateMRec(const std::string& unitId, AdViewPosition position);
    void ShowMRec(const std::string& unitId);
    void HideMRec(const std::string& unitId);
    void DestroyMRec(const std::string& unitId);
    AdViewEvents Banner;
    AdViewEvents MRec;

    void LoadInterstitial(const std::string& unitId);
    bool IsInterstitialReady(const std::string& unitId) const;
    void ShowInterstitial(const std::string& unitId, const std::string& placement = "");
    FullscreenEvents Interstitial;

    void LoadRewardedAd(const std::string& unitId);
    bool IsRewardedAdReady(const std::string& unitId) const;
    void ShowRewardedAd(const std::string& unitId, const std::string& placement = "");
    RewardedEvents Rewarded;

    void ShowMediationDebugger();
    void ShowCreativeDebugger();

    // The full-screen advertisement on screen, if any; closing it is what its close button does.
    ads::FullScreenAdView* showing() const;
    void CloseShowing();
    ads::BannerAdView* bannerView(const std::string& unitId) const;
    ads::BannerAdView* mrecView(const std::string& unitId) const;

    // What the app asked, in order, with the game clock of the call:
    // "InitializeSdk", "CreateBanner(unit)", "ShowBanner(unit)", "LoadInterstitial(unit)",
    // "ShowInterstitial(unit, placement)", "LoadRewardedAd(unit)", ...
    struct Call {
        float time;
        std::string text;
        long order;  // across both advertising SDKs: which call came first
    };
    const std::vector<Call>& calls() const { return calls_; }
    // Loads asked for and loads that got an advertisement, per format ("banner", "rewarded", ...).
    struct LoadCount {
        int requested = 0;
        int filled = 0;
    };
    const std::map<std::string, LoadCount>& loads() const { return loads_; }

private:
    enum class SlotState { Empty, Loading, Ready, Showing };
    struct Slot {
        SlotState state = SlotState::Empty;
        AdInfo info;
        std::string placement;
        bool rewardGranted = false;
        engine::Ref<engine::GameObject> view;
    };
    struct View {
        bool mrec = false;
        bool created = false;
        bool shown = false;
        bool loading = false;
        bool loaded = false;
        bool impressed = false;  // the current advertisement has been seen
        int life = 0;            // which creation of the view this is: stale loads are dropped
        int refresh = 0;         // bumps on hide: a pending refresh is dropped
        AdInfo info;
        engine::Ref<engine::GameObject> view;
    };

    void Record(std::string text);
    void Later(float seconds, std::function<void()> fn);
    // One load of `format`: the filled advertisement's information, or none.
    bool Draw(const std::string& format, const std::string& unitId, AdInfo& info);
    ErrorInfo LoadError(const std::string& format) const;

    void CreateView(const std::string& unitId, bool mrec);
    void LoadView(const std::string& unitId, bool mrec);
    void ShowView(const std::string& unitId, bool mrec);
    void HideView(const std::string& unitId, bool mrec);
    void DestroyView(const std::string& unitId, bool mrec);
    void Impress(View& v, const std::string& unitId, bool mrec);
    void ScheduleRefresh(const std::string& unitId, bool mrec);
    View* FindView(const std::string& unitId, bool mrec);
    AdViewEvents& EventsOf(bool mrec) { return mrec ? MRec : Banner; }

    void LoadFullscreen(const std::string& unitId, bool rewarded);
    void ShowFullscreen(const std::string& unitId, const std::string& placement, bool rewarded);
    void Close(const std::string& unitId, bool rewarded);
    FullscreenEvents& EventsOf(bool rewarded, int) { return rewarded ? Rewarded : Interstitial; }

    ads::SdkSim sim_ = ads::AdsSim::Defaults().mediation;
    bool closeInWindow_ = false;
    bool initialized_ = false;
    bool initializing_ = false;
    std::map<std::string, ads::EvenShare> fills_, displays_;
    std::map<std::string, ads::NetworkTurns> turns_;
    std::map<std::string, Slot> interstitials_, rewardeds_;
    std::map<std::string, View> banners_, mrecs_;
    int lives_ = 0;
    std::vector<Call> calls_;
    std::map<std::string, LoadCount> loads_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace sdk::mediation
