// Hazard contacts, torn joints and the win they lead to.
#include <algorithm>

#include "GameplayFixture.h"
#include "engine/Haptics.h"

namespace gameplay_test {
namespace {

// The comparison is per channel, alpha included, and the tolerance itself still passes. A single
// channel that is too far off makes the colours differ, however close the other three are.
bool Near(Color a, Color b, float tolerance) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance && std::fabs(a.a - b.a) <= tolerance;
}

// Helpers for the hazard tests. Positions and joints are read live from the running stickman, so
// StartLevel has to come before any of them.
class BreakTest : public GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        // The tearing test compares the whole recorded list with one entry, so anything recorded
        // before the test body would make it fail.
        Haptics::ClearRecorded();
    }
    static Vector2 At(int index) { return part(index)->transform()->position().xy(); }
    // A small hazard in the middle of one part, touching no other.
    static GameObject* HazardOn(const char* tag, int index, bool trigger = false) {
        // The part's position is sampled at the moment of the call, so a hazard meant for a part
        // has to be placed before that part moves away.
        return Hazard(tag, At(index), {0.08f, 0.08f}, trigger);
    }
    // Only one-shot plays with exactly this clip name count, so music and other kinds of audio
    // event do not disturb the number.
    static int Played(const std::string& clip) {
        return static_cast<int>(std::count_if(
            Audio::Recorded().begin(), Audio::Recorded().end(),
            [&](const auto& e) { return e.kind == Audio::Event::PlayOneShot && e.clip == clip; }));
    }
    // A part with no joint passes. Only a joint that exists and has lost its link gives false.
    static bool AllJointsLinked() {
        for (const auto& p : stickman()->stickmanParts)
            if (p->joint && !p->joint->isLinked()) return false;
        return true;
    }
    // Searches direct children only and returns the first with that name, or nullptr, which is
    // what lets a caller use it as a yes or no check.
    static GameObject* ChildNamed(const StickmanPart* p, const std::string& name) {
        for (Transform* c : p->transform()->children())
            if (c->gameObject()->name() == name) return c->gameObject();
        return nullptr;
    }
};

// One contact during the early starts. The flag picks which speed limit the struck leg is held to:
// above 5 when knocked back, below 2 when not.
struct HazardCase {
    const char* tag;
    int level;
    bool knockedBack;
};

class FirstStartsTest : public BreakTest, public testing::WithParamInterface<HazardCase> {};

TEST_P(FirstStartsTest, AHazardContactWinsAtOnceAndTheStickmanStaysWhole) {
    const HazardCase& c = GetParam();
    StartLevel(c.level);
    // The early rules cover starts 1 to 10. The tests below reach start 11, where the same parts
    // become breakable, so a higher count here would test other rules.
    ASSERT_LE(Store()->CountInitLevel(), 10);
    StickmanPart* leg = part(LowerLegL);
    ASSERT_FALSE(leg->canBreak);
    // Taken before the hazard exists, because the flash overwrites the colour and the end of the
    // test needs the original to compare with.
    const Color drawn = leg->spriteRenderer->color;
    Ref<GameObject> hazard = HazardOn(c.tag, LowerLegL);
    ASSERT_TRUE(Loop::RunUntil([] { return stickman()->isBreak; }, 3));

    EXPECT_TRUE(stickman()->isBreak);
    EXPECT_EQ(gameplay()->gameplayStatus, Zorvin::GameplayStatus::Win);
    EXPECT_EQ(Store()->LevelWin(), 1);
    EXPECT_TRUE(AllJointsLinked());
    // With an infinite break force no load can tear the joint, so the win must come from the
    // contact itself.
    EXPECT_TRUE(std::isinf(leg->joint->breakForce()));
    EXPECT_TRUE(leg->blood->activeSelf());
    EXPECT_TRUE(ChildNamed(leg, "Hit")) << "the hit effect sits on the part";
    // Read straight after the break, before gravity and the joints change the speed the contact
    // gave. The gap between the limits 2 and 5 keeps the two outcomes clearly apart.
    const float speed = leg->rb->velocity().Magnitude();
    if (c.knockedBack) {
        EXPECT_GT(speed, 5.0f);
    } else {
        EXPECT_LT(speed, 2.0f);
    }
    // The colour, isHit and sound checks below apply to the other two tags only, so this case ends
    // here.
    if (std::string(c.tag) == "Heo") return;
    // Trap and Die flash the part and play the hit sound; the colour goes back in 1 s.
    EXPECT_TRUE(Near(leg->spriteRenderer->color, leg->damageColor, 0.05f)) << leg->spriteRenderer->color;
    EXPECT_TRUE(leg->isHit);
    // The hazard has stayed on the leg since the contact, yet the sound must have been played once
    // and not once per step.
    EXPECT_EQ(Played("hit"), 1);
    // Gone, so that the limp leg cannot touch it again and start a second flash.
    Destroy(hazard.get());
    // The 0.1 s beyond the one-second return leaves room for the last frame of the fade.
    Loop::RunSeconds(1.1);
    EXPECT_TRUE(Near(leg->spriteRenderer->color, drawn, 1e-4f)) << leg->spriteRenderer->color;
    EXPECT_FALSE(leg->isHit);
}

INSTANTIATE_TEST_SUITE_P(Hazards, FirstStartsTest,
                         testing::Values(HazardCase{"Trap", 1, false}, HazardCase{"Trap", 2, true},
                                         HazardCase{"Die", 3, true}, HazardCase{"Heo", 2, true}),
                         [](const auto& info) {
                             // Trap appears twice, so the level is part of the name to keep it
                             // unique, as in TrapOnLevel1 and TrapOnLevel2. Test names may hold
                             // only letters and digits here, hence no separator.
                             return std::string(info.param.tag) + "OnLevel" +
                                    std::to_string(info.param.level);
                         });

// Covers the second rule set: the contact only weakens the joint, and the win waits until a pull
// really tears it.
TEST_F(BreakTest, FromTheEleventhStartATrapLowersTheBreakForceAndAHardYankTearsTheJoint) {
    StartLevel(2, 9);
    // With 9 starts given beforehand the counter reads 11 once the level plays, the first count at
    // which parts may break.
    ASSERT_EQ(Store()->CountInitLevel(), 11);
    StickmanPart* leg = part(LowerLegL);
    ASSERT_TRUE(leg->canBreak);
    HazardOn("Trap", LowerLegL);
    Loop::RunFrames(3);
    // A finite force still carries the limp or standing body, but a strong enough pull can exceed
    // it.
    EXPECT_FLOAT_EQ(leg->joint->breakForce(), 1000.0f);
    EXPECT_FALSE(stickman()->isBreak) << "a trap alone does not break the stickman";
    EXPECT_EQ(gameplay()->gameplayStatus, Zorvin::GameplayStatus::Playing);

    // Grab the leg and fling it far: the knee tears.
    const Vector2 from = At(LowerLegL);
    // The target lies 4 across and 8 up, about 8.9 units away, and is reached in only 3 moves
    // without a release. The spring is stretched quickly and keeps pulling while the loop below
    // waits.
    InputInjector::Drag(NextFrame(), ScreenOf(from), ScreenOf({from.x + 4, from.y + 8}), 3, false);
    ASSERT_TRUE(Loop::RunUntil([] { return stickman()->isBreak; }, 120));
    EXPECT_EQ(gameplay()->gameplayStatus, Zorvin::GameplayStatus::Win);
    EXPECT_TRUE(leg->boneSprite->gameObject()->activeSelf());
    EXPECT_TRUE(leg->blood->activeSelf());
    EXPECT_EQ(Played("boneBreak"), 1);
    // One tear gives exactly one vibration of 25, so a second entry would mean that the break was
    // handled twice.
    EXPECT_EQ(Haptics::Recorded(), std::vector<int>{25});
    // The joint's removal is checked a frame after the break, not in the frame that reported it.
    Loop::RunFrames(1);
    EXPECT_FALSE(leg->joint) << "the torn joint is gone";
}

TEST_F(BreakTest, FromTheEleventhStartAHeoContactSnapsTheJointAtTheNextStep) {
    StartLevel(2, 9);
    StickmanPart* arm = part(LowerArmR);
    HazardOn("Heo", LowerArmR);
    // A step makes the contact and lowers the force; the next one tears the elbow.
    ASSERT_TRUE(Loop::RunUntil([] { return stickman()->isBreak; }, 6));
    EXPECT_EQ(gameplay()->gameplayStatus, Zorvin::GameplayStatus::Win);
    EXPECT_FALSE(arm->joint) << "the elbow is torn and gone";
    for (const auto& p : stickman()->stickmanParts) {
        // Only the struck elbow may tear. Parts that have no joint pass, and every other joint
        // must still be linked.
        if (p.get() != arm) {
            EXPECT_TRUE(!p->joint || p->joint->isLinked()) << p->gameObject()->name();
        }
    }
}

// A level and the number of starts already counted, which together select the break rules in
// force.
struct FireCase {
    const char* name;
    int level;
    int startsBefore;
};

class FireTest : public BreakTest, public testing::WithParamInterface<FireCase> {};

TEST_P(FireTest, AFireTriggerWinsWhateverTheBreakRules) {
    const FireCase& c = GetParam();
    // Written for every case but played only by the third. The false is what forbids breaking on
    // level 5, and the file has to exist before StartLevel loads it.
    WritePlainLevel(5, false);
    StartLevel(c.level, c.startsBefore);
    StickmanPart* arm = part(LowerArmL);
    HazardOn("Fire", LowerArmL, true);
    Loop::RunFrames(2);
    EXPECT_TRUE(stickman()->isBreak);
    EXPECT_EQ(gameplay()->gameplayStatus, Zorvin::GameplayStatus::Win);
    EXPECT_TRUE(arm->boneSprite->gameObject()->activeSelf());
    EXPECT_TRUE(arm->isHit);
    // Fire wins and shows the bone without tearing anything, unlike a joint break.
    EXPECT_TRUE(AllJointsLinked());
    // The bone shows for half a second, then fades out.
    Loop::RunSeconds(0.6);
    // The half-second display and the whole fade must fit into 0.6 s, which leaves about 0.1 s for
    // the fade.
    EXPECT_FLOAT_EQ(arm->boneSprite->color.a, 0.0f);
    EXPECT_FALSE(arm->isHit);
}

INSTANTIATE_TEST_SUITE_P(Rules, FireTest,
                         testing::Values(FireCase{"FirstStarts", 2, 0}, FireCase{"Breakable", 2, 9},
                                         FireCase{"LevelForbidsBreaking", 5, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BreakTest, ImmortalBlocksEveryWinAndKeepsTheJoints) {
    // Set before the level starts, because the parts are checked for canBreak as soon as it is up.
    PlayerPrefs::SetInt("Immortal", 1);
    StartLevel(2, 9);
    // The same StartLevel(2, 9) gives breakable parts in the tests above, so the setting alone
    // makes the difference.
    for (const auto& p : stickman()->stickmanParts) EXPECT_FALSE(p->canBreak);
    HazardOn("Trap", LowerLegL);
    HazardOn("Heo", LowerArmR);
    HazardOn("Fire", LowerArmL, true);
    // Longer than any of these hazards needs to take effect in the tests above, so a late win
    // would still be caught.
    Loop::RunFrames(10);
    EXPECT_FALSE(stickman()->isBreak);
    EXPECT_EQ(gameplay()->gameplayStatus, Zorvin::GameplayStatus::Playing);
    EXPECT_EQ(Store()->LevelWin(), 0);
    EXPECT_TRUE(AllJointsLinked());
    for (const auto& p : stickman()->stickmanParts) {
        if (p->joint) {
            EXPECT_TRUE(std::isinf(p->joint->breakForce())) << p->gameObject()->name();
        }
    }
}

// Two fires, a trap and a direct call to Win each try to win the same level; the win count, ad
// counter, sound and advertisement must all stay at one.
TEST_F(BreakTest, TwoBreaksCountOneWinAndOneInterstitial) {
    StartLevel(2);
    HazardOn("Fire", LowerArmL, true);
    HazardOn("Fire", LowerArmR, true);
    Loop::RunFrames(2);
    HazardOn("Trap", LowerLegL);
    Loop::RunFrames(2);
    // Called on a level that is already won, to show that Win itself ignores a repeat and does not
    // rely on its callers.
    gameplay()->Win();
    EXPECT_EQ(Store()->LevelWin(), 1);
    EXPECT_EQ(hub->countAdsIngame, 1);
    EXPECT_EQ(Played("die"), 1);
    // Past the two-second wait, so a second win screen queued by the later contacts would have
    // asked for its advertisement too.
    Loop::RunSeconds(2.2);
    EXPECT_EQ(Count("ShowInterstitial:win"), 1);
}

TEST_F(BreakTest, TheWinScreenFollowsTwoSecondsOfRealTimeAfterTheBreak) {
    StartLevel(2);
    // Taken before the torso is grabbed, since the grab makes the stickman limp and the arm starts
    // to move.
    const Vector2 arm = At(LowerArmL);
    InputInjector::Press(NextFrame(), ScreenOf(At(Torso)));
    Loop::RunFrames(1);
    ASSERT_TRUE(gameplay()->springJoint2D->connectedBody());
    Hazard("Fire", arm, {0.08f, 0.08f}, true);
    Loop::RunFrames(2);
    ASSERT_EQ(gameplay()->gameplayStatus, Zorvin::GameplayStatus::Win);
    EXPECT_TRUE(gameplay()->levelController->winShows.empty());
    // The game's clock stands still; the wait runs on real time all the same.
    Time::SetTimeScale(0);
    // Together with the 0.2 s below this brackets the wait: nothing at 1.9 s, the advertisement by
    // 2.1 s.
    Loop::RunSeconds(1.9);
    EXPECT_EQ(Count("ShowInterstitial:win"), 0);
    EXPECT_TRUE(inGame->pnlInGame->activeSelf());
    Loop::RunSeconds(0.2);
    EXPECT_EQ(Count("ShowInterstitial:win"), 1);
    // The hub closed it at once: the held body is let go, the HUD hidden, the level recorded.
    EXPECT_FALSE(gameplay()->springJoint2D->connectedBody());
    EXPECT_FALSE(inGame->pnlInGame->activeSelf());
    // Zero means that no level is in progress, so the next launch does not resume the level just
    // won.
    EXPECT_EQ(Store()->Level(), 0);
    EXPECT_EQ(Store()->PlayedLevels(), std::vector<int>{2});
}

TEST_F(BreakTest, AWonLevelShowsAndHidesItsObjects) {
    StartLevel(2);
    LevelController* level = gameplay()->levelController.get();
    GameObject* shown = GameObject::Create("Shown", level->transform());
    // Both objects start in the state opposite to the one expected, so a win that touched neither
    // would fail both checks.
    shown->SetActive(false);
    GameObject* hidden = GameObject::Create("Hidden", level->transform());
    level->winShows = {shown};
    level->winHides = {hidden};
    HazardOn("Fire", Head, true);
    Loop::RunFrames(2);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
}

}  // namespace
}  // namespace gameplay_test
