// The screen controller's shared operations, the in-game HUD's skin controls and the level lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ScreenFlowFixture.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "game/screens/ChildLevel.h"
#include "game/screens/ChildSelectLevel.h"
#include "game/screens/ChildSkin.h"
#include "game/screens/PageSelection.h"
#include "game/screens/PlayArea.h"
#include "game/screens/UISkin.h"
#include "game/screens/widgets/ButtonScale.h"

namespace {

using Zorvin::SkinType;

class ScreenControllerTest : public ui_test::ScreenFlowFixture {};

// Lists the twelve types in ascending order of their values, 0 to 11. The comparisons of locked
// skins below are sensitive to order and rely on this.
std::vector<SkinType> AllSkins() {
    std::vector<SkinType> all;
    for (int i = 0; i < 12; ++i) all.push_back(static_cast<SkinType>(i));
    return all;
}

TEST_F(ScreenControllerTest, AccessorsFindEveryScreenOfTheCanvas) {
    Launch(false);
    EXPECT_NE(ui_->UIHome(), nullptr);
    EXPECT_NE(ui_->UIInGame(), nullptr);
    EXPECT_NE(ui_->UIWin(), nullptr);
    EXPECT_NE(ui_->UISelectLevel(), nullptr);
    EXPECT_NE(ui_->UILevel(), nullptr);
    EXPECT_NE(ui_->UISkin(), nullptr);
    EXPECT_NE(ui_->UISkinOffer(), nullptr);
    EXPECT_NE(ui_->UISetting(), nullptr);
    EXPECT_EQ(Zorvin::UIController::instance.get(), ui_);
    // A screen's object that was switched off is not found: nothing is cached.
    ui_->UIWin()->gameObject()->SetActive(false);
    EXPECT_EQ(ui_->UIWin(), nullptr);
}

TEST_F(ScreenControllerTest, ImmortalIsOnOnlyForAStoredOne) {
    Launch(false);
    const struct {
        const char* what;
        int stored;  // -100: absent
        bool on;
    } cases[] = {
        {"absent", -100, false}, {"0", 0, false}, {"1", 1, true}, {"2", 2, false}, {"-1", -1, false}};
    // Only exactly 1 switches it on. The values 2 and -1 are there to catch a check that accepts
    // anything other than zero.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The key is removed first, so the absent case really has no entry and no case sees the
        // value of the one before.
        engine::PlayerPrefs::DeleteKey("Immortal");
        if (c.stored != -100) engine::PlayerPrefs::SetInt("Immortal", c.stored);
        EXPECT_EQ(ui_->Immortal(), c.on);
    }
    ui_->SetImmortal(true);
    // The fallback -5 is neither 0 nor 1, so a key that was never written cannot pass for a stored
    // value.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Immortal", -5), 1);
    ui_->SetImmortal(false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Immortal", -5), 0);
}

TEST_F(ScreenControllerTest, LockedSkinsAreTheTypesWhoseIdsAreNotUnlockedButNeverTheDefaultLook) {
    Launch(false);
    // The default look (basic) is owned from the first launch: never in the list.
    const auto allBut = [](std::initializer_list<SkinType> owned) {
        auto v = AllSkins();
        std::erase(v, SkinType::basic);
        for (SkinType t : owned) std::erase(v, t);
        return v;
    };
    // The ids match the values of the types here: 3 is hulk, 11 is panda and 0 is basic. Leaving 0
    // out of the unlocked ids must therefore still give an empty list of locked skins.
    const struct {
        const char* what;
        std::vector<int> unlocked;
        std::vector<SkinType> locked;
    } cases[] = {
        {"none unlocked", {}, allBut({})},
        {"hulk and panda", {3, 11}, allBut({SkinType::hulk, SkinType::panda})},
        {"an id no record has changes nothing", {42}, allBut({})},
        {"all but the default unlocked", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {}},
        {"all unlocked", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The stored list is replaced, not added to, so each case stands alone and GetLockedSkins
        // has to work from the current store.
        store_->SetUnlockedSkins(c.unlocked);
        EXPECT_EQ(ui_->GetLockedSkins(), c.locked);
    }
}

TEST_F(ScreenControllerTest, NextAndBackStepTheLevelWithinOneTo108) {
    Launch(false);
    // Next from 108 stays at 108, and next from 0, where no level is stored, gives 1. Back from 41
    // gives 41 less one when started at 42, while back from 1 or from 0 still plays level 1.
    const struct {
        bool next;
        int from;
        int stored;
        int plays;
    } cases[] = {{true, 108, 108, 108}, {true, 0, 1, 1},  {true, 41, 42, 42},
                 {false, 42, 41, 41},   {false, 1, 0, 1}, {false, 0, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.next ? "next from " : "back from ") + std::to_string(c.from));
        // The home panel is opened on purpose, so that finding it hidden at the end proves that
        // the step closed it.
        Home()->DisplayPanelHome(true);
        store_->SetLevel(c.from);
        if (c.next) {
            ui_->NextLevel();
            EXPECT_EQ(store_->Level(), c.stored);
        } else {
            ui_->BackLevel();
        }
        engine::Loop::RunFrames(1);
        EXPECT_EQ(PlayingLevel(), c.plays);
        EXPECT_FALSE(Shown(Home()->pnlHome));
    }
}

TEST_F(ScreenControllerTest, NextAndBackNeverStoreALevelThatCannotStart) {
    // Both cases aim at level 13: 12 plus one, and 14 less one. With files for 1 to 12 only, it
    // cannot start.
    const struct {
        bool next;
        int from;
    } cases[] = {{true, 12}, {false, 14}};  // levels 13 on have no file
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.next ? "next from " : "back from ") + std::to_string(c.from));
        // A fresh loop for each case, so that the level, screens and store of the previous one
        // play no part. The levels are shipped after the reset and before the launch that needs
        // them.
        engine::Loop::Reset();
        ShipLevels(1, 12);
        // The braces hold the played levels, the stored current level and the number of wins, in
        // that order.
        Launch(false, {{1, 2}, 12, 2});  // level 12 resumes
        ASSERT_EQ(OnScreen(), "Trap Room 12");
        // Only the stored number changes here; level 12 stays on screen. That lets the second case
        // step back from 14, a level that could not have been launched.
        store_->SetLevel(c.from);
        engine::LogCapture log;
        c.next ? ui_->NextLevel() : ui_->BackLevel();
        engine::Loop::RunFrames(1);
        EXPECT_EQ(store_->Level(), c.from) << "nothing stored";
        EXPECT_EQ(OnScreen(), "Trap Room 12") << "the level on screen stays";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot start level 13")) << "and it is said why";
    }
}

TEST_F(ScreenControllerTest, HideUiWorksOnlyInAQualityCheckBuildAndTwoPressesRestore) {
    for (bool qc : {false, true}) {
        SCOPED_TRACE(qc ? "with QC" : "without QC");
        engine::Loop::Reset();
        Launch(false, {}, qc);
        // With an empty list the loops below would check nothing and the test would pass without
        // meaning.
        ASSERT_FALSE(ui_->go.empty());
        std::vector<bool> before;
        // The states are copied as plain values, since the objects themselves change with the
        // press.
        for (const auto& g : ui_->go) before.push_back(g->activeSelf());
        // In a quality-check build the press inverts each object, so one that was off comes on.
        // Without it the press must leave them all as they were, which is why the expected value
        // depends on qc.
        ui_->OnClickButtonHideUI();
        for (size_t i = 0; i < ui_->go.size(); ++i)
            EXPECT_EQ(ui_->go[i]->activeSelf(), qc ? !before[i] : before[i]);
        ui_->OnClickButtonHideUI();
        for (size_t i = 0; i < ui_->go.size(); ++i) EXPECT_EQ(ui_->go[i]->activeSelf(), before[i]);
    }
}

// --- In-game HUD ---

TEST_F(ScreenControllerTest, TheCaptionNamesTheLevelUpTo108) {
    // The stored level 5 is resumed at launch, so the HUD is already open and its caption can be
    // read at once.
    Launch(false, {{1, 2}, 5, 2});
    EXPECT_EQ(Hud()->txtLevel->text, "Level 5");
    store_->SetLevel(120);
    // The panel is shown again because the store was changed behind its back; the caption is
    // filled in when the panel is displayed. 120 is then capped to 108.
    Hud()->DisplayPanelInGame(true);
    EXPECT_EQ(Hud()->txtLevel->text, "Level 108");
}

TEST_F(ScreenControllerTest, TheSkinButtonOffersALockedSkinOtherThanTheLevelsOwn) {
    Launch(false, {{1, 2}, 7, 2});  // level 7 wears thanos
    // The ids missing from a list are the locked skins. The second list lacks only 7, the skin
    // that level 7 already wears, so there is nothing to offer. The third lacks 7 and 11, which
    // leaves panda as the single valid offer.
    const struct {
        const char* what;
        std::vector<int> unlocked;
        bool shown;
    } cases[] = {{"every skin unlocked", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, false},
                 {"only the level's own skin locked", {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11}, false},
                 {"panda and thanos locked", {0, 1, 2, 3, 4, 5, 6, 8, 9, 10}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store_->SetUnlockedSkins(c.unlocked);
        // Several showings, because a single one could arrive at panda by luck even if thanos were
        // wrongly among the candidates.
        for (int draw = 0; draw < 5; ++draw) {
            Hud()->DisplayPanelInGame(true);
            EXPECT_EQ(Hud()->buttonSkin->activeSelf(), c.shown);
            if (c.shown) {
                EXPECT_EQ(Hud()->stickmanUI->skin, SkinType::panda);
            }
        }
    }
}

TEST_F(ScreenControllerTest, TheSkinCardAndTheBubbleGoAtTheWinSoTheWinCaptionShowsWhole) {
    Launch(false, {{1, 2}, 7, 2});
    // With nothing unlocked there is a skin to offer, so the card is up before the win and its
    // absence afterwards means something.
    store_->SetUnlockedSkins({});
    Hud()->DisplayPanelInGame(true);
    // The bubble is opened by hand, so that both skin controls are visible when the win arrives.
    Hud()->ShowButtonLevelSkin(SkinType::hulk, {-300, 300, 0});
    ASSERT_TRUE(Hud()->buttonSkin->activeSelf());
    ASSERT_TRUE(Hud()->buttonChooseLevelSkin->gameObject()->activeSelf());
    gameplay_->Win();
    EXPECT_FALSE(Hud()->buttonSkin->activeSelf());
    EXPECT_FALSE(Hud()->buttonChooseLevelSkin->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(Hud()->pnlInGame)) << "the HUD itself stays until the win screen";
    // The next level offers a skin again.
    gameplay_->Init(8);
    EXPECT_TRUE(Hud()->buttonSkin->activeSelf());
}

TEST_F(ScreenControllerTest, TheBubbleIsMirroredNearTheRightEdgeAndPushedDownNearTheTop) {
    Launch(false, {{1, 2}, 5, 2});
    // The canvas is 1080 x 1920 with its origin at the centre: the right edge is x 540, the top y 960.
    const struct {
        float x, y;
        float scaleX;
        float anchoredY;
    } cases[] = {{0, 0, 1, 0},        {159, 100, 1, 100},  {161, 100, -1, 100},
                 {-300, 649, 1, 649}, {-300, 651, 1, 650}, {500, 900, -1, 650}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        Hud()->ShowButtonLevelSkin(SkinType::hulk, {c.x, c.y, 0});
        engine::RectTransform* bubble = Hud()->buttonChooseLevelSkin.get();
        EXPECT_TRUE(bubble->gameObject()->activeSelf());
        EXPECT_EQ(Hud()->animHead->skeleton.skinName(), "hulk");
        EXPECT_FLOAT_EQ(bubble->transform()->localScale().x, c.scaleX);
        // Only the scale changes near the right edge; the bubble stays at the x it was given.
        EXPECT_FLOAT_EQ(bubble->anchoredPosition().x, c.x);
        EXPECT_FLOAT_EQ(bubble->anchoredPosition().y, c.anchoredY);
    }
    // Held, the mirrored bubble shrinks and stays mirrored.
    engine::Canvas::ForceUpdateCanvases();
    const engine::Vector2 at =
        engine::RectTransform::Of(Named(Hud()->buttonChooseLevelSkin.get(), "Body"))->WorldBounds().center();
    // The press is queued for the next frame, and two frames are run so that the button has time
    // to react to it.
    engine::InputInjector::Press(engine::Time::frameCount() + 1, at);
    engine::Loop::RunFrames(2);
    const engine::Vector3 held = Hud()->buttonChooseLevelSkin->transform()->localScale();
    // Between -1 and 0 the bubble is smaller but still mirrored. A press effect that set a plain
    // positive scale would flip it back.
    EXPECT_LT(held.x, 0);
    EXPECT_GT(held.x, -1);
    engine::InputInjector::Release(engine::Time::frameCount() + 1, at);
    engine::Loop::RunFrames(2);
    // After the release the scale must return to exactly -1, the value from before the press, and
    // not to 1.
    EXPECT_FLOAT_EQ(Hud()->buttonChooseLevelSkin->transform()->localScale().x, -1);
    EXPECT_FALSE(Hud()->buttonChooseLevelSkin->gameObject()->activeSelf()) << "the press chose";
}

// The level tools keep the stickman and the hazards out from under the HUD by the play area's
// pieces: the HUD must lie exactly there.
TEST_F(ScreenControllerTest, TheHudLiesWhereThePlayAreaSays) {
    Launch(false, {{1, 2}, 5, 2});
    ASSERT_TRUE(Hud()->pnlInGame->activeInHierarchy());
    // The bounds read below are those of the finished layout, so it is brought up to date first.
    engine::Canvas::ForceUpdateCanvases();
    namespace P = Zorvin::PlayArea::Hud;
    // Each piece carries the name of the object it describes, and that name is used to find the
    // object under the HUD. Renaming or moving either one without the other fails here.
    for (const auto& piece : {P::kBack, P::kReplay, P::kLevel, P::kTitle, P::kSkip, P::kSkinCard}) {
        SCOPED_TRACE(std::string(piece.name));
        const engine::Rect built =
            engine::RectTransform::Of(Named(Hud(), std::string(piece.name)))->WorldBounds();
        const engine::Rect said = piece.Box();  // the 1080 x 1920 screen is the layout itself
        // Half a unit of slack on each side and each size absorbs rounding in the layout without
        // hiding a real shift.
        EXPECT_NEAR(built.x, said.x, 0.5f);
        EXPECT_NEAR(built.y, said.y, 0.5f);
        EXPECT_NEAR(built.width, said.width, 0.5f);
        EXPECT_NEAR(built.height, said.height, 0.5f);
    }
}

TEST_F(ScreenControllerTest, ChoosingTheLevelSkinSwapsBetweenTheChosenAndTheLevelsSkin) {
    Launch(false, {{1, 2}, 5, 2});
    // A press flips whether the chosen skin is worn, but only if there is one. An id of -1 means
    // that none is chosen, so the flag then stays false. The id itself is the same after the press
    // in each case.
    const struct {
        const char* what;
        bool useSkin;
        int skinId;
        bool useSkinAfter;
    } cases[] = {{"wearing the chosen skin", true, 3, false},
                 {"a chosen skin not worn", false, 3, true},
                 {"no skin chosen", false, -1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store_->SetIsUseSkin(c.useSkin);
        store_->SetSkinId(c.skinId);
        // The bubble is opened again for each case, because choosing closes it.
        Hud()->ShowButtonLevelSkin(SkinType::hulk, {0, 0, 0});
        Hud()->OnClickButtonChooseLevelSkin();
        EXPECT_FALSE(Hud()->buttonChooseLevelSkin->gameObject()->activeSelf());
        EXPECT_EQ(store_->IsUseSkin(), c.useSkinAfter);
        EXPECT_EQ(store_->SkinId(), c.skinId);
    }
}

// --- Level lists ---

TEST_F(ScreenControllerTest, UnplayedLevelsComeFromTheEasyListWhileThePlayerIsNew) {
    Launch(false, {{1, 2}, 0, 2});
    // Nineteen levels. While the player is new, only these are offered as long as enough of them
    // are left to fill the three cards.
    const std::vector<int> easy{1, 2, 4, 10, 13, 15, 18, 21, 22, 23, 25, 26, 31, 32, 41, 47, 52, 53, 54};
    std::vector<int> allButTwoEasy = easy;
    std::erase(allButTwoEasy, 47);
    std::erase(allButTwoEasy, 53);
    // With three easy levels left, the offer is still those three alone. With two left, 47 and 53
    // come first and every level outside the easy list follows in ascending order. At 19 wins the
    // easy list no longer matters, even though most of it is unplayed: the result is simply 4 and
    // then 6 to 108.
    const struct {
        const char* what;
        std::vector<int> played;
        int wins;
        std::vector<int> unplayed;
    } cases[] = {
        {"new player", {1, 2}, 2, {4, 10, 13, 15, 18, 21, 22, 23, 25, 26, 31, 32, 41, 47, 52, 53, 54}},
        {"three easy levels left",
         {1, 2, 4, 10, 13, 15, 18, 21, 22, 23, 25, 26, 31, 32, 41, 47},
         16,
         {52, 53, 54}},
        {"two easy levels left", allButTwoEasy, 17,
         [&] {
             // The two easy levels left go in front, not in numeric order, because the comparison
             // checks the order too.
             std::vector<int> v{47, 53};
             for (int n = 1; n <= 108; ++n)
                 if (std::find(easy.begin(), easy.end(), n) == easy.end()) v.push_back(n);
             return v;
         }()},
        {"19 wins: every unplayed level",
         {1, 2, 3, 5},
         19,
         [] {
             std::vector<int> v{4};
             for (int n = 6; n <= 108; ++n) v.push_back(n);
             return v;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both values are set, since the outcome depends on which levels were played as well as on
        // the number of wins.
        store_->SetPlayedLevels(c.played);
        store_->SetLevelWin(c.wins);
        EXPECT_EQ(Choice()->GetUnplayLevels(), c.unplayed);
    }
}

TEST_F(ScreenControllerTest, OnlyLevelsWithAFileAreOffered) {
    Launch(false, {{1, 2}, 0, 2});
    // A build that ships fewer levels than the list numbers: 3 to 108 have no file.
    engine::Resources::ClearRegistry();
    for (int n : {1, 2, 4, 7})
        engine::Resources::RegisterPrefab("levels/Level_" + std::to_string(n), [](engine::GameObject& root) {
            root.AddComponent<Zorvin::RagdollBreak::LevelController>();
        });
    // 1 and 2 are already played. Of the easy levels only 4 remains, which is too few, so 7 is
    // offered as well although it is not an easy one.
    EXPECT_EQ(Choice()->GetUnplayLevels(), (std::vector<int>{4, 7}));
    Choice()->DisplayPanelSelectLevel(true);
    int shown = 0;
    for (const auto& card : Choice()->childSelectLevels)
        if (card->gameObject()->activeSelf()) {
            ++shown;
            EXPECT_TRUE(card->level == 4 || card->level == 7) << card->level;
        }
    // Two levels fill two cards, and the third card has to be switched off rather than left with
    // an old or repeated level.
    EXPECT_EQ(shown, 2);
}

TEST_F(ScreenControllerTest, WithEveryLevelPlayedTheChoiceStartsTheCycleAgain) {
    // When nothing unplayed is left, the played list goes back to 1 and 2 and the remaining levels
    // are offered again: 3 to 6 out of six. If only levels 1 and 2 exist, the reset frees nothing,
    // so those two are offered themselves.
    const struct {
        const char* what;
        int shipped;  // levels 1 to this have a file
        std::vector<int> played, offered, playedAfter;
    } cases[] = {
        {"all six played", 6, {1, 2, 3, 4, 5, 6}, {3, 4, 5, 6}, {1, 2}},
        {"a new player who played all six", 6, {2, 1, 4, 3, 6, 5}, {3, 4, 5, 6}, {1, 2}},
        {"nothing beyond the two that stay played", 2, {2, 1}, {1, 2}, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Loop::Reset();
        ShipLevels(1, c.shipped);
        Launch(false, {c.played, 0, c.shipped == 2 ? 2 : 30});
        // The first showing finds everything played and resets the list. The later ones start from
        // the shortened list and must give an offer from the same set.
        for (int round = 0; round < 5; ++round) {
            Choice()->DisplayPanelSelectLevel(true);
            int shown = 0;
            for (const auto& card : Choice()->childSelectLevels) {
                // Cards that are switched off are skipped, as the number they hold is not on
                // offer.
                if (!card->gameObject()->activeSelf()) continue;
                ++shown;
                EXPECT_NE(std::find(c.offered.begin(), c.offered.end(), card->level), c.offered.end())
                    << card->level;
            }
            // Four offered levels fill all three cards, while two fill only two.
            EXPECT_EQ(shown, std::min<int>(3, static_cast<int>(c.offered.size())));
        }
        EXPECT_EQ(store_->PlayedLevels(), c.playedAfter);
    }
}

TEST_F(ScreenControllerTest, WhileNewEveryCardShowsAnEasyLevel) {
    // With 1, 2 and 4 played, 16 easy levels remain, so all three cards can be filled without
    // leaving the easy list.
    Launch(false, {{1, 2, 4}, 0, 3});
    const std::vector<int> easy = Choice()->levelsEasy;
    // The showings are repeated to give a level from outside the easy list more chances to turn
    // up.
    for (int round = 0; round < 10; ++round) {
        Choice()->DisplayPanelSelectLevel(true);
        for (const auto& card : Choice()->childSelectLevels)
            EXPECT_NE(std::find(easy.begin(), easy.end(), card->level), easy.end()) << card->level;
    }
    EXPECT_EQ(Count("ShowBannerCollapsible"), 10 + 1)
        << "each showing asks for the banner (and the home screen)";
}

TEST_F(ScreenControllerTest, ACardShowsThePreviewPictureOrThePlaceholderAndNamesAnUnreadableLevel) {
    Launch(false, {{1, 2}, 0, 2});
    // Opening a file for writing does not create its folder, so the folder has to exist first.
    std::filesystem::create_directories(assets_ / "IconLevels");
    // A one-pixel orange PNG as the preview of level 4.
    const unsigned char png[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d,
                                 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01,
                                 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53, 0xde, 0x00, 0x00, 0x00,
                                 0x0c, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xdf, 0xc0, 0x00,
                                 0x00, 0x04, 0x01, 0x01, 0x80, 0xc5, 0x2a, 0x18, 0x5d, 0x00, 0x00, 0x00,
                                 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    // Binary mode keeps the bytes as they are, where text mode could alter line-end bytes on some
    // platforms. The stream is a temporary, so the file is written out and closed before the card
    // looks for it.
    std::ofstream(assets_ / "IconLevels" / "4.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png), sizeof png);
    Zorvin::ChildSelectLevel* card = Choice()->childSelectLevels[0].get();

    card->SetUp(4, false);
    ASSERT_NE(card->imgPreview->sprite, nullptr);
    EXPECT_FALSE(card->placeholder->activeSelf());
    EXPECT_EQ(card->txtName->text, "Trap Room 4");

    // The same card is used again on purpose. Level 10 has no picture here, so the one from level
    // 4 has to be cleared and the placeholder switched back on.
    card->SetUp(10, true);
    EXPECT_EQ(card->imgPreview->sprite, nullptr);
    EXPECT_TRUE(card->placeholder->activeSelf());
    EXPECT_TRUE(card->ads->activeSelf());
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST_F(ScreenControllerTest, ACardOfAMissingOrBrokenLevelNamesTheFaultInTheLogAndShowsItsNumber) {
    Launch(false, {{1, 2}, 0, 2});
    struct Case {
        const char* what;
        std::string file;  // empty: no level file at all
        std::string says;
    };
    // Each case breaks the level at a later stage: finding the file, parsing it, the nesting
    // limit, recognising it as a level, and then reading single fields. The expected text shows
    // that the message names the place and not just that something failed.
    const Case cases[] = {
        {"no file", "", "resource 'levels/Level_13' not found"},
        {"not JSON", "{\"type\": \"map\", ", "Level_13.tmj: not valid JSON"},
        {"nested 10,000 deep",
         "{\"type\": \"map\", \"x\": " + std::string(10000, '[') + std::string(10000, ']') + "}",
         "Level_13.tmj: arrays and objects nested deeper than 64 levels"},
        {"not a level",
         Replaced(ui_test::StandInLevel("Odd", Zorvin::SkinType::hulk), "LevelController", "Balance"),
         "Level_13.tmj: object (the map): field 'components': not a level"},
        {"unknown skin",
         Replaced(ui_test::StandInLevel("Odd", Zorvin::SkinType::hulk), "\"hulk\"", "\"hulky\""),
         "field 'skinType': 'hulky' is not a skin name"},
        {"name of the wrong type",
         Replaced(ui_test::StandInLevel("Odd", Zorvin::SkinType::hulk), "\"string\", \"value\": \"Odd\"",
                  "\"int\", \"value\": 7"),
         "field 'levelName': expected a string, got a int property (7)"},
        {"nameless",
         "{\"type\": \"map\", \"properties\": [{\"name\": \"components\", \"value\": "
         "\"LevelController\"}]}",
         "field 'levelName': missing"},
    };
    Zorvin::ChildSelectLevel* card = Choice()->childSelectLevels[0].get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the file of the previous case. Removing one that does not exist is no error, so
        // this works for the first case too.
        std::filesystem::remove(assets_ / "levels" / "Level_13.tmj");
        if (!c.file.empty()) WriteLevel(13, c.file);
        // The card first shows a good level. If the failing set-up below left the old name in
        // place, the check for an empty name would catch it.
        card->SetUp(4, false);
        ASSERT_EQ(card->txtName->text, "Trap Room 4");
        engine::LogCapture log;
        card->SetUp(13, false);
        // Two separate checks: the message has to say which level of the list is at fault, and
        // also why.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "level list: level 13: ")) << c.what;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.says)) << c.what;
        EXPECT_EQ(card->txtName->text, "");
        EXPECT_EQ(card->txtNumber->text, "Level 13");
        // The figure falls back to the default look. Several of the broken files ask for hulk, so
        // a half-read level would show here.
        EXPECT_EQ(card->stickmanUI->skin, Zorvin::SkinType::basic);
    }
}

TEST_F(ScreenControllerTest, TheFullListStartsWonLevelsDirectlyAndClicksOnEveryPress) {
    Launch(false, {{1, 2, 9}, 0, 3}, true);
    List()->DisplayPanelSelectLevel(true);
    // The frames let the list finish building its entries before they are read.
    engine::Loop::RunFrames(2);
    ASSERT_EQ(List()->childSelectLevels.size(), 108u);
    for (int n = 1; n <= 108; ++n) {
        // Levels count from 1 and the entries from 0, so level n is at n - 1.
        const Zorvin::ChildLevel* entry = List()->childSelectLevels[static_cast<size_t>(n - 1)].get();
        ASSERT_EQ(entry->level, n);
        const bool won = n == 1 || n == 2 || n == 9;
        EXPECT_EQ(entry->isAds, !won) << n;
        EXPECT_EQ(entry->ads->activeSelf(), !won) << n;
    }
    // A second showing refreshes the markers only.
    store_->SetPlayedLevels({1, 2, 9, 3});
    // The size must stay at 108. A second showing that built the entries again would double the
    // list.
    List()->DisplayPanelSelectLevel(true);
    EXPECT_EQ(List()->childSelectLevels.size(), 108u);
    EXPECT_FALSE(List()->childSelectLevels[2]->isAds);

    // Launched without test advertisements, the request cannot be met, so the notice appears and
    // no level starts.
    List()->childSelectLevels[3]->OnClick();  // level 4: not won, no advertisement ready
    EXPECT_EQ(Toast(), "Ad is not ready!");
    EXPECT_EQ(PlayingLevel(), 0);
    List()->childSelectLevels[8]->OnClick();  // level 9: won
    EXPECT_EQ(PlayingLevel(), 9);
    EXPECT_FALSE(Shown(List()->pnlSelectLevel));
    // The refused press and the one that started a level both made the sound.
    EXPECT_EQ(Sounds("click"), 2);
}

TEST_F(ScreenControllerTest, PageDotsFollowTheListsPagesAndGlideToTheirPage) {
    Launch(false, {{1, 2}, 0, 2}, true);
    List()->DisplayPanelSelectLevel(true);
    engine::Loop::RunFrames(2);
    auto* pages = dynamic_cast<engine::PageView*>(List()->scrollLevel.get());
    ASSERT_NE(pages, nullptr);
    // 108 entries on 9 pages means 12 to a page.
    ASSERT_EQ(pages->pageCount(), 9);
    ASSERT_EQ(pages->dots.size(), 9u);
    // The page view knows its dots by a more general type. The cast gives null if the list was
    // built with another kind of dot.
    auto* third = dynamic_cast<Zorvin::PageSelection*>(pages->dots[2].get());
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->index, 2);
    EXPECT_EQ(third->scrollSnap.get(), pages);
    EXPECT_FALSE(third->selected->activeSelf());
    // Tapping the dot with index 2 must bring up page 2, which is the third page. The page glides
    // there, so the result is read only after half a second.
    Tap(third->gameObject());
    RunSeconds(0.5);
    EXPECT_EQ(pages->currentPage(), 2);
    EXPECT_TRUE(third->selected->activeSelf());
    EXPECT_FALSE(pages->dots[0]->selected->activeSelf());
}

}  // namespace

TEST_F(ScreenControllerTest, TheHomeFigureWearsTheSkinChosenInTheShop) {
    Launch(true, {{1, 2}, 0, 2});
    ASSERT_TRUE(Home()->pnlHome->activeSelf());
    // The figure starts out in the basic look, so a different skin at the end can only come from
    // the choice made in the shop.
    ASSERT_EQ(Home()->stickmanUI->skin, SkinType::basic);
    Zorvin::UISkin* shop = ui_->UISkin();
    ASSERT_NE(shop, nullptr);
    shop->DisplayPanelSkin(true);
    // Waits for the shop to finish opening before an entry in it is tapped.
    RunSeconds(0.6);
    Tap(shop->childSkins.at(7)->gameObject());  // granted at once in test mode
    // The test stops here if the tap did not choose the skin, since the comparison at the end
    // would then say nothing about the home figure.
    ASSERT_EQ(store_->SkinId(), shop->childSkins.at(7)->skinData.id);
    shop->OnClickButtonBack();
    RunSeconds(0.6);
    // The stored id is turned into a type through the shop's own records, not by casting the
    // number.
    EXPECT_EQ(Home()->stickmanUI->skin, shop->GetSkinTypeById(store_->SkinId()));
}
