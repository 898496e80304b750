#include <gtest/gtest.h>

#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/InputInjector.h"
#include "engine/Loop.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "support/WorldTest.h"

namespace engine {
namespace {

// What Input showed to components on each frame.
struct Seen {
    int frame;
    bool down, held, up;
    Vector2 pos;
    size_t events;
    bool key;
};

struct Watcher : Component {
    ENGINE_COMPONENT(Watcher)
    std::vector<Seen>* seen = nullptr;
    void Update() override {
        seen->push_back({Time::frameCount(), Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
                         Input::GetMouseButtonUp(0), Input::mousePosition(),
                         Input::FramePointerEvents().size(), Input::GetKeyDown("escape")});
    }
};

class InjectorTest : public test_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        GameObject::Create("Watcher")->AddComponent<Watcher>()->seen = &seen;
    }
    std::vector<Seen> seen;
};

TEST_F(InjectorTest, PressMoveAndReleaseArriveOnTheirFrames) {
    InputInjector::Press(2, {100, 200});
    InputInjector::Move(3, {150, 250});
    InputInjector::Release(5, {160, 260});
    InputInjector::Key(4, "escape", true);
    EXPECT_EQ(InputInjector::pending(), 4);
    Loop::RunFrames(6);
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_FALSE(seen[0].held);
    EXPECT_TRUE(seen[1].down && seen[1].held);
    EXPECT_EQ(seen[1].pos, (Vector2{100, 200}));
    EXPECT_FALSE(seen[2].down);  // the press flag lasts one frame
    EXPECT_TRUE(seen[2].held);
    EXPECT_EQ(seen[2].pos, (Vector2{150, 250}));
    EXPECT_TRUE(seen[3].key);
    EXPECT_EQ(seen[3].events, 0u);
    EXPECT_TRUE(seen[4].up && !seen[4].held);
    EXPECT_EQ(seen[4].pos, (Vector2{160, 260}));
    EXPECT_FALSE(seen[5].up);
    EXPECT_EQ(InputInjector::pending(), 0);
}

TEST_F(InjectorTest, DragMovesInEqualStepsAndLetsGoAtTheEnd) {
    const int start = Time::frameCount() + 1;
    InputInjector::Drag(start, {0, 0}, {400, -200}, 4);
    Loop::RunFrames(6);
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_TRUE(seen[0].down);
    EXPECT_EQ(seen[0].pos, (Vector2{0, 0}));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(seen[static_cast<size_t>(i)].held);
        EXPECT_EQ(seen[static_cast<size_t>(i)].pos, (Vector2{100.0f * i, -50.0f * i}));
    }
    // The last step and the release come in the same frame, in that order.
    EXPECT_TRUE(seen[4].up);
    EXPECT_EQ(seen[4].events, 2u);
    EXPECT_EQ(Input::FramePointerEvents().size(), 0u);
    EXPECT_EQ(seen[4].pos, (Vector2{400, -200}));
    EXPECT_FALSE(seen[5].held);
}

TEST_F(InjectorTest, EventsForPastFramesArriveNextAndOrderIsKept) {
    Loop::RunFrames(3);
    InputInjector::Release(9, {5, 5});
    InputInjector::Press(1, {1, 1});  // frame 1 has passed: it comes in frame 4
    InputInjector::Move(1, {2, 2});
    Loop::RunFrames(1);
    EXPECT_TRUE(seen.back().down);
    EXPECT_EQ(seen.back().pos, (Vector2{2, 2}));
    EXPECT_EQ(seen.back().events, 2u);
    EXPECT_EQ(InputInjector::pending(), 1);
    InputInjector::Tap(6, {7, 7});
    Loop::RunFrames(5);         // frames 5..9
    EXPECT_TRUE(seen[5].down);  // frame 6
    EXPECT_TRUE(seen[6].up);    // frame 7
    EXPECT_TRUE(seen[8].up);    // frame 9: the first release, scheduled before them all
    EXPECT_EQ(seen[8].pos, (Vector2{5, 5}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

struct PressCounter : Component {
    ENGINE_COMPONENT(PressCounter)
    int downs = 0, ups = 0, downFrame = 0;
    void OnMouseDown() override {
        ++downs;
        downFrame = Time::frameCount();
    }
    void OnMouseUp() override { ++ups; }
};

// The pump runs before the physics reads the frame's presses, and the physics finds colliders
// through the main camera, wherever it looks.
TEST_F(InjectorTest, InjectedPressReachesTheColliderUnderTheMainCamera) {
    Screen::SetSize(1080, 1920);
    GameObject* box = GameObject::Create("Box");
    box->transform()->SetPosition({20, 5, 0});
    box->AddComponent<BoxCollider2D>()->SetSize({2, 2});
    auto* counter = box->AddComponent<PressCounter>();
    Loop::RunFrames(1);  // the physics is running before any input is scheduled
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({20, 5, -10});
    cam->AddComponent<Camera>()->orthographicSize = 9.6f;
    const int next = Time::frameCount() + 1;
    InputInjector::Tap(next, {540, 960});        // the screen's centre: on the box
    InputInjector::Tap(next + 3, {1000, 1800});  // far off it
    Loop::RunFrames(6);
    EXPECT_EQ(counter->downs, 1);
    EXPECT_EQ(counter->downFrame, next);  // in the frame of the press, not one later
    EXPECT_EQ(counter->ups, 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The touch screen: the first finger down is the pointer, exactly as the mouse, until it lifts;
// other fingers are touches only. Injected finger events and the window's SDL finger events
// take the same path.
class FingerTest : public InjectorTest {};

TEST_F(FingerTest, TheFirstFingerDrivesThePointerAndTheOthersDoNot) {
    using P = TouchPhase;
    InputInjector::Finger(2, 5, P::Began, {100, 200});
    InputInjector::Finger(3, 9, P::Began, {400, 500});  // a second finger: a touch only
    InputInjector::Finger(3, 5, P::Moved, {120, 220});
    InputInjector::Finger(4, 9, P::Moved, {410, 510});
    InputInjector::Finger(5, 9, P::Ended, {410, 510});
    InputInjector::Finger(6, 5, P::Ended, {130, 230});
    InputInjector::Finger(8, 9, P::Began, {300, 300});  // the next first finger
    Loop::RunFrames(9);
    ASSERT_EQ(seen.size(), 9u);
    struct Want {
        bool down, held, up;
        Vector2 pos;
    };
    const Want want[] = {{false, false, false, {}},         {true, true, false, {100, 200}},
                         {false, true, false, {120, 220}},  {false, true, false, {120, 220}},
                         {false, true, false, {120, 220}},  {false, false, true, {130, 230}},
                         {false, false, false, {130, 230}}, {true, true, false, {300, 300}},
                         {false, true, false, {300, 300}}};
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(seen[i].frame));
        EXPECT_EQ(seen[i].down, want[i].down);
        EXPECT_EQ(seen[i].held, want[i].held);
        EXPECT_EQ(seen[i].up, want[i].up);
        if (i > 0) {
            EXPECT_EQ(seen[i].pos, want[i].pos);
        }
    }
}

TEST_F(FingerTest, AFingerDragIsTheSameAsAMouseDrag) {
    InputInjector::FingerDrag(2, 1, {100, 100}, {200, 300}, 4);
    Loop::RunFrames(7);
    std::vector<Seen> fingers = seen;
    test_support::ResetWorld();
    seen.clear();
    GameObject::Create("Watcher")->AddComponent<Watcher>()->seen = &seen;
    InputInjector::Drag(2, {100, 100}, {200, 300}, 4);
    Loop::RunFrames(7);
    ASSERT_EQ(fingers.size(), seen.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fingers[i].down, seen[i].down);
        EXPECT_EQ(fingers[i].held, seen[i].held);
        EXPECT_EQ(fingers[i].up, seen[i].up);
        EXPECT_EQ(fingers[i].pos, seen[i].pos);
        EXPECT_EQ(fingers[i].events, seen[i].events);
    }
}

}  // namespace
}  // namespace engine
