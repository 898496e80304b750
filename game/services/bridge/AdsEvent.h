#pragma once
// The advertising events that AnalyticsManager reports, numbered as they are stored.
#include <cstdint>
#include <iterator>
#include <string>

namespace Brisalt::Bridge {

enum class AdsEvent : std::int32_t {
    RewardLoad = 0,
    RewardClick = 1,
    RewardShow = 2,
    RewardFail = 3,
    RewardComplete = 4,
    InterFail = 5,
    InterImpression = 6,
    InterLoad = 7,
    InterShow = 8,
    InterClick = 9,
    InterAdmobFail = 10,
    InterAdmobLoad = 11,
    InterAdmobShow = 12,
    InterAdmobClick = 13,
    AoaLoad = 14,
    AoaFail = 15,
    AoaShow = 16,
    BannerLoaded = 17,
    MrecLoaded = 18,
};

// Every advertising event with its member's name and the event name analytics receives, at its
// value's place. The rewarded, banner and MREC events begin with "ads_", the interstitial and
// app-open ones with "ad_".
struct AdsEventName {
    AdsEvent event;
    const char* member;
    const char* name;
};
inline constexpr AdsEventName kAdsEvents[] = {
    {AdsEvent::RewardLoad, "RewardLoad", "ads_reward_load"},
    {AdsEvent::RewardClick, "RewardClick", "ads_reward_click"},
    {AdsEvent::RewardShow, "RewardShow", "ads_reward_show"},
    {AdsEvent::RewardFail, "RewardFail", "ads_reward_fail"},
    {AdsEvent::RewardComplete, "RewardComplete", "ads_reward_complete"},
    {AdsEvent::InterFail, "InterFail", "ad_inter_fail"},
    {AdsEvent::InterImpression, "InterImpression", "ad_inter_impression"},
    {AdsEvent::InterLoad, "InterLoad", "ad_inter_load"},
    {AdsEvent::InterShow, "InterShow", "ad_inter_show"},
    {AdsEvent::InterClick, "InterClick", "ad_inter_click"},
    {AdsEvent::InterAdmobFail, "InterAdmobFail", "ad_inter_admob_fail"},
    {AdsEvent::InterAdmobLoad, "InterAdmobLoad", "ad_inter_admob_load"},
    {AdsEvent::InterAdmobShow, "InterAdmobShow", "ad_inter_admob_show"},
    {AdsEvent::InterAdmobClick, "InterAdmobClick", "ad_inter_admob_click"},
    {AdsEvent::AoaLoad, "AoaLoad", "ad_aoa_load"},
    {AdsEvent::AoaFail, "AoaFail", "ad_aoa_fail"},
    {AdsEvent::AoaShow, "AoaShow", "ad_aoa_show"},
    {AdsEvent::BannerLoaded, "BannerLoaded", "ads_banner_loaded"},
    {AdsEvent::MrecLoaded, "MrecLoaded", "ads_mrec_loaded"},
};
inline constexpr int kAdsEventCount = static_cast<int>(std::size(kAdsEvents));

namespace detail {
constexpr bool AdsEventsInOrder() {
    for (int i = 0; i < kAdsEventCount; ++i)
        if (static_cast<int>(kAdsEvents[i].event) != i) return false;
    return true;
}
}  // namespace detail
static_assert(detail::AdsEventsInOrder(), "each event stands at its value's place");

// The member's name ("RewardLoad"), or its number for a value outside the enumeration.
std::string ToString(AdsEvent e);

}  // namespace Brisalt::Bridge
