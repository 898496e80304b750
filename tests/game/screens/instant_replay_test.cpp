// The win's instant replay on the real screens: after the interstitial the won level is played
// again from its recording, slowly through the break, under the "REPLAY" caption; the win screen
// follows it, a tap skips it, and with the setting off the win screen comes as it always did.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ScreenFlowFixture.h"
#include "engine/Log.h"
#include "game/gameplay/replay/Replays.h"

namespace {

using Zorvin::RagdollBreak::GameplayController;
using Zorvin::RagdollBreak::Replays;

class InstantReplayTest : public ui_test::ScreenFlowFixture {
protected:
    void SetUp() override {
        ScreenFlowFixture::SetUp();
        Replays::Install("test build");
    }
    void TearDown() override {
        Replays::Uninstall();
        ScreenFlowFixture::TearDown();
    }
    // Level 1 played for `frames` frames, then won; the interstitial has closed at once and the
    // camera's win flight is under way.
    void WinAfter(int frames) {
        Launch(false);
        engine::Loop::RunFrames(frames);
        gameplay_->Win();
        RunSeconds(GameplayController::kWinDelay + 0.05);
    }
    bool ReplayShown() const { return Shown(Hud()->pnlReplay); }
};

TEST_F(InstantReplayTest, TheWonLevelIsReplayedAQuarterSpeedThroughTheBreakThenTheWinScreenComes) {
    WinAfter(200);
    const int win = Replays::Current()->outcome.frame;
    EXPECT_EQ(Count("ShowInterstitial:win"), 1) << "the interstitial comes first, as ever";
    EXPECT_FALSE(Shown(Hud()->pnlInGame));
    RunSeconds(GameplayController::kWinFlight);
    ASSERT_TRUE(Replays::playing());
    EXPECT_TRUE(ReplayShown());
    EXPECT_FALSE(Shown(Win()->pnlWin));

    // The recording's frames as the drawn frames show them: one each at first, one every four
    // from just before the break to most of a second after it, one each again at the end.
    std::vector<int> shown;
    while (Replays::playing() && shown.size() < 2000) {
        engine::Loop::RunFrames(1);
        shown.push_back(Replays::playedFrame());
    }
    ASSERT_FALSE(Replays::playing());
    auto drawnFramesOf = [&](int frame) {
        return static_cast<int>(std::count(shown.begin(), shown.end(), frame));
    };
    EXPECT_EQ(drawnFramesOf(win - 40), 1);
    EXPECT_EQ(drawnFramesOf(win), 4);
    EXPECT_EQ(drawnFramesOf(win + 30), 4);
    EXPECT_EQ(drawnFramesOf(win + 70), 1);

    EXPECT_FALSE(ReplayShown());
    RunSeconds(1.0 + 0.6);  // the celebration, then the panel fades in
    EXPECT_TRUE(Shown(Win()->pnlWin));
    EXPECT_EQ(Count("ShowInterstitial:win"), 1);
    EXPECT_EQ(store_->PlayedLevels(), std::vector<int>{1}) << "the win is recorded once";
}

TEST_F(InstantReplayTest, ATapSkipsToTheWinScreen) {
    WinAfter(200);
    RunSeconds(GameplayController::kWinFlight + 0.5);
    ASSERT_TRUE(ReplayShown());
    Tap(Hud()->pnlReplay.get());
    engine::Loop::RunFrames(2);
    EXPECT_FALSE(Replays::playing());
    EXPECT_FALSE(ReplayShown());
    RunSeconds(1.0 + 0.6);
    EXPECT_TRUE(Shown(Win()->pnlWin));
}

TEST_F(InstantReplayTest, SwitchedOffTheWinScreenFollowsTheInterstitialAsBefore) {
    GameplayController::SetInstantReplayOn(false);
    WinAfter(200);
    for (int i = 0; i < 60; ++i) {
        engine::Loop::RunFrames(1);
        ASSERT_FALSE(ReplayShown());
        ASSERT_FALSE(Replays::playing());
    }
    EXPECT_TRUE(Shown(Win()->pnlWin)) << "a second after the interstitial, as without replays";
}

}  // namespace
