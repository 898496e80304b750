// The hub's preference-backed settings and the copy of the remote values into them.
#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "game/services/bridge/BridgeController.h"
#include "game/services/bridge/ConstRemoteConfig.h"
#include "game/services/promotion_catalogue/CrossPromotionCatalogue.h"
#include "sdk/sim/Services.h"

namespace Brisalt::Bridge {

namespace {
using engine::PlayerPrefs::GetFloat;
using engine::PlayerPrefs::GetInt;
using engine::PlayerPrefs::SetFloat;
using engine::PlayerPrefs::SetInt;

bool GetBool(std::string_view key, bool fallback) {
    return GetInt(key, fallback ? 1 : 0) == 1;
}
void SetBool(std::string_view key, bool v) {
    SetInt(key, v ? 1 : 0);
}

// A number read for an integer setting is cut towards zero, and kept within the integers.
int Truncate(double v) {
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(std::clamp(v, lo, hi)));
}
}  // namespace

int BridgeController::LevelShowAds() const {
    return GetInt("LevelShowAds", 2);
}
void BridgeController::SetLevelShowAds(int v) {
    SetInt("LevelShowAds", v);
}
float BridgeController::TimeShowAds() const {
    return GetFloat("TimeShowAds", 20);
}
void BridgeController::SetTimeShowAds(float v) {
    SetFloat("TimeShowAds", v);
}
bool BridgeController::OpenAdsOnAwake() const {
    return GetBool("OpenAdsOnAwake", true);
}
void BridgeController::SetOpenAdsOnAwake(bool v) {
    SetBool("OpenAdsOnAwake", v);
}
int BridgeController::LevelCountShowAds() const {
    return GetInt("LevelCountShowAds", 2);
}
void BridgeController::SetLevelCountShowAds(int v) {
    SetInt("LevelCountShowAds", v);
}
bool BridgeController::CanShowAdsIngame() const {
    return GetBool("CanShowAdsIngame", false);
}
void BridgeController::SetCanShowAdsIngame(bool v) {
    SetBool("CanShowAdsIngame", v);
}
float BridgeController::TimeShowAdsIngame() const {
    return GetFloat("TimeShowAdsIngame", 40);
}
void BridgeController::SetTimeShowAdsIngame(float v) {
    SetFloat("TimeShowAdsIngame", v);
}
int BridgeController::LevelShowAdsBanner() const {
    return GetInt("LevelShowAdsBanner", 2);
}
void BridgeController::SetLevelShowAdsBanner(int v) {
    SetInt("LevelShowAdsBanner", v);
}
float BridgeController::TimeRefreshBannerCollap() const {
    return GetFloat("TimeRefreshBanner", 15);
}
void BridgeController::SetTimeRefreshBannerCollap(float v) {
    SetFloat("TimeRefreshBanner", v);
}
bool BridgeController::CanShowBannerCollap() const {
    return GetBool("CanShowBannerCollap", true);
}
void BridgeController::SetCanShowBannerCollap(bool v) {
    SetBool("CanShowBannerCollap", v);
}
// The stored key ends in two blanks.
bool BridgeController::CanShowMRECAds() const {
    return GetBool("CanShowMRECAds  ", true);
}
void BridgeController::SetCanShowMRECAds(bool v) {
    SetBool("CanShowMRECAds  ", v);
}
bool BridgeController::CanShowAOA() const {
    return GetBool("CanShowAOA", true);
}
void BridgeController::SetCanShowAOA(bool v) {
    SetBool("CanShowAOA", v);
}
int BridgeController::CountShowAOA() const {
    return GetInt("aoa_show", 2);
}
void BridgeController::SetCountShowAOA(int v) {
    SetInt("aoa_show", v);
}

bool BridgeController::InternetRequire() const {
    return GetBool("InternetRequire", true);
}
void BridgeController::SetInternetRequire(bool v) {
    SetBool("InternetRequire", v);
}
int BridgeController::LevelCheckInternet() const {
    return GetInt("LevelCheckInternet", 2);
}
void BridgeController::SetLevelCheckInternet(int v) {
    SetInt("LevelCheckInternet", v);
}
bool BridgeController::ShowBlood() const {
    return GetBool("ShowBlood", true);
}
void BridgeController::SetShowBlood(bool v) {
    SetBool("ShowBlood", v);
}
bool BridgeController::IsNotification() const {
    return GetBool("IsNotification", true);
}
void BridgeController::SetIsNotification(bool v) {
    SetBool("IsNotification", v);
}
float BridgeController::TaichiThreshold() const {
    return GetFloat("taichi_threshold", 0.02f);
}
void BridgeController::SetTaichiThreshold(float v) {
    SetFloat("taichi_threshold", v);
}
float BridgeController::TimeRefreshNative() const {
    return GetFloat("TimeRefreshNative", 15);
}
void BridgeController::SetTimeRefreshNative(float v) {
    SetFloat("TimeRefreshNative", v);
}
// The stored key ends in two blanks.
bool BridgeController::CanShowNativeAds() const {
    return GetBool("CanShowNativeAds  ", true);
}
void BridgeController::SetCanShowNativeAds(bool v) {
    SetBool("CanShowNativeAds  ", v);
}
bool BridgeController::IsFreeContinue() const {
    return GetBool("IsFreeContinue", false);
}
void BridgeController::SetIsFreeContinue(bool v) {
    SetBool("IsFreeContinue", v);
}
bool BridgeController::IsShowPackAtStart() const {
    return GetBool("IsShowPackAtStart", false);
}
void BridgeController::SetIsShowPackAtStart(bool v) {
    SetBool("IsShowPackAtStart", v);
}
int BridgeController::RewardedLevelPlayToday() const {
    return GetInt("RewardedLevelPlayToday", 0);
}
void BridgeController::SetRewardedLevelPlayToday(int v) {
    SetInt("RewardedLevelPlayToday", v);
}
bool BridgeController::IsEnableDonePaint() const {
    return GetBool("IsEnableDonePaint", false);
}
void BridgeController::SetIsEnableDonePaint(bool v) {
    SetBool("IsEnableDonePaint", v);
}

int BridgeController::SkinOfferInterval() const {
    return GetInt("SkinOfferInterval", 3);
}
void BridgeController::SetSkinOfferInterval(int v) {
    SetInt("SkinOfferInterval", v);
}

std::string BridgeController::LastLogin() const {
    if (engine::PlayerPrefs::HasKey("LastLogin")) return engine::PlayerPrefs::GetString("LastLogin");
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
    return text;
}
void BridgeController::SetLastLogin(const std::string& v) {
    engine::PlayerPrefs::SetString("LastLogin", v);
}

void BridgeController::GetDataAds(const std::string& platform) {
    sdk::AnalyticsPlatform* remote = sdk::Services::analytics();
    if (!remote) return;
    namespace K = ConstRemoteConfig;
    auto value = [&](const char* name) { return remote->GetValue(platform + name); };
    SetInternetRequire(value(K::internetRequire).BooleanValue());
    SetLevelCheckInternet(Truncate(value(K::levelCheckInternet).DoubleValue()));
    SetOpenAdsOnAwake(value(K::firstTime).BooleanValue());
    SetLevelShowAds(Truncate(value(K::levelAllowADS).DoubleValue()));
    SetTimeShowAds(static_cast<float>(value(K::timeIntersitialDefault).LongValue()));
    SetLevelCountShowAds(Truncate(value(K::levelCountShowAds).DoubleValue()));
    SetCanShowAdsIngame(value(K::showAdsIngame).BooleanValue());
    SetTimeShowAdsIngame(static_cast<float>(value(K::timeShowAdsIngame).LongValue()));
    SetCanShowAOA(value(K::showadsAOA).BooleanValue());
    SetCountShowAOA(Truncate(value(K::countShowAOA).DoubleValue()));
    // A threshold with a default of 0.02 is read as a number: read as a whole number, its own
    // default would stop the copy here on every launch.
    SetTaichiThreshold(static_cast<float>(value(K::TaichiThreshold).DoubleValue()));
    SetTimeRefreshBannerCollap(static_cast<float>(value(K::timeRefreshBanner).LongValue()));
    SetTimeRefreshNative(static_cast<float>(value(K::timeRefreshNative).LongValue()));
    SetLevelShowAdsBanner(Truncate(value(K::levelAllowADSbanner).DoubleValue()));
    SetShowBlood(value(K::showBlood).BooleanValue());
    engine::Debug::LogError(std::string("CanShowAdsIngame: ") + (CanShowAdsIngame() ? "True" : "False") +
                            " from " + platform + K::showAdsIngame);
}

void BridgeController::GetDataCross(const std::string& platform) {
    sdk::AnalyticsPlatform* remote = sdk::Services::analytics();
    if (!remote) return;
    namespace K = ConstRemoteConfig;
    namespace S = CrossPromotion::DisplaySwitch;
    using CrossPromotion::RemoteCatalogue;
    auto value = [&](const char* name) { return remote->GetValue(platform + name); };
    const bool enable = value(K::enableCrossPromotion).BooleanValue();
    if (RemoteCatalogue* c = RemoteCatalogue::current()) c->SetEnableCrossPromotion(enable);
    S::Set(S::EnableIconOnMenu, value(K::menuShowIcon).BooleanValue());
    S::Set(S::EnableIconOnEndgame, value(K::endgameShowIcon).BooleanValue());
    S::Set(S::EnableVideoOnStart, value(K::startShowVideo).BooleanValue());
    S::Set(S::EnableVideoOnEndgame, value(K::endgameShowVideo).BooleanValue());
    S::Set(S::EnableBannerOnSetting, value(K::settingShowBanner).BooleanValue());
    S::Set(S::EnableBannerOnEndGame, value(K::endgameShowBanner).BooleanValue());
    RemoteCatalogue* c = RemoteCatalogue::current();
    if (!c) {
        engine::Debug::LogWarning(
            "no cross-promotion catalogue: the promotion catalogues wait for the next fetch");
        return;
    }
    c->SetIconConfigStr(value(K::iconUrls).StringValue());
    c->SetVideoConfigStr(value(K::videoUrls).StringValue());
    c->SetBannerConfigStr(value(K::bannerUrls).StringValue());
    c->SetUp();
}

void BridgeController::GetDataOffer(const std::string& platform) {
    sdk::AnalyticsPlatform* remote = sdk::Services::analytics();
    if (!remote) return;
    const sdk::ConfigValue v = remote->GetValue(platform + ConstRemoteConfig::skinOfferInterval);
    if (v.StringValue().empty()) return;
    try {
        const std::int64_t n = v.LongValue();
        if (n < 0 || n > 1000) {
            engine::Debug::LogWarning(
                platform + ConstRemoteConfig::skinOfferInterval +
                " must be a whole number from 0 to 1000; the skin offer keeps its interval");
            return;
        }
        SetSkinOfferInterval(static_cast<int>(n));
    } catch (const sdk::ConversionError& e) {
        engine::Debug::LogWarning(std::string(e.what()) + "; the skin offer keeps its interval");
    }
}

}  // namespace Brisalt::Bridge
