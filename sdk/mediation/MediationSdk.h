#pragma once
// The ad-mediation SDK: banner and medium-rectangle (MREC) views at the bottom centre of the
// screen, interstitial and rewarded slots, each named by its ad-unit id, with events carrying
// an ad-information record (network, unit, format, revenue). Every event is delivered on the
// main thread in a frame after the call that caused it. The stand-in is MediationSim.
#include <string>

#include "engine/Event.h"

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

// The mediation SDK as the app sees it. The installed one (sdk::Services) is the stand-in
// unless a test installs another.
class MediationSdk {
public:
    virtual ~MediationSdk() = default;
    static MediationSdk& Instance();

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetVerboseLogging(bool on) = 0;
    // Raises OnSdkInitializedEvent once started.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    engine::Event<SdkConfiguration> OnSdkInitializedEvent;

    // Banner and MREC views: created hidden, loading at once, refreshed while shown.
    virtual void CreateBanner(const std::string& unitId, AdViewPosition position) = 0;
    virtual void ShowBanner(const std::string& unitId) = 0;
    virtual void HideBanner(const std::string& unitId) = 0;
    virtual void DestroyBanner(const std::string& unitId) = 0;
    virtual void CreateMRec(const std::string& unitId, AdViewPosition position) = 0;
    virtual void ShowMRec(const std::string& unitId) = 0;
    virtual void HideMRec(const std::string& unitId) = 0;
    virtual void DestroyMRec(const std::string& unitId) = 0;
    AdViewEvents Banner;
    AdViewEvents MRec;

    virtual void LoadInterstitial(const std::string& unitId) = 0;
    virtual bool IsInterstitialReady(const std::string& unitId) const = 0;
    virtual void ShowInterstitial(const std::string& unitId, const std::string& placement = "") = 0;
    FullscreenEvents Interstitial;

    virtual void LoadRewardedAd(const std::string& unitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& unitId) const = 0;
    virtual void ShowRewardedAd(const std::string& unitId, const std::string& placement = "") = 0;
    RewardedEvents Rewarded;

    virtual void ShowMediationDebugger() = 0;
    virtual void ShowCreativeDebugger() = 0;
};

}  // namespace sdk::mediation
