#pragma once
// Stand-in for the ad-mediation SDK. Behaviour comes from section "mediation" of the
// advertising simulation file (ads/AdsSim.h): each load fills or not by the format's fill rate
// and takes its load time; a show may fail by the display failure rate; a full-screen
// advertisement stays on screen until the player closes it (the simulated player after the
// format's close time, in runs without a window); a rewarded one grants its reward when its
// countdown is over. Shown banners and MRECs refresh with a new advertisement every refresh
// interval. Every impression pays the network's revenue for the format.
#include <map>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "sdk/ads/AdSimCore.h"
#include "sdk/mediation/MediationSdk.h"

namespace sdk::ads {
class BannerAdView;
}

namespace sdk::mediation {

class MediationSim final : public MediationSdk, public ads::AdSimCore {
public:
    MediationSim();
    // The stand-in installed in sdk::Services. Throws std::logic_error when another SDK is.
    static MediationSim& Installed();
    // Views removed, events' listeners and every state forgotten, the default behaviour.
    void Reset();

    void SetSdkKey(const std::string& key) override;
    void SetVerboseLogging(bool on) override;
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized_; }

    void CreateBanner(const std::string& unitId, AdViewPosition position) override;
    void ShowBanner(const std::string& unitId) override;
    void HideBanner(const std::string& unitId) override;
    void DestroyBanner(const std::string& unitId) override;
    void CreateMRec(const std::string& unitId, AdViewPosition position) override;
    void ShowMRec(const std::string& unitId) override;
    void HideMRec(const std::string& unitId) override;
    void DestroyMRec(const std::string& unitId) override;

    void LoadInterstitial(const std::string& unitId) override;
    bool IsInterstitialReady(const std::string& unitId) const override;
    void ShowInterstitial(const std::string& unitId, const std::string& placement = "") override;

    void LoadRewardedAd(const std::string& unitId) override;
    bool IsRewardedAdReady(const std::string& unitId) const override;
    void ShowRewardedAd(const std::string& unitId, const std::string& placement = "") override;

    void ShowMediationDebugger() override;
    void ShowCreativeDebugger() override;

    // The calls are named "InitializeSdk", "CreateBanner(unit)", "ShowBanner(unit)",
    // "LoadInterstitial(unit)", "ShowInterstitial(unit, placement)", "LoadRewardedAd(unit)", ...
    ads::FullScreenAdView* showing() const override;
    void CloseShowing() override;
    ads::BannerAdView* bannerView(const std::string& unitId) const;
    ads::BannerAdView* mrecView(const std::string& unitId) const;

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

    // One load of `format`: the filled advertisement's information, or none (`info` empty).
    bool DrawAd(const std::string& format, const std::string& unitId, AdInfo& info);
    ErrorInfo LoadErrorInfo(const std::string& format) const;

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

    bool initialized_ = false;
    bool initializing_ = false;
    std::map<std::string, Slot> interstitials_, rewardeds_;
    std::map<std::string, View> banners_, mrecs_;
    int lives_ = 0;
};

}  // namespace sdk::mediation
