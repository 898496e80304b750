/*
 * Follows a pointer press from the raycast to the object that handles it. Hits are ordered by
 * canvas order and then by drawing order, and a hit without a handler passes the press up to a
 * parent that has one. The tests drive this with taps, drags and single press, move and release
 * steps, then compare click counters with the log of recorded objects, whose entries also pin the
 * order of the events. Button states, the return key, the query that keeps presses out of the game
 * world, and a target destroyed in mid press are covered as well.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::Recorder;
using uitest::UiTest;

namespace {
using Strings = std::vector<std::string>;
constexpr Vector2 kCentre{540, 960};

TEST_F(UiTest, LaterSiblingOnTopTakesThePress) {
    Canvas* canvas = MakeCanvas();
    Record(MakeImage("below", canvas, {}, {400, 400}));
    Record(MakeImage("above", canvas, {100, 0}, {400, 400}));
    // "below" spans x 340 to 740 and "above" 440 to 840, so x 390 meets one picture and x 590
    // meets both.
    Tap({540 - 150, 960});  // only "below" is there
    Tap({540 + 50, 960});   // both are: "above" is drawn later
    EXPECT_EQ(log,
              (Strings{"below:down", "below:up", "below:click", "above:down", "above:up", "above:click"}));
}

TEST_F(UiTest, HigherCanvasTakesThePressWhateverTheOrderItCameIn) {
    Canvas* popup = MakeCanvas("Popup", 5);
    Canvas* screen = MakeCanvas("Screen", 0);
    Canvas* overlay = MakeCanvas("Overlay", 5);  // same order as the popup, enabled later: on top of it
    Record(MakeImage("popup", popup, {}, {300, 300}));
    Record(MakeImage("screen", screen, {}, {300, 300}));
    Press(kCentre);
    // The overlay appears over the popup while the pointer is down. The popup still gets the
    // release of its own press, but no click, because it is no longer the topmost object under the
    // pointer; the next tap goes to the overlay entirely.
    Record(MakeImage("overlay", overlay, {}, {300, 300}));
    Release(kCentre);
    Tap(kCentre);
    EXPECT_EQ(log, (Strings{"popup:down", "popup:up", "overlay:down", "overlay:up", "overlay:click"}));
    const auto hits = EventSystem::RaycastAll(kCentre);
    // Topmost first: the overlay, the popup, then the screen with its lower order.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject->name(), "overlay");
    EXPECT_EQ(hits[2].gameObject->name(), "screen");
}

TEST_F(UiTest, ButtonKeepsItsPressFromTheSurfaceBelowButEmptySpaceReachesIt) {
    Canvas* canvas = MakeCanvas();
    Recorder* surface = Record(MakeFullScreen("surface", canvas));
    int clicks = 0;
    MakeButton("play", canvas, {0, -600}, {400, 150}, &clicks);
    // Canvas y runs upwards from the centre, so the button at -600 lies at screen y 360.
    Tap({540, 960 - 600});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.empty());
    // Four equal moves cover (100, -200), so each delta is (25, -50). The surface is still under
    // the pointer at the release, so it gets a click even after a drag, and that click comes
    // before the end of the drag.
    Drag({200, 1500}, {300, 1300}, 4);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log,
              (Strings{"surface:down", "surface:begin-drag", "surface:drag", "surface:drag", "surface:drag",
                       "surface:drag", "surface:up", "surface:click", "surface:end-drag"}));
    ASSERT_EQ(surface->dragDeltas.size(), 4u);
    EXPECT_NEAR(surface->dragDeltas.back().x, 25, 1e-3f);
    EXPECT_NEAR(surface->dragDeltas.back().y, -50, 1e-3f);
}

TEST_F(UiTest, PressOnACaptionGoesToTheControlUnderIt) {
    Canvas* canvas = MakeCanvas();
    Record(MakeFullScreen("surface", canvas));
    int clicks = 0;
    Button* b = MakeButton("play", canvas, {}, {400, 150}, &clicks);
    auto* caption = MakeRect("caption", b, {}, {}, {0, 0}, {1, 1})->gameObject()->AddComponent<Text>();
    caption->text = "PLAY";
    auto* icon = MakeImage("icon", b, {120, 0}, {60, 60});  // a raycast target without a handler
    Tap(kCentre);
    Tap(kCentre + Vector2{120, 0});
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(log.empty());
    // The raycast reports the icon itself, so the second click above reached the button by way of
    // the icon's parents.
    EXPECT_EQ(EventSystem::RaycastAll(kCentre + Vector2{120, 0}).front().gameObject.get(),
              icon->gameObject());
}

struct ReleaseCase {
    const char* name;
    std::vector<Vector2> path;  // moves after the press at the button's centre, the last one is the release
    int clicks;
};

class ReleasePlace : public UiTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ReleasePlace, ClickOnlyWhenReleasedOverThePressedButton) {
    Canvas* canvas = MakeCanvas();
    Record(MakeFullScreen("surface", canvas));
    int clicks = 0, otherClicks = 0;
    MakeButton("ok", canvas, {0, 0}, {300, 120}, &clicks);
    MakeButton("cancel", canvas, {0, -300}, {300, 120}, &otherClicks);
    Press(kCentre);
    const auto& path = GetParam().path;
    // Each point but the last is a move, and the last is the release, so a path needs at least one
    // point. Writing i + 1 < size() avoids subtracting from an unsigned size.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) MoveTo(path[i]);
    Release(path.back());
    EXPECT_EQ(clicks, GetParam().clicks);
    EXPECT_EQ(otherClicks, 0);
    // The streamed message is evaluated on failure alone, so log.front() is not called on an empty
    // log.
    EXPECT_TRUE(log.empty()) << "the surface below got " << log.front();
}

// The pressed button reaches 150 units sideways and 60 up and down from the centre, so an offset
// of (120, 30) is still on it. An offset of -300 in y is the centre of the other button, and +400
// meets nothing but the surface. Leaving the button does not cancel the press: coming back before
// the release still clicks.
INSTANTIATE_TEST_SUITE_P(
    Paths, ReleasePlace,
    ::testing::Values(ReleaseCase{"in_place", {kCentre}, 1},
                      ReleaseCase{"slid_within", {kCentre + Vector2{60, 0}, kCentre + Vector2{120, 30}}, 1},
                      ReleaseCase{"on_another_button", {kCentre + Vector2{0, -300}}, 0},
                      ReleaseCase{"on_empty_space", {kCentre + Vector2{0, 400}}, 0},
                      ReleaseCase{"out_and_back", {kCentre + Vector2{0, 400}, kCentre}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, NonInteractableButtonTakesThePressButDoesNothing) {
    Canvas* canvas = MakeCanvas();
    Record(MakeFullScreen("surface", canvas));
    int clicks = 0;
    Button* b = MakeButton("skip", canvas, {}, {300, 120}, &clicks);
    b->SetInteractable(false);
    Idle(10);  // longer than the fade
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Disabled);
    EXPECT_NEAR(b->targetGraphic->tint().a, b->colors.disabledColor.a, 1e-5f);
    Tap(kCentre);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(log.empty());
    b->SetInteractable(true);
    // No frames pass between switching the button on and this tap, so the click must not wait for
    // the tint to fade back.
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, PressedButtonShowsThePressedTintUntilReleased) {
    Canvas* canvas = MakeCanvas();
    Button* b = MakeButton("ok", canvas, {}, {300, 120}, nullptr);
    Press(kCentre);
    Idle(10);  // longer than the fade
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_NEAR(b->targetGraphic->tint().r, b->colors.pressedColor.r, 1e-4f);
    Release(kCentre);
    Idle(10);
    // The press also selected the button, so the release leads to Selected and not to Normal.
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Selected);
    EXPECT_NEAR(b->targetGraphic->tint().r, b->colors.selectedColor.r, 1e-4f);
    Tap({100, 100});  // pressing elsewhere ends the selection
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Normal);
}

TEST_F(UiTest, ReturnKeySubmitsTheSelectedButton) {
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    MakeButton("ok", canvas, {}, {300, 120}, &clicks);
    Tap(kCentre);
    Input::BeginFrame();
    Input::FeedKey("return", true);
    // The tap gave the first click and left the button selected; the key, fed after a new input
    // frame was begun, gives the second when the loop runs.
    Loop::Frame(kFrame);
    EXPECT_EQ(clicks, 2);
}

struct BlockCase {
    const char* name;
    Vector2 press;
    bool blocked;
};

class WorldPointer : public UiTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(WorldPointer, PressesStayOutOfTheWorldOnlyOnControlsAndVisiblePictures) {
    Canvas* canvas = MakeCanvas();
    MakeFullScreen("surface", canvas);
    MakeButton("play", canvas, {0, -600}, {400, 150}, nullptr);
    MakeImage("banner", canvas, {0, 600}, {1080, 200}, Color::FromRGB(0x204080));
    Image* shade = MakeImage("shade", canvas, {0, 0}, {200, 200}, Color::black());
    shade->color.a = 0;  // invisible and without a handler: the world still gets the press
    EXPECT_EQ(EventSystem::BlocksWorldPointer(GetParam().press), GetParam().blocked);
}

// The button's centre is at y 960 - 600 = 360 and the banner's at 960 + 600 = 1560, where it is
// wide enough to cover x 100. At (100, 100) there is nothing but the surface, which has no
// recorder in this test and so no handler.
INSTANTIATE_TEST_SUITE_P(Places, WorldPointer,
                         ::testing::Values(BlockCase{"button", {540, 360}, true},
                                           BlockCase{"visible_banner", {100, 1560}, true},
                                           BlockCase{"transparent_surface", {100, 100}, false},
                                           BlockCase{"invisible_picture", kCentre, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, DestroyingThePressedObjectMidPressIsHarmless) {
    Canvas* canvas = MakeCanvas();
    Recorder* r = Record(MakeImage("doomed", canvas, {}, {300, 300}));
    Press(kCentre);
    Destroy(r->gameObject());
    // This frame lets the destroy take effect before the pointer moves. From here on r must not be
    // used, so the check reads the fixture's log, where no drag, release or click may follow the
    // press.
    Idle(1);
    MoveTo(kCentre + Vector2{50, 0});
    Release(kCentre + Vector2{50, 0});
    EXPECT_EQ(log, (Strings{"doomed:down"}));
}
}  // namespace
