// Escape is the phone's back button: on every screen with a back or close control it acts as
// that control, the top-most open screen first, and on the home screen it does nothing.
#include "ScreenFlowFixture.h"
#include "engine/InputInjector.h"
#include "game/screens/UIConnectionError.h"
#include "game/screens/UISetting.h"
#include "game/screens/UISkin.h"

namespace {

using Zorvin::GameplayStatus;

class BackKeyTest : public ui_test::ScreenFlowFixture {
protected:
    // Escape pressed and let go as a keyboard would, then the frames a fade (1.5 s) needs.
    void Escape() {
        engine::InputInjector::Key(engine::Time::frameCount() + 1, "escape", true);
        engine::InputInjector::Key(engine::Time::frameCount() + 2, "escape", false);
        RunSeconds(1.6);
    }
    Zorvin::UISkin* Shop() const { return ui_->UISkin(); }
    Zorvin::UISetting* Settings() const { return ui_->UISetting(); }
    Zorvin::UISkinOffer* Offer() const { return ui_->UISkinOffer(); }
};

TEST_F(BackKeyTest, OnTheHomeScreenItDoesNothing) {
    Launch(false, {{1, 2}, 0, 2});
    ASSERT_TRUE(Shown(Home()->pnlHome));
    Escape();
    EXPECT_TRUE(Shown(Home()->pnlHome));
    EXPECT_EQ(gameplay_->levelController, nullptr);
    EXPECT_FALSE(ui_->Back());
    EXPECT_EQ(Count("ShowInterstitial:backhome"), 0);
}

TEST_F(BackKeyTest, InGameItIsTheBackButtonAndOnlyWhilePlaying) {
    Launch(false, {{1, 2}, 7, 2});
    ASSERT_EQ(PlayingLevel(), 7);
    Escape();
    EXPECT_EQ(Count("ShowInterstitial:backhome"), 1);
    EXPECT_TRUE(Shown(Home()->pnlHome));
    EXPECT_EQ(gameplay_->levelController, nullptr);

    // After a win the HUD's back is inert, and so is the key.
    engine::Loop::Reset();
    Launch(false, {{1, 2}, 7, 2});
    gameplay_->Win();
    engine::Loop::RunFrames(2);
    ASSERT_EQ(gameplay_->gameplayStatus, GameplayStatus::Win);
    Escape();
    EXPECT_EQ(Count("ShowInterstitial:backhome"), 0);
}

TEST_F(BackKeyTest, TheShopTheSettingsAndTheLevelChoiceGoBackHome) {
    const struct {
        const char* what;
        const char* open;  // the home screen's control that opens it
    } cases[] = {{"shop", "btnSkin"}, {"settings", "btnSetting"}, {"level choice", "btnPlay"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Loop::Reset();
        Launch(false, {{5, 6}, 0, 2});
        Press(Home(), c.open);
        const std::string what = c.what;
        const engine::Ref<engine::GameObject> panel = what == "shop"       ? Shop()->pnlSkin
                                                      : what == "settings" ? Settings()->pnlSetting
                                                                           : Choice()->pnlSelectLevel;
        ASSERT_TRUE(Shown(panel));
        Escape();
        EXPECT_FALSE(Shown(panel));
        EXPECT_TRUE(Shown(Home()->pnlHome));
        if (what == "shop") {
            EXPECT_EQ(Count("ShowInterstitial:skin_back"), 1) << "as its back button does";
        }
        // One more press is the home screen's: nothing.
        Escape();
        EXPECT_TRUE(Shown(Home()->pnlHome));
    }
}

TEST_F(BackKeyTest, TheTopMostDialogClosesFirst) {
    Launch(false, {{5, 6}, 0, 2});
    Press(Home(), "btnSetting");
    store_->SetUnlockedSkins({});
    Offer()->DisplayPanelSkinOffer(true);
    ASSERT_TRUE(Shown(Offer()->pnlSkinOffer));
    ASSERT_TRUE(Shown(Settings()->pnlSetting));
    Escape();
    EXPECT_FALSE(Shown(Offer()->pnlSkinOffer));
    EXPECT_TRUE(Shown(Settings()->pnlSetting)) << "only the top-most closes";
    Escape();
    EXPECT_FALSE(Shown(Settings()->pnlSetting));
    EXPECT_TRUE(Shown(Home()->pnlHome));
}

TEST_F(BackKeyTest, TheOfflineDialogKeepsTheKeyAndNothingBeneathItActs) {
    Launch(false, {{1, 2}, 7, 2});
    Zorvin::UIConnectionError* offline = ui_->UIConnectionError();
    ASSERT_TRUE(offline);
    offline->DisplayPanelConnectionError(true);
    ASSERT_TRUE(offline->isShown());
    Escape();
    EXPECT_TRUE(offline->isShown());
    EXPECT_EQ(PlayingLevel(), 7) << "the level under the dialog is not left";
    EXPECT_EQ(Count("ShowInterstitial:backhome"), 0);
}

}  // namespace
