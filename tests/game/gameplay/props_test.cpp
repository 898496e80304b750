// The level props and the extension functions.
#include <chrono>
#include <set>

#include "GameplayFixture.h"
#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/HingeJoint2D.h"
#include "engine/Random.h"
#include "engine/ui/Canvas.h"
#include "game/gameplay/ActiveTrap.h"
#include "game/gameplay/MyExtensions.h"
#include "game/gameplay/ToolRandomLevel.h"
#include "game/gameplay/TurrnOffHint.h"

namespace gameplay_test {
namespace {

using Zorvin::MyExtensions;
using Zorvin::RagdollBreak::ActiveTrap;
using Zorvin::RagdollBreak::ToolRandomLevel;
using Zorvin::RagdollBreak::TurrnOffHint;

// Counts OnEnable calls, which shows a second switching-on that activeSelf alone could not reveal.
struct EnableCounter : Component {
    ENGINE_COMPONENT(EnableCounter)
    int enables = 0;
    void OnEnable() override { ++enables; }
};

TEST_F(GameplayFixture, ActiveTrapSwitchesItsObjectOnOnceWhenPressed) {
    StartLevel(2);
    GameObject* lever = GameObject::Create("Lever");
    lever->transform()->SetPosition({3, 5, 0});
    lever->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    GameObject* trap = GameObject::Create("Falling rock");
    auto* counter = trap->AddComponent<EnableCounter>();
    // The counter is added while the object is still on, so it may already have counted an enable.
    // The test therefore compares with a baseline read after the switch-off, not with zero.
    trap->SetActive(false);
    lever->AddComponent<ActiveTrap>()->activeObj = trap;
    Loop::RunFrames(1);
    const int before = counter->enables;

    InputInjector::Tap(NextFrame(), ScreenOf({3, 5}));
    Loop::RunFrames(3);
    EXPECT_TRUE(trap->activeSelf());
    EXPECT_EQ(counter->enables, before + 1);
    // Still on the lever, whose unit box reaches 0.5 from its centre at (3, 5). A second press
    // must neither switch the trap off nor send it through another enable.
    InputInjector::Tap(NextFrame(), ScreenOf({3.2f, 5.1f}));
    Loop::RunFrames(3);
    EXPECT_TRUE(trap->activeSelf());
    EXPECT_EQ(counter->enables, before + 1);
}

class HintTest : public GameplayFixture {
protected:
    // A hinged flap held by two pins, with a trigger that notices what touches it.
    TurrnOffHint* Flap() {
        GameObject* flap = GameObject::Create("Flap");
        flap->transform()->SetPosition({0, 3, 0});
        auto* rb = flap->AddComponent<Rigidbody2D>();
        rb->SetGravityScale(0);
        flap->AddComponent<BoxCollider2D>()->SetSize({2, 0.3f});
        flap->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
        // The box is 2 wide, so anchors at -1 and 1 pin the flap at its two ends.
        flap->AddComponent<HingeJoint2D>()->SetAnchor({-1, 0});
        flap->AddComponent<HingeJoint2D>()->SetAnchor({1, 0});
        // Added after both hinges. The test expects hintJoints to hold two entries although
        // nothing here fills it, so keep this order.
        return flap->AddComponent<TurrnOffHint>();
    }
    // The ball appears at the flap's own position and has no gravity, so it overlaps the trigger
    // from the start and needs no push to touch it.
    static void Touch(const char* tag) {
        GameObject* ball = GameObject::Create("Ball");
        ball->SetTag(tag);
        ball->transform()->SetPosition({0, 3, 0});
        ball->AddComponent<Rigidbody2D>()->SetGravityScale(0);
        ball->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
    }
};

TEST_F(HintTest, TurrnOffHintLetsGoOnlyForHeo) {
    TurrnOffHint* hint = Flap();
    ASSERT_EQ(hint->hintJoints.size(), 2u);
    Touch("Player");
    Loop::RunFrames(3);
    for (const auto& j : hint->hintJoints) EXPECT_TRUE(j->enabled());
    // The "Player" ball is still in place, so what changes between the two checks is the arrival
    // of the "Heo" ball.
    Touch("Heo");
    Loop::RunFrames(3);
    for (const auto& j : hint->hintJoints) EXPECT_FALSE(j->enabled());
}

TEST_F(GameplayFixture, ToolRandomLevelRenumbersFromTwoInAShuffledOrder) {
    GameObject* tool = GameObject::Create("Tool");
    auto* renamer = tool->AddComponent<ToolRandomLevel>();
    std::vector<GameObject*> levels;
    for (int i = 0; i < 5; ++i)
        levels.push_back(GameObject::Create("L" + std::to_string(i), tool->transform()));
    for (GameObject* g : levels) renamer->levels.emplace_back(g);
    // A fixed seed makes the shuffle the same on every run.
    Random::InitState(7);
    renamer->RandomLevel();
    std::set<std::string> names;
    for (size_t i = 0; i < renamer->levels.size(); ++i) {
        // The name follows from the place in the list after the call: index 0 is Level_2 and index
        // 4 is Level_6.
        EXPECT_EQ(renamer->levels[i]->name(), "Level_" + std::to_string(i + 2));
        names.insert(renamer->levels[i]->name());
    }
    EXPECT_EQ(names, (std::set<std::string>{"Level_2", "Level_3", "Level_4", "Level_5", "Level_6"}));
}

TEST(Shuffle, KeepsTheElementsAndRepeatsWithTheSeed) {
    // The two sizes with nothing to swap: the shuffle must accept them and leave them as they are.
    std::vector<int> empty, one{9};
    MyExtensions::Shuffle(empty);
    MyExtensions::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{9});

    const std::vector<int> ordered{1, 2, 3, 4, 5, 6, 7, 8};
    // Reseeds and starts from a fresh copy of the ordered list on every call, so the result
    // depends on the seed alone and not on earlier calls.
    auto shuffled = [&](unsigned seed) {
        Random::InitState(seed);
        std::vector<int> v = ordered;
        MyExtensions::Shuffle(v);
        return v;
    };
    const std::vector<int> a = shuffled(11);
    EXPECT_TRUE(std::is_permutation(a.begin(), a.end(), ordered.begin()));
    EXPECT_EQ(a, shuffled(11));
    std::set<std::vector<int>> orders;
    for (unsigned seed = 0; seed < 20; ++seed) orders.insert(shuffled(seed));
    // Two seeds may land on the same order by chance, so 16 distinct orders out of 20 are enough.
    EXPECT_GT(orders.size(), 15u) << "different seeds give different orders";
}

TEST_F(GameplayFixture, SwitchedOffChildrenAreFoundAndCounted) {
    GameObject* parent = GameObject::Create("Parent");
    // Gives the children at indexes 0 to 3 the states off, on, on, off.
    for (bool on : {false, true, true, false})
        GameObject::Create("Child", parent->transform())->SetActive(on);
    // A child switched on under a parent that is off still counts as on.
    parent->SetActive(false);
    const Transform* t = parent->transform();
    // The number acts as the index to start searching from, and the answer is the index of the
    // first child that is off. Starting at 1 or 2 finds 3, leaving the number out finds 0, and
    // starting at 4, past the last child, gives -1.
    EXPECT_EQ(MyExtensions::FindChildInActive(t, 2), 3);
    EXPECT_EQ(MyExtensions::FindChildInActive(t, 1), 3);
    EXPECT_EQ(MyExtensions::FindChildInActive(t), 0);
    EXPECT_EQ(MyExtensions::FindChildInActive(t, 4), -1);
    // Counts the children's own switches. Judged by whether they are active in the scene, all four
    // would count, since their parent is off.
    EXPECT_EQ(MyExtensions::ChildCountInActive(t), 2);
}

TEST_F(GameplayFixture, PointsBecomeCanvasPositionsFromTheCentre) {
    Screen::SetSize(1080, 1920);
    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    // Viewport coordinates run from 0 to 1 from the bottom left, while canvas positions start at
    // the centre. For x, (0.25 - 0.5) * 1080 = -270; for y, (0.75 - 0.5) * 1920 = 480. The depth
    // of 7 in the first case must come out as 0.
    const struct {
        Vector3 viewport, expected;
    } cases[] = {
        {{0.5f, 0.5f, 7}, {0, 0, 0}}, {{1, 0, 0}, {540, -960, 0}}, {{0.25f, 0.75f, 0}, {-270, 480, 0}}};
    for (const auto& c : cases) {
        const Vector3 got = MyExtensions::ViewportToCanvasPosition(*canvas, c.viewport);
        EXPECT_NEAR(got.x, c.expected.x, 1e-3);
        EXPECT_NEAR(got.y, c.expected.y, 1e-3);
        EXPECT_EQ(got.z, 0);
    }
    // Screen pixels are shifted by half the screen: 1080 - 540 = 540 and 480 - 960 = -480.
    const Vector3 screen = MyExtensions::ScreenToCanvasPosition(*canvas, {1080, 480, 3});
    EXPECT_NEAR(screen.x, 540, 1e-3);
    EXPECT_NEAR(screen.y, -480, 1e-3);

    GameObject* camGo = GameObject::Create("Camera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    // This is half the visible height. The half width follows from the screen's shape: 9.6 * 1080
    // / 1920 = 5.4.
    cam->orthographicSize = 9.6f;
    // 9.6 units up is the top edge, 5.4 units right the right edge.
    const Vector3 top = MyExtensions::WorldToCanvasPosition(*canvas, {5.4f, 9.6f, 0}, cam);
    EXPECT_NEAR(top.x, 540, 0.1);
    EXPECT_NEAR(top.y, 960, 0.1);
    // Leaves the camera argument out. 4.8 units down is half of the 9.6 to the bottom edge, so the
    // result is half of 960 below the centre.
    const Vector3 viaMain = MyExtensions::WorldToCanvasPosition(*canvas, {0, -4.8f, 0});
    EXPECT_NEAR(viaMain.y, -480, 0.1);
}

TEST(ColourComparison, RoundsEachChannelToABandIgnoresAlpha) {
    // The cases fit this rule: clamp a channel to 0 to 1, multiply by 255, round halves to even,
    // then compare whole numbers. So 0.5 gives 127.5 and then 128, 0.501 gives 127.755 and also
    // 128, and 0.51 gives 130.05 and then 130.
    const struct {
        Color a, b;
        bool equal;
    } cases[] = {
        {{1, 0, 0, 1}, {1, 0, 0, 0}, true},             // alpha is not compared
        {{0.5f, 0, 0}, {0.501f, 0, 0}, true},           // both 128
        {{0.5f, 0, 0}, {0.51f, 0, 0}, false},           // 128 and 130
        {{1.5f, -1, 0}, {1, 0, 0}, true},               // clamped first
        {{0, 0, 0.3f}, {0, 0.01f, 0.3f}, false},        // green differs
        {{0.5f / 255, 0, 0}, {0, 0, 0}, true},          // half a step rounds to even: 0
        {{1.5f / 255, 0, 0}, {2.0f / 255, 0, 0}, true}  // 1.5 rounds to even: 2
    };
    for (const auto& c : cases) EXPECT_EQ(MyExtensions::IsEqualTo(c.a, c.b), c.equal) << c.a << " vs " << c.b;
    const std::vector<Color> palette{{1, 0, 0}, {0, 1, 0}};
    // Matches the second palette entry despite the alpha of 0.2, so the search follows the same
    // rule as IsEqualTo.
    EXPECT_TRUE(MyExtensions::IsExist(palette, {0, 1, 0, 0.2f}));
    EXPECT_FALSE(MyExtensions::IsExist(palette, {0, 0, 1}));
    EXPECT_FALSE(MyExtensions::IsExist({}, {0, 0, 0}));
}

TEST(Calendar, MonthsAndDaySpans) {
    using namespace std::chrono;
    const auto feb = MyExtensions::GetDatesInMonth(2024, 2);
    // Has to stop the test on failure, because front and back on an empty list would be undefined.
    ASSERT_EQ(feb.size(), 29u);
    EXPECT_EQ(feb.front(), sys_days{2024y / February / 1});
    EXPECT_EQ(feb.back(), sys_days{2024y / February / 29});
    EXPECT_EQ(MyExtensions::GetDatesInMonth(2023, 12).size(), 31u);
    // A month out of range is refused and does not roll over into January of the next year.
    EXPECT_THROW(MyExtensions::GetDatesInMonth(2023, 13), std::invalid_argument);

    // Mid-month and mid-afternoon: neither the day nor the hour may change the month's length.
    const MyExtensions::DateTime midFeb = sys_days{2023y / February / 14} + hours{15};
    EXPECT_EQ(MyExtensions::TotalDaysInMonth(midFeb), 28);
    EXPECT_EQ(MyExtensions::TotalDaysInMonth(sys_days{2024y / April / 30}), 30);

    const MyExtensions::DateTime start = sys_days{2024y / March / 10} + hours{8};
    // The results fit whole days cut towards zero, plus one, so the starting day counts. 5 hours
    // give 0 + 1 = 1, 60 hours (2.5 days) give 2 + 1 = 3, -36 hours (-1.5) give -1 + 1 = 0 and -60
    // hours give -2 + 1 = -1. Rounding down instead would turn the -36 hour case into -1.
    EXPECT_EQ(MyExtensions::GetTotalDays(start, start + hours{5}), 1);
    EXPECT_EQ(MyExtensions::GetTotalDays(start, start - hours{36}), 0);
    EXPECT_EQ(MyExtensions::GetTotalDays(start, start + hours{60}), 3);
    EXPECT_EQ(MyExtensions::GetTotalDays(start, start - hours{60}), -1);
}

}  // namespace
}  // namespace gameplay_test
