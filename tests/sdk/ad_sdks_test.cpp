// The advertising stand-ins by themselves: loads after their load time filled or refused with
// the configured error, full-screen test advertisements with their countdown and close, the
// reward, banner refreshes with a paid impression each, collapsible banners, and the app's
// foreground while a full-screen advertisement covers it.
#include <gtest/gtest.h>

#include "SdkFixture.h"
#include "engine/Input.h"
#include "engine/InputInjector.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "sdk/adnetwork/AdNetworkSim.h"
#include "sdk/ads/Activity.h"
#include "sdk/ads/AdSdks.h"
#include "sdk/ads/TestAdViews.h"
#include "sdk/android/AndroidServicesSim.h"
#include "sdk/mediation/MediationSim.h"
#include "sdk/sim/Services.h"

namespace {

using sdk::mediation::AdInfo;
using sdk::mediation::ErrorInfo;
using sdk::mediation::MediationSim;

class AdSdksTest : public sdk_test::TempDirFixture {
public:
    void SetUp() override {
        TempDirFixture::SetUp();
        // The positions and widths checked below rely on this size, such as the banner's 1080.
        engine::Screen::SetSize(1080, 1920);
        sim_ = sdk::ads::AdsSim::Defaults();
    }
    void Install() { sdk::ads::Install(sim_); }
    static void RunSeconds(double s) { engine::Loop::RunSeconds(s); }
    static MediationSim& M() { return sdk::mediation::MediationSim::Installed(); }
    // The tap is set for the coming frame, so nothing happens until frames run; the three frames
    // after it let the press be handled before the caller checks.
    static void Tap(engine::GameObject* go) {
        engine::InputInjector::Tap(engine::Time::frameCount() + 1,
                                   engine::RectTransform::Of(go)->WorldBounds().center());
        engine::Loop::RunFrames(3);
    }

    sdk::ads::AdsSim sim_;
};

// Time is stepped to either side of the 2 s load: nothing after 1.9 s, an answer after 2.1 s. With
// a fill rate of 0.5 the first load fills and the second is refused, and the configured -1009
// arrives under the name NoNetwork.
TEST_F(AdSdksTest, ALoadAnswersAfterItsLoadTimeFilledOrWithTheConfiguredError) {
    auto& f = sim_.mediation.formats["interstitial"];
    f.fillRate = 0.5;
    f.loadSeconds = 2;
    f.loadError = {-1009, "offline"};
    Install();
    std::vector<std::string> answers;
    M().Interstitial.OnAdLoadedEvent.AddListener(
        [&](std::string unit, AdInfo info) { answers.push_back("loaded " + unit + " " + info.AdFormat); });
    M().Interstitial.OnAdLoadFailedEvent.AddListener([&](std::string unit, ErrorInfo e) {
        answers.push_back("failed " + unit + " " + sdk::mediation::ToString(e.Code) + " " + e.Message);
    });
    M().LoadInterstitial("u");
    RunSeconds(1.9);
    EXPECT_TRUE(answers.empty());
    RunSeconds(0.2);
    EXPECT_EQ(answers, std::vector<std::string>{"loaded u INTER"});
    EXPECT_TRUE(M().IsInterstitialReady("u"));
    M().LoadInterstitial("u");
    RunSeconds(3);
    EXPECT_EQ(answers.size(), 1u) << "a loaded unit ignores another load";

    // The loaded advertisement has to be shown and closed before the unit accepts a load again.
    M().ShowInterstitial("u", "win");
    RunSeconds(10);
    M().LoadInterstitial("u");
    RunSeconds(2.1);
    EXPECT_EQ(answers.back(), "failed u NoNetwork offline") << "every other load fills";
    // LoadInterstitial was called three times, but the call on the loaded unit does not count as a
    // request.
    EXPECT_EQ(M().loads().at("interstitial").requested, 2);
    EXPECT_EQ(M().loads().at("interstitial").filled, 1);
    // A code without a name is printed as its number.
    EXPECT_EQ(sdk::mediation::ToString(static_cast<sdk::mediation::ErrorCode>(-7)), "-7");
}

// The player would leave after 2 s, but the close button comes only after 5 s, so the later of the
// two decides. At 0.1 + 4.5 = 4.6 s the advertisement is still up; at 5.1 s it is gone.
TEST_F(AdSdksTest, AShownInterstitialNamesItselfCountsDownThenClosesAtTheSimulatedPlayersTime) {
    auto& f = sim_.mediation.formats["interstitial"];
    f.loadSeconds = 0;
    f.countdownSeconds = 5;
    f.closeSeconds = 2;  // the player wants out earlier than the countdown allows
    // With a single network the name and the revenue are certain; std::to_string writes six
    // decimals, so 0.0123 is expected as 0.012300.
    sim_.mediation.networks = {{"Net A", 1, {{"interstitial", 0.0123}}}};
    Install();
    std::vector<std::string> events;
    M().Interstitial.OnAdDisplayedEvent.AddListener(
        [&](std::string, AdInfo) { events.push_back("displayed"); });
    M().Interstitial.OnAdRevenuePaidEvent.AddListener([&](std::string, AdInfo info) {
        events.push_back("paid " + info.NetworkName + " " + std::to_string(info.Revenue) + " " +
                         info.Placement);
    });
    M().Interstitial.OnAdHiddenEvent.AddListener([&](std::string, AdInfo) { events.push_back("hidden"); });
    M().LoadInterstitial("u");
    // Even with a load time of 0 the answer needs frames to arrive, so a moment passes before the
    // advertisement is shown.
    RunSeconds(0.1);
    M().ShowInterstitial("u", "win_continue");
    sdk::ads::FullScreenAdView* view = M().showing();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->label().format, "Interstitial");
    EXPECT_EQ(view->label().network, "Net A");
    EXPECT_EQ(view->label().placement, "win_continue");
    EXPECT_FALSE(sdk::ads::Activity::foreground()) << "the advertisement covers the app";
    EXPECT_TRUE(engine::Application::isPaused());
    RunSeconds(0.1);
    EXPECT_TRUE(events.empty()) << "the paused app hears the SDK's events when it comes back";
    EXPECT_FALSE(view->closeButton()->activeSelf()) << "no close button during the countdown";
    RunSeconds(4.5);
    ASSERT_NE(M().showing(), nullptr) << "the player's 2 s wait for the close button is not over";
    EXPECT_FALSE(M().showing()->closeButton()->activeSelf());
    RunSeconds(0.5);
    EXPECT_EQ(M().showing(), nullptr) << "closed as soon as it could be";
    EXPECT_TRUE(sdk::ads::Activity::foreground());
    // The held events are delivered in frames after the app is back, and in the order in which
    // they happened.
    RunSeconds(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"displayed", "paid Net A 0.012300 win_continue", "hidden"}));
    EXPECT_FALSE(M().IsInterstitialReady("u")) << "a shown advertisement is used up";
}

// With a close time of 20 s the countdown of 10 s ends first and pays the reward; with 4 s the
// player is gone before it. The steps of 9.8 s and 12 s look just before the reward is due and, at
// 21.8 s, after both close times.
TEST_F(AdSdksTest, TheRewardComesAtTheEndOfTheCountdownAndAnEarlierCloseForgoesIt) {
    for (float close : {20.0f, 4.0f}) {
        SCOPED_TRACE(close);
        engine::Loop::Reset();
        sdk::ads::Reset();
        auto& f = sim_.mediation.formats["rewarded"];
        f.loadSeconds = 0;
        f.countdownSeconds = 10;
        f.closeSeconds = close;
        Install();
        int rewards = 0, hidden = 0;
        M().Rewarded.OnAdReceivedRewardEvent.AddListener(
            [&](std::string, sdk::mediation::Reward, AdInfo) { ++rewards; });
        M().Rewarded.OnAdHiddenEvent.AddListener([&](std::string, AdInfo) { ++hidden; });
        M().LoadRewardedAd("r");
        RunSeconds(0.1);
        M().ShowRewardedAd("r", "skip");
        ASSERT_NE(M().showing(), nullptr);
        EXPECT_TRUE(M().showing()->closeButton()->activeSelf()) << "a rewarded one can be left at any time";
        RunSeconds(9.8);
        EXPECT_EQ(rewards, 0);
        RunSeconds(12);
        EXPECT_EQ(rewards, close > 10 ? 1 : 0);
        EXPECT_EQ(hidden, 1);
    }
}

// "Learn more" opens the test advertiser's page through the phone's opener, as links do.
TEST_F(AdSdksTest, TheCloseButtonAndTheLearnMoreButtonAnswerPresses) {
    auto& f = sim_.mediation.formats["interstitial"];
    f.loadSeconds = 0;
    f.countdownSeconds = 1;
    // 600 s keeps the simulated player from closing the advertisement during the test, so only the
    // press on the button can do it.
    f.closeSeconds = 600;
    const sdk::Services::Sims phone = sdk::Services::InstallSims(sdk::ServicesSim{}, {.dataDir = data_});
    Install();
    int clicks = 0, hidden = 0;
    M().Interstitial.OnAdClickedEvent.AddListener([&](std::string, AdInfo) { ++clicks; });
    M().Interstitial.OnAdHiddenEvent.AddListener([&](std::string, AdInfo) { ++hidden; });
    M().LoadInterstitial("u");
    RunSeconds(0.1);
    M().ShowInterstitial("u", "win");
    RunSeconds(1.2);
    // The button is found by its object name among all descendants of the view, inactive ones
    // depending on the search; the ASSERT below stops the test if the name is not there.
    engine::GameObject* learnMore = nullptr;
    for (auto* t : M().showing()->gameObject()->GetComponentsInChildren<engine::Transform>())
        if (t->gameObject()->name() == "BtnLearnMore") learnMore = t->gameObject();
    ASSERT_NE(learnMore, nullptr);
    Tap(learnMore);
    EXPECT_EQ(clicks, 0) << "the paused app hears of the click when it comes back";
    EXPECT_EQ(phone.android->openedUrls(), std::vector<std::string>{sdk::ads::kTestAdvertiserUrl});
    // Closing brings the app back to the foreground, so the click held since the earlier press and
    // the hidden event both arrive within the frames that Tap runs.
    Tap(M().showing()->closeButton());
    EXPECT_EQ(M().showing(), nullptr);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(hidden, 1);
}

// Loading and paying are counted apart: a banner that has loaded but was not shown yet has paid
// nothing.
TEST_F(AdSdksTest, AShownBannerPaysAnImpressionPerAdvertisementAndRefreshesOnlyWhileShown) {
    auto& f = sim_.mediation.formats["banner"];
    f.loadSeconds = 1;
    f.refreshSeconds = 10;
    Install();
    int loaded = 0, paid = 0;
    M().Banner.OnAdLoadedEvent.AddListener([&](std::string, AdInfo) { ++loaded; });
    M().Banner.OnAdRevenuePaidEvent.AddListener([&](std::string, AdInfo) { ++paid; });
    M().CreateBanner("b", sdk::mediation::AdViewPosition::BottomCenter);
    RunSeconds(1.1);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(paid, 0) << "loaded but not seen";
    ASSERT_NE(M().bannerView("b"), nullptr);
    EXPECT_FALSE(M().bannerView("b")->visible());
    M().ShowBanner("b");
    RunSeconds(0.1);
    EXPECT_TRUE(M().bannerView("b")->visible());
    EXPECT_EQ(paid, 1);
    // 22 s hold two refreshes 10 s apart but not a third, so the first load and two more make 3.
    // The 40 s after hiding would be long enough for several further ones.
    RunSeconds(22);
    EXPECT_EQ(loaded, 3) << "a new advertisement every 10 s while shown";
    EXPECT_EQ(paid, 3);
    M().HideBanner("b");
    RunSeconds(40);
    EXPECT_EQ(loaded, 3);
    EXPECT_EQ(paid, 3);
    EXPECT_FALSE(M().bannerView("b")->visible());
    // The strip spans the width at the bottom.
    const engine::Rect frame = M().bannerView("b")->frame()->WorldBounds();
    EXPECT_NEAR(frame.width, 1080, 1);
    EXPECT_NEAR(frame.yMin(), 0, 1);
}

// The first pass asks for a collapsible banner and the second does not, over the same game screen.
// The second must open folded, and both must keep presses from the game.
TEST_F(AdSdksTest, ABannerAskedToBeCollapsibleOpensExpandedAndItsArrowFoldsIt) {
    sim_.adNetwork.formats["banner"].loadSeconds = 0;
    sim_.adNetwork.networks = {{"Net B", 1, {{"banner", 0.0004}}}};
    Install();
    // FullWidth is a placeholder that the size resolves to the real screen width. The height is in
    // dp, so it is multiplied by kUnitsPerDp before it is compared with the strip.
    const auto size = sdk::adnetwork::AdSize::GetPortraitAnchoredAdaptiveBannerAdSizeWithWidth(
        sdk::adnetwork::AdSize::FullWidth);
    EXPECT_EQ(size.Width, sdk::adnetwork::AdSize::ScreenWidth());
    EXPECT_GE(size.Height, 50);
    EXPECT_LE(size.Height, 90);
    // The game's screen under it: a button over the whole of it.
    int gamePresses = 0;
    // The button fills the whole screen, so a press the banner failed to take would be counted in
    // gamePresses wherever it landed.
    engine::GameObject* game = engine::GameObject::Create("Game screen");
    game->AddComponent<engine::Canvas>();
    game->AddComponent<engine::EventSystem>();
    engine::GameObject* under = engine::GameObject::Create("Under", game->transform());
    engine::RectTransform::Of(under)->Stretch();
    auto* face = under->AddComponent<engine::Image>();
    auto* button = under->AddComponent<engine::Button>();
    button->targetGraphic = face;
    button->onClick.AddListener([&gamePresses] { ++gamePresses; });
    for (bool collapsible : {true, false}) {
        SCOPED_TRACE(collapsible);
        auto banner = sdk::adnetwork::BannerView::Create("c", size, sdk::adnetwork::AdPosition::Bottom);
        // Looked up anew on each use instead of keeping a pointer, because the view is gone after
        // Destroy and the lookup then gives null.
        const auto view = [&banner] { return sdk::adnetwork::AdNetworkSim::ViewOf(*banner); };
        long long micros = 0;
        int clicks = 0;
        banner->OnAdPaid.AddListener([&](sdk::adnetwork::AdValue v) { micros = v.Value; });
        banner->OnAdClicked.AddListener([&clicks] { ++clicks; });
        sdk::adnetwork::AdRequest request;
        // The request alone makes the banner collapsible; the size and position are the same in
        // both passes.
        if (collapsible) request.Extras["collapsible"] = "bottom";
        banner->LoadAd(request);
        RunSeconds(0.1);
        ASSERT_NE(view(), nullptr);
        EXPECT_EQ(banner->IsCollapsible(), collapsible);
        EXPECT_EQ(view()->expanded(), collapsible);
        // Paid values are in millionths: 0.0004 * 1000000 = 400.
        EXPECT_EQ(micros, 400);
        // Taken before folding, so that the folded strip can be compared with the expanded one.
        const float height = view()->frame()->WorldBounds().height;
        if (collapsible) {
            // Expanded, a press beside its creative is taken but is no click; one on the creative
            // is. Its collapse arrow is a finger wide both ways.
            const engine::Rect frame = view()->frame()->WorldBounds();
            // This point lies 8 units inside the upper left corner, on the banner but beside the
            // creative; the centre tapped next lies on it.
            engine::InputInjector::Tap(engine::Time::frameCount() + 1, {frame.xMin() + 8, frame.yMax() - 8});
            engine::Loop::RunFrames(3);
            EXPECT_EQ(clicks, 0);
            EXPECT_TRUE(view()->expanded());
            engine::InputInjector::Tap(engine::Time::frameCount() + 1, frame.center());
            engine::Loop::RunFrames(3);
            EXPECT_EQ(clicks, 1);
            ASSERT_TRUE(view()->collapseArrow()->activeInHierarchy());
            const engine::Rect arrow = engine::RectTransform::Of(view()->collapseArrow())->WorldBounds();
            // Half a unit of slack allows for rounding in the world bounds.
            EXPECT_GE(arrow.width, sdk::ads::kMinTouchDp * sdk::ads::kUnitsPerDp - 0.5f);
            EXPECT_GE(arrow.height, sdk::ads::kMinTouchDp * sdk::ads::kUnitsPerDp - 0.5f);
            Tap(view()->collapseArrow());
            EXPECT_FALSE(view()->expanded());
            EXPECT_EQ(clicks, 1) << "folding it is no click";
            EXPECT_LT(view()->frame()->WorldBounds().height, height);
            // Hidden and shown again (another screen), it stays folded.
            banner->Hide();
            banner->Show();
            EXPECT_FALSE(view()->expanded());
        }
        // Folded or never collapsible, the strip is the advertisement.
        const int before = clicks;
        Tap(view()->frame()->gameObject());
        EXPECT_EQ(clicks, before + 1);
        EXPECT_EQ(gamePresses, 0) << "no press on the banner reaches the game";
        EXPECT_NEAR(view()->frame()->WorldBounds().height,
                    static_cast<float>(size.Height) * sdk::ads::kUnitsPerDp, 1);
        banner->Destroy();
        // The view is looked up only after a frame has run, which gives the destruction time to
        // take effect.
        engine::Loop::RunFrames(1);
        EXPECT_EQ(view(), nullptr);
    }
    // The counterpart to the zeros above: it proves that the game's button does react to a press,
    // so it was the banner that held the earlier ones back.
    engine::InputInjector::Tap(engine::Time::frameCount() + 1, {540, 100});
    engine::Loop::RunFrames(3);
    EXPECT_EQ(gamePresses, 1) << "with the banner gone, the game hears it";
}

// The four states are two pairs. The first comes from the advertisement, which covers the app when
// shown and closes after 3 s, within the 4 s run; the second comes from the app itself being sent
// to the background and brought back.
TEST_F(AdSdksTest, TheAdNetworkReportsTheAppLeavingAndComingBack) {
    auto& f = sim_.adNetwork.formats["app_open"];
    f.loadSeconds = 0;
    f.closeSeconds = 3;
    Install();
    std::vector<sdk::adnetwork::AppState> states;
    sdk::adnetwork::AppStateEventNotifier::AppStateChanged().AddListener(
        [&](sdk::adnetwork::AppState s) { states.push_back(s); });
    std::shared_ptr<sdk::adnetwork::AppOpenAd> ad;
    // The callback stores the loaded advertisement in a shared_ptr outside it, so the test still
    // holds it when it is shown later.
    sdk::adnetwork::AppOpenAd::Load("o", {}, [&](auto loaded, auto error) {
        EXPECT_FALSE(error);
        ad = loaded;
    });
    RunSeconds(0.1);
    ASSERT_TRUE(ad && ad->CanShowAd());
    ad->Show("opengame_aoa");
    // An advertisement can be shown once; it stops being available as soon as Show is called, not
    // when it closes.
    EXPECT_FALSE(ad->CanShowAd());
    RunSeconds(4);
    engine::Application::EnterBackground();
    engine::Application::ReturnToForeground();
    using sdk::adnetwork::AppState;
    EXPECT_EQ(states, (std::vector<AppState>{AppState::Background, AppState::Foreground, AppState::Background,
                                             AppState::Foreground}));
}

}  // namespace
