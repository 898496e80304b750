/*
 * Simulates an ad-mediation SDK that answers loads, shows and clicks through events raised from
 * callbacks queued with Later. Banners and MRECs share one path, from CreateView through LoadView
 * to Impress and ScheduleRefresh, with a bool choosing the map and the event set. Interstitials
 * and rewarded ads share another, where a slot goes from Empty through Loading and Ready to
 * Showing, then back to Empty. Load and refresh callbacks look their view or slot up again by unit
 * id, since it may have changed while they waited. A view must be created before it can be shown,
 * and a full-screen ad loaded before each show.
 */
#include "sdk/mediation/MediationSim.h"

#include <stdexcept>

#include "engine/Log.h"
#include "sdk/ads/Activity.h"
#include "sdk/ads/TestAdViews.h"
#include "sdk/sim/Services.h"

namespace sdk::mediation {
namespace {

constexpr const char* kSdkName = "Mediation SDK (test)";
// The MREC is 300 x 250 density-independent pixels.
constexpr float kMRecWidth = 300 * ads::kUnitsPerDp;
constexpr float kMRecHeight = 250 * ads::kUnitsPerDp;

// Unrecognised formats fall through to the rewarded text, so a new format needs its own line here
// and in Caption, which covers the same four for the label drawn on the ad.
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

}  // namespace

MediationSim::MediationSim() : AdSimCore(ads::AdsSim::Defaults().mediation) {}

MediationSim& MediationSim::Installed() {
    if (auto* m = dynamic_cast<MediationSim*>(&Services::mediation())) return *m;
    throw std::logic_error("the mediation SDK installed is not its stand-in");
}

void MediationSim::Reset() {
    // RemoveViews comes first, while this object still has its own state; the assignment then
    // replaces the maps, flags and counters with those of a fresh object.
    RemoveViews();
    *this = MediationSim();
}

void MediationSim::SetSdkKey(const std::string&) {
    // The key is a secret of the build: recorded without its value.
    Record("SetSdkKey");
}

void MediationSim::SetVerboseLogging(bool on) {
    Record(std::string("SetVerboseLogging(") + (on ? "true" : "false") + ")");
}

void MediationSim::InitializeSdk() {
    Record("InitializeSdk");
    // initializing_ stays true once set, so until a Reset only the first call starts the timer and
    // raises the event; later calls are just recorded.
    if (initializing_) return;
    initializing_ = true;
    Later(initSeconds(), [this] {
        // Set before the event, so a listener that asks IsInitialized already gets true.
        initialized_ = true;
        OnSdkInitializedEvent.Invoke({true});
    });
}

void MediationSim::ShowMediationDebugger() {
    Record("ShowMediationDebugger");
    engine::Debug::Log("Mediation SDK: the mediation debugger has nothing to show in this simulation");
}

void MediationSim::ShowCreativeDebugger() {
    Record("ShowCreativeDebugger");
}

bool MediationSim::DrawAd(const std::string& format, const std::string& unitId, AdInfo& info) {
    // Cleared before the draw, so a load without a fill hands back nothing left from an earlier
    // ad.
    info = {};
    const std::optional<ads::Fill> fill = Draw(format);
    if (!fill) return false;
    info.AdUnitIdentifier = unitId;
    info.AdFormat = FormatText(format);
    info.NetworkName = fill->network->name;
    // Joins the format and the fill's number: fill 3 of "banner" becomes "banner-3".
    info.NetworkPlacement = format + "-" + std::to_string(fill->number);
    info.Revenue = fill->revenue;
    return true;
}

ErrorInfo MediationSim::LoadErrorInfo(const std::string& format) const {
    const ads::SimError& e = LoadError(format);
    return {static_cast<ErrorCode>(e.code), e.message};
}

// Banner and MREC views.

MediationSim::View* MediationSim::FindView(const std::string& unitId, bool mrec) {
    // The pointer returned leads into the map entry itself. Adding other units leaves it valid,
    // erasing this unit does not, so code that has let listeners run must look the view up again.
    auto& views = mrec ? mrecs_ : banners_;
    auto it = views.find(unitId);
    return it == views.end() ? nullptr : &it->second;
}

void MediationSim::CreateView(const std::string& unitId, bool mrec) {
    // Creating a unit that already exists replaces it. The old object has to be destroyed here,
    // because resetting the entry below drops the map's reference to it.
    if (View* old = FindView(unitId, mrec))
        if (engine::GameObject* go = old->view.get()) engine::Destroy(go);
    View& v = (mrec ? mrecs_ : banners_)[unitId];
    // Tells successive views of one unit apart. If "a" is created with life 1, then created again
    // with life 2 while its first load is pending, the first callback finds 2 instead of 1 and
    // returns. The counter is shared by banners and MRECs.
    const int life = ++lives_;
    v = View{};
    v.mrec = mrec;
    v.created = true;
    v.life = life;
    LoadView(unitId, mrec);
}

void MediationSim::LoadView(const std::string& unitId, bool mrec) {
    View* v = FindView(unitId, mrec);
    // One load at a time per view. A refresh that comes due during a load is dropped here; the
    // running load sets the next one when it ends, if the view is shown.
    if (!v || v->loading) return;
    v->loading = true;
    const std::string format = mrec ? "mrec" : "banner";
    const int life = v->life;
    Later(Format(format).loadSeconds, [this, unitId, mrec, format, life] {
        View* view = FindView(unitId, mrec);
        if (!view || view->life != life) return;  // destroyed or made again meanwhile
        // Must be cleared before ScheduleRefresh is reached below, which returns early for a view
        // that is still loading.
        view->loading = false;
        AdInfo info;
        // A load without a fill leaves loaded, info and the drawn object as they were, so an ad
        // from an earlier load stays on screen.
        if (!DrawAd(format, unitId, info)) {
            EventsOf(mrec).OnAdLoadFailedEvent.Invoke(unitId, LoadErrorInfo(format));
            if (view->shown) ScheduleRefresh(unitId, mrec);
            return;
        }
        view->loaded = true;
        // The new fill has not been seen yet; clearing the flag lets Impress pay for it.
        view->impressed = false;
        view->info = info;
        const ads::AdLabel label{Caption(format), kSdkName, info.NetworkName, "", unitId};
        // The object is made at the first fill and kept for later ones, which only change its
        // label.
        ads::BannerAdView* drawn = view->view ? view->view->GetComponent<ads::BannerAdView>() : nullptr;
        if (drawn) {
            drawn->SetLabel(label);
        } else {
            ads::BannerAdView::Options o;
            o.kind = mrec ? ads::BannerAdView::Kind::MRec : ads::BannerAdView::Kind::Banner;
            o.label = label;
            o.width = mrec ? kMRecWidth : ads::kCanvasWidth;
            o.height = mrec ? kMRecHeight : kBannerHeight;
            // Refreshes reuse the object and this handler with it, so the info is read at the time
            // of the click, not taken from the load that made the handler. The copy in the queued
            // event keeps naming the clicked ad even if a refresh lands in between.
            o.onClick = [this, unitId, mrec] {
                if (View* clicked = FindView(unitId, mrec))
                    Later(0, [this, unitId, mrec, info = clicked->info] {
                        EventsOf(mrec).OnAdClickedEvent.Invoke(unitId, info);
                    });
            };
            drawn = ads::BannerAdView::Open(std::move(o));
            view->view = drawn->gameObject();
            Track(view->view);
        }
        // A load may end before ShowView or after HideView, in which case the ad is drawn but kept
        // invisible.
        drawn->SetVisible(view->shown);
        EventsOf(mrec).OnAdLoadedEvent.Invoke(unitId, info);
        // A listener may have shown, hidden or destroyed the view.
        if (View* after = FindView(unitId, mrec); after && after->life == life && after->shown) {
            // Covers a show that came before the fill: ShowView then had no loaded ad to pay for
            // and, with the load under way, could not set a refresh.
            Impress(*after, unitId, mrec);
            ScheduleRefresh(unitId, mrec);
        }
    });
}

void MediationSim::Impress(View& v, const std::string& unitId, bool mrec) {
    // Both ShowView and the end of a load call this, and whichever comes last finds loaded and
    // shown true together. Showing, hiding and showing the same ad again pays once; the next fill
    // pays anew.
    if (v.impressed || !v.loaded || !v.shown) return;
    v.impressed = true;
    Later(0,
          [this, unitId, mrec, info = v.info] { EventsOf(mrec).OnAdRevenuePaidEvent.Invoke(unitId, info); });
}

void MediationSim::ScheduleRefresh(const std::string& unitId, bool mrec) {
    View* v = FindView(unitId, mrec);
    const float every = Format(mrec ? "mrec" : "banner").refreshSeconds;
    // An interval of 0 or less turns refreshing off.
    if (!v || every <= 0 || v->loading) return;
    // The timer remembers the view's life and hide count. With an interval of 30 s, a loaded view
    // shown at 0, hidden at 10 and shown again at 20 has two timers: the one due at 30 carries
    // refresh 0, finds 1 and does nothing, while the one due at 50 loads.
    const int life = v->life, refresh = v->refresh;
    Later(every, [this, unitId, mrec, life, refresh] {
        View* view = FindView(unitId, mrec);
        if (view && view->life == life && view->refresh == refresh && view->shown) LoadView(unitId, mrec);
    });
}

void MediationSim::ShowView(const std::string& unitId, bool mrec) {
    View* v = FindView(unitId, mrec);
    // Unknown units are ignored, and so is a view already shown, which keeps repeated calls from
    // adding refresh timers.
    if (!v || v->shown) return;
    v->shown = true;
    // Before the first fill there is no object to change; LoadView applies shown when it makes
    // one.
    if (ads::BannerAdView* drawn = v->view ? v->view->GetComponent<ads::BannerAdView>() : nullptr)
        drawn->SetVisible(v->loaded);
    Impress(*v, unitId, mrec);
    ScheduleRefresh(unitId, mrec);
}

void MediationSim::HideView(const std::string& unitId, bool mrec) {
    View* v = FindView(unitId, mrec);
    if (!v) return;
    v->shown = false;
    // Clearing shown is not enough to stop a pending refresh: a later ShowView sets it again, and
    // the old timer would then pass its check.
    ++v->refresh;
    if (ads::BannerAdView* drawn = v->view ? v->view->GetComponent<ads::BannerAdView>() : nullptr)
        drawn->SetVisible(false);
}

// Erasing the entry also stops pending work, since load and refresh callbacks then find no view,
// or one created later with another life.
void MediationSim::DestroyView(const std::string& unitId, bool mrec) {
    View* v = FindView(unitId, mrec);
    if (!v) return;
    if (engine::GameObject* go = v->view.get()) engine::Destroy(go);
    (mrec ? mrecs_ : banners_).erase(unitId);
}

// The position is not used: the view's options carry only its kind, label, size and click handler.
void MediationSim::CreateBanner(const std::string& unitId, AdViewPosition) {
    Record("CreateBanner(" + unitId + ")");
    CreateView(unitId, false);
}
void MediationSim::ShowBanner(const std::string& unitId) {
    Record("ShowBanner(" + unitId + ")");
    ShowView(unitId, false);
}
void MediationSim::HideBanner(const std::string& unitId) {
    Record("HideBanner(" + unitId + ")");
    HideView(unitId, false);
}
void MediationSim::DestroyBanner(const std::string& unitId) {
    Record("DestroyBanner(" + unitId + ")");
    DestroyView(unitId, false);
}
// MRECs live in their own map, so the same unit id can be in use as a banner too without either
// affecting the other.
void MediationSim::CreateMRec(const std::string& unitId, AdViewPosition) {
    Record("CreateMRec(" + unitId + ")");
    CreateView(unitId, true);
}
void MediationSim::ShowMRec(const std::string& unitId) {
    Record("ShowMRec(" + unitId + ")");
    ShowView(unitId, true);
}
void MediationSim::HideMRec(const std::string& unitId) {
    Record("HideMRec(" + unitId + ")");
    HideView(unitId, true);
}
void MediationSim::DestroyMRec(const std::string& unitId) {
    Record("DestroyMRec(" + unitId + ")");
    DestroyView(unitId, true);
}

// Null for an unknown unit and until a first fill has been drawn; a hidden view is still returned.
ads::BannerAdView* MediationSim::bannerView(const std::string& unitId) const {
    auto it = banners_.find(unitId);
    return it == banners_.end() || !it->second.view ? nullptr
                                                    : it->second.view->GetComponent<ads::BannerAdView>();
}
ads::BannerAdView* MediationSim::mrecView(const std::string& unitId) const {
    auto it = mrecs_.find(unitId);
    return it == mrecs_.end() || !it->second.view ? nullptr
                                                  : it->second.view->GetComponent<ads::BannerAdView>();
}

// Interstitial and rewarded slots.

void MediationSim::LoadInterstitial(const std::string& unitId) {
    Record("LoadInterstitial(" + unitId + ")");
    LoadFullscreen(unitId, false);
}
bool MediationSim::IsInterstitialReady(const std::string& unitId) const {
    // Uses find, as operator[] would add a slot for the unit. An ad on screen no longer counts as
    // ready.
    auto it = interstitials_.find(unitId);
    return it != interstitials_.end() && it->second.state == SlotState::Ready;
}
void MediationSim::ShowInterstitial(const std::string& unitId, const std::string& placement) {
    Record("ShowInterstitial(" + unitId + ", " + placement + ")");
    ShowFullscreen(unitId, placement, false);
}
void MediationSim::LoadRewardedAd(const std::string& unitId) {
    Record("LoadRewardedAd(" + unitId + ")");
    LoadFullscreen(unitId, true);
}
bool MediationSim::IsRewardedAdReady(const std::string& unitId) const {
    auto it = rewardeds_.find(unitId);
    return it != rewardeds_.end() && it->second.state == SlotState::Ready;
}
void MediationSim::ShowRewardedAd(const std::string& unitId, const std::string& placement) {
    Record("ShowRewardedAd(" + unitId + ", " + placement + ")");
    ShowFullscreen(unitId, placement, true);
}

void MediationSim::LoadFullscreen(const std::string& unitId, bool rewarded) {
    Slot& slot = (rewarded ? rewardeds_ : interstitials_)[unitId];
    // One advertisement per unit: a load while one is loading, loaded or on screen is ignored.
    if (slot.state != SlotState::Empty) return;
    slot.state = SlotState::Loading;
    const std::string format = rewarded ? "rewarded" : "interstitial";
    Later(Format(format).loadSeconds, [this, unitId, rewarded, format] {
        Slot& s = (rewarded ? rewardeds_ : interstitials_)[unitId];
        if (s.state != SlotState::Loading) return;
        AdInfo info;
        if (!DrawAd(format, unitId, info)) {
            // The state changes before the event, so a listener can start the next load from
            // inside it; a slot still Loading would ignore that call.
            s.state = SlotState::Empty;
            EventsOf(rewarded, 0).OnAdLoadFailedEvent.Invoke(unitId, LoadErrorInfo(format));
            return;
        }
        // State and info are both in place before the event, so a listener can show the ad
        // straight away.
        s.state = SlotState::Ready;
        s.info = info;
        EventsOf(rewarded, 0).OnAdLoadedEvent.Invoke(unitId, info);
    });
}

ads::FullScreenAdView* MediationSim::showing() const {
    // ShowFullscreen uses this to tell whether the screen is taken, across both kinds of ad. A
    // slot whose view no longer exists is passed over.
    for (const auto* slots : {&interstitials_, &rewardeds_})
        for (const auto& [unit, slot] : *slots)
            if (slot.state == SlotState::Showing && slot.view)
                return slot.view->GetComponent<ads::FullScreenAdView>();
    return nullptr;
}

void MediationSim::CloseShowing() {
    for (bool rewarded : {false, true})
        for (auto& [unit, slot] : rewarded ? rewardeds_ : interstitials_)
            if (slot.state == SlotState::Showing) {
                // The map's own key can be passed by reference because Close empties the slot but
                // leaves it in the map.
                Close(unit, rewarded);
                return;
            }
}

// Checks run in a fixed order: the unit must be Ready, no other ad may be on screen, and the
// simulated display must not fail. Each refusal is reported through OnAdDisplayFailedEvent.
// Showing a unit that is itself on screen fails the first check, so it gives "not ready" and not
// "already showing".
void MediationSim::ShowFullscreen(const std::string& unitId, const std::string& placement, bool rewarded) {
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
        // The loaded ad is not used up: its slot stays Ready and can be shown once the other ad
        // has closed.
        fail({ErrorCode::FullscreenAdAlreadyShowing, "Another advertisement is on screen"}, slot.info);
        return;
    }
    const ads::FormatSim& f = Format(format);
    if (DisplayFails(format)) {
        // A failed display uses the ad up, so the unit needs a new load before another attempt.
        slot.state = SlotState::Empty;
        fail({static_cast<ErrorCode>(f.displayError.code), f.displayError.message}, slot.info);
        return;
    }
    slot.state = SlotState::Showing;
    slot.placement = placement;
    slot.info.Placement = placement;
    slot.rewardGranted = false;
    // Copied after the placement is filled in, so the click, reward, display and revenue events
    // all carry it.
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
        // The reward is given once per show and only while the ad is on screen; an ad closed
        // before its countdown ends earns nothing.
        if (s.state != SlotState::Showing || s.rewardGranted) return;
        s.rewardGranted = true;
        Later(0, [this, unitId, info] {
            Rewarded.OnAdReceivedRewardEvent.Invoke(unitId, {"coins", 1}, info);
        });
    };
    o.onCloseButton = [this, unitId, rewarded] { Close(unitId, rewarded); };
    // The simulated player is in front of the paused app with the advertisement: the view closes
    // it, on unscaled time.
    if (const std::optional<float> at = PlayerCloseSeconds(format, rewarded)) o.playerCloseSeconds = *at;
    slot.view = ads::FullScreenAdView::Open(std::move(o))->gameObject();
    Track(slot.view);
    // Close makes the matching Uncover call, and its state check lets that happen once per show.
    ads::Activity::Cover();
    // One callback raises both events, so listeners hear of the display before its revenue.
    Later(0, [this, unitId, rewarded, info] {
        EventsOf(rewarded, 0).OnAdDisplayedEvent.Invoke(unitId, info);
        EventsOf(rewarded, 0).OnAdRevenuePaidEvent.Invoke(unitId, info);
    });
}

void MediationSim::Close(const std::string& unitId, bool rewarded) {
    Slot& slot = (rewarded ? rewardeds_ : interstitials_)[unitId];
    // The close button and CloseShowing both lead here; whichever comes second finds the slot no
    // longer Showing and is dropped without being recorded.
    if (slot.state != SlotState::Showing) return;
    Record(std::string(rewarded ? "CloseRewardedAd(" : "CloseInterstitial(") + unitId + ")");
    if (engine::GameObject* go = slot.view.get()) engine::Destroy(go);
    slot.view = nullptr;
    slot.state = SlotState::Empty;
    ads::Activity::Uncover();
    // The slot is already Empty, so a listener can load the unit's next ad from this event. The
    // info is copied because such a load overwrites the slot's.
    Later(0, [this, unitId, rewarded, info = slot.info] {
        EventsOf(rewarded, 0).OnAdHiddenEvent.Invoke(unitId, info);
    });
}

}  // namespace sdk::mediation
