/*
 * Calls the hub's logging, user-property, app-lookup, host-name and social methods and checks the
 * simulated services and the stored preferences. Level events depend on marks in PlayerPrefs: the
 * first start or win of a level leaves a mark, and a later one finds it and changes or omits the
 * once-only name. The setup raises isCheckFirebase, so events reach analytics unless a test lowers
 * the flag. The attribution service hears the once-only names even while the flag is down.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

namespace {

using sdk::Parameter;

class BridgeEventsTest : public services_test::ServicesFixture {
protected:
    // The device described here has one installed package and version 2.3.4; the app-lookup and
    // user-property tests below expect exactly these values.
    void SetUp() override {
        ServicesFixture::SetUp();
        Install(R"({"android": {"installed_packages": ["org.example.other"], "version_name": "2.3.4"}})");
        MakeHub()->isCheckFirebase = true;
    }
    // The once-per-installation names (level_start_, level_retry_, level_complete_) sent so far.
    std::vector<std::string> LevelNames() const {
        std::vector<std::string> out;
        // The prefix keeps level_start_007 but drops start_level, which is sent at every start.
        for (const auto& n : AnalyticsNames())
            if (n.starts_with("level_")) out.push_back(n);
        return out;
    }
    long Count(const std::string& name) const {
        // Held in a local so that begin and end belong to the same container.
        const auto names = AnalyticsNames();
        return std::count(names.begin(), names.end(), name);
    }
};

TEST_F(BridgeEventsTest, LevelStartsAreFirstStartsThenRetriesWithThreeDigits) {
    // Level 7 comes twice, so its second start finds the mark and becomes a retry. Level 1 after
    // 108 is still a first start, which shows that marks are kept per level and not as a highest
    // level reached.
    for (int level : {7, 7, 42, 108, 1}) hub_->LogLevelStartWithParameter(level);
    EXPECT_EQ(LevelNames(), (std::vector<std::string>{"level_start_007", "level_retry_007", "level_start_042",
                                                      "level_start_108", "level_start_001"}));
    EXPECT_EQ(Count("start_level"), 5);
    const auto* start = Find("start_level");
    ASSERT_NE(start, nullptr);
    // Five start_level events were sent and the last was for level 1, so the 7 shows that Find
    // does not answer with the latest one.
    EXPECT_EQ(start->parameters, (std::vector<Parameter>{{"level", std::int64_t{7}}}));
    // The stored key holds the plain number, playlevel_7, while the event name pads it to 007.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("playlevel_7"), 1);
    // The attribution service hears the same names, without values.
    const auto attribution = AttributionNames();
    EXPECT_EQ(std::count(attribution.begin(), attribution.end(), "level_retry_007"), 1);
    EXPECT_EQ(std::count(attribution.begin(), attribution.end(), "start_level"), 0) << "analytics only";
}

TEST_F(BridgeEventsTest, AWinIsCountedEveryTimeAndCompletedOnce) {
    hub_->LogLevelCompleteWithParameter(5);
    // The second win finds the mark of the first: win_level is sent again, level_complete_005 is
    // not.
    hub_->LogLevelCompleteWithParameter(5);
    hub_->LogLevelFailWithParameter(6);
    EXPECT_EQ(Count("win_level"), 2);
    EXPECT_EQ(Count("level_complete_005"), 1);
    EXPECT_EQ(Count("lose_level"), 1);
    EXPECT_EQ(Find("lose_level")->parameters, (std::vector<Parameter>{{"level", std::int64_t{6}}}));
}

TEST_F(BridgeEventsTest, WithAGameNameTheNamesAndMarksCarryIt) {
    hub_->LogLevelStartWithParameter("puzzle", 3);
    hub_->LogLevelStartWithParameter("puzzle", 3);
    hub_->LogLevelCompleteWithParameter("puzzle", 12);
    hub_->LogLevelFailWithParameter("puzzle", 100);
    // The whole list is compared, so order counts: the event sent at each start or win comes
    // before the once-only name. A failure adds a single event.
    EXPECT_EQ(AnalyticsNames(),
              (std::vector<std::string>{"start_level_puzzle", "level_start_puzzle_003", "start_level_puzzle",
                                        "level_retry_puzzle_003", "win_level_puzzle",
                                        "level_complete_puzzle_012", "level_fail_puzzle"}));
    EXPECT_EQ(Find("level_fail_puzzle")->parameters,
              (std::vector<Parameter>{{"level_puzzle", std::int64_t{100}}}));
    // The two marks are spelled differently: no separator before the 3 of a start, an underscore
    // before the 12 of a win. Changing either spelling would make levels already marked on a
    // device count as new.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("playlevel_puzzle3"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("winlevel_puzzle_12"), 1);
}

TEST_F(BridgeEventsTest, BeforeReadinessTheMarksAreWrittenAndOnlyAttributionHears) {
    hub_->isCheckFirebase = false;
    // Analytics drops this start, but the mark is written all the same, so the next start of level
    // 9 is already a retry.
    hub_->LogLevelStartWithParameter(9);
    hub_->isCheckFirebase = true;
    hub_->LogLevelStartWithParameter(9);
    EXPECT_EQ(LevelNames(), std::vector<std::string>{"level_retry_009"})
        << "the first start was lost for good";
    const auto attribution = AttributionNames();
    EXPECT_NE(std::find(attribution.begin(), attribution.end(), "level_start_009"), attribution.end());
}

TEST_F(BridgeEventsTest, CurrencyEventsAndTheOtherLogOverloads) {
    hub_->LogSpendCurrency("coin", 30, "skin_panda");
    hub_->LogEarnCurrency("coin", 5, "win");
    hub_->LogEvent("one_param", "where", "home");
    hub_->LogEvent("texts_only", std::map<std::string, std::string>{{"a", "b"}});
    // Amounts travel as 64-bit integers and the names as text; the parameter order is part of the
    // comparison.
    EXPECT_EQ(
        Find("spend_virtual_currency")->parameters,
        (std::vector<Parameter>{
            {"virtual_currency_name", "coin"}, {"value", std::int64_t{30}}, {"item_name", "skin_panda"}}));
    EXPECT_EQ(Find("earn_virtual_currency")->parameters,
              (std::vector<Parameter>{
                  {"virtual_currency_name", "coin"}, {"value", std::int64_t{5}}, {"source", "win"}}));
    EXPECT_EQ(Find("one_param")->parameters, (std::vector<Parameter>{{"where", "home"}}));
    // The overload that takes a map of texts sends no analytics event, even with the flag up.
    EXPECT_EQ(Find("texts_only"), nullptr);
    EXPECT_TRUE(AttributionNames().empty()) << "events with parameters are analytics only";
}

TEST_F(BridgeEventsTest, UserPropertiesByName) {
    hub_->SetPropertyRetendDay("0");
    hub_->SetPropertyDayPlayed("4");
    hub_->SetPropertyLevel("8");
    // Takes no argument: the 2.3.4 expected below is the version name installed in SetUp.
    hub_->SetPropertyAppVersion();
    hub_->SetPropertyCoinSpend("30");
    hub_->SetPropertyCoinEarn("45");
    EXPECT_EQ(sims_.analytics->userProperties(), (std::map<std::string, std::string>{{"retent_type", "0"},
                                                                                     {"days_playing", "4"},
                                                                                     {"level_reach", "8"},
                                                                                     {"app_version", "2.3.4"},
                                                                                     {"total_spent", "30"},
                                                                                     {"total_earn", "45"}}));
}

TEST_F(BridgeEventsTest, InstalledAppsAreFoundByTheirLaunchIntent) {
    EXPECT_TRUE(hub_->CheckAppInstallation("org.example.other"));
    EXPECT_FALSE(hub_->CheckAppInstallation("org.example.absent"));
    // Replaces the simulated platform under the existing hub, so the hub must ask the platform
    // anew at each call. The package is still listed; only the query fails.
    Install(
        R"({"android": {"package_manager": "query_fails", "installed_packages": ["org.example.other"]}})");
    EXPECT_FALSE(hub_->CheckAppInstallation("org.example.other")) << "a failing query answers false";
    // Unlike a failing query, an unreachable package manager throws, and the exception passes
    // through the hub to the caller.
    Install(R"({"android": {"package_manager": "unreachable"}})");
    EXPECT_THROW(hub_->CheckAppInstallation("org.example.other"), sdk::PlatformError);
}

TEST_F(BridgeEventsTest, HostNamesComeFromThePublicSitesInTurn) {
    ASSERT_EQ(hub_->urls.size(), 3u) << "read from the setting when the hub woke";
    // The index wraps around the three sites: 3 gives the first again and -1 the last. A plain C++
    // remainder would leave -1 negative, so it could not serve as the index by itself.
    const std::pair<int, const char*> cases[] = {
        {0, "www.example.org"}, {1, "example.net"},      {2, "www.example.com"},
        {3, "www.example.org"}, {-1, "www.example.com"},
    };
    for (const auto& [index, host] : cases) EXPECT_EQ(hub_->GetHostNameOrAddress(index), host) << index;
    // With no sites left there is nothing to wrap around, and the answer is an empty string.
    hub_->urls.clear();
    EXPECT_EQ(hub_->GetHostNameOrAddress(4), "");
}

TEST_F(BridgeEventsTest, SocialActionsAnswerTheirCallback) {
    int answered = 0;
    auto count = [&] { ++answered; };
    hub_->RateGame(count);
    hub_->ShareGame(count);
    hub_->ShowFacebook(count);
    hub_->ShowInstagram(count);
    hub_->SubcribeYoutube(count);
    // The callback is optional, so six calls give five answers. The count is read without settling
    // first, which means the callbacks run before the calls return.
    hub_->SubcribeYoutube();
    EXPECT_EQ(answered, 5);
}

}  // namespace
