#pragma once
// The hub's preference-backed settings, each written once: its preference key, its type, its
// default and, where the server tunes it, its remote key and how that value is read. The hub's
// accessors, the copy of the remote values and the tests all read this table.
//
// Booleans are stored as 1 or 0 and read true only when 1; an absent key reads as the default.
// LastLogin is not here: a text whose default is the time it is read (BridgeController::LastLogin).
#include <cstddef>
#include <string_view>

#include "game/services/bridge/ConstRemoteConfig.h"

namespace Brisalt::Bridge {

// In the order of the table below.
enum class HubSetting {
    InternetRequire,
    LevelCheckInternet,
    OpenAdsOnAwake,
    LevelShowAds,
    TimeShowAds,
    LevelCountShowAds,
    CanShowAdsIngame,
    TimeShowAdsIngame,
    CanShowAOA,
    CountShowAOA,
    TaichiThreshold,
    TimeRefreshBannerCollap,
    TimeRefreshNative,
    LevelShowAdsBanner,
    ShowBlood,
    SkinOfferInterval,
    CanShowBannerCollap,
    CanShowMRECAds,
    IsNotification,
    CanShowNativeAds,
    IsFreeContinue,
    IsShowPackAtStart,
    RewardedLevelPlayToday,
    IsEnableDonePaint,
};

enum class SettingType { Int, Float, Bool };

// How the server's text becomes the setting's value.
enum class RemoteForm {
    None,       // not tuned by the server
    Boolean,    // the SDK's true and false texts
    Truncated,  // a number, cut towards zero
    Whole,      // a whole number (a fraction stops the copy), stored as a float
    Number,     // a number, stored as a float
    // Read apart, after the others: a whole number from 0 to 1000; an absent or unusable value
    // keeps the stored one, so it never holds up the others.
    Optional,
};

struct HubSettingRow {
    HubSetting setting;
    std::string_view key;  // the preference key, blanks and all
    SettingType type;
    double fallback;     // the default (a bool's is 1 or 0)
    const char* remote;  // the remote key after the platform prefix, or null
    RemoteForm form;
};

// The remote settings come first, in the order their values are copied: a value that does not
// convert stops the copy there, so the order is part of the behaviour.
inline constexpr HubSettingRow kHubSettings[] = {
    {HubSetting::InternetRequire, "InternetRequire", SettingType::Bool, 1, ConstRemoteConfig::internetRequire,
     RemoteForm::Boolean},
    {HubSetting::LevelCheckInternet, "LevelCheckInternet", SettingType::Int, 2,
     ConstRemoteConfig::levelCheckInternet, RemoteForm::Truncated},
    {HubSetting::OpenAdsOnAwake, "OpenAdsOnAwake", SettingType::Bool, 1, ConstRemoteConfig::firstTime,
     RemoteForm::Boolean},
    {HubSetting::LevelShowAds, "LevelShowAds", SettingType::Int, 2, ConstRemoteConfig::levelAllowADS,
     RemoteForm::Truncated},
    {HubSetting::TimeShowAds, "TimeShowAds", SettingType::Float, 20,
     ConstRemoteConfig::timeIntersitialDefault, RemoteForm::Whole},
    {HubSetting::LevelCountShowAds, "LevelCountShowAds", SettingType::Int, 2,
     ConstRemoteConfig::levelCountShowAds, RemoteForm::Truncated},
    {HubSetting::CanShowAdsIngame, "CanShowAdsIngame", SettingType::Bool, 0, ConstRemoteConfig::showAdsIngame,
     RemoteForm::Boolean},
    {HubSetting::TimeShowAdsIngame, "TimeShowAdsIngame", SettingType::Float, 40,
     ConstRemoteConfig::timeShowAdsIngame, RemoteForm::Whole},
    {HubSetting::CanShowAOA, "CanShowAOA", SettingType::Bool, 1, ConstRemoteConfig::showadsAOA,
     RemoteForm::Boolean},
    {HubSetting::CountShowAOA, "aoa_show", SettingType::Int, 2, ConstRemoteConfig::countShowAOA,
     RemoteForm::Truncated},
    // Read as a number: read as a whole number, its own default of 0.02 would stop the copy
    // here on every launch.
    {HubSetting::TaichiThreshold, "taichi_threshold", SettingType::Float, 0.02,
     ConstRemoteConfig::TaichiThreshold, RemoteForm::Number},
    {HubSetting::TimeRefreshBannerCollap, "TimeRefreshBanner", SettingType::Float, 15,
     ConstRemoteConfig::timeRefreshBanner, RemoteForm::Whole},
    {HubSetting::TimeRefreshNative, "TimeRefreshNative", SettingType::Float, 15,
     ConstRemoteConfig::timeRefreshNative, RemoteForm::Whole},
    {HubSetting::LevelShowAdsBanner, "LevelShowAdsBanner", SettingType::Int, 2,
     ConstRemoteConfig::levelAllowADSbanner, RemoteForm::Truncated},
    {HubSetting::ShowBlood, "ShowBlood", SettingType::Bool, 1, ConstRemoteConfig::showBlood,
     RemoteForm::Boolean},
    {HubSetting::SkinOfferInterval, "SkinOfferInterval", SettingType::Int, 3,
     ConstRemoteConfig::skinOfferInterval, RemoteForm::Optional},
    {HubSetting::CanShowBannerCollap, "CanShowBannerCollap", SettingType::Bool, 1, nullptr, RemoteForm::None},
    {HubSetting::CanShowMRECAds, "CanShowMRECAds  ", SettingType::Bool, 1, nullptr, RemoteForm::None},
    {HubSetting::IsNotification, "IsNotification", SettingType::Bool, 1, nullptr, RemoteForm::None},
    {HubSetting::CanShowNativeAds, "CanShowNativeAds  ", SettingType::Bool, 1, nullptr, RemoteForm::None},
    {HubSetting::IsFreeContinue, "IsFreeContinue", SettingType::Bool, 0, nullptr, RemoteForm::None},
    {HubSetting::IsShowPackAtStart, "IsShowPackAtStart", SettingType::Bool, 0, nullptr, RemoteForm::None},
    {HubSetting::RewardedLevelPlayToday, "RewardedLevelPlayToday", SettingType::Int, 0, nullptr,
     RemoteForm::None},
    {HubSetting::IsEnableDonePaint, "IsEnableDonePaint", SettingType::Bool, 0, nullptr, RemoteForm::None},
};

constexpr const HubSettingRow& Row(HubSetting s) {
    return kHubSettings[static_cast<std::size_t>(s)];
}

namespace detail {
constexpr bool RowsInOrder() {
    for (std::size_t i = 0; i < std::size(kHubSettings); ++i)
        if (static_cast<std::size_t>(kHubSettings[i].setting) != i) return false;
    return true;
}
}  // namespace detail
static_assert(detail::RowsInOrder(), "each row stands at its setting's place");

// The stored value of a setting (a bool as 1 or 0), or its default when absent.
double ReadSetting(const HubSettingRow& row);
// Stores `v` as the row's type: an int as given, a float rounded to float, a bool as 1 when
// `v` is not 0.
void WriteSetting(const HubSettingRow& row, double v);

}  // namespace Brisalt::Bridge
