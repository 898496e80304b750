// The hub's interstitial decision, idle interstitial, rewarded requests, banners, test mode and
// test-device gesture, over both adapters and the advertising stand-ins.
#include <gtest/gtest.h>

#include <functional>

#include "AdsFixture.h"
#include "game/screens/widgets/FPSDisplay.h"

namespace ads_test {
namespace {

class PacingTest : public AdsFixture {
public:
    // A fresh launch: scenes, stand-ins and preferences as on a new install.
    void Restart() {
        engine::Loop::Reset();
        sdk::ads::Reset();
        engine::PlayerPrefs::DeleteAll();
        hub_ = nullptr;
        max_ = nullptr;
        admob_ = nullptr;
        sim_ = sdk::ads::AdsSim::Defaults();
    }
    // Both SDKs started; waits for the interstitials that the simulation fills.
    void Start(bool waitForInterstitials = true) {
        StartSdks();
        if (waitForInterstitials) {
            ASSERT_TRUE(
                RunUntil([this] { return max_->IsInterstitialAvailable() && admob_->IsInterAdsReady(); }));
        }
    }
    // Asks for an interstitial at "win"; `closed` counts the callback's runs.
    void Ask(int& closed) {
        hub_->ShowInterstitial(
            "win", [&closed] { ++closed; }, false);
    }
    static bool OnScreen() { return Mediation().showing() || Network().showing(); }
    void SetFill(const char* format, double mediation, double network) {
        sim_.mediation.formats[format].fillRate = mediation;
        if (sim_.adNetwork.formats.contains(format)) sim_.adNetwork.formats[format].fillRate = network;
    }
};

TEST_F(PacingTest, TheFirstInterstitialOfALaunchMaySkipTheTimeCheckWhenEnoughLevelsAreWon) {
    const struct {
        const char* name;
        bool openAdsOnAwake;
        int levelWon;
        bool shown;
    } cases[] = {{"first-launch rule, enough wins", true, 2, true},
                 {"first-launch rule, too few wins", true, 1, false},
                 {"no first-launch rule", false, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        MakeHub();
        hub_->SetOpenAdsOnAwake(c.openAdsOnAwake);
        SetLevelWon(c.levelWon);
        Start();
        ASSERT_LT(engine::Time::time() - hub_->lastTimeShowAd, hub_->TimeShowAds());
        int closed = 0;
        Ask(closed);
        EXPECT_EQ(OnScreen(), c.shown);
        EXPECT_EQ(closed, c.shown ? 0 : 1) << "without an advertisement the callback has run";
        EXPECT_EQ(hub_->startShow, c.openAdsOnAwake) << "the time check passed by the rule and is used up";
    }
}

TEST_F(PacingTest, ARequestThatPassedOnlyByTheFirstLaunchRuleUsesItUpEvenWhenTheLevelCheckFails) {
    MakeHub();
    SetLevelWon(1);
    Start();
    const float start = hub_->lastTimeShowAd;
    int closed = 0;
    Ask(closed);
    ASSERT_FALSE(OnScreen());
    EXPECT_TRUE(hub_->startShow);

    SetLevelWon(2);
    Ask(closed);
    EXPECT_FALSE(OnScreen()) << "the rule is used up: the time check wants " << hub_->TimeShowAds() << " s";
    EXPECT_EQ(closed, 2);
    RunSeconds(start + hub_->TimeShowAds() - engine::Time::time() + 0.05);
    Ask(closed);
    EXPECT_TRUE(OnScreen()) << "time since the start reached " << hub_->TimeShowAds() << " s";
}

TEST_F(PacingTest, EnoughWinsSinceTheLastInterstitialForceOneWhateverTheTimeAndTheWonLevels) {
    for (int wins : {1, 2, 3}) {
        SCOPED_TRACE(wins);
        Restart();
        MakeHub();
        hub_->SetOpenAdsOnAwake(false);
        SetLevelWon(0);
        Start();
        hub_->countAdsIngame = wins;
        int closed = 0;
        Ask(closed);
        EXPECT_EQ(OnScreen(), wins >= hub_->LevelCountShowAds());
    }
}

TEST_F(PacingTest, WithNothingReadyTheCallbackRunsBeforeTheRequestReturnsAndNoClockMoves) {
    MakeHub();
    SetFill("interstitial", 0, 0);
    SetLevelWon(5);
    Start(false);
    RunSeconds(3);
    ASSERT_FALSE(hub_->CheckStatusShowInter());
    hub_->countAdsIngame = 4;
    const float lastShow = hub_->lastTimeShowAd, lastIdle = hub_->lastTimeShowAdIngame;
    int closed = 0;
    Ask(closed);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(hub_->lastTimeShowAd, lastShow);
    EXPECT_EQ(hub_->lastTimeShowAdIngame, lastIdle);
    EXPECT_EQ(hub_->countAdsIngame, 4);
    EXPECT_FALSE(hub_->resumeFromAds);
    RunSeconds(5);
    EXPECT_EQ(closed, 1);
}

// Every way an interstitial request can go ends in exactly one run of its callback; only a
// closed advertisement moves the clocks and resets the win count.
TEST_F(PacingTest, EveryInterstitialPathRunsTheCallbackExactlyOnce) {
    using Setup = std::function<void(PacingTest&)>;
    using AskFn = std::function<void(PacingTest&, const engine::Action&)>;
    const AskFn viaHub = [](PacingTest& t, const engine::Action& a) {
        t.hub_->ShowInterstitial("win", a, false);
    };
    const struct {
        const char* name;
        Setup setup;
        AskFn ask;
        bool atReturn;  // the callback has run when the request returns
        bool closes;    // an advertisement was shown and closed
    } cases[] = {
        {"the mediation SDK shows it", [](PacingTest&) {}, viaHub, false, true},
        {"the mediation SDK fails to display it",
         [](PacingTest& t) { t.sim_.mediation.formats["interstitial"].displayFailRate = 1; }, viaHub, false,
         false},
        {"the ad network shows it", [](PacingTest& t) { t.SetFill("interstitial", 0, 1); }, viaHub, false,
         true},
        {"the ad network fails to display it",
         [](PacingTest& t) {
             t.SetFill("interstitial", 0, 1);
             t.sim_.adNetwork.formats["interstitial"].displayFailRate = 1;
         },
         viaHub, false, false},
        {"neither network has one", [](PacingTest& t) { t.SetFill("interstitial", 0, 0); }, viaHub, true,
         false},
        {"the mediation adapter is asked without one", [](PacingTest& t) { t.SetFill("interstitial", 0, 0); },
         [](PacingTest& t, const engine::Action& a) { EXPECT_FALSE(t.max_->ShowInterstitial("win", a)); },
         true, false},
        {"the ad-network adapter is asked without one",
         [](PacingTest& t) { t.SetFill("interstitial", 0, 0); },
         [](PacingTest& t, const engine::Action& a) { t.admob_->ShowInterAds("win", a); }, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        MakeHub();
        SetLevelWon(3);
        c.setup(*this);
        Start(false);
        RunSeconds(3);
        hub_->countAdsIngame = 2;
        const float before = hub_->lastTimeShowAd;
        int closed = 0;
        c.ask(*this, [&closed] { ++closed; });
        EXPECT_EQ(closed, c.atReturn ? 1 : 0);
        RunSeconds(20);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(OnScreen());
        EXPECT_FALSE(hub_->resumeFromAds);
        if (c.closes) {
            EXPECT_GT(hub_->lastTimeShowAd, before);
            EXPECT_EQ(hub_->lastTimeShowAdIngame, hub_->lastTimeShowAd);
            EXPECT_EQ(hub_->countAdsIngame, 0);
        } else {
            EXPECT_EQ(hub_->lastTimeShowAd, before);
            EXPECT_EQ(hub_->countAdsIngame, 2);
        }
    }
}

TEST_F(PacingTest, TheMediationSdkIsTheFirstChoiceAndTheCallbackRunsOnceTheAdvertisementHasClosed) {
    MakeHub();
    SetLevelWon(2);
    Start();
    int closed = 0;
    Ask(closed);
    ASSERT_NE(Mediation().showing(), nullptr);
    EXPECT_EQ(Network().showing(), nullptr);
    EXPECT_EQ(Mediation().showing()->label().placement, "win");
    EXPECT_TRUE(hub_->resumeFromAds);
    // Closed by the simulated player after the countdown: the callback, then a frame later the
    // reload and resumeFromAds cleared.
    ASSERT_TRUE(RunUntil([&] { return closed == 1; }, 10));
    EXPECT_NEAR(engine::Time::time() - hub_->lastTimeShowAd, 0, 0.05);
    EXPECT_TRUE(hub_->resumeFromAds);
    const int loads = CallCount(Mediation(), "LoadInterstitial(inter-unit)");
    engine::Loop::RunFrames(1);
    EXPECT_FALSE(hub_->resumeFromAds);
    EXPECT_EQ(CallCount(Mediation(), "LoadInterstitial(inter-unit)"), loads + 1);
}

// Full-screen advertisements one after the other: the time under one does not count for the
// interstitial interval, since the game clock stands still under it; what the pacing rules
// allow still comes. An app-open advertisement does not count as an interstitial, so the first
// interstitial of a launch may follow it; a rewarded one does not either, but its 15 s no
// longer fill the interval; an interstitial that closed holds the next one off.
TEST_F(PacingTest, AnAdvertisementsTimeOnScreenDoesNotCountForTheInterstitialInterval) {
    const struct {
        const char* name;
        std::function<void(PacingTest&)> before;  // leaves a full-screen advertisement just closed
        const char* next;
        bool shown;
    } cases[] = {
        {"app-open, then back home on the first-launch rule",
         [](PacingTest& t) {
             t.GoOnline();
             ASSERT_TRUE(t.RunUntil([&t] { return t.admob_->IsAppOpenAdAvailable(); }));
             t.admob_->ShowAppOpenAd("opengame_aoa");
         },
         "backhome", true},
        {"an interstitial, 6 s of play, a rewarded one, then the skin screen's back",
         [](PacingTest& t) {
             int closed = 0;
             t.Ask(closed);
             ASSERT_TRUE(t.RunUntil([&closed] { return closed == 1; }));
             t.RunSeconds(6);
             ASSERT_TRUE(t.RunUntil([&t] { return t.hub_->IsRewardReady(); }));
             t.hub_->ShowRewarded("unlockskin_shop", nullptr);
         },
         "skin_back", false},
        {"the win interstitial, then the win screen's continue",
         [](PacingTest& t) { t.hub_->ShowInterstitial("win", nullptr, false); }, "win_continue", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        MakeHub();
        SetLevelWon(2);
        Start();
        c.before(*this);
        ASSERT_TRUE(OnScreen());
        ASSERT_TRUE(RunUntil([] { return !OnScreen(); }));
        ASSERT_TRUE(RunUntil([this] { return max_->IsInterstitialAvailable(); }));
        hub_->ShowInterstitial(c.next, nullptr, false);
        EXPECT_EQ(OnScreen(), c.shown);
        RunUntil([] { return !OnScreen(); });
    }
}

TEST_F(PacingTest, TheIdleInterstitialComesAfterTheIdleTimeAndEveryPressRestartsIt) {
    struct Case {
        const char* name;
        bool switchedOn;
        int levelWon;
        bool pressAt30;
        bool shownAt41;
    };
    for (const Case& c :
         {Case{"on, idle", true, 2, false, true}, Case{"on, a press at 30 s", true, 2, true, false},
          Case{"on, too few wins", true, 1, false, false}, Case{"off", false, 2, false, false}}) {
        SCOPED_TRACE(c.name);
        Restart();
        MakeHub();
        hub_->SetCanShowAdsIngame(c.switchedOn);
        SetLevelWon(c.levelWon);
        Start();
        const float from = hub_->lastTimeShowAdIngame;
        if (c.pressAt30) {
            RunSeconds(from + 30 - engine::Time::time());
            engine::InputInjector::Tap(engine::Time::frameCount() + 1, {500, 500});
        }
        RunSeconds(from + 41 - engine::Time::time());
        EXPECT_EQ(Mediation().showing() != nullptr, c.shownAt41);
        if (c.shownAt41) {
            EXPECT_EQ(Mediation().showing()->label().placement, "ingame_ads");
        }
        if (c.switchedOn && !c.shownAt41 && !c.pressAt30) {
            EXPECT_GT(hub_->lastTimeShowAdIngame, from) << "the timer restarts even when nothing is shown";
        }
    }
}

TEST_F(PacingTest, RewardedRequestsShowTheMediationAdvertisementAndTestModeGrantsAtOnce) {
    MakeHub();
    Start();
    ASSERT_TRUE(RunUntil([this] { return hub_->IsRewardReady(); }));
    int rewarded = 0;
    hub_->testGame = true;
    hub_->ShowRewarded("skip", [&rewarded] { ++rewarded; });
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(Mediation().showing(), nullptr);

    hub_->testGame = false;
    hub_->ShowRewarded("skip", [&rewarded] { ++rewarded; });
    ASSERT_NE(Mediation().showing(), nullptr);
    EXPECT_EQ(Mediation().showing()->label().format, "Rewarded");
    EXPECT_EQ(rewarded, 1) << "granted only after the countdown";
    RunSeconds(sim_.mediation.formats["rewarded"].countdownSeconds + 0.1);
    ASSERT_NE(Mediation().showing(), nullptr);
    EXPECT_EQ(rewarded, 1) << "the paused game hears of the reward when it comes back";
    ASSERT_TRUE(RunUntil([] { return Mediation().showing() == nullptr; }));
    RunSeconds(0.1);
    EXPECT_EQ(rewarded, 2);
    RunSeconds(2);
    EXPECT_EQ(rewarded, 2);
}

TEST_F(PacingTest, TestModeAnswersInterstitialsAtOnceAndLeavesTheBannersAlone) {
    MakeHub();
    hub_->testGame = true;
    SetLevelWon(5);
    Start();
    RunSeconds(2);
    int closed = 0;
    Ask(closed);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Mediation().showing());
    hub_->ShowBanner();
    hub_->ShowBannerCollapsible();
    RunSeconds(3);
    EXPECT_FALSE(hub_->IsBannerShowing);
    EXPECT_FALSE(admob_->bannerAd);
    EXPECT_EQ(CallCount(Mediation(), "ShowBanner(banner-unit)"), 0);
}

TEST_F(PacingTest, ExactlyThreeFingersInTheUpperHalfOnTheFirstTouchedFrameSwitchTestDeviceModeOn) {
    const struct {
        std::vector<engine::Vector2> fingers;
        bool testDevice;
    } cases[] = {{{{100, 1500}, {500, 1500}, {900, 961}}, true},
                 {{{100, 1500}, {500, 1500}}, false},
                 {{{100, 1500}, {500, 1500}, {900, 1500}, {700, 1700}}, false},
                 {{{100, 1500}, {500, 1500}, {900, 960}}, false},  // the middle line is not above it
                 {{{100, 1500}, {500, 1500}, {900, 1500}, {700, 200}}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fingers.size());
        Restart();
        MakeHub();
        engine::Loop::RunFrames(5);
        EXPECT_TRUE(hub_->isDeviceTest()) << "on until the first touch";
        engine::InputInjector::Touches(engine::Time::frameCount() + 1, c.fingers);
        engine::Loop::RunFrames(2);
        EXPECT_EQ(hub_->isDeviceTest(), c.testDevice);
        FPSDisplay* display = hub_->GetComponent<FPSDisplay>();
        EXPECT_EQ(display && display->enabled(), c.testDevice);
        // Only the first touched frame counts.
        engine::InputInjector::Touches(engine::Time::frameCount() + 1, {{1, 1500}, {2, 1500}, {3, 1500}});
        engine::Loop::RunFrames(2);
        EXPECT_EQ(hub_->isDeviceTest(), c.testDevice);
    }
}

}  // namespace
}  // namespace ads_test
