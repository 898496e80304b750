#pragma once
// The remote keys, each read with the platform prefix ("android_") in front. Three names differ
// from their fields (taichithreshold, levelAllowAdsBanner, showMrecAdS): the text is the key.
// Which setting each of the hub's keys tunes, and how its value is read: BridgeSettings.h.
namespace Brisalt::Bridge::ConstRemoteConfig {

inline constexpr const char* internetRequire = "internetRequire";
inline constexpr const char* levelCheckInternet = "levelCheckInternet";
inline constexpr const char* firstTime = "firstTime";
inline constexpr const char* levelAllowADS = "levelAllowADS";
inline constexpr const char* timeIntersitialDefault = "timeIntersitialDefault";
inline constexpr const char* levelCountShowAds = "levelCountShowAds";
inline constexpr const char* showAdsIngame = "showAdsIngame";
inline constexpr const char* timeShowAdsIngame = "timeShowAdsIngame";
inline constexpr const char* showadsAOA = "showadsAOA";
inline constexpr const char* countShowAOA = "countShowAOA";
inline constexpr const char* TaichiThreshold = "taichithreshold";
inline constexpr const char* timeRefreshBanner = "timeRefreshBanner";
inline constexpr const char* timeRefreshNative = "timeRefreshNative";
inline constexpr const char* levelAllowADSbanner = "levelAllowAdsBanner";
inline constexpr const char* showBlood = "showBlood";
inline constexpr const char* enableCrossPromotion = "enableCrossPromotion";
inline constexpr const char* menuShowIcon = "menuShowIcon";
inline constexpr const char* endgameShowIcon = "endgameShowIcon";
inline constexpr const char* startShowVideo = "startShowVideo";
inline constexpr const char* endgameShowVideo = "endgameShowVideo";
inline constexpr const char* settingShowBanner = "settingShowBanner";
inline constexpr const char* endgameShowBanner = "endgameShowBanner";
inline constexpr const char* iconUrls = "iconUrls";
inline constexpr const char* videoUrls = "videoUrls";
inline constexpr const char* bannerUrls = "bannerUrls";
inline constexpr const char* showMRECAds = "showMrecAdS";  // not read
// Read apart from the others, after them: a server without it changes nothing.
inline constexpr const char* skinOfferInterval = "skinOfferInterval";

}  // namespace Brisalt::Bridge::ConstRemoteConfig
