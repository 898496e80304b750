// The hub's social and platform operations. Sharing and the social pages only answer their
// callback: the pages themselves are opened by the community links component.
#include "engine/Log.h"
#include "game/services/InAppReviewManager.h"
#include "game/services/bridge/BridgeController.h"
#include "sdk/sim/Services.h"

namespace Brisalt::Bridge {

void BridgeController::RateGame(const std::function<void()>& onRateRewarded) {
    requests_.push_back("RateGame");
    // The reward comes before the review request and does not depend on it: it is given even when
    // there is no review manager. The test is needed because calling an empty std::function
    // throws.
    if (onRateRewarded) onRateRewarded();
    if (TolviMobileAds::InAppReviewManager* review = TolviMobileAds::InAppReviewManager::Instance.get())
        review->RequestReview();
}

void BridgeController::ShareGame(const std::function<void()>& onShareRewarded) {
    // Runs at once, before this method returns, so the caller must be ready for its callback
    // during the call.
    if (onShareRewarded) onShareRewarded();
}
void BridgeController::ShowFacebook(const std::function<void()>& onOpenFBRewarded) {
    if (onOpenFBRewarded) onOpenFBRewarded();
}
void BridgeController::ShowInstagram(const std::function<void()>& onInstaRewarded) {
    if (onInstaRewarded) onInstaRewarded();
}
void BridgeController::SubcribeYoutube(const std::function<void()>& onSubcribedYoutube) {
    requests_.push_back("SubcribeYoutube");
    if (onSubcribedYoutube) onSubcribedYoutube();
}

void BridgeController::PublishHighScore(int score) {
    engine::Debug::Log("PublishHighScore " + std::to_string(score));
}
void BridgeController::ShowLeaderBoard() {
    engine::Debug::Log("ShowLeaderBoard");
}
void BridgeController::Moregames() {
    engine::Debug::Log("Moregames");
}
void BridgeController::ShowWebsite() {
    engine::Debug::Log("ShowWebsite");
}
void BridgeController::InstallGame() {}

// Takes an app as installed when it has a launch intent, so a package with nothing to launch
// answers false.
bool BridgeController::CheckAppInstallation(const std::string& bundleId) {
    sdk::AndroidServices* device = sdk::Services::android();
    if (!device) throw sdk::PlatformError("no current activity");
    sdk::PackageManager& packages = device->GetPackageManager();  // its failure is the caller's
    try {
        return packages.GetLaunchIntentForPackage(bundleId).has_value();
    } catch (const sdk::PlatformError&) {
        // A failed lookup counts as not installed, while a missing device or package manager is
        // reported to the caller as an error.
        return false;
    }
}

std::string BridgeController::GetHostNameOrAddress(int index) const {
    if (urls.empty()) return {};
    // Kept as a signed int, since with an unsigned size a negative index would turn into a huge
    // positive one.
    const int n = static_cast<int>(urls.size());
    // Wraps the index in both directions: with three entries, 4 picks entry 1, and -1 picks entry
    // 2, the last.
    std::string host = urls[static_cast<size_t>(((index % n) + n) % n)];
    constexpr std::string_view scheme = "https://";
    if (host.starts_with(scheme)) host.erase(0, scheme.size());
    // With no slash, find returns npos and the whole text is kept.
    return host.substr(0, host.find('/'));
}

}  // namespace Brisalt::Bridge
