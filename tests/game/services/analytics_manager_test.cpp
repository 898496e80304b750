/*
 * Drives the analytics manager through the hub and compares what the simulated analytics and
 * attribution services recorded. The hub's isCheckFirebase flag gates ad events, game events and
 * user properties, so a test raises it by hand before it expects any of these to arrive. The
 * static revenue and attribution calls pass whatever the flag says. Parameters are compared with
 * both their order and their type.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "engine/Log.h"

namespace {

using Brisalt::Bridge::AdsEvent;
using Brisalt::Bridge::AnalyticsManager;
using Brisalt::Bridge::AnalyticsValue;
using sdk::Parameter;

class AnalyticsManagerTest : public services_test::ServicesFixture {
protected:
    // The flag is left down here; the tests on dropped and ungated events depend on starting that
    // way.
    void SetUp() override {
        ServicesFixture::SetUp();
        Install();
        MakeHub();
    }
    // Goes through hub_, so it is valid only once SetUp has made the hub.
    AnalyticsManager& analytics() { return *hub_->analytics; }
};

TEST_F(AnalyticsManagerTest, EveryAdvertisingEventHasItsName) {
    // Rows stand in enum order because the loop also compares each enum value with its index:
    // RewardLoad must be 0 and MrecLoaded 18.
    const std::pair<AdsEvent, const char*> names[] = {
        {AdsEvent::RewardLoad, "ads_reward_load"},
        {AdsEvent::RewardClick, "ads_reward_click"},
        {AdsEvent::RewardShow, "ads_reward_show"},
        {AdsEvent::RewardFail, "ads_reward_fail"},
        {AdsEvent::RewardComplete, "ads_reward_complete"},
        {AdsEvent::InterFail, "ad_inter_fail"},
        {AdsEvent::InterImpression, "ad_inter_impression"},
        {AdsEvent::InterLoad, "ad_inter_load"},
        {AdsEvent::InterShow, "ad_inter_show"},
        {AdsEvent::InterClick, "ad_inter_click"},
        {AdsEvent::InterAdmobFail, "ad_inter_admob_fail"},
        {AdsEvent::InterAdmobLoad, "ad_inter_admob_load"},
        {AdsEvent::InterAdmobShow, "ad_inter_admob_show"},
        {AdsEvent::InterAdmobClick, "ad_inter_admob_click"},
        {AdsEvent::AoaLoad, "ad_aoa_load"},
        {AdsEvent::AoaFail, "ad_aoa_fail"},
        {AdsEvent::AoaShow, "ad_aoa_show"},
        {AdsEvent::BannerLoaded, "ads_banner_loaded"},
        {AdsEvent::MrecLoaded, "ads_mrec_loaded"},
    };
    // Catches an event that was added to the map without getting a row here.
    ASSERT_EQ(analytics().AdsKey.size(), 19u);
    hub_->isCheckFirebase = true;
    for (int i = 0; i < 19; ++i) {
        SCOPED_TRACE(names[i].second);
        EXPECT_EQ(static_cast<int>(names[i].first), i);
        analytics().LogAdsEvent(names[i].first, std::nullopt, "");
        EXPECT_EQ(AnalyticsNames().back(), names[i].second);
    }
}

TEST_F(AnalyticsManagerTest, PlacementAndErrorTextAreLeftOutWhenNoneOrEmpty) {
    struct Case {
        std::optional<std::string> placement;
        std::string error;
        std::vector<Parameter> sent;
    };
    // An absent placement and an empty one differ. With error_code_3, nullopt sends no parameters
    // at all, while an empty placement leaves out only itself and still sends errormsg.
    const Case cases[] = {
        {std::nullopt, "error_code_3", {}},
        {"", "error_code_3", {{"errormsg", "error_code_3"}}},
        {"win", "", {{"placement", "win"}}},
        {"win", "error_code_3", {{"placement", "win"}, {"errormsg", "error_code_3"}}},
        {"", "", {}},
    };
    hub_->isCheckFirebase = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement.value_or("(none)") + " / " + c.error);
        hub_->LogAdsEvent(AdsEvent::InterFail, c.placement, c.error);
        // Stops the test here, since back() on an empty list is undefined.
        ASSERT_FALSE(sims_.analytics->events().empty());
        EXPECT_EQ(sims_.analytics->events().back().name, "ad_inter_fail");
        EXPECT_EQ(sims_.analytics->events().back().parameters, c.sent);
    }
}

TEST_F(AnalyticsManagerTest, BeforeTheAnalyticsPlatformIsReadyEverythingIsDroppedForGood) {
    analytics().LogAdsEvent(AdsEvent::InterShow, "win", "");
    analytics().LogGameEvent("early_game_event");
    analytics().LogGameEvent("early_with_param", "k", "v");
    analytics().SetUserProperty("level_reach", "3");
    EXPECT_TRUE(sims_.analytics->events().empty());

    // Raising the flag must not replay the four calls above; only what is logged from now on may
    // arrive.
    hub_->isCheckFirebase = true;
    analytics().LogAdsEvent(AdsEvent::InterShow, "win_continue", "");
    Settle();
    EXPECT_EQ(AnalyticsNames(), std::vector<std::string>{"ad_inter_show"});
    EXPECT_EQ(sims_.analytics->events()[0].parameters,
              (std::vector<Parameter>{{"placement", "win_continue"}}));
    EXPECT_TRUE(sims_.analytics->userProperties().empty());
    const std::string log = Read(data_ / "analytics.jsonl");
    // The quotes belong to the search text: "win" in quotes does not occur inside "win_continue",
    // so the event that was sent cannot trip this check.
    EXPECT_EQ(log.find("\"win\""), std::string::npos) << "the early event never reaches the log";
    EXPECT_EQ(log.find("early"), std::string::npos);
}

TEST_F(AnalyticsManagerTest, RevenueAndAttributionAreNotHeldBack) {
    // Makes the precondition explicit: with the flag up, the calls below would prove nothing about
    // being held back.
    ASSERT_FALSE(hub_->isCheckFirebase);
    AnalyticsManager::LogRevenueEvent("ad_impression", {{"ad_platform", "AppLovin"}, {"value", 0.0123}});
    AnalyticsManager::LogAttributionEvent("af_inters_displayed");
    AnalyticsManager::LogAttributionAdRevenue("network", "mediation", 0.0123, "USD",
                                              {{"ad_format", "INTER"}});
    EXPECT_EQ(AnalyticsNames(), std::vector<std::string>{"ad_impression"});
    EXPECT_EQ(AttributionNames(), std::vector<std::string>{"af_inters_displayed"});
    ASSERT_EQ(sims_.attribution->revenues().size(), 1u);
    EXPECT_DOUBLE_EQ(sims_.attribution->revenues()[0].revenue, 0.0123);
}

TEST_F(AnalyticsManagerTest, ParametersAreTypedByTheirValue) {
    // Signed integers widen to 64 bits and floating types become double, but a bool is sent as the
    // text True and an unsigned 9 as the text "9". The float 0.25 is exact in binary, so it still
    // equals the double after widening; 0.1f would not equal 0.1.
    const std::pair<AnalyticsValue, Parameter> cases[] = {
        {std::string("coins"), {"p", "coins"}},
        {std::int32_t{7}, {"p", std::int64_t{7}}},
        {std::int64_t{1} << 40, {"p", std::int64_t{1} << 40}},
        {0.25f, {"p", 0.25}},
        {0.1, {"p", 0.1}},
        {1.5L, {"p", 1.5}},
        {true, {"p", "True"}},
        {std::uint32_t{9}, {"p", "9"}},
    };
    for (const auto& [value, want] : cases) {
        SCOPED_TRACE(want.TypeName());
        EXPECT_EQ(AnalyticsManager::ParseParameter("p", value), want);
    }
    hub_->isCheckFirebase = true;
    // The same conversion seen through a whole event: the int 1 arrives as a 64-bit integer, 2.5f
    // as a double, and the order a, b, c is kept.
    analytics().LogGameEvent("mixed", {{"a", 1}, {"b", std::string("x")}, {"c", 2.5f}});
    const auto& sent = sims_.analytics->events().back().parameters;
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], (Parameter{"a", std::int64_t{1}}));
    EXPECT_EQ(sent[1], (Parameter{"b", "x"}));
    EXPECT_EQ(sent[2], (Parameter{"c", 2.5}));
}

TEST_F(AnalyticsManagerTest, AnUnmappedEventIsLoggedByItsMemberName) {
    hub_->isCheckFirebase = true;
    // Creates the unmapped case by taking one name out of the map.
    analytics().AdsKey.erase(AdsEvent::InterImpression);
    engine::LogCapture log;
    analytics().LogAdsEvent(AdsEvent::InterImpression, "win", "");
    EXPECT_TRUE(log.Contains("gg No such event type InterImpression"));
    // The flag is up, so it is the missing name alone that stops the event.
    EXPECT_TRUE(sims_.analytics->events().empty());
}

}  // namespace
