#pragma once
// The ad-network SDK: app-open and interstitial advertisements loaded with a request and shown
// when the app asks, adaptive banners that may be collapsible, paid events in micro-units of a
// currency, and the app's foreground changes. Load completions and every event arrive on the
// main thread in a later frame. The stand-in is AdNetworkSim.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Event.h"

namespace sdk::adnetwork {

struct AdapterStatus {
    enum class State { NotReady, Ready } InitializationState = State::Ready;
    std::string Description;
};
struct InitializationStatus {
    std::map<std::string, AdapterStatus> AdapterStatusMap;
};

class AdRequest {
public:
    std::map<std::string, std::string> Extras;
};

// What served an advertisement.
struct ResponseInfo {
    std::string ResponseId;
    std::string NetworkName;
    // "ResponseId: ...; Network: ..." for logs.
    std::string ToString() const;
};

struct AdError {
    int Code = 0;
    std::string Message;
    std::string Domain = "sim.adnetwork";
    int GetCode() const { return Code; }
    const std::string& GetMessage() const { return Message; }
    // "Code: 3, Message: No fill., Domain: sim.adnetwork"
    std::string ToString() const;
};
struct LoadAdError : AdError {
    ResponseInfo Response;
};

struct AdValue {
    enum class PrecisionType {
        Unknown,
        Estimated,
        PublisherProvided,
        Precise
    } Precision = PrecisionType::Precise;
    long long Value = 0;  // micro-units of the currency
    std::string CurrencyCode = "USD";
};

enum class AppState { Foreground, Background };

// The app's foreground changes, as the SDK hears them from the activity.
class AppStateEventNotifier {
public:
    // Raised on the main thread, in the frame of the change.
    static engine::Event<AppState>& AppStateChanged();
};

enum class AdPosition { Top, Bottom };

struct AdSize {
    static constexpr int FullWidth = -1;
    int Width = 320;  // density-independent pixels
    int Height = 50;
    bool Adaptive = false;
    // The anchored adaptive size for a width (FullWidth: the screen's) in portrait: a height of
    // about a sixth of the width, from 50 to 90.
    static AdSize GetPortraitAnchoredAdaptiveBannerAdSizeWithWidth(int width);
    // The screen's width in density-independent pixels.
    static int ScreenWidth();
};

class FullScreenAd;
class AppOpenAd;
class InterstitialAd;
class BannerView;

// The SDK's entry points; each goes to the SDK installed in sdk::Services.
class MobileAds {
public:
    // Calls `done` on the main thread once the SDK has started.
    static void Initialize(std::function<void(InitializationStatus)> done);
    static void SetRaiseAdEventsOnUnityMainThread(bool on);
    static void SetiOSAppPauseOnBackground(bool on);
    // Runs `action` on the main thread at the next frame.
    static void RunOnMainThread(std::function<void()> action);
};

// A full-screen advertisement: loaded, shown once, then used up.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    // Loaded, not shown yet and not destroyed.
    virtual bool CanShowAd() const = 0;
    // `placement` only labels a test advertisement: the network itself knows no placements.
    virtual void Show(const std::string& placement = "") = 0;
    virtual void Destroy() = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;

    engine::Event<AdValue> OnAdPaid;
    engine::Event<> OnAdImpressionRecorded;
    engine::Event<> OnAdClicked;
    engine::Event<> OnAdFullScreenContentOpened;
    engine::Event<> OnAdFullScreenContentClosed;
    engine::Event<AdError> OnAdFullScreenContentFailed;
};

class AppOpenAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<LoadAdError>)>;
    // `done` gets the advertisement or the error, on the main thread.
    static void Load(const std::string& unitId, const AdRequest& request, LoadCallback done);
};

class InterstitialAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<LoadAdError>)>;
    static void Load(const std::string& unitId, const AdRequest& request, LoadCallback done);
};

// A banner at the bottom or top of the screen; loaded banners are shown until hidden.
class BannerView {
public:
    static std::shared_ptr<BannerView> Create(const std::string& unitId, AdSize size, AdPosition position);
    virtual ~BannerView() = default;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    // The loaded advertisement is a collapsible banner.
    virtual bool IsCollapsible() const = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;

    engine::Event<> OnBannerAdLoaded;
    engine::Event<LoadAdError> OnBannerAdLoadFailed;
    engine::Event<AdValue> OnAdPaid;
    engine::Event<> OnAdImpressionRecorded;
    engine::Event<> OnAdClicked;
    engine::Event<> OnAdFullScreenContentOpened;
    engine::Event<> OnAdFullScreenContentClosed;
};

// The SDK behind the entry points, as installed in sdk::Services: the stand-in is AdNetworkSim.
class AdNetworkSdk {
public:
    virtual ~AdNetworkSdk() = default;
    virtual void Initialize(std::function<void(InitializationStatus)> done) = 0;
    virtual void SetRaiseAdEventsOnMainThread(bool on) = 0;
    virtual void SetAppPauseOnBackground(bool on) = 0;
    virtual void RunOnMainThread(std::function<void()> action) = 0;
    virtual engine::Event<AppState>& AppStateChanged() = 0;
    virtual void LoadAppOpenAd(const std::string& unitId, const AdRequest& request,
                               AppOpenAd::LoadCallback done) = 0;
    virtual void LoadInterstitialAd(const std::string& unitId, const AdRequest& request,
                                    InterstitialAd::LoadCallback done) = 0;
    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                         AdPosition position) = 0;
};

}  // namespace sdk::adnetwork
