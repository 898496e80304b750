// What the screens do with the advertising: the win screen's skin offer, and a rewarded control
// answered by a real test advertisement of the mediation stand-in.
#include <gtest/gtest.h>

#include "ScreenFlowFixture.h"
#include "game/screens/ChildSelectLevel.h"
#include "game/screens/UISkinOffer.h"
#include "sdk/ads/AdSdks.h"
#include "sdk/ads/TestAdViews.h"
#include "sdk/mediation/MediationSim.h"

namespace {

using Zorvin::UIWin;

class AdsScreensTest : public ui_test::ScreenFlowFixture {
public:
    Zorvin::UISkinOffer* Offer() const { return ui_->UISkinOffer(); }
    // The player wins the level in play; whether the skin offer opened over the win screen. The
    // offer is closed, continue pressed and an unmarked card of the choice taken.
    bool WinAndGoOn() {
        gameplay_->Win();
        RunSeconds(2.0 + 1.0 + 0.6);
        const bool offered = Shown(Offer()->pnlSkinOffer);
        if (offered) Tap(Named(Offer(), "BtnClose"));
        Press(Win(), "btnContinue");
        for (const auto& card : Choice()->childSelectLevels)
            if (!card->isAds) {
                Tap(card->gameObject());
                break;
            }
        RunSeconds(0.5);
        return offered;
    }
};

TEST(SkinOfferDue, EveryIntervalFromTheFirstCountedWinAndNeverWithAnIntervalOfZero) {
    const struct {
        int count, interval;
        bool due;
    } cases[] = {{0, 3, false}, {1, 3, true},  {2, 3, false}, {3, 3, false}, {4, 3, true},
                 {7, 3, true},  {1, 1, true},  {2, 1, true},  {5, 2, true},  {6, 2, false},
                 {1, 0, false}, {4, 0, false}, {1, -2, false}};
    for (const auto& c : cases)
        EXPECT_EQ(UIWin::OfferDue(c.count, c.interval), c.due) << c.count << " every " << c.interval;
}

TEST_F(AdsScreensTest, TheWinScreenOffersALockedSkinOnTheFourthSeventhAndTenthWin) {
    Launch(false, {{1, 2, 3}, 4, 3});
    std::vector<int> offeredAt;
    for (int i = 0; i < 8; ++i) {
        ASSERT_NE(PlayingLevel(), 0);
        if (WinAndGoOn()) offeredAt.push_back(store_->LevelWin());
    }
    EXPECT_EQ(offeredAt, (std::vector<int>{4, 7, 10}));
}

TEST_F(AdsScreensTest, TheOfferFollowsTheRemoteIntervalAndStaysShutWithNothingLocked) {
    const struct {
        const char* name;
        int interval;
        bool allUnlocked;
        std::vector<int> offeredAt;
    } cases[] = {
        {"every win", 1, false, {4, 5, 6}}, {"switched off", 0, false, {}}, {"nothing locked", 1, true, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Loop::Reset();
        Launch(false, {{1, 2, 3}, 4, 3});
        hub_->SetSkinOfferInterval(c.interval);
        if (c.allUnlocked) store_->SetUnlockedSkins({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
        std::vector<int> offeredAt;
        for (int i = 0; i < 3; ++i)
            if (WinAndGoOn()) offeredAt.push_back(store_->LevelWin());
        EXPECT_EQ(offeredAt, c.offeredAt);
    }
}

// Outside test mode a marked card shows the mediation stand-in's test advertisement, naming its
// placement, and the level starts only when the reward has come at the end of the countdown
// and the game is back from the advertisement.
TEST_F(AdsScreensTest, AMarkedCardStartsItsLevelOnlyAfterTheTestAdvertisementHasGrantedTheReward) {
    Launch(false, {{1, 2}, 0, 2});
    LoadRewarded(hub_);
    Press(Home(), "btnPlay");
    const auto& cards = Choice()->childSelectLevels;
    const auto marked = std::find_if(cards.begin(), cards.end(), [](const auto& r) { return r->isAds; });
    ASSERT_NE(marked, cards.end());
    const int level = (*marked)->level;
    Tap((*marked)->gameObject());
    sdk::mediation::MediationSim& sdk = sdk::mediation::MediationSim::Installed();
    ASSERT_NE(sdk.showing(), nullptr);
    EXPECT_EQ(sdk.showing()->label().placement, "chooselevel");
    EXPECT_EQ(sdk.showing()->label().format, "Rewarded");
    const float countdown = sdk::ads::installed().mediation.Format("rewarded").countdownSeconds;
    RunSeconds(countdown + 0.5);
    EXPECT_EQ(PlayingLevel(), 0) << "the game is paused under the advertisement";
    ASSERT_TRUE(engine::Loop::RunUntil([&sdk] { return sdk.showing() == nullptr; }, 600));
    RunSeconds(1);
    EXPECT_EQ(PlayingLevel(), level);
    EXPECT_FALSE(hub_->resumeFromAds);
}

}  // namespace
