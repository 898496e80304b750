// The stickman's skins, faces, break rules by level start, balance and its first break.
#include "GameplayFixture.h"
#include "engine/ui/RectTransform.h"

namespace gameplay_test {
namespace {

using Zorvin::SkinType;

// One skin to put on. The name serves twice: as the skin of the head's skeleton and as the folder
// of the limb pictures, so "hulk" leads to "Skins/hulk/body".
struct SkinCase {
    SkinType type;
    const char* name;
    Color tint;
};

class SkinTest : public GameplayFixture, public testing::WithParamInterface<SkinCase> {};

TEST_P(SkinTest, PutsTheSkinsPicturesOnEveryLimbAndTintsThem) {
    const SkinCase& c = GetParam();
    StartLevel(2);
    StickmanController* s = stickman();
    // Called after the level has started, so it replaces whatever skin the stickman came with.
    s->SetSkin(c.type);
    EXPECT_EQ(s->skinType, c.type);
    EXPECT_EQ(s->head->skeleton.skinName(), c.name);
    const std::string skin = std::string("Skins/") + c.name + "/";
    EXPECT_EQ(s->body->sprite->name(), skin + "body");
    EXPECT_EQ(s->body->color, c.tint);
    // Pairs each list of limb renderers with the picture it must show. The picture names differ
    // from the field names: lower arms show "hand" and lower legs show "toe".
    const std::pair<const std::vector<Ref<SpriteRenderer>>*, const char*> limbs[] = {
        {&s->upperArms, "arm"}, {&s->lowerArms, "hand"}, {&s->upperLegs, "leg"}, {&s->lowerLegs, "toe"}};
    for (const auto& [renderers, part] : limbs) {
        // Without this check an empty list would skip the loop below and pass unnoticed.
        ASSERT_EQ(renderers->size(), 2u) << part;
        for (const auto& r : *renderers) {
            EXPECT_EQ(r->sprite->name(), skin + part);
            EXPECT_EQ(r->color, c.tint);
        }
    }
    // The pictures keep the size the prefab gave the limbs.
    EXPECT_NEAR(s->body->sprite->size().x, 0.672f, 1e-3);
    EXPECT_NEAR(s->upperLegs[0]->sprite->size().y, 0.888f, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Skins, SkinTest,
                         testing::Values(SkinCase{SkinType::basic, "basic", Color::black()},
                                         SkinCase{SkinType::hulk, "hulk", Color::white()},
                                         SkinCase{SkinType::wolverrine, "wolverrine", Color::white()},
                                         SkinCase{SkinType::panda, "panda", Color::white()}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the player has stored and what must come of it. A skinId of -1 means that no skin has been
// chosen, and 3 stands for hulk.
struct ChoiceCase {
    const char* name;
    bool useSkin;
    int skinId;
    SkinType worn;
    bool bubble;
};

class SkinChoiceTest : public GameplayFixture, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(SkinChoiceTest, WearsTheLevelsSkinUnlessThePlayersIsInUse) {
    const ChoiceCase& c = GetParam();
    // The level's own skin is thanos, which none of the stored choices name, so the skin worn
    // tells which side won.
    WritePlainLevel(2, true, "thanos");
    // Both settings are stored before the scene is built, so they are in place whether they are
    // read during the build or in Init.
    Store()->SetIsUseSkin(c.useSkin);
    Store()->SetSkinId(c.skinId);
    BuildScene();
    GameObject* bubble = GameObject::Create("Bubble", inGame->transform());
    inGame->buttonChooseLevelSkin = RectTransform::Of(bubble);
    // The bubble starts in the opposite of the expected state, so the test passes only if starting
    // the level really switches it.
    bubble->SetActive(!c.bubble);
    Loop::RunFrames(1);
    // The level is started by hand because the bubble has to be wired in between building the
    // scene and Init.
    gameplay()->Init(2);
    Loop::RunFrames(1);
    EXPECT_EQ(stickman()->skinType, c.worn);
    EXPECT_EQ(bubble->activeSelf(), c.bubble);
}

// The bubble follows skinId alone: shown for 3, hidden for -1, whichever skin is worn. The
// player's skin is worn only when it is both in use and chosen; the other three cases fall back to
// thanos.
INSTANTIATE_TEST_SUITE_P(
    Choices, SkinChoiceTest,
    testing::Values(ChoiceCase{"OwnSkinWithoutChoice", true, -1, SkinType::thanos, false},
                    ChoiceCase{"OwnSkinChosen", true, 3, SkinType::hulk, true},
                    ChoiceCase{"LevelSkinWithoutChoice", false, -1, SkinType::thanos, false},
                    ChoiceCase{"LevelSkinOfferingTheChosen", false, 3, SkinType::thanos, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Levels below 10 are padded, so 7 gives "07", while 108 keeps its three digits. Anything above
// 108 reuses the last level's animation, as 120 does.
TEST(FaceAnimation, NumbersTheLevelWithTwoDigitsUpToTheLast) {
    const std::pair<int, const char*> cases[] = {
        {1, "z-01-1-be"}, {7, "z-07-1-be"}, {42, "z-42-1-be"}, {108, "z-108-1-be"}, {120, "z-108-1-be"}};
    for (const auto& [level, name] : cases) EXPECT_EQ(StickmanController::FaceAnimation(level, "be"), name);
    EXPECT_EQ(StickmanController::FaceAnimation(9, "win"), "z-09-1-win");
}

TEST_F(GameplayFixture, TheFacePlaysTheLevelsAnimationsUnlessTheStickmanNamesItsOwn) {
    StartLevel(7);
    // Looks the track entry up anew at each call, because a change of animation puts another entry
    // in its place.
    const auto current = [] { return stickman()->head->state.GetCurrent(0); };
    ASSERT_TRUE(current());
    EXPECT_EQ(current()->animationName(), "z-07-1-be");
    EXPECT_TRUE(current()->loop());
    // A tiny fire on the head is enough to burn him, and the face must then switch to the looping
    // win animation.
    GameObject* fire = Hazard("Fire", part(Head)->transform()->position().xy(), {0.1f, 0.1f}, true);
    Loop::RunFrames(2);
    EXPECT_EQ(current()->animationName(), "z-07-1-win");
    EXPECT_TRUE(current()->loop());

    // Put out before the next level starts, so that it can't burn the new stickman and change his
    // face too.
    fire->SetActive(false);
    gameplay()->Init(8);
    LevelController* level = gameplay()->levelController.get();
    // Set after Init but before the next frame, in time for the face to start with it. The level
    // is fetched again because Init(8) brings in a new one with its own stickman.
    level->stickman->animBe = "calm";
    Loop::RunFrames(1);
    EXPECT_EQ(level->stickman->head->state.GetCurrent(0)->animationName(), "calm");
}

struct StartsCase {
    int startsBefore;  // the level under test is start number startsBefore + 2
    bool levelCanBreak;
    bool partsCanBreak;
};

class BreakRuleTest : public GameplayFixture, public testing::WithParamInterface<StartsCase> {};

// Two conditions must both hold: the level allows breaking, and enough levels have been started.
// The rule is checked on every part, then through its effect on one joint.
TEST_P(BreakRuleTest, PartsMayBreakFromTheEleventhStartWhereTheLevelAllowsIt) {
    const StartsCase& c = GetParam();
    WritePlainLevel(2, c.levelCanBreak);
    StartLevel(2, c.startsBefore);
    for (const auto& p : stickman()->stickmanParts)
        EXPECT_EQ(p->canBreak, c.partsCanBreak) << p->gameObject()->name();
    // SetBreakForce only takes where breaking is allowed.
    part(LowerLegL)->SetBreakForce(500);
    // Compares two truths: the force must be 500 where breaking is allowed, and anything but 500
    // where it isn't.
    EXPECT_EQ(part(LowerLegL)->joint->breakForce() == 500.0f, c.partsCanBreak);
}

// The first two cases sit on either side of the limit: 8 + 2 is the tenth start, still
// unbreakable, and 9 + 2 is the eleventh. The third shows that a level's refusal outweighs the
// count, the last that the permission stays.
INSTANTIATE_TEST_SUITE_P(Starts, BreakRuleTest,
                         testing::Values(StartsCase{8, true, false}, StartsCase{9, true, true},
                                         StartsCase{9, false, false}, StartsCase{40, true, true}));

TEST_F(GameplayFixture, AfterTheFirstBreakBalanceIsOffForGood) {
    StartLevel(2);
    StickmanController* s = stickman();
    Hazard("Fire", part(Head)->transform()->position().xy(), {0.1f, 0.1f}, true);
    Loop::RunFrames(2);
    ASSERT_TRUE(s->isBreak);
    for (const auto& b : s->balances) EXPECT_FALSE(b->enabled());
    // Switching balance off and on again would normally bring it back after a delay of 2 s. The
    // 2.5 s run below outlasts that delay, so a restart would show.
    s->ActiveBalance(false);
    s->ActiveBalance(true);
    Loop::RunSeconds(2.5);
    for (const auto& b : s->balances) EXPECT_FALSE(b->enabled());
    // No delayed return may be left waiting either, or balance could come back later than the test
    // looks.
    EXPECT_FALSE(s->coroutineEnableBalance);
}

// Step moves by a share t of the signed difference, reduced to at most half a turn, and leaves the
// result unwrapped. From -690 to 0 the difference of 690 reduces to -30; half of that is -15,
// giving -705.
TEST(BalanceStep, TurnsTheShorterWayRound) {
    struct Case {
        float current, target, t, expected;
    } cases[] = {
        {10, 0, 0.5f, 5},      // straight back
        {350, 0, 0.5f, 355},   // across 360 rather than back through 180
        {-10, 0, 1, 0},        // the whole way
        {190, 0, 0.5f, 275},   // just past half a turn: on round
        {-690, 0, 0.5f, -705}  // many turns wound up: only the remainder counts
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Balance::Step(c.current, c.target, c.t), c.expected, 1e-3)
            << c.current << " -> " << c.target;
}

TEST_F(GameplayFixture, BalanceRightsATippedTorsoOnlyWhileActive) {
    StartLevel(2);
    Rigidbody2D* torso = part(Torso)->rb.get();
    // Clears the active flag only; the components themselves stay enabled.
    for (const auto& b : stickman()->balances) b->active = false;
    torso->SetRotation(50);
    // The hinges pull the turned torso part of the way back at the first step; limp, he then
    // keeps toppling.
    Loop::RunSeconds(0.3);
    // He must still be clearly tipped at this point, otherwise the recovery below would prove
    // nothing about balance.
    const float limp = torso->rotation();
    EXPECT_GT(limp, 20);
    for (const auto& b : stickman()->balances) b->active = true;
    Loop::RunSeconds(1.0);
    EXPECT_NEAR(torso->rotation(), 0, 3);
}

}  // namespace
}  // namespace gameplay_test
