// The settings pop-up: its switches show and flip the stored settings, pressed as a player would.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiDataFixture.h"
#include "game/gameplay/GameplayController.h"
#include "game/screens/UISetting.h"

namespace {

using Zorvin::Manager;
using Zorvin::UISetting;
using Zorvin::RagdollBreak::GameplayController;

// The pointers below start null and are filled by Open, so each test opens or restarts before it
// touches them. Restart fills them again with new objects; whatever a test took from the old
// pop-up has to be fetched anew through setting_.
class SettingsTest : public ui_test::UiDataFixture {
protected:
    void Open() {
        store_ = WakeStore();
        hub_ = WakeBridge(false);
        ctx_ = MakeCanvas();
        setting_ = Zorvin::BuildSettingScreen(ctx_);
        engine::Loop::RunFrames(1);
    }
    // Stands for quitting and starting the game again. The loop is reset and the preferences are
    // closed before Open wakes a new store, so values read afterwards have to come from what was
    // saved, not from memory. It also works as the first call of a test, with nothing open yet.
    void Restart() {
        engine::Loop::Reset();
        engine::PlayerPrefs::Close();
        Open();
    }

    Manager* store_ = nullptr;
    Brisalt::Bridge::BridgeController* hub_ = nullptr;
    Zorvin::ScreenContext ctx_;
    UISetting* setting_ = nullptr;
};

// One switch: its picture, its pictures for on and off, and the stored value it stands for.
struct Switch {
    const char* name;
    // Pointers to members rather than to objects: the table can be constant, and each row is
    // applied to whichever pop-up setting_ holds after the latest restart.
    engine::Ref<engine::Image> UISetting::*image;
    engine::SpritePtr UISetting::*on;
    engine::SpritePtr UISetting::*off;
    // The getters answer true for muted or off, so a stored true goes with the off picture and a
    // stored false with the on picture.
    bool (Manager::*stored)() const;
};
// The row order music, sound, vibration is relied on by the before and after arrays further down,
// which are compared with these rows by index. The replay switch has no row, because its state is
// read through GameplayController and is true when on.
const Switch kSwitches[] = {
    {"music", &UISetting::bgSetMusic, &UISetting::sprMusicOn, &UISetting::sprMusicOff, &Manager::isMuteMusic},
    {"sound", &UISetting::bgSetSound, &UISetting::sprSoundOn, &UISetting::sprSoundOff, &Manager::isMuteSound},
    {"vibration", &UISetting::bgSetVibrate, &UISetting::sprVibrateOn, &UISetting::sprVibrateOff,
     &Manager::isOffVibration},
};

TEST_F(SettingsTest, MutedMusicShowsOffAndAPressTurnsItOnForTheNextRun) {
    Open();
    // Open has already built the pop-up by now, so the picture checks below hold only if showing
    // the panel reads the store again.
    store_->SetMusic();  // muted before the pop-up opens
    setting_->DisplayPanelSetting(true);
    EXPECT_EQ(setting_->bgSetMusic->sprite, setting_->sprMusicOff);
    EXPECT_EQ(setting_->bgSetSound->sprite, setting_->sprSoundOn);

    RunSeconds(0.3);  // the pop-up's punch settles
    Tap(setting_->bgSetMusic->gameObject());
    EXPECT_FALSE(store_->isMuteMusic());
    EXPECT_EQ(setting_->bgSetMusic->sprite, setting_->sprMusicOn);

    Restart();
    EXPECT_FALSE(store_->isMuteMusic());
    setting_->DisplayPanelSetting(true);
    EXPECT_EQ(setting_->bgSetMusic->sprite, setting_->sprMusicOn);
}

TEST_F(SettingsTest, TheReplaySwitchIsOnAtFirstAndATapTurnsTheWinsReplayOffForTheNextRun) {
    Open();
    setting_->DisplayPanelSetting(true);
    EXPECT_TRUE(GameplayController::InstantReplayOn());
    // The replay switch is compared with the music switch's pair of pictures; it has none of its
    // own in these tests.
    EXPECT_EQ(setting_->bgSetReplay->sprite, setting_->sprMusicOn);
    RunSeconds(0.3);
    Tap(setting_->bgSetReplay->gameObject());
    EXPECT_FALSE(GameplayController::InstantReplayOn());
    EXPECT_EQ(setting_->bgSetReplay->sprite, setting_->sprMusicOff);

    Restart();
    setting_->DisplayPanelSetting(true);
    EXPECT_FALSE(GameplayController::InstantReplayOn());
    EXPECT_EQ(setting_->bgSetReplay->sprite, setting_->sprMusicOff);
}

TEST_F(SettingsTest, EachSwitchPressedTwiceIsBackWhereItWasOnDiskAndOnScreen) {
    Open();
    setting_->DisplayPanelSetting(true);
    RunSeconds(0.3);
    for (const Switch& s : kSwitches) {
        SCOPED_TRACE(s.name);
        // A press swaps the sprite and leaves the image object in place, so one pointer serves
        // both presses.
        engine::Image* img = (setting_->*s.image).get();
        Tap(img->gameObject());
        EXPECT_TRUE((store_->*s.stored)());
        EXPECT_EQ(img->sprite, setting_->*s.off);
        Tap(img->gameObject());
        EXPECT_FALSE((store_->*s.stored)());
        EXPECT_EQ(img->sprite, setting_->*s.on);
    }
    Restart();
    for (const Switch& s : kSwitches) EXPECT_FALSE((store_->*s.stored)()) << s.name;
}

// Flips pile up from pass to pass, because Restart keeps what is stored. Starting from all false,
// the first pass ends with music true, the second adds sound and the third adds vibration, so
// later passes also prove that earlier flips are left alone.
TEST_F(SettingsTest, EachSwitchFlipsOnlyItsOwnSettingAndTheFlipSurvivesARestart) {
    for (const Switch& s : kSwitches) {
        SCOPED_TRACE(s.name);
        Restart();
        setting_->DisplayPanelSetting(true);
        RunSeconds(0.3);
        const bool before[3] = {store_->isMuteMusic(), store_->isMuteSound(), store_->isOffVibration()};
        Tap((setting_->*s.image)->gameObject());
        Restart();
        const bool after[3] = {store_->isMuteMusic(), store_->isMuteSound(), store_->isOffVibration()};
        // Comparing two bools with != acts as an exclusive or: the value must differ from before
        // for the pressed row and match it for the others. The address test works because s is a
        // reference into kSwitches; a copy would never match.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(after[i], before[i] != (&s == &kSwitches[i])) << i;
        setting_->DisplayPanelSetting(true);
        EXPECT_EQ((setting_->*s.image)->sprite, setting_->*s.off);
    }
}

TEST_F(SettingsTest, OpeningAndClosingFollowTheBannerAndTheButtonsReachTheHub) {
    Open();
    setting_->DisplayPanelSetting(true);
    EXPECT_TRUE(setting_->pnlSetting->activeSelf());
    setting_->OnClickButtonRateUs();
    setting_->OnClickButtonYouTube();
    setting_->OnClickButtonClose();
    EXPECT_FALSE(setting_->pnlSetting->activeSelf());
    // The whole list is compared, so order counts and one extra request, even one made while
    // opening, would fail the test. The strings must match the bridge's spelling letter for
    // letter.
    EXPECT_EQ(hub_->requests(), (std::vector<std::string>{"ShowBannerCollapsible", "RateGame",
                                                          "SubcribeYoutube", "HideBannerCollapsible"}));
}

// The size passed is the height, and the picture is twice as wide: 60 gives 120 x 60. The knob is
// probed at a quarter of the width from its end, x = 30 or 90, and the bare track at the mirrored
// points 12 and 108.
TEST(SwitchPicture, OnAndOffDifferWhereTheKnobSits) {
    const engine::SpritePtr on = Zorvin::SwitchSprite(true, 60);
    const engine::SpritePtr off = Zorvin::SwitchSprite(false, 60);
    ASSERT_EQ(on->texture()->width(), 120);
    ASSERT_EQ(on->texture()->height(), 60);
    // The knob is white: at the right end when on, at the left end when off.
    const engine::Color onRight = on->texture()->GetPixel(90, 30);
    const engine::Color offLeft = off->texture()->GetPixel(30, 30);
    const engine::Color onLeft = on->texture()->GetPixel(12, 30);
    const engine::Color offRight = off->texture()->GetPixel(108, 30);
    // Channels run from 0 to 1, so a sum above 2.9 out of 3 is all but pure white.
    EXPECT_GT(onRight.r + onRight.g + onRight.b, 2.9f);
    EXPECT_GT(offLeft.r + offLeft.g + offLeft.b, 2.9f);
    // Green is left out of this sum because it is high on this track; low red and blue are what
    // tell it from the white knob.
    EXPECT_LT(onLeft.r + onLeft.b, 1.2f) << "green track";
    EXPECT_LT(offRight.r + offRight.g + offRight.b, 2.6f) << "grey track";
    EXPECT_EQ(on->texture()->GetPixel(0, 0).a, 0) << "outside the pill";
}

}  // namespace
