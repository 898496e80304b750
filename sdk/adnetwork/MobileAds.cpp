/*
 * Forwards the ad-network entry points to whichever SDK sdk::Services holds, looked up again on
 * each call, so replacing the installed SDK redirects later calls. No state is kept here;
 * callbacks are moved through to that SDK, which decides when they run. The rest is computed
 * locally: banner sizes from a fixed screen width, and log text for errors and responses.
 */
#include "sdk/adnetwork/MobileAds.h"

#include <algorithm>
#include <cmath>

#include "sdk/sim/Services.h"

namespace sdk::adnetwork {
namespace {

// The phone, in density-independent pixels across.
constexpr int kScreenWidthDp = 411;

}  // namespace

std::string ResponseInfo::ToString() const {
    return "ResponseId: " + ResponseId + "; Network: " + NetworkName;
}

std::string AdError::ToString() const {
    return "Code: " + std::to_string(Code) + ", Message: " + Message + ", Domain: " + Domain;
}

engine::Event<AppState>& AppStateEventNotifier::AppStateChanged() {
    return Services::adNetwork().AppStateChanged();
}

int AdSize::ScreenWidth() {
    return kScreenWidthDp;
}

// FullWidth is -1, so it, zero and other negative widths all fall back to the screen's width. The
// height is width / 6.5, rounded and then held within 50 to 90: 411 gives 63, 320 gives 49 and is
// raised to 50, 600 gives 92 and is lowered to 90.
AdSize AdSize::GetPortraitAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
    if (width == FullWidth || width <= 0) width = ScreenWidth();
    AdSize size;
    size.Width = width;
    size.Height = std::clamp(static_cast<int>(std::lround(width / 6.5)), 50, 90);
    size.Adaptive = true;
    return size;
}

void MobileAds::Initialize(std::function<void(InitializationStatus)> done) {
    Services::adNetwork().Initialize(std::move(done));
}

void MobileAds::SetRaiseAdEventsOnUnityMainThread(bool on) {
    Services::adNetwork().SetRaiseAdEventsOnMainThread(on);
}

void MobileAds::SetiOSAppPauseOnBackground(bool on) {
    Services::adNetwork().SetAppPauseOnBackground(on);
}

void MobileAds::RunOnMainThread(std::function<void()> action) {
    Services::adNetwork().RunOnMainThread(std::move(action));
}

void AppOpenAd::Load(const std::string& unitId, const AdRequest& request, LoadCallback done) {
    Services::adNetwork().LoadAppOpenAd(unitId, request, std::move(done));
}

void InterstitialAd::Load(const std::string& unitId, const AdRequest& request, LoadCallback done) {
    Services::adNetwork().LoadInterstitialAd(unitId, request, std::move(done));
}

std::shared_ptr<BannerView> BannerView::Create(const std::string& unitId, AdSize size, AdPosition position) {
    return Services::adNetwork().CreateBannerView(unitId, size, position);
}

}  // namespace sdk::adnetwork
