#pragma once
// Stand-in for the ad-network SDK: app-open and interstitial advertisements loaded with a
// request and shown when the app asks, adaptive banners that may be collapsible, paid events in
// micro-units of a currency, and the app's foreground changes. Load completions and every
// event arrive on the main thread in a later frame.
//
// Behaviour comes from section "ad_network" of the advertising simulation file (ads/AdsSim.h),
// as for the mediation SDK: fill rates, load times, load and display errors, countdowns, the
// simulated player's close time and the revenue of each network. A banner whose request asks
// for "collapsible" (with "top" or "bottom") opens expanded with a collapse arrow, unless the
// simulation says banners are never collapsible.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "sdk/ads/AdsSim.h"

namespace sdk::ads {
class FullScreenAdView;
class BannerAdView;
}  // namespace sdk::ads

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

class MobileAds {
public:
    static MobileAds& Instance();
    void Configure(const ads::SdkSim& sim, bool closeInWindow);
    // Views removed, listeners and state forgotten, the default behaviour.
    void Reset();

    // Calls `done` on the main thread after the configured start-up time.
    static void Initialize(std::function<void(InitializationStatus)> done);
    static void SetRaiseAdEventsOnUnityMainThread(bool on);
    static void SetiOSAppPauseOnBackground(bool on);
    // Runs `action` on the main thread at the next frame.
    static void RunOnMainThread(std::function<void()> action);

    bool initialized() const { return initialized_; }
    bool raiseEventsOnMainThread() const { return mainThread_; }

    // The full-screen advertisement on screen, if any; closing it is what its button does.
    ads::FullScreenAdView* showing() const;
    void CloseShowing();

    // What the app asked, in order, with the game clock: "Initialize", "AppOpenAd.Load(unit)",
    // "InterstitialAd.Load(unit)", "Show(app_open)", "BannerView(unit, 411x64)",
    // "BannerView.LoadAd(unit, collapsible=bottom)", "BannerView.Destroy", ...
    struct Call {
        float time;
        std::string text;
        long order;  // across both advertising SDKs: which call came first
    };
    const std::vector<Call>& calls() const { return calls_; }
    struct LoadCount {
        int requested = 0;
        int filled = 0;
    };
    const std::map<std::string, LoadCount>& loads() const { return loads_; }

private:
    friend class AppOpenAd;
    friend class InterstitialAd;
    friend class BannerView;
    friend class FullScreenAd;
    friend class AppStateEventNotifier;

    void Record(std::string text);
    void Later(float seconds, std::function<void()> fn);
    // One load: the network that fills it, or none (then `error` says why).
    const ads::NetworkSim* Draw(const std::string& format, LoadAdError& error);
    bool DisplayFails(const std::string& format);
    const ads::FormatSim& Format(const std::string& format) const { return sim_.Format(format); }
    std::string NextResponseId();

    ads::SdkSim sim_ = ads::AdsSim::Defaults().adNetwork;
    bool closeInWindow_ = false;
    bool initialized_ = false;
    bool initializing_ = false;
    bool mainThread_ = false;
    bool pauseOnBackground_ = false;
    std::vector<std::function<void(InitializationStatus)>> waiting_;
    std::map<std::string, ads::EvenShare> fills_, displays_;
    std::map<std::string, ads::NetworkTurns> turns_;
    std::vector<Call> calls_;
    std::map<std::string, LoadCount> loads_;
    int responses_ = 0;
    std::size_t activityListener_ = 0;
    engine::Event<AppState> appState_;
    std::weak_ptr<FullScreenAd> showing_;
    std::vector<engine::Ref<engine::GameObject>> views_;  // every view made, removed by Reset
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// What the app-open and interstitial advertisements share.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd();
    // Loaded, not shown yet and not destroyed.
    bool CanShowAd() const;
    // `placement` only labels the test advertisement: the network itself knows no placements.
    void Show(const std::string& placement = "");
    void Destroy();
    ResponseInfo GetResponseInfo() const { return response_; }

    engine::Event<AdValue> OnAdPaid;
    engine::Event<> OnAdImpressionRecorded;
    engine::Event<> OnAdClicked;
    engine::Event<> OnAdFullScreenContentOpened;
    engine::Event<> OnAdFullScreenContentClosed;
    engine::Event<AdError> OnAdFullScreenContentFailed;

    bool onScreen() const { return view_.get() != nullptr; }
    // As the close button does.
    void Close();

protected:
    using Completion = std::function<void(std::shared_ptr<FullScreenAd>, std::optional<LoadAdError>)>;
    FullScreenAd(std::string format, std::string unitId)
        : format_(std::move(format)), unitId_(std::move(unitId)) {}
    static void LoadInto(std::shared_ptr<FullScreenAd> ad, const AdRequest& request, Completion done);

private:
    friend class MobileAds;
    std::string format_, unitId_;
    ResponseInfo response_;
    double revenue_ = 0;
    bool shown_ = false, destroyed_ = false;
    engine::Ref<engine::GameObject> view_;
};

class AppOpenAd final : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<LoadAdError>)>;
    static void Load(const std::string& unitId, const AdRequest& request, LoadCallback done);

private:
    explicit AppOpenAd(std::string unitId) : FullScreenAd("app_open", std::move(unitId)) {}
};

class InterstitialAd final : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<LoadAdError>)>;
    static void Load(const std::string& unitId, const AdRequest& request, LoadCallback done);

private:
    explicit InterstitialAd(std::string unitId) : FullScreenAd("interstitial", std::move(unitId)) {}
};

// A banner at the bottom or top of the screen; loaded banners are shown until hidden.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    static std::shared_ptr<BannerView> Create(const std::string& unitId, AdSize size, AdPosition position);
    ~BannerView();

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    // The loaded advertisement is a collapsible banner.
    bool IsCollapsible() const { return collapsible_; }
    ResponseInfo GetResponseInfo() const { return response_; }

    engine::Event<> OnBannerAdLoaded;
    engine::Event<LoadAdError> OnBannerAdLoadFailed;
    engine::Event<AdValue> OnAdPaid;
    engine::Event<> OnAdImpressionRecorded;
    engine::Event<> OnAdClicked;
    engine::Event<> OnAdFullScreenContentOpened;
    engine::Event<> OnAdFullScreenContentClosed;

    ads::BannerAdView* view() const;
    const AdSize& size() const { return size_; }

private:
    BannerView(std::string unitId, AdSize size) : unitId_(std::move(unitId)), size_(size) {}
    std::string unitId_;
    AdSize size_;
    bool hidden_ = false, destroyed_ = false, loading_ = false, collapsible_ = false;
    ResponseInfo response_;
    engine::Ref<engine::GameObject> view_;
};

}  // namespace sdk::adnetwork
