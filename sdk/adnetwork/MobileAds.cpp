#include "sdk/adnetwork/MobileAds.h"

#include <algorithm>
#include <cmath>

#include "engine/Rendering.h"
#include "engine/Time.h"
#include "sdk/ads/Activity.h"
#include "sdk/ads/AdSdks.h"
#include "sdk/ads/TestAdViews.h"
#include "sdk/sim/After.h"

namespace sdk::adnetwork {
namespace {

constexpr const char* kSdkName = "Ad network SDK (test)";
// The simulated phone, in density-independent pixels across.
constexpr int kScreenWidthDp = 411;
// A collapsible banner opens this tall against its width.
constexpr float kExpandedShare = 0.6f;

const char* Caption(const std::string& format) {
    if (format == "app_open") return "App open";
    if (format == "interstitial") return "Interstitial";
    return "Banner";
}

bool InWindow() {
    return engine::Rendering::mode() == engine::Rendering::Mode::Window;
}

AdValue Paid(double usd) {
    AdValue v;
    v.Value = std::llround(usd * 1e6);
    return v;
}

}  // namespace

std::string ResponseInfo::ToString() const {
    return "ResponseId: " + ResponseId + "; Network: " + NetworkName;
}

std::string AdError::ToString() const {
    return "Code: " + std::to_string(Code) + ", Message: " + Message + ", Domain: " + Domain;
}

engine::Event<AppState>& AppStateEventNotifier::AppStateChanged() {
    MobileAds& sdk = MobileAds::Instance();
    if (sdk.activityListener_ == 0)
        sdk.activityListener_ = ads::Activity::Listen([](bool foreground) {
            MobileAds::Instance().appState_.Invoke(foreground ? AppState::Foreground : AppState::Background);
        });
    return sdk.appState_;
}

int AdSize::ScreenWidth() {
    return kScreenWidthDp;
}

AdSize AdSize::GetPortraitAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
    if (width == FullWidth || width <= 0) width = ScreenWidth();
    AdSize size;
    size.Width = width;
    size.Height = std::clamp(static_cast<int>(std::lround(width / 6.5)), 50, 90);
    size.Adaptive = true;
    return size;
}

MobileAds& MobileAds::Instance() {
    static MobileAds sdk;
    return sdk;
}

void MobileAds::Configure(const ads::SdkSim& sim, bool closeInWindow) {
    sim_ = sim;
    closeInWindow_ = closeInWindow;
    fills_.clear();
    displays_.clear();
    turns_.clear();
}

void MobileAds::Reset() {
    for (const auto& view : views_)
        if (engine::GameObject* go = view.get()) engine::Destroy(go);
    *this = MobileAds();
}

void MobileAds::Record(std::string text) {
    calls_.push_back({engine::Time::time(), std::move(text), ads::NextCallOrder()});
}

void MobileAds::Later(float seconds, std::function<void()> fn) {
    After(seconds, std::move(fn), alive_);
}

void MobileAds::Initialize(std::function<void(InitializationStatus)> done) {
    MobileAds& sdk = Instance();
    sdk.Record("Initialize");
    if (sdk.initialized_) {
        sdk.Later(0, [done = std::move(done)] {
            if (done) done({{{"sim.adnetwork", {}}}});
        });
        return;
    }
    sdk.waiting_.push_back(std::move(done));
    if (sdk.initializing_) return;
    sdk.initializing_ = true;
    sdk.Later(sdk.sim_.initSeconds, [] {
        MobileAds& s = Instance();
        s.initialized_ = true;
        const auto waiting = std::move(s.waiting_);
        s.waiting_.clear();
        for (const auto& fn : waiting)
            if (fn) fn({{{"sim.adnetwork", {AdapterStatus::State::Ready, "Ready"}}}});
    });
}

void MobileAds::SetRaiseAdEventsOnUnityMainThread(bool on) {
    Instance().mainThread_ = on;
}

void MobileAds::SetiOSAppPauseOnBackground(bool on) {
    Instance().pauseOnBackground_ = on;
}

void MobileAds::RunOnMainThread(std::function<void()> action) {
    Instance().Later(0, std::move(action));
}

std::string MobileAds::NextResponseId() {
    return "sim-response-" + std::to_string(++responses_);
}

const ads::NetworkSim* MobileAds::Draw(const std::string& format, LoadAdError& error) {
    LoadCount& count = loads_[format];
    ++count.requested;
    const ads::FormatSim& f = Format(format);
    const ads::NetworkSim* network = nullptr;
    if (fills_.try_emplace(format, f.fillRate).first->second.Next())
        network = turns_.try_emplace(format, &sim_.networks).first->second.Next();
    if (!network) {
        error.Code = f.loadError.code;
        error.Message = f.loadError.message;
        error.Response.ResponseId = NextResponseId();
        return nullptr;
    }
    ++count.filled;
    return network;
}

bool MobileAds::DisplayFails(const std::string& format) {
    return displays_.try_emplace(format, Format(format).displayFailRate).first->second.Next();
}

ads::FullScreenAdView* MobileAds::showing() const {
    const auto ad = showing_.lock();
    return ad && ad->view_ ? ad->view_->GetComponent<ads::FullScreenAdView>() : nullptr;
}

void MobileAds::CloseShowing() {
    if (auto ad = showing_.lock()) ad->Close();
}

// Full-screen advertisements.

FullScreenAd::~FullScreenAd() {
    if (engine::GameObject* go = view_.get()) {
        engine::Destroy(go);
        ads::Activity::Uncover();
    }
}

void FullScreenAd::LoadInto(std::shared_ptr<FullScreenAd> ad, const AdRequest&, Completion done) {
    MobileAds& sdk = MobileAds::Instance();
    sdk.Record(std::string(ad->format_ == "app_open" ? "AppOpenAd" : "InterstitialAd") + ".Load(" +
               ad->unitId_ + ")");
    sdk.Later(sdk.Format(ad->format_).loadSeconds, [ad, done = std::move(done)] {
        MobileAds& s = MobileAds::Instance();
        LoadAdError error;
        const ads::NetworkSim* network = s.Draw(ad->format_, error);
        if (!network) {
            if (done) done(nullptr, error);
            return;
        }
        ad->response_ = {s.NextResponseId(), network->name};
        auto it = network->revenue.find(ad->format_);
        ad->revenue_ = it == network->revenue.end() ? 0 : it->second;
        if (done) done(ad, std::nullopt);
    });
}

bool FullScreenAd::CanShowAd() const {
    return !response_.ResponseId.empty() && !shown_ && !destroyed_;
}

void FullScreenAd::Show(const std::string& placement) {
    MobileAds& sdk = MobileAds::Instance();
    sdk.Record("Show(" + format_ + ")");
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    const auto fail = [&sdk, weak](AdError error) {
        sdk.Later(0, [weak, error] {
            if (auto ad = weak.lock()) ad->OnAdFullScreenContentFailed.Invoke(error);
        });
    };
    if (!CanShowAd()) {
        fail({4, "The advertisement has been shown already, or is not loaded."});
        return;
    }
    if (sdk.showing_.lock()) {
        fail({19, "Another full-screen advertisement is on screen."});
        return;
    }
    shown_ = true;
    const ads::FormatSim& f = sdk.Format(format_);
    if (sdk.DisplayFails(format_)) {
        fail({f.displayError.code, f.displayError.message});
        return;
    }
    ads::FullScreenAdView::Options o;
    o.label = {Caption(format_), kSdkName, response_.NetworkName, placement, unitId_};
    o.countdownSeconds = f.countdownSeconds;
    o.onClick = [weak] {
        MobileAds::Instance().Later(0, [weak] {
            if (auto ad = weak.lock()) ad->OnAdClicked.Invoke();
        });
    };
    o.onCloseButton = [weak] {
        if (auto ad = weak.lock()) ad->Close();
    };
    if (!InWindow() || sdk.closeInWindow_)
        o.playerCloseSeconds = std::max(f.closeSeconds, f.countdownSeconds);
    view_ = ads::FullScreenAdView::Open(std::move(o))->gameObject();
    sdk.views_.push_back(view_);
    sdk.showing_ = weak;
    ads::Activity::Cover();
    sdk.Later(0, [weak, value = Paid(revenue_)] {
        auto ad = weak.lock();
        if (!ad) return;
        ad->OnAdFullScreenContentOpened.Invoke();
        ad->OnAdImpressionRecorded.Invoke();
        ad->OnAdPaid.Invoke(value);
    });
}

void FullScreenAd::Close() {
    engine::GameObject* go = view_.get();
    if (!go) return;
    MobileAds& sdk = MobileAds::Instance();
    sdk.Record("Close(" + format_ + ")");
    engine::Destroy(go);
    view_ = nullptr;
    sdk.showing_.reset();
    ads::Activity::Uncover();
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    sdk.Later(0, [weak] {
        if (auto ad = weak.lock()) ad->OnAdFullScreenContentClosed.Invoke();
    });
}

void FullScreenAd::Destroy() {
    if (destroyed_) return;
    MobileAds& sdk = MobileAds::Instance();
    sdk.Record("Destroy(" + format_ + ")");
    destroyed_ = true;
    if (engine::GameObject* go = view_.get()) {
        engine::Destroy(go);
        view_ = nullptr;
        sdk.showing_.reset();
        ads::Activity::Uncover();
    }
}

void AppOpenAd::Load(const std::string& unitId, const AdRequest& request, LoadCallback done) {
    std::shared_ptr<AppOpenAd> ad(new AppOpenAd(unitId));
    LoadInto(ad, request,
             [done = std::move(done)](std::shared_ptr<FullScreenAd> loaded, std::optional<LoadAdError> e) {
                 if (done) done(std::static_pointer_cast<AppOpenAd>(loaded), std::move(e));
             });
}

void InterstitialAd::Load(const std::string& unitId, const AdRequest& request, LoadCallback done) {
    std::shared_ptr<InterstitialAd> ad(new InterstitialAd(unitId));
    LoadInto(ad, request,
             [done = std::move(done)](std::shared_ptr<FullScreenAd> loaded, std::optional<LoadAdError> e) {
                 if (done) done(std::static_pointer_cast<InterstitialAd>(loaded), std::move(e));
             });
}

// Banners.

std::shared_ptr<BannerView> BannerView::Create(const std::string& unitId, AdSize size, AdPosition) {
    MobileAds::Instance().Record("BannerView(" + unitId + ", " + std::to_string(size.Width) + "x" +
                                 std::to_string(size.Height) + ")");
    return std::shared_ptr<BannerView>(new BannerView(unitId, size));
}

BannerView::~BannerView() {
    if (engine::GameObject* go = view_.get()) engine::Destroy(go);
}

ads::BannerAdView* BannerView::view() const {
    return view_ ? view_->GetComponent<ads::BannerAdView>() : nullptr;
}

void BannerView::LoadAd(const AdRequest& request) {
    MobileAds& sdk = MobileAds::Instance();
    auto it = request.Extras.find("collapsible");
    const bool asksCollapsible =
        it != request.Extras.end() && (it->second == "bottom" || it->second == "top");
    sdk.Record("BannerView.LoadAd(" + unitId_ + (asksCollapsible ? ", collapsible=" + it->second : "") + ")");
    if (destroyed_) return;
    loading_ = true;
    std::weak_ptr<BannerView> weak = weak_from_this();
    sdk.Later(sdk.Format("banner").loadSeconds, [weak, asksCollapsible] {
        auto self = weak.lock();
        if (!self || self->destroyed_) return;
        MobileAds& s = MobileAds::Instance();
        self->loading_ = false;
        LoadAdError error;
        const ads::NetworkSim* network = s.Draw("banner", error);
        if (!network) {
            self->OnBannerAdLoadFailed.Invoke(error);
            return;
        }
        self->response_ = {s.NextResponseId(), network->name};
        self->collapsible_ = asksCollapsible && s.Format("banner").collapsible;
        auto rev = network->revenue.find("banner");
        const double usd = rev == network->revenue.end() ? 0 : rev->second;
        if (engine::GameObject* old = self->view_.get()) engine::Destroy(old);
        ads::BannerAdView::Options o;
        o.kind = self->collapsible_ ? ads::BannerAdView::Kind::Collapsible : ads::BannerAdView::Kind::Banner;
        o.label = {self->collapsible_ ? "Collapsible banner" : "Banner", kSdkName, network->name, "",
                   self->unitId_};
        o.width = static_cast<float>(self->size_.Width) * ads::kUnitsPerDp;
        o.height = static_cast<float>(self->size_.Height) * ads::kUnitsPerDp;
        o.expandedHeight = self->collapsible_ ? o.width * kExpandedShare : 0;
        o.onClick = [weak] {
            MobileAds::Instance().Later(0, [weak] {
                if (auto b = weak.lock()) b->OnAdClicked.Invoke();
            });
        };
        ads::BannerAdView* drawn = ads::BannerAdView::Open(std::move(o));
        self->view_ = drawn->gameObject();
        s.views_.push_back(self->view_);
        drawn->SetVisible(!self->hidden_);
        self->OnBannerAdLoaded.Invoke();
        s.Later(0, [weak, value = Paid(usd)] {
            auto b = weak.lock();
            if (!b || b->destroyed_ || b->hidden_) return;
            b->OnAdImpressionRecorded.Invoke();
            b->OnAdPaid.Invoke(value);
        });
    });
}

void BannerView::Show() {
    MobileAds::Instance().Record("BannerView.Show");
    hidden_ = false;
    if (ads::BannerAdView* v = view()) v->SetVisible(true);
}

void BannerView::Hide() {
    MobileAds::Instance().Record("BannerView.Hide");
    hidden_ = true;
    if (ads::BannerAdView* v = view()) v->SetVisible(false);
}

void BannerView::Destroy() {
    MobileAds::Instance().Record("BannerView.Destroy");
    destroyed_ = true;
    if (engine::GameObject* go = view_.get()) engine::Destroy(go);
    view_ = nullptr;
}

}  // namespace sdk::adnetwork
