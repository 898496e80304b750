// The two advertising adapters over the stand-ins: slot set-up, reload delays, rewarded
// callbacks, revenue reports, banners, the app-open advertisement and the connectivity monitor.
#include <gtest/gtest.h>

#include <cmath>

#include "AdsFixture.h"
#include "engine/Log.h"
#include "engine/SystemClock.h"
#include "sdk/ads/Activity.h"

namespace ads_test {
namespace {

// Drives both adapters against simulated SDKs and judges them by what was recorded: SDK calls with
// their game-clock times, analytics and attribution events, and the hub's ledger. A test first
// edits sim_, then StartSdks installs it and starts the adapters, frames run on the virtual clock,
// and the logs are read back. Order matters here: an edit to sim_ after StartSdks needs another
// Install, and Restart puts the defaults back, so edits come after it. Restart lets one test run
// several cases from a fresh launch, while the other helpers turn recorded times and events into
// something to compare.
class AdaptersTest : public AdsFixture {
public:
    void Restart() {
        engine::Loop::Reset();
        sdk::ads::Reset();
        // Stored values such as LevelWon would otherwise carry over from one case to the next.
        engine::PlayerPrefs::DeleteAll();
        // StartSdks builds a hub only while hub_ is null, so a pointer left from the last launch
        // would make it use that launch's hub and adapters.
        hub_ = nullptr;
        max_ = nullptr;
        admob_ = nullptr;
        sim_ = sdk::ads::AdsSim::Defaults();
    }
    // The gaps between consecutive times.
    static std::vector<float> Gaps(const std::vector<float>& times) {
        // n times give n - 1 gaps: {10, 12, 16} becomes {2, 4}. Starting at index 1 makes an empty
        // list or a single time give no gaps, with no size() - 1 to wrap round.
        std::vector<float> out;
        for (std::size_t i = 1; i < times.size(); ++i) out.push_back(times[i] - times[i - 1]);
        return out;
    }
    // The revenue events of impressions of one ad format, in order.
    std::vector<const sdk::AnalyticsSim::Event*> Paid(const std::string& format) const {
        // These point at the simulator's own events and are not copies, so the tests finish with
        // them before running the game on and collecting more.
        std::vector<const sdk::AnalyticsSim::Event*> out;
        // The value is looked at through get_if, so a parameter that holds a number is passed over
        // instead of throwing.
        for (const auto& e : sims_.analytics->events())
            for (const auto& p : e.parameters)
                if (const auto* v = std::get_if<std::string>(&p.value);
                    p.name == "ad_format" && v && *v == format)
                    out.push_back(&e);
        return out;
    }
    // Every gap is `expected` plus at most a few frames of the load's own answer.
    static void ExpectGaps(const std::vector<float>& gaps, const std::vector<float>& expected) {
        // Guards the indexing below. Further gaps are ignored, so a caller may check just the
        // first few. A failure here leaves this helper but not the test that called it.
        ASSERT_GE(gaps.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // The small allowance below absorbs float rounding from subtracting two clock times.
            // The one above is four frames at 60 a second, so an expected 2 s passes from 1.999 to
            // about 2.067.
            EXPECT_GE(gaps[i], expected[i] - 0.001f) << "gap " << i;
            EXPECT_LE(gaps[i], expected[i] + 4.0f / 60) << "gap " << i;
        }
    }
};

TEST_F(AdaptersTest, TheMediationSlotsArePreparedInOrderAndTheAttributionSdkStarts) {
    MakeHub();
    StartSdks();
    std::vector<std::string> calls;
    for (const auto& c : Mediation().calls()) calls.push_back(c.text);
    // The whole list is compared, so an extra call, a missing one or a changed order fails.
    // StartSdks stops running frames once both adapters report started, and none run before the
    // list is read.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"SetSdkKey", "SetVerboseLogging(true)", "InitializeSdk",
                                        "CreateMRec(mrec-unit)", "CreateBanner(banner-unit)",
                                        "LoadInterstitial(inter-unit)", "LoadRewardedAd(rewarded-unit)"}));
    EXPECT_TRUE(sims_.attribution->started());
}

TEST_F(AdaptersTest, AnEmptyUnitLeavesItsSlotUnpreparedAndItsQueriesFalse) {
    MakeHub();
    // MakeHub fills in every unit, so the clearing has to come after it and before StartSdks,
    // which keeps an existing hub and starts the adapters with the units as they stand.
    max_->InterstitialAdUnitId.clear();
    max_->RewardedAdUnitId.clear();
    StartSdks();
    RunSeconds(5);
    EXPECT_FALSE(max_->IsInterstitialAvailable());
    EXPECT_FALSE(max_->IsRewardVideoAvailable());
    // "Load" matches both LoadInterstitial and LoadRewardedAd, while the MREC and banner calls
    // begin with "Create" and may be present.
    for (const auto& c : Mediation().calls()) EXPECT_EQ(c.text.find("Load"), std::string::npos) << c.text;
}

// Failed loads come back after 2, 4, 8, 16, 32 and then 64 s of game time; a success starts
// the count again.
TEST_F(AdaptersTest, FailedLoadsRetryAfterGrowingDelaysAndASuccessStartsAgainAtTwoSeconds) {
    // One full-screen slot under test. `mediation` picks both the settings table to edit and the
    // SDK whose log is read; `loadCall` must match the logged text exactly, unit included. The
    // functions take the test as an argument because the adapters are made anew for each slot.
    struct Slot {
        const char* name;
        const char* format;
        bool mediation;
        std::string loadCall;
        std::function<bool(AdaptersTest&)> ready;
        std::function<void(AdaptersTest&)> showAndClose;
    };
    const Slot slots[] = {
        {"mediation interstitial", "interstitial", true, "LoadInterstitial(inter-unit)",
         [](AdaptersTest& t) { return t.max_->IsInterstitialAvailable(); },
         [](AdaptersTest& t) { t.max_->ShowInterstitial("win", nullptr); }},
        {"mediation rewarded", "rewarded", true, "LoadRewardedAd(rewarded-unit)",
         [](AdaptersTest& t) { return t.max_->IsRewardVideoAvailable(); },
         [](AdaptersTest& t) { t.max_->ShowRewarded("skip", nullptr, nullptr); }},
        {"ad-network interstitial", "interstitial", false, "InterstitialAd.Load(network-inter-unit)",
         [](AdaptersTest& t) { return t.admob_->IsInterAdsReady(); },
         [](AdaptersTest& t) { t.admob_->ShowInterAds("win", nullptr); }},
    };
    for (const Slot& s : slots) {
        SCOPED_TRACE(s.name);
        Restart();
        // A reference into sim_, so the edits below, and those later in the loop, change what the
        // next Install is given.
        auto& formats = s.mediation ? sim_.mediation.formats : sim_.adNetwork.formats;
        formats[s.format].fillRate = 0;
        // With no loading time, the distance between two load calls is the retry delay itself plus
        // a few frames.
        formats[s.format].loadSeconds = 0;
        StartSdks();
        // Reads the log afresh at each call, so the same name serves before and after more frames
        // have run.
        const auto times = [&] {
            return s.mediation ? Times(Mediation(), s.loadCall) : Times(Network(), s.loadCall);
        };
        // The delays add up to 190 s, with one more second for the frames in between. The first
        // load and seven retries, at about 2, 6, 14, 30, 62, 126 and 190 s, give the seven gaps.
        RunSeconds(2 + 4 + 8 + 16 + 32 + 64 + 64 + 1);
        ExpectGaps(Gaps(times()), {2, 4, 8, 16, 32, 64, 64});

        // Filled from now on: the next retry succeeds; shown and closed, the reload then fails
        // again and is retried after 2 s.
        formats[s.format].fillRate = 1;
        sdk::ads::Install(sim_);
        // The wait for the next retry is at most 64 s here, well inside RunUntil's default limit
        // of 120 s.
        ASSERT_TRUE(RunUntil([&] { return s.ready(*this); }));
        // Loads fail again from here, but the advertisement already loaded can still be shown.
        // This must come before the show, or the reload after closing would succeed and there
        // would be no retry to measure.
        formats[s.format].fillRate = 0;
        sdk::ads::Install(sim_);
        s.showAndClose(*this);
        // Loads up to this point belong to the first half; those after it start with the reload on
        // close. Had the success not reset the count, the first gap would be 64 s instead of 2.
        const std::size_t before = times().size();
        RunSeconds(30);
        const std::vector<float> all = times();
        const std::vector<float> after(all.begin() + static_cast<long>(before), all.end());
        ExpectGaps(Gaps(after), {2, 4});
    }
}

// Every rewarded request ends in exactly one of its callbacks, whatever the SDK does with it:
// the reward when it was granted, the failure otherwise. Either way both are released, the
// hub's resumeFromAds is cleared and a new advertisement is loaded.
TEST_F(AdaptersTest, EveryRewardedRequestEndsInExactlyOneCallback) {
    // The closing times lie on either side of the countdown: 16 s is past the 15 s and earns the
    // reward, 5 s is not. In the last case the advertisement loads and fails only when it is
    // shown.
    const struct {
        const char* name;
        double fillRate;
        double displayFailRate;
        float closeSeconds;  // the countdown to the reward is 15 s
        bool reward;
    } cases[] = {
        {"watched to the end", 1, 0, 16, true},
        {"closed early", 1, 0, 5, false},
        {"no advertisement", 0, 0, 16, false},
        {"display fails", 1, 1, 16, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        auto& f = sim_.mediation.formats["rewarded"];
        f.fillRate = c.fillRate;
        f.displayFailRate = c.displayFailRate;
        f.closeSeconds = c.closeSeconds;
        MakeHub();
        StartSdks();
        RunSeconds(3);
        // Readiness follows the load alone, so the case whose display will fail still counts as
        // ready here.
        ASSERT_EQ(hub_->IsRewardReady(), c.fillRate > 0);
        // Taken before the show, so that the reload afterwards can be checked as exactly one more.
        const int loads = CallCount(Mediation(), "LoadRewardedAd(rewarded-unit)");
        int rewarded = 0, failed = 0;
        // The request goes through the hub, as the game's would, so the hub's own flag and the
        // adapter's stored callbacks are both exercised.
        hub_->ShowRewarded(
            "unlockskin_shop", [&rewarded] { ++rewarded; }, [&failed] { ++failed; });
        EXPECT_EQ(max_->placementReward, "unlockskin_shop");
        // Where nothing opened, showing() is null already and the wait ends at once; the second
        // after it leaves time for callbacks that come after the close.
        ASSERT_TRUE(RunUntil([] { return Mediation().showing() == nullptr; }));
        RunSeconds(1);
        EXPECT_EQ(rewarded, c.reward ? 1 : 0);
        EXPECT_EQ(failed, c.reward ? 0 : 1);
        // A std::function tests false when empty. The callbacks capture this case's local counters
        // by reference, so one that was kept would refer to variables that are gone once the case
        // ends.
        EXPECT_FALSE(max_->callbackVideoEarn);
        EXPECT_FALSE(max_->callbackVideoFail);
        EXPECT_FALSE(hub_->resumeFromAds);
        // With a fill, closing early, closing late and a failed display all lead to one new load.
        // Without one, the request must be answered before it reaches the SDK, so no show call is
        // logged.
        if (c.fillRate > 0)
            EXPECT_EQ(CallCount(Mediation(), "LoadRewardedAd(rewarded-unit)"), loads + 1)
                << "a reload starts";
        else
            EXPECT_EQ(CallCount(Mediation(), "ShowRewardedAd(rewarded-unit, unlockskin_shop)"), 0);
        // Nothing more comes later.
        RunSeconds(20);
        // The sum catches both a callback that runs twice and a second one of the other kind, even
        // if it comes well after the first.
        EXPECT_EQ(rewarded + failed, 1);
    }
}

// A paid impression of the mediation SDK: two analytics events with the same six parameters,
// then the attribution event with the figure to four decimals and the revenue report; one of
// the ad network's interstitial: its two analytics events with the amount in dollars.
TEST_F(AdaptersTest, PaidImpressionsReachAnalyticsAndAttributionWithTheirParametersInOrder) {
    // Must be set before StartSdks installs sim_. It is the amount the second half expects in
    // analytics and in the ledger.
    sim_.adNetwork.networks.front().revenue["interstitial"] = 0.0068;
    MakeHub();
    StartSdks();
    SetLevelWon(2);
    ASSERT_TRUE(RunUntil([this] { return max_->IsInterstitialAvailable(); }));
    max_->ShowInterstitial("win", nullptr);
    // The paused app hears of the impression when it comes back.
    RunSeconds(0.1);
    EXPECT_TRUE(Paid("INTER").empty());
    ASSERT_TRUE(RunUntil([] { return Mediation().showing() == nullptr; }));
    RunSeconds(0.1);
    const auto& network = sim_.mediation.networks.front();
    const std::vector<sdk::Parameter> expected = {
        {"ad_platform", std::string("AppLovin")},      {"ad_source", network.name},
        {"ad_unit_name", std::string("inter-unit")},   {"ad_format", std::string("INTER")},
        {"value", network.revenue.at("interstitial")}, {"currency", std::string("USD")}};
    const std::vector<const sdk::AnalyticsSim::Event*> revenue = Paid("INTER");
    ASSERT_EQ(revenue.size(), 2u);
    EXPECT_EQ(revenue[0]->name, "ad_impression");
    EXPECT_EQ(revenue[1]->name, "ad_impression_abi");
    // Vectors are compared element by element, so the order of the parameters counts as well as
    // their values.
    for (const auto* e : revenue) EXPECT_EQ(e->parameters, expected);
    const auto& attribution = sims_.attribution->events();
    // Events without values are skipped before the map is read. Banner and MREC impressions may be
    // in the list too, so the format has to match as well as the name.
    const auto af = std::find_if(attribution.begin(), attribution.end(), [](const auto& e) {
        return e.name == "af_ad_revenue" && e.values && e.values->at("ad_format") == "INTER";
    });
    ASSERT_NE(af, attribution.end());
    // Attribution spells the platform "appLovin" where analytics has "AppLovin". The value is text
    // here, 0.008 padded to "0.0080". That text and the 0.008 below are written out, so a new
    // default revenue for the interstitial means changing both.
    EXPECT_EQ(af->values, (sdk::TextMap{{"ad_platform", "appLovin"},
                                        {"ad_source", network.name},
                                        {"ad_unit_name", "inter-unit"},
                                        {"ad_format", "INTER"},
                                        {"value", "0.0080"},
                                        {"currency", "USD"}}));
    std::vector<sdk::AttributionSim::Revenue> reports;
    for (const auto& r : sims_.attribution->revenues())
        if (r.details.at("ad_format") == "INTER") reports.push_back(r);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].network, network.name);
    EXPECT_EQ(reports[0].mediationNetwork, MaxManager::kMediationNetwork);
    EXPECT_DOUBLE_EQ(reports[0].revenue, 0.008);
    EXPECT_EQ(reports[0].currency, "USD");
    EXPECT_EQ(reports[0].details, *af->values);
    RunSeconds(10);

    // The ad network's interstitial: paid 6800 micro-units of the currency, which are dollars
    // when they reach analytics and the ledger.
    sdk::ads::AdsSim onlyNetwork = sim_;
    // With the mediation interstitial unfilled in this copy, the ad network is left to supply the
    // interstitial; sim_ itself stays as it was.
    onlyNetwork.mediation.formats["interstitial"].fillRate = 0;
    sdk::ads::Install(onlyNetwork);
    ASSERT_TRUE(RunUntil([this] { return admob_->IsInterAdsReady(); }));
    admob_->ShowInterAds("win_continue", nullptr);
    ASSERT_TRUE(RunUntil([] { return Network().showing() == nullptr; }));
    RunSeconds(0.1);
    const std::vector<const sdk::AnalyticsSim::Event*> paid = Paid("custom");
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_EQ(paid[0]->name, "ad_impression");
    EXPECT_EQ(paid[1]->name, "ad_admob_impression_abi");
    const std::vector<sdk::Parameter> admob = {{"ad_platform", std::string("Admob")},
                                               {"ad_source", std::string("admob")},
                                               {"ad_unit_name", std::string("inter")},
                                               {"ad_format", std::string("custom")},
                                               {"value", 0.0068},
                                               {"currency", std::string("USD")}};
    EXPECT_EQ(paid[0]->parameters, admob);
    EXPECT_EQ(paid[1]->parameters, admob);
    // The ledger is keyed by placement, so this is the name given to ShowInterAds above.
    const auto* row = hub_->ledger.Find("win_continue");
    ASSERT_NE(row, nullptr);
    EXPECT_DOUBLE_EQ(row->revenue, 0.0068);
}

TEST_F(AdaptersTest, TheStandardBannerSendsItsFirstShowOncePerLaunchAndStaysDownUnderTheOthers) {
    MakeHub();
    StartSdks();
    ASSERT_TRUE(RunUntil([this] { return max_->isBannerAdsReady; }));
    EXPECT_TRUE(hub_->IsBannerShowing) << "a loaded banner shows while the hub allows it";
    // Hiding through the hub is a standing refusal: the adapter's own ShowBanner does not lift it,
    // the hub's does. Three rounds also give the first-show event three chances to be sent again.
    for (int i = 0; i < 3; ++i) {
        hub_->HideBanner();
        EXPECT_FALSE(hub_->IsBannerShowing);
        max_->ShowBanner();
        EXPECT_FALSE(hub_->IsBannerShowing) << "not after the hub's HideBanner";
        hub_->ShowBanner();
        EXPECT_TRUE(hub_->IsBannerShowing);
    }
    // The event is counted in two places, the hub's request log and the attribution SDK, since a
    // repeat could appear in either.
    EXPECT_EQ(Requests("LogEvent:load_banner_first"), 1);
    const std::vector<std::string> attribution = AttributionNames();
    EXPECT_EQ(std::count(attribution.begin(), attribution.end(), "load_banner_first"), 1);

    // The MREC takes its place, and while it is up the banner stays down.
    ASSERT_TRUE(RunUntil([this] { return max_->isMRECsAdsReady; }));
    hub_->ShowMRECs();
    EXPECT_TRUE(hub_->IsMRECsShowing);
    EXPECT_FALSE(hub_->IsBannerShowing);
    max_->ShowBanner();
    EXPECT_FALSE(hub_->IsBannerShowing);
    // Hiding the MREC this way brings the banner back without a ShowBanner call, and that return
    // must not count as another first show.
    hub_->HideMRECs(true);
    EXPECT_FALSE(hub_->IsMRECsShowing);
    EXPECT_TRUE(hub_->IsBannerShowing);
    EXPECT_EQ(Requests("LogEvent:load_banner_first"), 1);
}

TEST_F(AdaptersTest, AnMrecMadeAgainAfterAnAppOpenAdvertisementReportsEachImpressionOnce) {
    sim_.mediation.formats["mrec"].refreshSeconds = 0;
    MakeHub();
    StartSdks();
    // StartSdks has already set the MREC up once, so these make three set-ups. If each added its
    // own impression handler, one MREC impression would be reported three times and the total
    // below would be 4 instead of 2.
    max_->InitializeMRecAds();
    max_->InitializeMRecAds();
    ASSERT_TRUE(RunUntil([this] { return max_->isMRECsAdsReady; }));
    RunSeconds(1.1);
    hub_->ShowMRECs();
    RunSeconds(0.5);
    const auto names = AnalyticsNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "ad_impression"), 2) << "the banner's and the MREC's";
}

TEST_F(AdaptersTest,
       TheCollapsibleBannerLoadsWithItsExtraAtMostOncePerRefreshIntervalAndExpandsOncePerNewOne) {
    MakeHub();
    SetLevelWon(2);
    StartSdks();
    ASSERT_TRUE(RunUntil([this] { return max_->isBannerAdsReady; }));
    // CallCount compares the whole text, so loads with the collapsible extra and plain loads of
    // the same unit are counted apart.
    const std::string load = "BannerView.LoadAd(collapsible-unit, collapsible=bottom)";
    hub_->ShowBannerCollapsible();
    EXPECT_EQ(CallCount(Network(), load), 1) << "the first request passes the time check at once";
    EXPECT_TRUE(admob_->isLoading);
    EXPECT_TRUE(hub_->IsBannerShowing) << "the standard banner stands in while it loads";
    hub_->ShowBannerCollapsible();
    EXPECT_EQ(CallCount(Network(), load), 1) << "nothing while a load is in progress";
    ASSERT_TRUE(RunUntil([this] { return admob_->isShowing; }));
    // The refresh interval is measured from this moment, so the test keeps it as the base for the
    // times below.
    const float loaded = hub_->lastTimeShowBannerCollap;
    EXPECT_NEAR(loaded, engine::Time::time(), 0.05);
    EXPECT_FALSE(hub_->IsBannerShowing);
    // An assertion that stops the test, because the view is dereferenced just after.
    ASSERT_NE(AdNetworkSim::ViewOf(*admob_->bannerAd), nullptr);
    EXPECT_TRUE(admob_->bannerAd->IsCollapsible());
    EXPECT_TRUE(AdNetworkSim::ViewOf(*admob_->bannerAd)->expanded());

    // Screens that open within the interval keep it; the first one after the interval loads anew.
    const float interval = hub_->TimeRefreshBannerCollap();
    // Checks soon after the load and half a second before the interval ends. Each wait is worked
    // out from the load time and not from the last check, so frames already spent do not add up.
    for (float at : {1.0f, interval - 0.5f}) {
        RunSeconds(loaded + at - engine::Time::time());
        hub_->HideBannerCollapsible();
        hub_->ShowBannerCollapsible();
        EXPECT_EQ(CallCount(Network(), load), 1) << at << " s after the load";
        EXPECT_TRUE(hub_->IsBannerShowing) << "the standard banner instead";
    }
    // A tenth of a second past the interval. The loop left the collapsible banner hidden, so this
    // request asks for a new one with the extra.
    RunSeconds(loaded + interval + 0.1f - engine::Time::time());
    hub_->ShowBannerCollapsible();
    EXPECT_EQ(CallCount(Network(), load), 2);
    ASSERT_TRUE(RunUntil([this] { return admob_->isShowing; }));
    EXPECT_TRUE(AdNetworkSim::ViewOf(*admob_->bannerAd)->expanded()) << "a new one opens expanded";

    // A screen that opens over it after the interval, while it is still up, refreshes it: the
    // new advertisement is an ordinary banner and opens folded.
    RunSeconds(interval + 0.1f);
    // Unlike the requests above, no hide comes first. That is what makes this load a plain one:
    // the count with the extra stays at 2 and the plain text appears once.
    hub_->ShowBannerCollapsible();
    EXPECT_EQ(CallCount(Network(), load), 2);
    EXPECT_EQ(CallCount(Network(), "BannerView.LoadAd(collapsible-unit)"), 1);
    ASSERT_TRUE(RunUntil([this] { return admob_->isShowing; }));
    EXPECT_FALSE(AdNetworkSim::ViewOf(*admob_->bannerAd)->expanded());
}

TEST_F(AdaptersTest, BeforeTheAdNetworkStartsOrTheGameDataLoadsTheCollapsibleBannerIsNotAskedFor) {
    MakeHub();
    SetLevelWon(2);
    // Installed by hand instead of through StartSdks, which would start the ad network too. Here
    // the mediation SDK starts alone.
    sdk::ads::Install(sim_);
    hub_->isLoadGameSuccess = true;
    max_->InitializedMax();
    ASSERT_TRUE(RunUntil([this] { return max_->isBannerAdsReady; }));
    // The loaded banner is already up; taking it down first means the check below can pass only
    // through the collapsible request.
    hub_->HideBanner();
    hub_->ShowBannerCollapsible();
    EXPECT_TRUE(hub_->IsBannerShowing) << "the standard banner before the ad network is up";
    admob_->InitializeAds();
    ASSERT_TRUE(RunUntil([this] { return admob_->initialized; }));
    // The ad network is up by now, so the missing game data is the one condition that changed. The
    // count at the end covers both requests.
    hub_->isLoadGameSuccess = false;
    hub_->ShowBannerCollapsible();
    EXPECT_EQ(CallCount(Network(), "BannerView.LoadAd(collapsible-unit, collapsible=bottom)"), 0);
}

TEST_F(AdaptersTest, TheAdNetworksStartCreatesTheConnectivityMonitorAndLoadsBothFullScreenFormats) {
    MakeHub();
    sdk::ads::Install(sim_);
    admob_->InitializeAds();
    RunSeconds(0.2);
    // The start is still in progress after 0.2 s, so this shows that the monitor comes with its
    // completion and not with the call to InitializeAds.
    EXPECT_FALSE(Brisalt::ConnectInternetManager::instance);
    ASSERT_TRUE(RunUntil([this] { return admob_->initialized; }));
    ASSERT_TRUE(Brisalt::ConnectInternetManager::instance);
    EXPECT_EQ(Brisalt::ConnectInternetManager::instance->gameObject()->name(), "Connect Internet Manager");
    EXPECT_EQ(CallCount(Network(), "InterstitialAd.Load(network-inter-unit)"), 1);
    EXPECT_EQ(CallCount(Network(), "AppOpenAd.Load(open-unit)"), 1);
    EXPECT_TRUE(Network().raiseEventsOnMainThread());
}

TEST_F(AdaptersTest, TheAppOpenRequestCompletesWithOrWithoutAnAdvertisementAndExpiresAfterFourHours) {
    auto clock = std::make_shared<engine::SystemClock::FixedSource>(engine::SystemClock::UtcTime{},
                                                                    std::chrono::minutes{0});
    clock->Set(engine::SystemClock::UtcTime{std::chrono::hours(24 * 365 * 30)});
    engine::SystemClock::SetSource(clock);
    // The order matters: the filled run comes last, and the checks after the loop go on with its
    // adapter and its loaded advertisement.
    for (bool fills : {false, true}) {
        SCOPED_TRACE(fills ? "filled" : "no fill");
        Restart();
        // Set again after Restart, so the case runs on the fixed clock whatever the reset does to
        // the source.
        engine::SystemClock::SetSource(clock);
        sim_.adNetwork.formats["app_open"].fillRate = fills ? 1 : 0;
        MakeHub();
        StartSdks();
        EXPECT_FALSE(admob_->isDoneRequest);
        // Waits for the request to end, not for an advertisement; without a fill it must still
        // end, or whoever waits on this flag would wait on.
        ASSERT_TRUE(RunUntil([this] { return admob_->isDoneRequest; }));
        EXPECT_EQ(admob_->IsAppOpenAdAvailable(), fills);
    }
    GoOnline();
    const int loads = CallCount(Network(), "AppOpenAd.Load(open-unit)");
    // The two steps put the age at 3:59:59 and then 4:00:01, one second either side of the limit.
    // This age is taken from the system clock, which the test moves by hand, and not from game
    // time.
    clock->Advance(std::chrono::hours(4) - std::chrono::seconds(1));
    EXPECT_TRUE(admob_->IsAppOpenAdAvailable());
    clock->Advance(std::chrono::seconds(2));
    EXPECT_FALSE(admob_->IsAppOpenAdAvailable()) << "older than four hours";
    // Asking for a stale advertisement shows nothing but starts its replacement, hence one more
    // load than before.
    admob_->ShowAppOpenAd("backtogame_aoa");
    EXPECT_EQ(Network().showing(), nullptr);
    EXPECT_EQ(CallCount(Network(), "AppOpenAd.Load(open-unit)"), loads + 1) << "a stale one is reloaded";
}

// A failed app-open load waits for a network, then for 2, 4 ... 64 s; the count of failures is
// never reset in the launch.
TEST_F(AdaptersTest, AFailedAppOpenLoadWaitsForAReachableNetworkAndThenTheGrowingDelay) {
    sim_.adNetwork.formats["app_open"].fillRate = 0;
    sim_.adNetwork.formats["app_open"].loadSeconds = 0;
    MakeHub();
    // Set before StartSdks, so the first load already fails without a network. The 30 s that
    // follow would have been enough for the 2, 4 and 8 s retries.
    sims_.android->SetNetworkReachability(false);
    StartSdks();
    RunSeconds(30);
    EXPECT_EQ(CallCount(Network(), "AppOpenAd.Load(open-unit)"), 1) << "no retry without a network";
    sims_.android->SetNetworkReachability(true);
    const float reachable = engine::Time::time();
    RunSeconds(2 + 4 + 8 + 16 + 32 + 64 + 64 + 1);
    std::vector<float> loads = Times(Network(), "AppOpenAd.Load(open-unit)");
    ASSERT_GE(loads.size(), 2u);
    // The first load was made long before the network came back. Putting the moment of return in
    // its place makes the first gap the delay from there to the first retry, 2 s.
    loads[0] = reachable;
    ExpectGaps(Gaps(loads), {2, 4, 8, 16, 32, 64, 64});
    // The load at the start and seven retries have failed by now, which makes 8.
    EXPECT_EQ(admob_->currentRetryAppOpenAds, 8);
}

TEST_F(AdaptersTest, AnAppOpenShowNeedsTheRemoteConfigurationAnalyticsTheSwitchAndAConnection) {
    // `spoil` takes away one condition after everything is ready, so a refusal can be put down to
    // that condition alone.
    struct Case {
        const char* name;
        std::function<void(AdaptersTest&)> spoil;
        bool shown;
    };
    const Case cases[] = {
        {"all conditions met", [](AdaptersTest&) {}, true},
        {"analytics not ready", [](AdaptersTest& t) { t.hub_->isCheckFirebase = false; }, false},
        {"switched off", [](AdaptersTest& t) { t.hub_->SetCanShowAOA(false); }, false},
        {"offline", [](AdaptersTest&) { Brisalt::ConnectInternetManager::instance->isOnline = false; },
         false},
        {"no remote configuration",
         [](AdaptersTest&) { engine::Destroy(Brisalt::Bridge::RemoteConfig::instance->gameObject()); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        MakeHub();
        StartSdks();
        GoOnline();
        // An advertisement must be loaded first, or the refusals would prove nothing.
        ASSERT_TRUE(RunUntil([this] { return admob_->IsAppOpenAdAvailable(); }));
        c.spoil(*this);
        // Gives what the change sets off, such as the destruction of the remote configuration's
        // object, a frame to take effect before the request.
        engine::Loop::RunFrames(1);
        admob_->ShowAppOpenAd("backtogame_aoa");
        EXPECT_EQ(Network().showing() != nullptr, c.shown);
        if (!c.shown) continue;
        RunSeconds(0.1);
        EXPECT_TRUE(engine::Application::isPaused()) << "the app is behind the advertisement";
        admob_->ShowAppOpenAd("backtogame_aoa");
        EXPECT_EQ(CallCount(Network(), "Show(app_open)"), 1) << "nothing while one is on screen";
        RunSeconds(10);
        EXPECT_FALSE(hub_->resumeFromAds);
        EXPECT_FALSE(admob_->isShowingAppOpenAd);
        // One load at the start and one after the close. The second request, made while the first
        // advertisement was up, must not have added another.
        EXPECT_EQ(CallCount(Network(), "AppOpenAd.Load(open-unit)"), 2) << "reloaded on close";
    }
}

// Coming back to the foreground after the player left shows an app-open advertisement; coming
// back from a full-screen advertisement never does.
TEST_F(AdaptersTest, OnlyAReturnThePlayerMadeShowsTheAppOpenAdvertisement) {
    const struct {
        const char* name;
        std::function<void(AdaptersTest&)> leaveAndReturn;
        bool shown;
    } cases[] = {
        {"the window was minimised and restored",
         [](AdaptersTest&) {
             engine::Application::EnterBackground();
             RunSeconds(1);
             engine::Application::ReturnToForeground();
         },
         true},
        {"a mediation interstitial closed",
         [](AdaptersTest& t) {
             t.max_->ShowInterstitial("win", nullptr);
             RunSeconds(10);
         },
         false},
        {"a rewarded advertisement closed",
         [](AdaptersTest& t) {
             t.max_->ShowRewarded("skip", nullptr, nullptr);
             // Longer than the 10 s given to the interstitials, because the countdown to the
             // reward alone takes 15 s.
             RunSeconds(20);
         },
         false},
        {"an ad-network interstitial closed",
         [](AdaptersTest& t) {
             t.admob_->ShowInterAds("win", nullptr);
             RunSeconds(10);
         },
         false},
        {"an app-open advertisement closed",
         [](AdaptersTest& t) {
             t.admob_->ShowAppOpenAd("opengame_aoa");
             RunSeconds(6);
         },
         false},
        {"the window minimised and restored under a rewarded advertisement",
         [](AdaptersTest& t) {
             t.max_->ShowRewarded("skip", nullptr, nullptr);
             RunSeconds(1);
             // The player's return here happens while the advertisement still covers the app, so
             // it must not count as a plain return to the game.
             engine::Application::EnterBackground();
             RunSeconds(1);
             engine::Application::ReturnToForeground();
             RunSeconds(20);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        MakeHub();
        StartSdks();
        GoOnline();
        // All four formats must be loaded: each case can then open its own, and an app-open
        // advertisement is at hand that a return could wrongly show.
        ASSERT_TRUE(RunUntil([this] {
            return admob_->IsAppOpenAdAvailable() && max_->IsInterstitialAvailable() &&
                   max_->IsRewardVideoAvailable() && admob_->IsInterAdsReady();
        }));
        c.leaveAndReturn(*this);
        engine::Loop::RunFrames(3);
        // The placement tells an advertisement opened by the return from the one a case opened
        // itself under "opengame_aoa".
        const bool shown = Network().showing() && Network().showing()->label().placement == "backtogame_aoa";
        EXPECT_EQ(shown, c.shown);
        // Stricter than looking at the screen: a request that was made and refused would still be
        // in the ledger. No row at all counts as no requests.
        const auto* asked = hub_->ledger.Find("backtogame_aoa");
        EXPECT_EQ(asked ? asked->requests : 0, c.shown ? 1 : 0) << "asked for at all";
    }
}

// A full-screen advertisement pauses the app with the next frame; whatever asks for another in
// the rest of the frame that opened it (a routine after the idle check, the return to the
// foreground) gets none: the interstitial's callback runs at once, nothing covers the first.
TEST_F(AdaptersTest, NothingOpensOverAFullScreenAdvertisement) {
    const struct {
        const char* name;
        std::function<void(AdaptersTest&)> open;
    } first[] = {
        {"the idle interstitial", [](AdaptersTest& t) { t.hub_->ShowInterIdle(); }},
        {"a rewarded advertisement", [](AdaptersTest& t) { t.hub_->ShowRewarded("skip", nullptr); }},
        {"an app-open advertisement", [](AdaptersTest& t) { t.admob_->ShowAppOpenAd("opengame_aoa"); }},
        {"an ad-network interstitial", [](AdaptersTest& t) { t.admob_->ShowInterAds("win", nullptr); }},
    };
    for (const auto& f : first) {
        SCOPED_TRACE(f.name);
        Restart();
        MakeHub();
        StartSdks();
        GoOnline();
        SetLevelWon(5);
        hub_->countAdsIngame = 5;  // every interstitial request is due
        ASSERT_TRUE(RunUntil([this] {
            return admob_->IsAppOpenAdAvailable() && max_->IsInterstitialAvailable() &&
                   max_->IsRewardVideoAvailable() && admob_->IsInterAdsReady();
        }));
        f.open(*this);
        // Proves the first advertisement did open; without that the refusals below would mean
        // little. No frame runs from here until the wait further down, so the requests fall in the
        // gap before the app is paused.
        ASSERT_EQ(sdk::ads::Activity::covers(), 1);
        int closed = 0;
        hub_->ShowInterstitial("win", [&closed] { ++closed; });
        EXPECT_EQ(closed, 1) << "no interstitial: the callback ran at once";
        // This request has no callback to check, so the count of covers below is what shows that
        // it opened nothing.
        hub_->ShowInterIdle();
        int rewarded = 0, failed = 0;
        hub_->ShowRewarded(
            "skip", [&rewarded] { ++rewarded; }, [&failed] { ++failed; });
        EXPECT_EQ(failed, 1) << "no rewarded advertisement: it failed at once";
        admob_->ShowAppOpenAd("backtogame_aoa");
        EXPECT_EQ(sdk::ads::Activity::covers(), 1);
        // Lets the first advertisement run to its close. Its end must not set off the refused
        // requests' callbacks a second time, which matters most when the first was a rewarded one
        // and the counters could be taken for its own.
        ASSERT_TRUE(RunUntil([] { return sdk::ads::Activity::covers() == 0; }));
        RunSeconds(1);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(rewarded + failed, 1);
        EXPECT_FALSE(hub_->resumeFromAds);
    }
}

}  // namespace
}  // namespace ads_test
