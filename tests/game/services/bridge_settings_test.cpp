#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <set>
#include <string_view>

#include "ServicesFixture.h"
#include "engine/PlayerPrefs.h"
#include "game/services/bridge/BridgeSettings.h"

namespace {

namespace Prefs = engine::PlayerPrefs;
using Brisalt::Bridge::BridgeController;
using Brisalt::Bridge::HubSetting;
using Brisalt::Bridge::HubSettingRow;
using Brisalt::Bridge::kHubSettings;
using Brisalt::Bridge::RemoteForm;
using Brisalt::Bridge::Row;
using Brisalt::Bridge::SettingType;

class BridgeSettingsTest : public services_test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        MakeHub();
    }
};

// The hub's accessor pair of each setting; its key, type and default come from the table.
struct Accessor {
    HubSetting setting;
    std::function<double(BridgeController&)> get;
    std::function<void(BridgeController&, double)> set;
};
#define ACCESSOR(Name)                                                                             \
    {                                                                                              \
        HubSetting::Name, [](BridgeController& h) { return static_cast<double>(h.Name()); },       \
            [](BridgeController& h, double v) { h.Set##Name(static_cast<decltype(h.Name())>(v)); } \
    }
const Accessor kAccessors[] = {
    ACCESSOR(LevelShowAds),        ACCESSOR(TimeShowAds),
    ACCESSOR(OpenAdsOnAwake),      ACCESSOR(LevelCountShowAds),
    ACCESSOR(CanShowAdsIngame),    ACCESSOR(TimeShowAdsIngame),
    ACCESSOR(LevelShowAdsBanner),  ACCESSOR(TimeRefreshBannerCollap),
    ACCESSOR(CanShowBannerCollap), ACCESSOR(CanShowMRECAds),
    ACCESSOR(CanShowAOA),          ACCESSOR(CountShowAOA),
    ACCESSOR(InternetRequire),     ACCESSOR(LevelCheckInternet),
    ACCESSOR(ShowBlood),           ACCESSOR(IsNotification),
    ACCESSOR(TaichiThreshold),     ACCESSOR(TimeRefreshNative),
    ACCESSOR(CanShowNativeAds),    ACCESSOR(IsFreeContinue),
    ACCESSOR(IsShowPackAtStart),   ACCESSOR(RewardedLevelPlayToday),
    ACCESSOR(IsEnableDonePaint),   ACCESSOR(SkinOfferInterval),
};
#undef ACCESSOR

// A value of the row's type other than its default.
double Other(const HubSettingRow& row) {
    switch (row.type) {
        case SettingType::Int:
            return row.fallback + 3;
        case SettingType::Float:
            return row.fallback + 2.5;
        case SettingType::Bool:
            return 1 - row.fallback;
    }
    return 0;
}

TEST_F(BridgeSettingsTest, EveryAccessorReadsAndWritesItsOwnKeyWithItsDefault) {
    std::set<HubSetting> tested;
    for (const Accessor& a : kAccessors) {
        const HubSettingRow& row = Row(a.setting);
        SCOPED_TRACE("'" + std::string(row.key) + "'");
        tested.insert(a.setting);
        EXPECT_FALSE(Prefs::HasKey(row.key));
        EXPECT_DOUBLE_EQ(a.get(*hub_), static_cast<float>(row.fallback)) << "absent, it reads as its default";
        a.set(*hub_, Other(row));
        EXPECT_DOUBLE_EQ(a.get(*hub_), static_cast<float>(Other(row)));
        switch (row.type) {
            case SettingType::Int:
            case SettingType::Bool:
                EXPECT_EQ(Prefs::GetInt(row.key, -99), static_cast<int>(Other(row)));
                break;
            case SettingType::Float:
                EXPECT_FLOAT_EQ(Prefs::GetFloat(row.key, -99), static_cast<float>(Other(row)));
                break;
        }
        if (row.type == SettingType::Bool) {
            Prefs::SetInt(row.key, 2);  // only 1 reads as true
            EXPECT_EQ(a.get(*hub_), 0.0);
        }
    }
    EXPECT_EQ(tested.size(), std::size(kHubSettings)) << "every setting has its accessors";
}

TEST_F(BridgeSettingsTest, NoTwoSettingsShareAPreferenceOrARemoteKey) {
    std::set<std::string_view> keys, remotes;
    for (const HubSettingRow& row : kHubSettings) {
        EXPECT_TRUE(keys.insert(row.key).second) << row.key;
        EXPECT_EQ(row.remote == nullptr, row.form == RemoteForm::None) << row.key;
        if (row.remote) {
            EXPECT_TRUE(remotes.insert(row.remote).second) << row.remote;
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
