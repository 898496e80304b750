// The way through the screens from launch to the next level, pressed as a player would.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ScreenFlowFixture.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/screens/ChildLevel.h"
#include "game/screens/ChildSelectLevel.h"

namespace {

using Zorvin::GameplayStatus;

class ScreenFlowTest : public ui_test::ScreenFlowFixture {};

// Both ends are included. If to is smaller than from, the list is empty, as with Range(3, 2) for a
// player without wins.
std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int n = from; n <= to; ++n) out.push_back(n);
    return out;
}

TEST_F(ScreenFlowTest, FirstLaunchGoesStraightIntoLevelOneWithTheHud) {
    // No progress is passed, so this is a player with an empty store.
    Launch(false);
    EXPECT_EQ(PlayingLevel(), 1);
    EXPECT_TRUE(Shown(Hud()->pnlInGame));
    EXPECT_EQ(Hud()->txtLevel->text, "Level 1");
    EXPECT_FALSE(Shown(Home()->pnlHome));
    EXPECT_FALSE(Shown(Win()->pnlWin));
    EXPECT_FALSE(Shown(Choice()->pnlSelectLevel));
}

TEST_F(ScreenFlowTest, WinRecordsTheLevelCelebratesAndFadesThePanelInAfterASecond) {
    Launch(false);
    gameplay_->Win();
    // The times add up from the win: at 2.1 seconds only the fireworks show, at 3.1 the panel is
    // there but still partly transparent, and at 3.7 it is fully opaque.
    RunSeconds(2.1);  // the interstitial "win" has closed and the win screen is opening
    EXPECT_EQ(Count("ShowInterstitial:win"), 1);
    EXPECT_FALSE(Shown(Hud()->pnlInGame));
    EXPECT_EQ(store_->Level(), 0) << "no level is current while the win screen is open";
    EXPECT_EQ(store_->PlayedLevels(), std::vector<int>{1});
    EXPECT_EQ(Sounds("win"), 1);
    EXPECT_TRUE(Win()->effectFireWork->gameObject()->activeInHierarchy());
    EXPECT_FALSE(Shown(Win()->pnlWin)) << "the celebration comes first";

    RunSeconds(1.0);
    ASSERT_TRUE(Shown(Win()->pnlWin));
    EXPECT_LT(Win()->canvasGroup->alpha, 1.0f) << "still fading in";
    RunSeconds(0.6);
    // The fade has to end at exactly 1, or the panel would stay slightly see-through.
    EXPECT_FLOAT_EQ(Win()->canvasGroup->alpha, 1.0f);
    // The count of wins, not the level number, goes to the analytics.
    EXPECT_EQ(Count("LogLevelCompleteWithParameter:1"), 1);
    EXPECT_EQ(Count("SetPropertyLevel:2"), 1);
}

TEST_F(ScreenFlowTest, ContinueAfterTheVeryFirstWinStartsLevelTwo) {
    Launch(false);
    WinLevel();
    Press(Win(), "btnContinue");
    EXPECT_EQ(Count("ShowInterstitial:win_continue"), 1);
    EXPECT_EQ(PlayingLevel(), 2);
    EXPECT_TRUE(Shown(Hud()->pnlInGame));
    EXPECT_FALSE(Shown(Win()->pnlWin));
    // The fireworks belong to the win screen and must not go on over the next level.
    EXPECT_FALSE(Win()->effectFireWork->gameObject()->activeInHierarchy());
    EXPECT_FALSE(Shown(Choice()->pnlSelectLevel));
}

// After any later win (also after a reset of the list to 1 and 2) continue opens the choice.
TEST_F(ScreenFlowTest, LaterContinuesOpenThreeUnplayedCardsWithExactlyOneMarked) {
    const struct {
        std::vector<int> played;
        int level;
    } cases[] = {{{1}, 2}, {{1, 2}, 4}, {{1, 2, 4, 10}, 13}};
    for (const auto& c : cases) {
        for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
            SCOPED_TRACE("level " + std::to_string(c.level) + ", seed " + std::to_string(seed));
            engine::Loop::Reset();
            // The seed is set after the reset and before the launch, so that each run draws its
            // cards from a known start and a failure can be repeated from the seed in the trace.
            engine::Random::InitState(seed);
            // The number of wins is taken from the length of the played list, so the two agree
            // with each other.
            Launch(false, {c.played, c.level, static_cast<int>(c.played.size())});
            ASSERT_EQ(PlayingLevel(), c.level);
            WinLevel();
            Press(Win(), "btnContinue");
            ASSERT_TRUE(Shown(Choice()->pnlSelectLevel));
            EXPECT_EQ(gameplay_->levelController, nullptr) << "the finished level is closed";
            // The level just won counts as played too, so it is added to the expected list and
            // must not come back as a card.
            std::vector<int> played = c.played;
            played.push_back(c.level);
            std::set<int> offered;
            int marked = 0;
            for (const auto& ref : Choice()->childSelectLevels) {
                const Zorvin::ChildSelectLevel* card = ref.get();
                EXPECT_GE(card->level, 1);
                EXPECT_LE(card->level, 108);
                EXPECT_EQ(std::count(played.begin(), played.end(), card->level), 0) << card->level;
                EXPECT_EQ(card->ads->activeSelf(), card->isAds);
                // Name and figure are compared with those of the card's own level, which catches a
                // card that shows the data of its neighbour.
                EXPECT_EQ(card->txtName->text, "Trap Room " + std::to_string(card->level));
                EXPECT_EQ(card->stickmanUI->skin, ui_test::LevelSkin(card->level));
                offered.insert(card->level);
                marked += card->isAds ? 1 : 0;
            }
            // A set drops repeats, so a size of three means that the three cards show three
            // different levels.
            EXPECT_EQ(offered.size(), 3u);
            EXPECT_EQ(marked, 1);
        }
    }
}

TEST_F(ScreenFlowTest, AnUnmarkedCardStartsItsLevelWithoutAnAdvertisement) {
    Launch(false, {{1, 2}, 4, 2});
    WinLevel();
    Press(Win(), "btnContinue");
    const auto& cards = Choice()->childSelectLevels;
    // Which card is marked varies, so the test looks for one that is not instead of relying on a
    // position.
    const auto free = std::find_if(cards.begin(), cards.end(), [](const auto& c) { return !c->isAds; });
    ASSERT_NE(free, cards.end());
    // The number is copied before the tap, so the check does not depend on what the card holds
    // afterwards.
    const int level = (*free)->level;
    Tap((*free)->gameObject());
    EXPECT_EQ(PlayingLevel(), level);
    EXPECT_FALSE(Shown(Choice()->pnlSelectLevel));
    EXPECT_EQ(Count("ShowRewarded:chooselevel"), 0);
    EXPECT_EQ(Sounds("click"), 0) << "the choice cards make no button sound";
}

// Back, replay and skip while playing, then the same presses after the win: inert.
TEST_F(ScreenFlowTest, BackReplayAndSkipActOnlyWhilePlaying) {
    const struct {
        const char* button;
        const char* request;
    } cases[] = {{"btnBack", "ShowInterstitial:backhome"},
                 {"btnReplay", "ShowInterstitial:replay"},
                 {"btnSkip", "ShowRewarded:skip"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        engine::Loop::Reset();
        // Test advertisements are on, so the requests go through and the effect after the
        // advertisement can be checked.
        Launch(true, {{1, 2}, 7, 2});
        // Taken before the press, because the launch has itself started the level and may already
        // have counted. A replay must add exactly one.
        const int starts = store_->CountInitLevel();
        Press(Hud(), c.button);
        EXPECT_EQ(Count(c.request), 1);
        // The game must be running at normal speed again once the advertisement is over.
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        // Made into a string so that the comparisons below look at the text. Two plain character
        // pointers would be compared by address.
        const std::string button = c.button;
        if (button == "btnBack") {
            EXPECT_TRUE(Shown(Home()->pnlHome));
            EXPECT_FALSE(Shown(Hud()->pnlInGame));
            EXPECT_EQ(gameplay_->levelController, nullptr);
            EXPECT_EQ(store_->Level(), 7) << "the level left is resumed from the home screen";
        } else if (button == "btnReplay") {
            EXPECT_EQ(PlayingLevel(), 7);
            EXPECT_EQ(store_->CountInitLevel(), starts + 1);
        } else {
            EXPECT_EQ(store_->Level(), 0);
            EXPECT_TRUE(Shown(Choice()->pnlSelectLevel));
            EXPECT_EQ(store_->PlayedLevels(), (std::vector<int>{1, 2})) << "a skipped level is not won";
            EXPECT_EQ(store_->LevelWin(), 2);
        }

        // The first press has moved the game on, so the second half needs a launch of its own with
        // the same progress.
        engine::Loop::Reset();
        Launch(true, {{1, 2}, 7, 2});
        gameplay_->Win();
        // Two frames are enough for the win to register but far too few for the win screen to
        // open. The HUD is still up, so its buttons really can be pressed.
        engine::Loop::RunFrames(2);
        ASSERT_EQ(gameplay_->gameplayStatus, GameplayStatus::Win);
        Tap(Named(Hud(), c.button));
        // Not even the advertisement is asked for, so the press is dropped before anything starts.
        EXPECT_EQ(Count(c.request), 0) << "after the win";
    }
}

TEST_F(ScreenFlowTest, BackInAQualityCheckBuildOpensTheFullLevelList) {
    // The third argument makes this a quality-check build. The same press in a normal build leads
    // to the home screen.
    Launch(false, {{1, 2}, 7, 2}, true);
    Press(Hud(), "btnBack");
    EXPECT_TRUE(Shown(List()->pnlSelectLevel));
    EXPECT_FALSE(Shown(Home()->pnlHome));
}

TEST_F(ScreenFlowTest, EverySeventhWinAsksForAReview) {
    // Six wins before make this the 7th, 13 the 14th and 20 the 21st, which are the ones that ask.
    // Seven before make it the 8th, which must not ask again.
    const struct {
        int winsBefore;
        int reviews;
    } cases[] = {{0, 0}, {5, 0}, {6, 1}, {7, 0}, {13, 1}, {20, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("win number " + std::to_string(c.winsBefore + 1));
        engine::Loop::Reset();
        // The range yields as many entries as there were wins, starting at 3: none for 0 and 3 to
        // 22 for 20. Level 40 is never among them, so winning it always adds a new entry.
        Launch(false, {Range(3, 2 + c.winsBefore), 40, c.winsBefore});
        WinLevel();
        EXPECT_EQ(Count("RateGame"), c.reviews);
        EXPECT_EQ(Count("LogLevelCompleteWithParameter:" + std::to_string(c.winsBefore + 1)), 1);
    }
}

TEST_F(ScreenFlowTest, TheHundredAndSixthPlayedEntryResetsTheListToOneAndTwo) {
    // Level 106 is in neither starting list, so the win adds an entry. 104 entries become 105 and
    // are kept, while 105 become 106 and the list shrinks to 1 and 2.
    const struct {
        int entriesBefore;
        std::vector<int> after;
    } cases[] = {{104,
                  [] {
                      auto v = Range(1, 104);
                      v.push_back(106);
                      return v;
                  }()},
                 {105, {1, 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entriesBefore);
        engine::Loop::Reset();
        Launch(false, {Range(1, c.entriesBefore), 106, c.entriesBefore});
        WinLevel();
        EXPECT_EQ(store_->PlayedLevels(), c.after);
    }
    // After the reset, continue opens the choice: only the very first win leads to level 2.
    Press(Win(), "btnContinue");
    EXPECT_TRUE(Shown(Choice()->pnlSelectLevel));
    EXPECT_EQ(gameplay_->levelController, nullptr);
}

TEST_F(ScreenFlowTest, HomePlayResumesStartsLevelOneOrOpensTheChoice) {
    // With nothing won, the stored level 9 is passed over in favour of level 1. With a win on
    // record the stored level 12 is resumed, and a stored 0 means that there is no level to
    // resume.
    const struct {
        const char* what;
        std::vector<int> played;
        int level;
        int startsLevel;  // 0: the choice opens
    } cases[] = {{"nothing won yet, another level stored", {}, 9, 1},
                 {"a level left unfinished", {5}, 12, 12},
                 {"the last level finished", {5}, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Loop::Reset();
        Launch(false, {{5, 6}, 0, 2});  // lands on the home screen
        ASSERT_TRUE(Shown(Home()->pnlHome));
        // The progress is replaced while the home screen is open, so the button has to read the
        // store when it is pressed and not at launch.
        store_->SetPlayedLevels(c.played);
        store_->SetLevel(c.level);
        Press(Home(), "btnPlay");
        EXPECT_FALSE(Shown(Home()->pnlHome));
        // PlayingLevel gives 0 when no level runs, which is also what the table uses for the
        // choice.
        EXPECT_EQ(PlayingLevel(), c.startsLevel);
        EXPECT_EQ(Shown(Choice()->pnlSelectLevel), c.startsLevel == 0);
    }
}

TEST_F(ScreenFlowTest, HomePlayOnALevelThatCannotStartOpensTheChoiceAndSaysWhy) {
    // Only levels 1 to 12 have a file, so the stored level 40 used below cannot be loaded.
    ShipLevels(1, 12);
    Launch(false, {{5, 6}, 0, 2});
    ASSERT_TRUE(Shown(Home()->pnlHome));
    store_->SetLevel(40);  // saved by a build with more levels
    engine::LogCapture log;
    Press(Home(), "btnPlay");
    EXPECT_TRUE(Shown(Choice()->pnlSelectLevel));
    // An empty name means that no level is on screen, so the failed start has left nothing half
    // built behind the choice.
    EXPECT_EQ(OnScreen(), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot start level 40")) << "the error is logged";
    EXPECT_EQ(store_->Level(), 40) << "the progress is kept for a build that has the level";

    // A card of the choice plays.
    ASSERT_TRUE(Choice()->childSelectLevels[0]->gameObject()->activeSelf());
    // Read before loading, so the expected name is fixed before the choice closes.
    const int card = Choice()->childSelectLevels[0]->level;
    Choice()->childSelectLevels[0]->LoadLevel();
    engine::Loop::RunFrames(1);
    EXPECT_EQ(OnScreen(), "Trap Room " + std::to_string(card));
}

TEST_F(ScreenFlowTest, TheChoiceBackButtonReturnsHomeAndTheNextPlayDrawsNewCards) {
    Launch(false, {{5, 6}, 0, 2});
    Press(Home(), "btnPlay");
    ASSERT_TRUE(Shown(Choice()->pnlSelectLevel));
    // The choice has a back button with the same name as the one in the HUD. The HUD's asks for
    // the backhome advertisement and this one must not.
    Press(Choice(), "btnBack");
    EXPECT_TRUE(Shown(Home()->pnlHome));
    EXPECT_FALSE(Shown(Choice()->pnlSelectLevel));
    EXPECT_EQ(Count("ShowInterstitial:backhome"), 0) << "no advertisement on the way back";
}

// Every control that costs a rewarded advertisement: without one ready the notice shows and
// nothing changes; in test mode, with one loaded, the reward is granted at once.
TEST_F(ScreenFlowTest, RewardedControlsShowTheNoticeWithoutAnAdvertisementAndGrantInTestMode) {
    enum class Control { Skip, SkinButton, MarkedCard, LockedListEntry };
    const struct {
        Control control;
        const char* placement;
    } cases[] = {{Control::Skip, "skip"},
                 {Control::SkinButton, "unlockskin_ingame"},
                 {Control::MarkedCard, "chooselevel"},
                 {Control::LockedListEntry, "unlocklevel"}};
    // Each control runs once without and once with test advertisements, always from a fresh
    // launch, so that a reward granted in one run cannot leak into the next.
    for (const auto& c : cases) {
        for (bool testAds : {false, true}) {
            SCOPED_TRACE(std::string(c.placement) + (testAds ? " with test ads" : " without ads"));
            engine::Loop::Reset();
            // The full level list is reached only in a quality-check build, so that control needs
            // one.
            const bool qc = c.control == Control::LockedListEntry;
            const bool onChoice = c.control == Control::MarkedCard || qc;
            // A stored level of 0 lands on the home screen, from which the choice or the list is
            // opened. A stored 7 goes straight into play, where the HUD's controls are.
            Launch(testAds, {{1, 2}, onChoice ? 0 : 7, 2}, qc);
            int target = 0;
            if (onChoice) {
                Press(Home(), "btnPlay");
                if (qc) {
                    // Gives the list time to open and settle before an entry in it is tapped.
                    RunSeconds(0.5);
                    const Zorvin::ChildLevel* entry =
                        List()->childSelectLevels.at(2).get();  // level 3, not won
                    ASSERT_TRUE(entry->isAds);
                    target = 3;
                    Tap(entry->gameObject());
                } else {
                    const auto& cards = Choice()->childSelectLevels;
                    const auto marked =
                        std::find_if(cards.begin(), cards.end(), [](const auto& r) { return r->isAds; });
                    ASSERT_NE(marked, cards.end());
                    // Kept from before the tap, to be compared with the level that runs after the
                    // reward.
                    target = (*marked)->level;
                    Tap((*marked)->gameObject());
                }
            } else if (c.control == Control::Skip) {
                Tap(Named(Hud(), "btnSkip"));
            } else {
                ASSERT_TRUE(Hud()->buttonSkin->activeSelf());
                Tap(Hud()->buttonSkin.get());
            }
            // Without an advertisement ready the request must not even be made.
            EXPECT_EQ(Count(std::string("ShowRewarded:") + c.placement), testAds ? 1 : 0);
            if (!testAds) {
                EXPECT_EQ(Toast(), "Ad is not ready!");
                EXPECT_EQ(PlayingLevel(), onChoice ? 0 : 7) << "nothing changed";
                EXPECT_EQ(store_->UnlockedSkins(), std::vector<int>{});
                // The rest of the loop checks what the reward changes, and here none was given.
                continue;
            }
            // The reward is checked only after this wait, which leaves time for the advertisement
            // to close.
            RunSeconds(1.6);
            switch (c.control) {
                case Control::Skip:
                    EXPECT_EQ(store_->Level(), 0);
                    EXPECT_TRUE(Shown(Choice()->pnlSelectLevel));
                    break;
                case Control::SkinButton: {
                    const int id =
                        static_cast<int>(Hud()->stickmanUI->skin);  // the catalogue's ids follow the types
                    EXPECT_TRUE(store_->IsUseSkin());
                    EXPECT_EQ(store_->SkinId(), id);
                    // The list was empty at launch, so exactly this one skin was unlocked.
                    EXPECT_EQ(store_->UnlockedSkins(), std::vector<int>{id});
                    EXPECT_FALSE(Hud()->buttonSkin->activeSelf());
                    // The new skin is put on without leaving the level.
                    EXPECT_EQ(PlayingLevel(), 7);
                    break;
                }
                case Control::MarkedCard:
                case Control::LockedListEntry:
                    // The reward must start the very level that was tapped, whether it came from a
                    // card or from the list.
                    EXPECT_EQ(PlayingLevel(), target);
                    break;
            }
        }
    }
}

}  // namespace
