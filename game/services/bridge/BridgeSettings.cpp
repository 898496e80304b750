// The hub's preference-backed settings and the copy of the remote values into them.
#include "game/services/bridge/BridgeSettings.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <type_traits>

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

template <class T>
constexpr SettingType TypeOf() {
    // Without this check another type, such as double, would fall through to the last branch and
    // pass for a bool.
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, bool>,
                  "a setting is an int, a float or a bool");
    if constexpr (std::is_same_v<T, int>)
        return SettingType::Int;
    else if constexpr (std::is_same_v<T, float>)
        return SettingType::Float;
    else
        return SettingType::Bool;
}

// A setting read and written as the C++ type its accessor has; the compiler holds the two
// to the table's type.
template <HubSetting S, class T>
T Get() {
    // Both the row and the type are known at compile time, so reading LevelShowAds as a float, for
    // example, fails the build and not the game.
    static_assert(Row(S).type == TypeOf<T>());
    // Values travel as double, which holds each 32-bit int and each float exactly, so the cast
    // back loses nothing.
    return static_cast<T>(ReadSetting(Row(S)));
}
template <HubSetting S, class T>
void Set(T v) {
    // `T` is deduced from the argument, which in the accessors below already has the declared
    // type. Called directly with a literal of another type, such as 20 for a float setting, this
    // does not compile.
    static_assert(Row(S).type == TypeOf<T>());
    WriteSetting(Row(S), v);
}

// A number read for an integer setting is cut towards zero, and kept within the integers.
int Truncate(double v) {
    // Converting a double outside int's range is undefined behaviour, so the clamp must come
    // before the cast. Thus 3.9 gives 3, -3.9 gives -3, and 1e12 gives 2147483647.
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(std::clamp(v, lo, hi)));
}

// The server's value in its row's form; throws sdk::ConversionError when it does not convert.
double RemoteValue(RemoteForm form, const sdk::ConfigValue& v) {
    switch (form) {
        case RemoteForm::Boolean:
            return v.BooleanValue() ? 1 : 0;
        case RemoteForm::Truncated:
            return Truncate(v.DoubleValue());
        case RemoteForm::Whole:
            // The pass through float rounds large numbers to what the preference can hold:
            // 16777217 becomes 16777216.
            return static_cast<float>(v.LongValue());
        case RemoteForm::Number:
            return v.DoubleValue();
        // These two forms leave the switch for the throw. GetDataAds skips them before calling, so
        // the throw is met only by a caller that does not filter its rows.
        case RemoteForm::None:
        case RemoteForm::Optional:
            break;
    }
    throw std::logic_error("a setting read apart from the others");
}
}  // namespace

double ReadSetting(const HubSettingRow& row) {
    switch (row.type) {
        case SettingType::Int:
            return GetInt(row.key, static_cast<int>(row.fallback));
        case SettingType::Float:
            return GetFloat(row.key, static_cast<float>(row.fallback));
        case SettingType::Bool:
            // A stored 2 reads as false, yet WriteSetting turns a nonzero value into 1, so
            // whatever is written through it reads back correctly.
            return GetInt(row.key, row.fallback != 0 ? 1 : 0) == 1 ? 1 : 0;
    }
    return row.fallback;
}

void WriteSetting(const HubSettingRow& row, double v) {
    switch (row.type) {
        case SettingType::Int:
            // The cast needs a value already within int's range: the accessors pass an int, and
            // GetDataAds passes one cut by Truncate.
            SetInt(row.key, static_cast<int>(v));
            break;
        case SettingType::Float:
            SetFloat(row.key, static_cast<float>(v));
            break;
        case SettingType::Bool:
            SetInt(row.key, v != 0 ? 1 : 0);
            break;
    }
}

// Each accessor pair of the hub, over its row.
#define HUB_SETTING(Name, T)                \
    T BridgeController::Name() const {      \
        return Get<HubSetting::Name, T>();  \
    }                                       \
    void BridgeController::Set##Name(T v) { \
        Set<HubSetting::Name>(v);           \
    }
// Each line defines a getter and a setter, here LevelShowAds() and SetLevelShowAds(int). The name
// must match both an enumerator of HubSetting and the hub's declarations, and the type must agree
// with the row.
HUB_SETTING(LevelShowAds, int)
HUB_SETTING(TimeShowAds, float)
HUB_SETTING(OpenAdsOnAwake, bool)
HUB_SETTING(LevelCountShowAds, int)
HUB_SETTING(CanShowAdsIngame, bool)
HUB_SETTING(TimeShowAdsIngame, float)
HUB_SETTING(LevelShowAdsBanner, int)
HUB_SETTING(TimeRefreshBannerCollap, float)
HUB_SETTING(CanShowBannerCollap, bool)
HUB_SETTING(CanShowMRECAds, bool)
HUB_SETTING(CanShowAOA, bool)
HUB_SETTING(CountShowAOA, int)
HUB_SETTING(InternetRequire, bool)
HUB_SETTING(LevelCheckInternet, int)
HUB_SETTING(ShowBlood, bool)
HUB_SETTING(IsNotification, bool)
HUB_SETTING(TaichiThreshold, float)
HUB_SETTING(TimeRefreshNative, float)
HUB_SETTING(CanShowNativeAds, bool)
HUB_SETTING(IsFreeContinue, bool)
HUB_SETTING(IsShowPackAtStart, bool)
HUB_SETTING(RewardedLevelPlayToday, int)
HUB_SETTING(IsEnableDonePaint, bool)
HUB_SETTING(SkinOfferInterval, int)
#undef HUB_SETTING

std::string BridgeController::LastLogin() const {
    // The default is not stored, so until SetLastLogin is called each read returns the current
    // time anew.
    if (engine::PlayerPrefs::HasKey("LastLogin")) return engine::PlayerPrefs::GetString("LastLogin");
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The reentrant form fills the caller's own struct, so other threads converting times cannot
    // overwrite it.
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
    return text;
}
void BridgeController::SetLastLogin(const std::string& v) {
    engine::PlayerPrefs::SetString("LastLogin", v);
}

// `platform` is the prefix put before each remote key. Rows are written one by one and conversion
// errors are not caught, so a failure reaches the caller with earlier rows already updated and
// later ones still holding their old values.
void BridgeController::GetDataAds(const std::string& platform) {
    sdk::AnalyticsPlatform* remote = sdk::Services::analytics();
    if (!remote) return;
    for (const HubSettingRow& row : kHubSettings) {
        // Must stay ahead of the read: a None row's remote key is null and cannot be appended to a
        // string. The Optional row is left to GetDataOffer.
        if (row.form == RemoteForm::None || row.form == RemoteForm::Optional) continue;
        WriteSetting(row, RemoteValue(row.form, remote->GetValue(platform + row.remote)));
    }
    // Reads the setting back from the preferences, so the log shows the value in effect and not
    // the server's text.
    engine::Debug::LogError(std::string("CanShowAdsIngame: ") + (CanShowAdsIngame() ? "True" : "False") +
                            " from " + platform + Row(HubSetting::CanShowAdsIngame).remote);
}

void BridgeController::GetDataCross(const std::string& platform) {
    sdk::AnalyticsPlatform* remote = sdk::Services::analytics();
    if (!remote) return;
    namespace K = ConstRemoteConfig;
    namespace S = CrossPromotion::DisplaySwitch;
    using CrossPromotion::RemoteCatalogue;
    auto value = [&](const char* name) { return remote->GetValue(platform + name); };
    // Read outside the catalogue check, so a text that does not convert fails in the same way
    // whether or not a catalogue exists.
    const bool enable = value(K::enableCrossPromotion).BooleanValue();
    if (RemoteCatalogue* c = RemoteCatalogue::current()) c->SetEnableCrossPromotion(enable);
    S::Set(S::EnableIconOnMenu, value(K::menuShowIcon).BooleanValue());
    S::Set(S::EnableIconOnEndgame, value(K::endgameShowIcon).BooleanValue());
    S::Set(S::EnableVideoOnStart, value(K::startShowVideo).BooleanValue());
    S::Set(S::EnableVideoOnEndgame, value(K::endgameShowVideo).BooleanValue());
    S::Set(S::EnableBannerOnSetting, value(K::settingShowBanner).BooleanValue());
    S::Set(S::EnableBannerOnEndGame, value(K::endgameShowBanner).BooleanValue());
    // The switches above are stored regardless; only the three catalogue texts need a live
    // catalogue to receive them.
    RemoteCatalogue* c = RemoteCatalogue::current();
    if (!c) {
        engine::Debug::LogWarning(
            "no cross-promotion catalogue: the promotion catalogues wait for the next fetch");
        return;
    }
    c->SetIconConfigStr(value(K::iconUrls).StringValue());
    c->SetVideoConfigStr(value(K::videoUrls).StringValue());
    c->SetBannerConfigStr(value(K::bannerUrls).StringValue());
    // Comes last, once all three texts have been handed over.
    c->SetUp();
}

void BridgeController::GetDataOffer(const std::string& platform) {
    sdk::AnalyticsPlatform* remote = sdk::Services::analytics();
    if (!remote) return;
    const std::string key = platform + Row(HubSetting::SkinOfferInterval).remote;
    const sdk::ConfigValue v = remote->GetValue(key);
    // An absent value is an ordinary case and keeps the stored interval without a warning.
    if (v.StringValue().empty()) return;
    try {
        const std::int64_t n = v.LongValue();
        // Tested while still 64 bits wide: 4294967299 narrowed first would become 3 and pass as
        // valid. Both ends are accepted, so 0 and 1000 are stored while -1 and 1001 are refused.
        if (n < 0 || n > 1000) {
            engine::Debug::LogWarning(
                key + " must be a whole number from 0 to 1000; the skin offer keeps its interval");
            return;
        }
        SetSkinOfferInterval(static_cast<int>(n));
    } catch (const sdk::ConversionError& e) {
        engine::Debug::LogWarning(std::string(e.what()) + "; the skin offer keeps its interval");
    }
}

}  // namespace Brisalt::Bridge
