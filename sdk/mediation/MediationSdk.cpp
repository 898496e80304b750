#include "sdk/mediation/MediationSdk.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Rendering.h"
#include "engine/Time.h"
#include "sdk/ads/Activity.h"
#include "sdk/ads/AdSdks.h"
#include "sdk/ads/TestAdViews.h"
#include "sdk/sim/After.h"

namespace sdk::mediation {
namespace {

constexpr const char* kSdkName = "Mediation SDK (test)";
// The MREC is 300 x 250 density-independent pixels.
constexpr float kMRecWidth = 300 * ads::kUnitsPerDp;
constexpr float kMRecHeight = 250 * ads::kUnitsPerDp;

const char* FormatText(const std::string& format) {
    if (format == "banner") return "BANNER";
    if (format == "mrec") return "MREC";
    if (format == "interstitial") return "INTER";
    return "REWARDED";
}

const char* Caption(const std::string& format) {
    if (format == "banner") return "Banner";
    if (format == "mrec") return "MREC";
    if (format == "interstitial") return "Interstitial";
    return "Rewarded";
}

bool InWindow() {
    return engine::Rendering::mode() == engine::Rendering::Mode::Window;
}

}  // namespace

std::string ToString(ErrorCode code) {
    switch (code) {
        case ErrorCode::Unspecified:
            return "Unspecified";
        case ErrorCode::NoFill:
            return "NoFill";
        case ErrorCode::AdLoadFailed:
            return "AdLoadFailed";
        case ErrorCode::AdDisplayFailed:
            return "AdDisplayFailed";
        case ErrorCode::NetworkError:
            return "NetworkError";
        case ErrorCode::NetworkTimeout:
            return "NetworkTimeout";
        case ErrorCode::NoNetwork:
            return "NoNetwork";
        case ErrorCode::FullscreenAdAlreadyShowing:
            return "FullscreenAdAlreadyShowing";
        case ErrorCode::FullscreenAdNotReady:
            return "FullscreenAdNotReady";
    }
    return std::to_string(static_cast<int>(code));
}

MediationSdk& MediationSdk::Instance() {
    static MediationSdk sdk;
    return sdk;
}

void MediationSdk::Configure(const ads::SdkSim& sim, bool closeInWindow) {
    sim_ = sim;
    closeInWindow_ = closeInWindow;
    fills_.clear();
    displays_.clear();
    turns_.clear();
}

void MediationSdk::Reset() {
    for (auto* slots : {&interstitials_, &rewardeds_})
        for (auto& [unit, slot] : *slots)
            if (engine::GameObject* go = slot.view.get()) engine::Destroy(go);
    for (auto* views : {&banners_, &mrecs_})
        for (auto& [unit, v] : *views)
            if (engine::GameObject* go = v.view.get()) engine::Destroy(go);
    *this = MediationSdk();
}

void MediationSdk::Record(std::string text) {
    calls_.push_back({engine::Time::time(), std::move(text), ads::NextCallOrder()});
}

void MediationSdk::Later(float seconds, std::function<void()> fn) {
    After(seconds, std::move(fn), alive_);
}

void MediationSdk::SetSdkKey(const std::string&) {
    // The key is a secret of the build: recorded without its value.
    Record("SetSdkKey");
}

void MediationSdk::SetVerboseLogging(bool on) {
    Record(std::string("SetVerboseLogging(") + (on ? "true" : "false") + ")");
}

void MediationSdk::InitializeSdk() {
    Record("InitializeSdk");
    if (initializing_) return;
    initializing_ = true;
    Later(sim_.initSeconds, [this] {
        initialized_ = true;
        OnSdkInitializedEvent.Invoke({true});
    });
}

void MediationSdk::ShowMediationDebugger() {
    Record("ShowMediationDebugger");
    engine::Debug::Log("Mediation SDK: the mediation debugger has nothing to show in this simulation");
}

void MediationSdk::ShowCreativeDebugger() {
    Record("ShowCreativeDebugger");
}

bool MediationSdk::Draw(const std::string& format, const std::string& unitId, AdInfo& info) {
    LoadCount& count = loads_[format];
    ++count.requested;
    auto fill = fills_.try_emplace(format, sim_.Format(format).fillRate).first;
    if (!fill->second.Next()) return false;
    const ads::NetworkSim* network = turns_.try_emplace(format, &sim_.networks).first->second.Next();
    if (!network) return false;
    ++count.filled;
    info = {};
    info.AdUnitIdentifier = unitId;
    info.AdFormat = FormatText(format);
    info.NetworkName = network->name;
    info.NetworkPlacement = format + "-" + std::to_string(count.filled);
    auto it = network->revenue.find(format);
    info.Revenue = it == network->revenue.end() ? 0 : it->second;
    return true;
}

ErrorInfo MediationSdk::LoadError(const std::string& format) const {
    const ads::SimError& e = sim_.Format(format).loadError;
    return {static_cast<ErrorCode>(e.code), e.message};
}

// Banner and MREC views.

MediationSdk::View* MediationSdk::FindView(const std::string& unitId, bool mrec) {
    auto& views = mrec ? mrecs_ : banners_;
    auto it = views.find(unitId);
    return it == views.end() ? nullptr : &it->second;
}

void MediationSdk::CreateView(const std::string& unitId, bool mrec) {
    if (View* old = FindView(unitId, mrec))
        if (engine::GameObject* go = old->view.get()) engine::Destroy(go);
    View& v = (mrec ? mrecs_ : banners_)[unitId];
    const int life = ++lives_;
    v = View{};
    v.mrec = mrec;
    v.created = true;
    v.life = life;
    LoadView(unitId, mrec);
}

void MediationSdk::LoadView(const std::string& unitId, bool mrec) {
    View* v = FindView(unitId, mrec);
    if (!v || v->loading) return;
    v->loading = true;
    const std::string format = mrec ? "mrec" : "banner";
    const int life = v->life;
    Later(sim_.Format(format).loadSeconds, [this, unitId, mrec, format, life] {
        View* view = FindView(unitId, mrec);
        if (!view || view->life != life) return;  // destroyed or made again meanwhile
        view->loading = false;
        AdInfo info;
        if (!Draw(format, unitId, info)) {
            EventsOf(mrec).OnAdLoadFailedEvent.Invoke(unitId, LoadError(format));
            if (view->shown) ScheduleRefresh(unitId, mrec);
            return;
        }
        view->loaded = true;
        view->impressed = false;
        view->info = info;
        const ads::AdLabel label{Caption(format), kSdkName, info.NetworkName, "", unitId};
        ads::BannerAdView* drawn = view->view ? view->view->GetComponent<ads::BannerAdView>() : nullptr;
        if (drawn) {
            drawn->SetLabel(label);
        } else {
            ads::BannerAdView::Options o;
            o.kind = mrec ? ads::BannerAdView::Kind::MRec : ads::BannerAdView::Kind::Banner;
            o.label = label;
            o.width = mrec ? kMRecWidth : ads::kCanvasWidth;
            o.height = mrec ? kMRecHeight : kBannerHeight;
            o.onClick = [this, unitId, mrec] {
                if (View* clicked = FindView(unitId, mrec))
                    Later(0, [this, unitId, mrec, info = clicked->info] {
                        EventsOf(mrec).OnAdClickedEvent.Invoke(unitId, info);
                    });
            };
            drawn = ads::BannerAdView::Open(std::move(o));
            view->view = drawn->gameObject();
        }
        drawn->SetVisible(view->shown);
        EventsOf(mrec).OnAdLoadedEvent.Invoke(unitId, info);
        // A listener may have shown, hidden or destroyed the view.
        if (View* after = FindView(unitId, mrec); after && after->life == life && after->shown) {
            Impress(*after, unitId, mrec);
            ScheduleRefresh(unitId, mrec);
        }
    });
}

void MediationSdk::Impress(View& v, const std::string& unitId, bool mrec) {
    if (v.impressed || !v.loaded || !v.shown) return;
    v.impressed = true;
    Later(0,
          [this, unitId, mrec, info = v.info] { EventsOf(mrec).OnAdRevenuePaidEvent.Invoke(unitId, info); });
}

void MediationSdk::ScheduleRefresh(const std::string& unitId, bool mrec) {
    View* v = FindView(unitId, mrec);
    const float every = sim_.Format(mrec ? "mrec" : "banner").refreshSeconds;
    if (!v || every <= 0 || v->loading) return;
    const int life = v->life, refresh = v->refresh;
    Later(every, [this, unitId, mrec, life, refresh] {
        View* view = FindView(unitId, mrec);
        if (view && view->life == life && view->refresh == refresh && view->shown) LoadView(unitId, mrec);
    });
}

void MediationSdk::ShowView(const std::string& unitId, bool mrec) {
    View* v = FindView(unitId, mrec);
    if (!v || v->shown) return;
    v->shown = true;
    if (ads::BannerAdView* drawn = v->view ? v->view->GetComponent<ads::BannerAdView>() : nullptr)
        drawn->SetVisible(v->loaded);
    Impress(*v, unitId, mrec);
    ScheduleRefresh(unitId, mrec);
}

void MediationSdk::HideView(const std::string& unitId, bool mrec) {
    View* v = FindView(unitId, mrec);
    if (!v) return;
    v->shown = false;
    ++v->refresh;
    if (ads::BannerAdView* drawn = v->view ? v->view->GetComponent<ads::BannerAdView>() : nullptr)
        drawn->SetVisible(false);
}

void MediationSdk::DestroyView(const std::string& unitId, bool mrec) {
    View* v = FindView(unitId, mrec);
    if (!v) return;
    if (engine::GameObject* go = v->view.get()) engine::Destroy(go);
    (mrec ? mrecs_ : banners_).erase(unitId);
}

void MediationSdk::CreateBanner(const std::string& unitId, AdViewPosition) {
    Record("CreateBanner(" + unitId + ")");
    CreateView(unitId, false);
}
void MediationSdk::ShowBanner(const std::string& unitId) {
    Record("ShowBanner(" + unitId + ")");
    ShowView(unitId, false);
}
void MediationSdk::HideBanner(const std::string& unitId) {
    Record("HideBanner(" + unitId + ")");
    HideView(unitId, false);
}
void MediationSdk::DestroyBanner(const std::string& unitId) {
    Record("DestroyBanner(" + unitId + ")");
    DestroyView(unitId, false);
}
void MediationSdk::CreateMRec(const std::string& unitId, AdViewPosition) {
    Record("CreateMRec(" + unitId + ")");
    CreateView(unitId, true);
}
void MediationSdk::ShowMRec(const std::string& unitId) {
    Record("ShowMRec(" + unitId + ")");
    ShowView(unitId, true);
}
void MediationSdk::HideMRec(const std::string& unitId) {
    Record("HideMRec(" + unitId + ")");
    HideView(unitId, true);
}
void MediationSdk::DestroyMRec(const std::string& unitId) {
    Record("DestroyMRec(" + unitId + ")");
    DestroyView(unitId, true);
}

ads::BannerAdView* MediationSdk::bannerView(const std::string& unitId) const {
    auto it = banners_.find(unitId);
    return it == banners_.end() || !it->second.view ? nullptr
                                                    : it->second.view->GetComponent<ads::BannerAdView>();
}
ads::BannerAdView* MediationSdk::mrecView(const std::string& unitId) const {
    auto it = mrecs_.find(unitId);
    return it == mrecs_.end() || !it->second.view ? nullptr
                                                  : it->second.view->GetComponent<ads::BannerAdView>();
}

// Interstitial and rewarded slots.

void MediationSdk::LoadInterstitial(const std::string& unitId) {
    Record("LoadInterstitial(" + unitId + ")");
    LoadFullscreen(unitId, false);
}
bool MediationSdk::IsInterstitialReady(const std::string& unitId) const {
    auto it = interstitials_.find(unitId);
    return it != interstitials_.end() && it->second.state == SlotState::Ready;
}
void MediationSdk::ShowInterstitial(const std::string& unitId, const std::string& placement) {
    Record("ShowInterstitial(" + unitId + ", " + placement + ")");
    ShowFullscreen(unitId, placement, false);
}
void MediationSdk::LoadRewardedAd(const std::string& unitId) {
    Record("LoadRewardedAd(" + unitId + ")");
    LoadFullscreen(unitId, true);
}
bool MediationSdk::IsRewardedAdReady(const std::string& unitId) const {
    auto it = rewardeds_.find(unitId);
    return it != rewardeds_.end() && it->second.state == SlotState::Ready;
}
void MediationSdk::ShowRewardedAd(const std::string& unitId, const std::string& placement) {
    Record("ShowRewardedAd(" + unitId + ", " + placement + ")");
    ShowFullscreen(unitId, placement, true);
}

void MediationSdk::LoadFullscreen(const std::string& unitId, bool rewarded) {
    Slot& slot = (rewarded ? rewardeds_ : interstitials_)[unitId];
    // One advertisement per unit: a load while one is loading, loaded or on screen is ignored.
    if (slot.state != SlotState::Empty) return;
    slot.state = SlotState::Loading;
    const std::string format = rewarded ? "rewarded" : "interstitial";
    Later(sim_.Format(format).loadSeconds, [this, unitId, rewarded, format] {
        Slot& s = (rewarded ? rewardeds_ : interstitials_)[unitId];
        if (s.state != SlotState::Loading) return;
        AdInfo info;
        if (!Draw(format, unitId, info)) {
            s.state = SlotState::Empty;
            EventsOf(rewarded, 0).OnAdLoadFailedEvent.Invoke(unitId, LoadError(format));
            return;
        }
        s.state = SlotState::Ready;
        s.info = info;
        EventsOf(rewarded, 0).OnAdLoadedEvent.Invoke(unitId, info);
    });
}

ads::FullScreenAdView* MediationSdk::showing() const {
    for (const auto* slots : {&interstitials_, &rewardeds_})
        for (const auto& [unit, slot] : *slots)
            if (slot.state == SlotState::Showing && slot.view)
                return slot.view->GetComponent<ads::FullScreenAdView>();
    return nullptr;
}

void MediationSdk::CloseShowing() {
    for (bool rewarded : {false, true})
        for (auto& [unit, slot] : rewarded ? rewardeds_ : interstitials_)
            if (slot.state == SlotState::Showing) {
                Close(unit, rewarded);
                return;
            }
}

void MediationSdk::ShowFullscreen(const std::string& unitId, const std::string& placement, bool rewarded) {
    auto& slots = rewarded ? rewardeds_ : interstitials_;
    Slot& slot = slots[unitId];
    FullscreenEvents& events = EventsOf(rewarded, 0);
    const std::string format = rewarded ? "rewarded" : "interstitial";
    const auto fail = [this, unitId, &events](ErrorInfo error, AdInfo info) {
        Later(0,
              [&events, unitId, error, info] { events.OnAdDisplayFailedEvent.Invoke(unitId, error, info); });
    };
    if (slot.state != SlotState::Ready) {
        fail({ErrorCode::FullscreenAdNotReady, "No advertisement is loaded for this unit"}, {});
        return;
    }
    if (showing()) {
        fail({ErrorCode::FullscreenAdAlreadyShowing, "Another advertisement is on screen"}, slot.info);
        return;
    }
    const ads::FormatSim& f = sim_.Format(format);
    if (displays_.try_emplace(format, f.displayFailRate).first->second.Next()) {
        slot.state = SlotState::Empty;
        fail({static_cast<ErrorCode>(f.displayError.code), f.displayError.message}, slot.info);
        return;
    }
    slot.state = SlotState::Showing;
    slot.placement = placement;
    slot.info.Placement = placement;
    slot.rewardGranted = false;
    const AdInfo info = slot.info;

    ads::FullScreenAdView::Options o;
    o.label = {Caption(format), kSdkName, info.NetworkName, placement, unitId};
    o.countdownSeconds = f.countdownSeconds;
    o.rewarded = rewarded;
    o.onClick = [this, unitId, rewarded, info] {
        Later(0, [this, unitId, rewarded, info] {
            EventsOf(rewarded, 0).OnAdClickedEvent.Invoke(unitId, info);
        });
    };
    o.onCountdownDone = [this, unitId, rewarded, info] {
        if (!rewarded) return;
        Slot& s = rewardeds_[unitId];
        if (s.state != SlotState::Showing || s.rewardGranted) return;
        s.rewardGranted = true;
        Later(0, [this, unitId, info] {
            Rewarded.OnAdReceivedRewardEvent.Invoke(unitId, {"coins", 1}, info);
        });
    };
    o.onCloseButton = [this, unitId, rewarded] { Close(unitId, rewarded); };
    // The simulated player: an interstitial can only be closed once its countdown is over.
    if (!InWindow() || closeInWindow_)
        o.playerCloseSeconds = rewarded ? f.closeSeconds : std::max(f.closeSeconds, f.countdownSeconds);
    slot.view = ads::FullScreenAdView::Open(std::move(o))->gameObject();
    ads::Activity::Cover();
    Later(0, [this, unitId, rewarded, info] {
        EventsOf(rewarded, 0).OnAdDisplayedEvent.Invoke(unitId, info);
        EventsOf(rewarded, 0).OnAdRevenuePaidEvent.Invoke(unitId, info);
    });
}

void MediationSdk::Close(const std::string& unitId, bool rewarded) {
    Slot& slot = (rewarded ? rewardeds_ : interstitials_)[unitId];
    if (slot.state != SlotState::Showing) return;
    Record(std::string(rewarded ? "CloseRewardedAd(" : "CloseInterstitial(") + unitId + ")");
    if (engine::GameObject* go = slot.view.get()) engine::Destroy(go);
    slot.view = nullptr;
    slot.state = SlotState::Empty;
    ads::Activity::Uncover();
    Later(0, [this, unitId, rewarded, info = slot.info] {
        EventsOf(rewarded, 0).OnAdHiddenEvent.Invoke(unitId, info);
    });
}

}  // namespace sdk::mediation
