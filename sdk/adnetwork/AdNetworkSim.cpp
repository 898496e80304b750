/*
 * Simulates an advertising network for tests, with app-open, interstitial and banner
 * advertisements drawn as engine views. A load is recorded, waits its configured time, then draws
 * a fill and reports success or an error. Showing a full-screen advertisement opens a view, covers
 * the activity and takes the single slot in showing_; closing or destroying it undoes all three.
 * Most events are sent through Later, outside the call that caused them, and reach their
 * advertisement by a weak pointer, so one that the app has released gets none.
 */
#include "sdk/adnetwork/AdNetworkSim.h"

#include <cmath>
#include <stdexcept>

#include "sdk/ads/Activity.h"
#include "sdk/ads/TestAdViews.h"
#include "sdk/sim/Services.h"

namespace sdk::adnetwork {
namespace {

constexpr const char* kSdkName = "Ad network SDK (test)";
// A collapsible banner opens this tall against its width.
constexpr float kExpandedShare = 0.6f;

// Any format other than the two named reads as a banner.
const char* Caption(const std::string& format) {
    if (format == "app_open") return "App open";
    if (format == "interstitial") return "Interstitial";
    return "Banner";
}

// The value is in millionths of a dollar: 0.0123 gives 12300. Rounding matters, because a product
// that lands just under a whole number would lose a unit if cut off.
AdValue Paid(double usd) {
    AdValue v;
    v.Value = std::llround(usd * 1e6);
    return v;
}

}  // namespace

// What the app-open and interstitial advertisements share: the state of one advertisement
// and what showing, closing and destroying it does.
class AdNetworkSim::Ad {
public:
    Ad(AdNetworkSim& sdk, std::string format, std::string unitId)
        : format(std::move(format)), unitId(std::move(unitId)), sdk_(&sdk), sdkAlive_(sdk.alive()) {}
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;
    // Covers release by the app while the advertisement is on screen. CloseAd and DestroyAd clear
    // the view, so the activity is uncovered once for each cover.
    virtual ~Ad() {
        if (engine::GameObject* go = view.get()) {
            engine::Destroy(go);
            ads::Activity::Uncover();
        }
    }
    // The advertisement as the app holds it, with its events.
    virtual FullScreenAd& events() = 0;

    // The SDK that made it, while it lives (not past a reset).
    AdNetworkSim* sdk() const { return sdkAlive_.expired() ? nullptr : sdk_; }
    // The response id is filled in by a successful load, so an empty one means not loaded. Showing
    // uses the advertisement up for good.
    bool CanShow() const { return sdk() && !response.ResponseId.empty() && !shown && !destroyed; }
    void ShowAd(const std::string& placement);
    void CloseAd();
    void DestroyAd();

    const std::string format, unitId;
    ResponseInfo response;
    double revenue = 0;
    bool shown = false, destroyed = false;
    engine::Ref<engine::GameObject> view;
    // Set right after construction by the load functions. Queued events copy it, so they do not
    // keep the advertisement alive.
    std::weak_ptr<Ad> self;

private:
    AdNetworkSim* sdk_;
    std::weak_ptr<int> sdkAlive_;
};

// Joins a format's public interface to the shared state, so one implementation of showing and
// closing serves both formats. The shared code reaches the format's event members through
// events().
template <class Format>
class AdNetworkSim::FormatAd final : public Format, public Ad {
public:
    FormatAd(AdNetworkSim& sdk, std::string format, std::string unitId)
        : Ad(sdk, std::move(format), std::move(unitId)) {}
    FullScreenAd& events() override { return *this; }
    bool CanShowAd() const override { return CanShow(); }
    void Show(const std::string& placement) override { ShowAd(placement); }
    void Destroy() override { DestroyAd(); }
    ResponseInfo GetResponseInfo() const override { return response; }
};

class AdNetworkSim::Banner final : public BannerView {
public:
    Banner(AdNetworkSim& sdk, std::string unitId, AdSize size)
        : unitId_(std::move(unitId)), size_(size), sdk_(&sdk), sdkAlive_(sdk.alive()) {}
    Banner(const Banner&) = delete;
    Banner& operator=(const Banner&) = delete;
    ~Banner() override {
        if (engine::GameObject* go = view_.get()) engine::Destroy(go);
    }

    void LoadAd(const AdRequest& request) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;
    bool IsCollapsible() const override { return collapsible_; }
    ResponseInfo GetResponseInfo() const override { return response_; }

    // Null before the first fill and after Destroy.
    ads::BannerAdView* view() const { return view_ ? view_->GetComponent<ads::BannerAdView>() : nullptr; }
    // Must be set by whoever creates the banner; without it a finished load finds no banner to
    // report to.
    std::weak_ptr<Banner> self;

private:
    AdNetworkSim* sdk() const { return sdkAlive_.expired() ? nullptr : sdk_; }
    void Loaded(bool asksCollapsible);

    std::string unitId_;
    AdSize size_;
    AdNetworkSim* sdk_;
    std::weak_ptr<int> sdkAlive_;
    // hidden_ belongs to the banner and not to its view, so it holds across reloads and can be set
    // before anything has loaded.
    bool hidden_ = false, destroyed_ = false, loading_ = false, collapsible_ = false;
    ResponseInfo response_;
    engine::Ref<engine::GameObject> view_;
};

AdNetworkSim::AdNetworkSim() : AdSimCore(ads::AdsSim::Defaults().adNetwork) {}

// For tests that need the simulator's own controls; throws if a different implementation is
// installed.
AdNetworkSim& AdNetworkSim::Installed() {
    if (auto* n = dynamic_cast<AdNetworkSim*>(&Services::adNetwork())) return *n;
    throw std::logic_error("the ad-network SDK installed is not its stand-in");
}

void AdNetworkSim::Reset() {
    // The views go first, before the assignment replaces the state of this object.
    RemoveViews();
    *this = AdNetworkSim();
}

// Every caller gets its own answer, but the start-up runs once: three calls before it finishes
// make one timer and three callbacks. A call after that is answered on a later turn, not from
// inside Initialize.
void AdNetworkSim::Initialize(std::function<void(InitializationStatus)> done) {
    Record("Initialize");
    if (initialized_) {
        Later(0, [done = std::move(done)] {
            if (done) done({{{"sim.adnetwork", {}}}});
        });
        return;
    }
    waiting_.push_back(std::move(done));
    if (initializing_) return;
    initializing_ = true;
    Later(initSeconds(), [this] {
        initialized_ = true;
        // Moved out before the calls, so a callback that calls Initialize again cannot change the
        // list being walked. With initialized_ already set, such a call takes the first branch.
        const auto waiting = std::move(waiting_);
        waiting_.clear();
        for (const auto& fn : waiting)
            if (fn) fn({{{"sim.adnetwork", {AdapterStatus::State::Ready, "Ready"}}}});
    });
}

void AdNetworkSim::RunOnMainThread(std::function<void()> action) {
    Later(0, std::move(action));
}

// Listens to the activity from the first access on, and once: a non-zero id means the listener
// exists. The weak token makes the listener do nothing once the state it was made for is gone.
engine::Event<AppState>& AdNetworkSim::AppStateChanged() {
    if (activityListener_ == 0)
        activityListener_ =
            ads::Activity::Listen([this, alive = std::weak_ptr<int>(alive())](bool foreground) {
                if (!alive.expired())
                    appState_.Invoke(foreground ? AppState::Foreground : AppState::Background);
            });
    return appState_;
}

// Failed loads take a number from this sequence too, so successful ones need not be consecutive.
std::string AdNetworkSim::NextResponseId() {
    return "sim-response-" + std::to_string(++responses_);
}

// Null when the advertisement has been released or its view is closed.
ads::FullScreenAdView* AdNetworkSim::showing() const {
    const auto ad = showing_.lock();
    return ad && ad->view ? ad->view->GetComponent<ads::FullScreenAdView>() : nullptr;
}

void AdNetworkSim::CloseShowing() {
    if (auto ad = showing_.lock()) ad->CloseAd();
}

// Null for a banner of another implementation as well as for one that shows nothing.
ads::BannerAdView* AdNetworkSim::ViewOf(const BannerView& banner) {
    const auto* b = dynamic_cast<const Banner*>(&banner);
    return b ? b->view() : nullptr;
}

// Full-screen advertisements.

void AdNetworkSim::Load(const std::shared_ptr<Ad>& ad,
                        std::function<void(const std::optional<LoadAdError>&)> done) {
    Record(std::string(ad->format == "app_open" ? "AppOpenAd" : "InterstitialAd") + ".Load(" + ad->unitId +
           ")");
    // The waiting callback shares ownership of the advertisement, which the app does not hold
    // until the load succeeds. The fill is drawn after the delay, not at the request.
    Later(Format(ad->format).loadSeconds, [this, ad, done = std::move(done)] {
        const std::optional<ads::Fill> fill = Draw(ad->format);
        if (!fill) {
            // A failed request has a response of its own, as the network's load errors do.
            LoadAdError error;
            error.Code = LoadError(ad->format).code;
            error.Message = LoadError(ad->format).message;
            error.Response.ResponseId = NextResponseId();
            done(error);
            return;
        }
        // Filling in the response id is what makes CanShow true. The revenue is kept for the paid
        // event of a later showing.
        ad->response = {NextResponseId(), fill->network->name};
        ad->revenue = fill->revenue;
        done(std::nullopt);
    });
}

void AdNetworkSim::LoadAppOpenAd(const std::string& unitId, const AdRequest&, AppOpenAd::LoadCallback done) {
    auto ad = std::make_shared<FormatAd<AppOpenAd>>(*this, "app_open", unitId);
    ad->self = ad;
    // The app receives the advertisement or the error, not both. After a failure the object is
    // dropped with this callback.
    Load(ad, [ad, done = std::move(done)](const std::optional<LoadAdError>& error) {
        if (!done) return;
        if (error)
            done(nullptr, error);
        else
            done(ad, std::nullopt);
    });
}

void AdNetworkSim::LoadInterstitialAd(const std::string& unitId, const AdRequest&,
                                      InterstitialAd::LoadCallback done) {
    auto ad = std::make_shared<FormatAd<InterstitialAd>>(*this, "interstitial", unitId);
    ad->self = ad;
    // Same contract as for app-open advertisements: a null pointer comes with the error.
    Load(ad, [ad, done = std::move(done)](const std::optional<LoadAdError>& error) {
        if (!done) return;
        if (error)
            done(nullptr, error);
        else
            done(ad, std::nullopt);
    });
}

// Shows the advertisement or reports why not. The checks run in a fixed order: loaded and unused,
// slot free, display succeeds. Nothing is reported when the SDK has been reset, since no queue is
// left to send it.
void AdNetworkSim::Ad::ShowAd(const std::string& placement) {
    AdNetworkSim* s = sdk();
    if (!s) return;
    s->Record("Show(" + format + ")");
    std::weak_ptr<Ad> weak = self;
    // Failures arrive on a later turn, so a handler does not run inside the app's call to Show.
    const auto fail = [s, weak](AdError error) {
        s->Later(0, [weak, error] {
            if (auto ad = weak.lock()) ad->events().OnAdFullScreenContentFailed.Invoke(error);
        });
    };
    // Comes before the slot test, so showing the advertisement that is on screen a second time
    // gives code 4; a different one gives 19.
    if (!CanShow()) {
        fail({4, "The advertisement has been shown already, or is not loaded."});
        return;
    }
    if (s->showing_.lock()) {
        fail({19, "Another full-screen advertisement is on screen."});
        return;
    }
    // Set before the display can fail, so a failed display uses the advertisement up and a retry
    // gets code 4. Being refused with 19 happens earlier and leaves it usable.
    shown = true;
    const ads::FormatSim& f = s->Format(format);
    if (s->DisplayFails(format)) {
        fail({f.displayError.code, f.displayError.message});
        return;
    }
    ads::FullScreenAdView::Options o;
    o.label = {Caption(format), kSdkName, response.NetworkName, placement, unitId};
    o.countdownSeconds = f.countdownSeconds;
    o.onClick = [s, weak] {
        s->Later(0, [weak] {
            if (auto ad = weak.lock()) ad->events().OnAdClicked.Invoke();
        });
    };
    o.onCloseButton = [weak] {
        if (auto ad = weak.lock()) ad->CloseAd();
    };
    // Without a value the option keeps its default.
    if (const std::optional<float> at = s->PlayerCloseSeconds(format, false)) o.playerCloseSeconds = *at;
    view = ads::FullScreenAdView::Open(std::move(o))->gameObject();
    s->Track(view);
    // From here CloseShowing can find the advertisement. The pointer is weak, so the slot also
    // frees itself when the app lets go of it.
    s->showing_ = weak;
    ads::Activity::Cover();
    // Opened, impression and paid come in this order in one later turn. The amount is fixed now,
    // when the advertisement is shown.
    s->Later(0, [weak, value = Paid(revenue)] {
        auto ad = weak.lock();
        if (!ad) return;
        ad->events().OnAdFullScreenContentOpened.Invoke();
        ad->events().OnAdImpressionRecorded.Invoke();
        ad->events().OnAdPaid.Invoke(value);
    });
}

// Does nothing without a view, so the close button and CloseShowing may both call it. After a
// reset the view is still removed and the activity uncovered, but no record is made and no closed
// event sent.
void AdNetworkSim::Ad::CloseAd() {
    engine::GameObject* go = view.get();
    if (!go) return;
    AdNetworkSim* s = sdk();
    if (s) s->Record("Close(" + format + ")");
    engine::Destroy(go);
    view = nullptr;
    // The slot is free before the closed event goes out, so its handler may show the next
    // advertisement.
    if (s) s->showing_.reset();
    ads::Activity::Uncover();
    if (s)
        s->Later(0, [weak = self] {
            if (auto ad = weak.lock()) ad->events().OnAdFullScreenContentClosed.Invoke();
        });
}

// Unlike CloseAd this sends no closed event. A second call does nothing, and CanShow stays false
// from here on.
void AdNetworkSim::Ad::DestroyAd() {
    if (destroyed) return;
    destroyed = true;
    AdNetworkSim* s = sdk();
    if (s) s->Record("Destroy(" + format + ")");
    if (engine::GameObject* go = view.get()) {
        engine::Destroy(go);
        view = nullptr;
        if (s) s->showing_.reset();
        ads::Activity::Uncover();
    }
}

// Banners.

std::shared_ptr<BannerView> AdNetworkSim::CreateBannerView(const std::string& unitId, AdSize size,
                                                           AdPosition) {
    Record("BannerView(" + unitId + ", " + std::to_string(size.Width) + "x" + std::to_string(size.Height) +
           ")");
    // The returned pointer is what keeps the banner alive; the banner's own pointer to itself is
    // weak.
    auto banner = std::make_shared<Banner>(*this, unitId, size);
    banner->self = banner;
    return banner;
}

void AdNetworkSim::Banner::LoadAd(const AdRequest& request) {
    AdNetworkSim* s = sdk();
    if (!s) return;
    // The request must name "bottom" or "top" to count; any other value loads an ordinary banner.
    auto it = request.Extras.find("collapsible");
    const bool asksCollapsible =
        it != request.Extras.end() && (it->second == "bottom" || it->second == "top");
    s->Record("BannerView.LoadAd(" + unitId_ + (asksCollapsible ? ", collapsible=" + it->second : "") + ")");
    // The call is recorded even for a destroyed banner, but no load starts.
    if (destroyed_) return;
    loading_ = true;
    s->Later(s->Format("banner").loadSeconds, [weak = self, asksCollapsible] {
        if (auto banner = weak.lock()) banner->Loaded(asksCollapsible);
    });
}

// End of a load. Checked again here, because the banner may have been destroyed or the SDK reset
// during the wait.
void AdNetworkSim::Banner::Loaded(bool asksCollapsible) {
    AdNetworkSim* s = sdk();
    if (!s || destroyed_) return;
    loading_ = false;
    const std::optional<ads::Fill> fill = s->Draw("banner");
    // A failed reload returns before the old view is touched, so a banner on screen stays.
    if (!fill) {
        LoadAdError error;
        error.Code = s->LoadError("banner").code;
        error.Message = s->LoadError("banner").message;
        error.Response.ResponseId = s->NextResponseId();
        OnBannerAdLoadFailed.Invoke(error);
        return;
    }
    response_ = {s->NextResponseId(), fill->network->name};
    // Both the request and the simulated format must allow collapsing.
    collapsible_ = asksCollapsible && s->Format("banner").collapsible;
    if (engine::GameObject* old = view_.get()) engine::Destroy(old);
    ads::BannerAdView::Options o;
    o.kind = collapsible_ ? ads::BannerAdView::Kind::Collapsible : ads::BannerAdView::Kind::Banner;
    o.label = {collapsible_ ? "Collapsible banner" : "Banner", kSdkName, fill->network->name, "", unitId_};
    o.width = static_cast<float>(size_.Width) * ads::kUnitsPerDp;
    o.height = static_cast<float>(size_.Height) * ads::kUnitsPerDp;
    // A banner 320 dp wide opens to 192 dp, 0.6 of its width; 0 for an ordinary banner.
    o.expandedHeight = collapsible_ ? o.width * kExpandedShare : 0;
    o.onClick = [s, weak = self] {
        s->Later(0, [weak] {
            if (auto b = weak.lock()) b->OnAdClicked.Invoke();
        });
    };
    ads::BannerAdView* drawn = ads::BannerAdView::Open(std::move(o));
    view_ = drawn->gameObject();
    s->Track(view_);
    // Applies a Hide made before or during the load, so the new view does not appear against it.
    drawn->SetVisible(!hidden_);
    OnBannerAdLoaded.Invoke();
    // Loaded has been reported by now; impression and payment follow a turn later, unless the
    // banner has been hidden or destroyed by then. A later Show does not send them for this fill.
    s->Later(0, [weak = self, value = Paid(fill->revenue)] {
        auto b = weak.lock();
        if (!b || b->destroyed_ || b->hidden_) return;
        b->OnAdImpressionRecorded.Invoke();
        b->OnAdPaid.Invoke(value);
    });
}

void AdNetworkSim::Banner::Show() {
    if (AdNetworkSim* s = sdk()) s->Record("BannerView.Show");
    hidden_ = false;
    if (ads::BannerAdView* v = view()) v->SetVisible(true);
}

// Keeps the view and its fill, so Show brings the same advertisement back without a load.
void AdNetworkSim::Banner::Hide() {
    if (AdNetworkSim* s = sdk()) s->Record("BannerView.Hide");
    hidden_ = true;
    if (ads::BannerAdView* v = view()) v->SetVisible(false);
}

// A load still waiting ends without an event, because Loaded tests destroyed_. Repeated calls are
// recorded but find no view to remove.
void AdNetworkSim::Banner::Destroy() {
    if (AdNetworkSim* s = sdk()) s->Record("BannerView.Destroy");
    destroyed_ = true;
    if (engine::GameObject* go = view_.get()) engine::Destroy(go);
    view_ = nullptr;
}

}  // namespace sdk::adnetwork
