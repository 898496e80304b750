#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

#include "ServicesFixture.h"
#include "engine/Log.h"

namespace {

using Brisalt::Bridge::AdsEvent;
using Brisalt::Bridge::AdsEventName;
using Brisalt::Bridge::AnalyticsManager;
using Brisalt::Bridge::AnalyticsValue;
using Brisalt::Bridge::kAdsEventCount;
using Brisalt::Bridge::kAdsEvents;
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

TEST_F(AnalyticsManagerTest, EveryAdvertisingEventReachesAnalyticsUnderItsOwnName) {
    ASSERT_EQ(analytics().AdsKey.size(), std::size(kAdsEvents));
    hub_->isCheckFirebase = true;
    std::set<std::string> names;
    for (const AdsEventName& e : kAdsEvents) {
        SCOPED_TRACE(e.member);
        analytics().LogAdsEvent(e.event, std::nullopt, "");
        EXPECT_EQ(AnalyticsNames().back(), e.name);
        EXPECT_TRUE(names.insert(e.name).second) << "two events under one name";
        EXPECT_EQ(ToString(e.event), e.member);
        // The rewarded, banner and MREC events are "ads_", the interstitial and app-open "ad_".
        const std::string member = e.member;
        const bool ads =
            member.starts_with("Reward") || member.starts_with("Banner") || member.starts_with("Mrec");
        EXPECT_TRUE(member.starts_with("Inter") || member.starts_with("Aoa") || ads);
        EXPECT_TRUE(std::string(e.name).starts_with(ads ? "ads_" : "ad_")) << e.name;
    }
    EXPECT_EQ(AnalyticsNames().size(), std::size(kAdsEvents));
    EXPECT_EQ(ToString(static_cast<AdsEvent>(kAdsEventCount)), std::to_string(kAdsEventCount));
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
