#pragma once
// The advertising events that AnalyticsManager reports, numbered as they are stored.
#include <cstdint>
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

inline constexpr int kAdsEventCount = 19;

// The member's name ("RewardLoad"), or its number for a value outside the enumeration.
std::string ToString(AdsEvent e);

}  // namespace Brisalt::Bridge
