/*
 * Checks the hub's stored settings: the preference key, the value answered when nothing is stored,
 * and the round trip through setter and getter. Each table row wraps one setting's getter and
 * setter as functions on double, so a single loop can drive integers, floats and booleans. The
 * row's kind then selects how the raw preference is read back. The last login is tested apart,
 * because its default is the current time.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <functional>

#include "ServicesFixture.h"
#include "engine/PlayerPrefs.h"

namespace {

namespace Prefs = engine::PlayerPrefs;
using Brisalt::Bridge::BridgeController;

class BridgeSettingsTest : public services_test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        MakeHub();
    }
};

// One row per setting: its key as stored, the default, and a value that differs from it.
struct Row {
    // Compared exactly, trailing spaces included.
    const char* key;
    // Tells which PlayerPrefs getter reads the raw value; a Bool is stored as an integer.
    enum { Int, Float, Bool } kind;
    // A double holds every int, float and bool exactly, so one type serves all rows.
    double fallback, other;
    std::function<double(BridgeController&)> get;
    std::function<void(BridgeController&, double)> set;
};

// Name is pasted into both calls: LevelShowAds becomes h.LevelShowAds() and
// h.SetLevelShowAds(int(v)). A setting fits only if its setter is the getter's name with Set in
// front.
#define INT_ROW(Name, key, d, o)                                                   \
    {                                                                              \
        key, Row::Int, d, o, [](BridgeController& h) { return double(h.Name()); }, \
            [](BridgeController& h, double v) { h.Set##Name(int(v)); }             \
    }
// The default must equal the getter's float once widened, hence 0.02f for taichi_threshold; the
// double 0.02 would fail the comparison.
#define FLOAT_ROW(Name, key, d, o)                                                   \
    {                                                                                \
        key, Row::Float, d, o, [](BridgeController& h) { return double(h.Name()); }, \
            [](BridgeController& h, double v) { h.Set##Name(float(v)); }             \
    }
// The other value is derived as 1 - d, so a default of 1 is tested by storing 0 and the reverse.
#define BOOL_ROW(Name, key, d)                                                              \
    {                                                                                       \
        key, Row::Bool, d, 1 - d, [](BridgeController& h) { return h.Name() ? 1.0 : 0.0; }, \
            [](BridgeController& h, double v) { h.Set##Name(v != 0); }                      \
    }

TEST_F(BridgeSettingsTest, EverySettingHasItsKeyAndDefault) {
    // Some keys differ from the method names: CountShowAOA is stored as aoa_show and
    // TimeRefreshBannerCollap as TimeRefreshBanner. Two keys end in two spaces, and trimming them
    // would address another preference.
    const Row rows[] = {
        INT_ROW(LevelShowAds, "LevelShowAds", 2, 5),
        FLOAT_ROW(TimeShowAds, "TimeShowAds", 20, 35),
        BOOL_ROW(OpenAdsOnAwake, "OpenAdsOnAwake", 1),
        INT_ROW(LevelCountShowAds, "LevelCountShowAds", 2, 4),
        BOOL_ROW(CanShowAdsIngame, "CanShowAdsIngame", 0),
        FLOAT_ROW(TimeShowAdsIngame, "TimeShowAdsIngame", 40, 90),
        INT_ROW(LevelShowAdsBanner, "LevelShowAdsBanner", 2, 3),
        FLOAT_ROW(TimeRefreshBannerCollap, "TimeRefreshBanner", 15, 25),
        BOOL_ROW(CanShowBannerCollap, "CanShowBannerCollap", 1),
        BOOL_ROW(CanShowMRECAds, "CanShowMRECAds  ", 1),
        BOOL_ROW(CanShowAOA, "CanShowAOA", 1),
        INT_ROW(CountShowAOA, "aoa_show", 2, 6),
        BOOL_ROW(InternetRequire, "InternetRequire", 1),
        INT_ROW(LevelCheckInternet, "LevelCheckInternet", 2, 9),
        BOOL_ROW(ShowBlood, "ShowBlood", 1),
        BOOL_ROW(IsNotification, "IsNotification", 1),
        FLOAT_ROW(TaichiThreshold, "taichi_threshold", 0.02f, 0.5),
        FLOAT_ROW(TimeRefreshNative, "TimeRefreshNative", 15, 30),
        BOOL_ROW(CanShowNativeAds, "CanShowNativeAds  ", 1),
        BOOL_ROW(IsFreeContinue, "IsFreeContinue", 0),
        BOOL_ROW(IsShowPackAtStart, "IsShowPackAtStart", 0),
        INT_ROW(RewardedLevelPlayToday, "RewardedLevelPlayToday", 0, 3),
        BOOL_ROW(IsEnableDonePaint, "IsEnableDonePaint", 0),
    };
    for (const Row& r : rows) {
        // The quotes make trailing spaces visible in a failure message.
        SCOPED_TRACE(std::string("'") + r.key + "'");
        // Has to come before the setter, while nothing is stored under the key.
        EXPECT_DOUBLE_EQ(r.get(*hub_), r.fallback);
        r.set(*hub_, r.other);
        EXPECT_DOUBLE_EQ(r.get(*hub_), r.other);
        switch (r.kind) {
            case Row::Int:
                // No row uses -99, so getting it back would mean that the setter wrote under
                // another key.
                EXPECT_EQ(Prefs::GetInt(r.key, -99), int(r.other));
                break;
            case Row::Float:
                EXPECT_FLOAT_EQ(Prefs::GetFloat(r.key, -99), float(r.other));
                break;
            case Row::Bool:
                EXPECT_EQ(Prefs::GetInt(r.key, -99), int(r.other));
                break;
        }
        if (r.kind == Row::Bool) {
            Prefs::SetInt(r.key, 2);  // only 1 reads as true
            EXPECT_EQ(r.get(*hub_), 0.0);
        }
    }
}

TEST_F(BridgeSettingsTest, LastLoginWithoutAValueIsNowAndIsNotStored) {
    const std::string now = hub_->LastLogin();
    ASSERT_EQ(now.size(), 19u) << now;  // MM/dd/yyyy HH:mm:ss
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char year[8];
    std::strftime(year, sizeof year, "%Y", &local);
    // In MM/dd/yyyy the year starts at offset 6. Only the year is compared, so seconds passing
    // between the two clock readings do not matter.
    EXPECT_EQ(now.substr(6, 4), year);
    // Must precede the setter below, which creates the key.
    EXPECT_FALSE(Prefs::HasKey("LastLogin"));
    hub_->SetLastLogin("05/01/2024 10:00:00");
    EXPECT_EQ(hub_->LastLogin(), "05/01/2024 10:00:00");
}

}  // namespace
