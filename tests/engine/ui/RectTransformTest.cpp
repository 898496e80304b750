/*
 * Checks how anchors, pivot, size and position combine into a rectangle, and that the layout
 * values and the plain transform stay two views of one placement. Rectangles are built under a
 * canvas, changed through one side and read back through the other, in the parent's space or as
 * world corners. Most checks read straight after the change without running a frame, so the
 * placement has to be up to date on every read.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/TransformTweens.h"

using namespace engine;
using uitest::Recorder;
using uitest::UiTest;

namespace {
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect inParent;  // the child's rectangle in its parent's space
};

class AnchorLayout : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

// The parent is 1000 × 500 with its pivot at the centre: x -500..500, y -250..250.
TEST_P(AnchorLayout, ChildRectFollowsAnchorsPivotAndOffsets) {
    const LayoutCase c = GetParam();
    Canvas* canvas = MakeCanvas();
    RectTransform* parent = MakeRect("parent", canvas, {}, {1000, 500});
    RectTransform* child = MakeRect("child", parent, {}, {});
    // The child starts with centred anchors and no size. Position goes last, because it is
    // measured from the anchors and places the pivot, both of which are set before it.
    child->SetPivot(c.pivot);
    child->SetAnchors(c.anchorMin, c.anchorMax);
    child->SetSizeDelta(c.sizeDelta);
    child->SetAnchoredPosition(c.anchoredPosition);
    // rect() is relative to the child's own pivot and localPosition() places that pivot in the
    // parent, so their sum is the rectangle in the parent's space.
    const Rect r = child->rect();
    const Vector3 at = child->transform()->localPosition();
    EXPECT_NEAR(r.x + at.x, c.inParent.x, 1e-3f);
    EXPECT_NEAR(r.y + at.y, c.inParent.y, 1e-3f);
    EXPECT_NEAR(r.width, c.inParent.width, 1e-3f);
    EXPECT_NEAR(r.height, c.inParent.height, 1e-3f);
    // Reading the placement back gives what was set.
    EXPECT_NEAR(child->anchoredPosition().x, c.anchoredPosition.x, 1e-3f);
    EXPECT_NEAR(child->anchoredPosition().y, c.anchoredPosition.y, 1e-3f);
}

// Take top_left_corner: the anchor point is (-500, 250), the position moves the pivot to (-490,
// 240), and a top-left pivot puts the 100 × 50 box at y 190. With stretched anchors the size is
// added to the anchored span: left_half_offset spans 500, and -30 leaves a width of 470 starting
// at -500 + 30.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnchorLayout,
    ::testing::Values(
        LayoutCase{
            "centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}},
        LayoutCase{"stretched_with_margin",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {0, 0},
                   {-20, -20},
                   {-490, -240, 980, 480}},
        LayoutCase{"top_left_corner", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50}, {-490, 190, 100, 50}},
        LayoutCase{"bottom_right_corner", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {200, 100}, {295, -245, 200, 100}},
        LayoutCase{"top_bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {-500, 170, 1000, 80}},
        LayoutCase{"pivot_at_corner",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {1, 1},
                   {0, 0},
                   {100, 100},
                   {-100, -100, 100, 100}},
        LayoutCase{
            "left_half_offset", {0, 0}, {0.5f, 1}, {0, 0.5f}, {30, 0}, {-30, 0}, {-470, -250, 470, 500}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, OffsetsMoveTheEdgesNotTheAnchors) {
    Canvas* canvas = MakeCanvas();
    RectTransform* parent = MakeRect("parent", canvas, {}, {1000, 500});
    RectTransform* child = MakeRect("child", parent, {}, {}, {0, 0}, {1, 1});
    // Each offset moves one corner from its anchor: the lower left goes to (-500 + 10, -250 + 20),
    // the upper right to (500 - 30, 250 - 40). That leaves 960 × 440.
    child->SetOffsetMin({10, 20});
    child->SetOffsetMax({-30, -40});
    const Rect r = child->rect();
    const Vector3 at = child->transform()->localPosition();
    EXPECT_NEAR(r.x + at.x, -490, 1e-3f);
    EXPECT_NEAR(r.y + at.y, -230, 1e-3f);
    EXPECT_NEAR(r.width, 960, 1e-3f);
    EXPECT_NEAR(r.height, 440, 1e-3f);
    EXPECT_EQ(child->anchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(child->anchorMax(), (Vector2{1, 1}));
}

TEST_F(UiTest, MovingTheTransformMovesTheAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("badge", canvas, {100, 0}, {50, 50}, {1, 1}, {1, 1});
    // The anchors stay put, so a shift of the local position has to show up as the same shift of
    // the anchored position.
    rt->transform()->SetLocalPosition(rt->transform()->localPosition() + Vector3{0, -30, 0});
    EXPECT_NEAR(rt->anchoredPosition().x, 100, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().y, -30, 1e-3f);
    // A transform tween ends where a move of the anchored position would.
    DOLocalMove(rt->transform(), rt->transform()->localPosition() + Vector3{-100, 0, 0}, 0.1f);
    // Ten frames are about 0.17 s, enough for the 0.1 s tween to finish.
    Idle(10);
    EXPECT_NEAR(rt->anchoredPosition().x, 0, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().y, -30, 1e-3f);
}

TEST_F(UiTest, CornerAnchoredRectStaysInItsCornerWhenTheScreenChanges) {
    Canvas* canvas = MakeCanvas("Canvas", 0, 1);  // match height: wider screens give wider canvases
    RectTransform* rt = MakeRect("close", canvas, {-60, -60}, {80, 80}, {1, 1}, {1, 1});
    // Corner 2 is the top right. The lambda asks again on each call, so the checks after the
    // resize don't see old corners.
    auto topRight = [&] { return rt->GetWorldCorners()[2]; };
    // The centre is 60 in from the corner and half the size is 40, which leaves a gap of 20.
    EXPECT_NEAR(topRight().x, 1080 - 20, 1e-2f);
    EXPECT_NEAR(topRight().y, 1920 - 20, 1e-2f);
    Screen::SetSize(1440, 1920);
    EXPECT_NEAR(topRight().x, 1440 - 20, 1e-2f);
    EXPECT_NEAR(topRight().y, 1920 - 20, 1e-2f);
    EXPECT_NEAR(rt->anchoredPosition().x, -60, 1e-3f);
}

TEST_F(UiTest, ScaleAndRotationOfTheTransformApplyToCornersAndHits) {
    Screen::SetSize(540, 960);  // canvas scale 0.5: world corners are screen pixels
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("card", canvas, {0, 0}, {200, 100});
    rt->transform()->SetLocalEulerZ(90);
    // The scale acts along the card's own axes before the turn, so doubling x makes the upright
    // card taller, not wider.
    rt->transform()->SetLocalScale({2, 1, 1});
    const auto c = rt->GetWorldCorners();
    // 400 × 100 canvas units turned upright: 50 × 200 screen pixels around the centre.
    const Rect box = rt->WorldBounds();
    EXPECT_NEAR(box.width, 50, 1e-2f);
    EXPECT_NEAR(box.height, 200, 1e-2f);
    EXPECT_NEAR(box.center().x, 270, 1e-2f);
    EXPECT_NEAR(box.center().y, 480, 1e-2f);
    // A quarter turn anticlockwise takes the local bottom-left corner to the lower right.
    EXPECT_NEAR(c[0].x, 270 + 25, 1e-2f);
    EXPECT_NEAR(c[0].y, 480 - 100, 1e-2f);
    // Both points would give the opposite answer without the rotation: upright, the card reaches
    // 100 pixels up and 25 sideways from its centre.
    EXPECT_TRUE(rt->ContainsScreenPoint({270, 480 + 90}));
    EXPECT_FALSE(rt->ContainsScreenPoint({270 + 40, 480}));
}
}  // namespace
