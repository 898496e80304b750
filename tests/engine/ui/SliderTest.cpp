/*
 * Builds a slider from plain rectangles and checks how pointer positions turn into values and how
 * the fill and handle follow. Build gives a range up to 10 and a value of 5, so on the 800-pixel
 * bar one unit is 80 pixels and the handle starts in the middle. Tests attach listeners after
 * Build, so its own value changes are not recorded.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Slider.h"

using namespace engine;
using uitest::Recorder;
using uitest::UiTest;

namespace {
// A slider 800 × 60 at the centre of the screen: x 140..940, y 930..990.
struct SliderParts {
    Slider* slider;
    RectTransform* fill;
    RectTransform* handle;
};

class SliderTest : public UiTest {
protected:
    SliderParts Build(Slider::Direction direction = Slider::Direction::LeftToRight,
                      Vector2 size = {800, 60}) {
        Canvas* canvas = MakeCanvas();
        MakeFullScreen("surface", canvas);
        RectTransform* root = MakeRect("volume", canvas, {}, size);
        root->gameObject()->AddComponent<Image>()->color = Color::FromRGB(0x333333);
        RectTransform* fillArea = MakeRect("fill area", root, {}, {}, {0, 0}, {1, 1});
        // The fill has no size of its own: its width comes from its anchors alone, which is why
        // the tests read anchorMax to see how far it reaches.
        RectTransform* fill = MakeRect("fill", fillArea, {}, {}, {0, 0}, {0, 1});
        fill->gameObject()->AddComponent<Image>();
        RectTransform* slide = MakeRect("handle area", root, {}, {}, {0, 0}, {1, 1});
        RectTransform* handle = MakeRect("handle", slide, {}, {40, 40});
        handle->gameObject()->AddComponent<Image>();
        auto* s = root->gameObject()->AddComponent<Slider>();
        s->direction = direction;
        s->fillRect = fill;
        s->handleRect = handle;
        // The maximum goes first because SetValue clamps to the range.
        s->SetMaxValue(10);
        s->SetValue(5);
        return {s, fill, handle};
    }
};

TEST_F(SliderTest, PressSetsTheValueAndDraggingFollowsThePointer) {
    auto [s, fill, handle] = Build();
    std::vector<float> changes;
    s->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    Press({140 + 200, 960});  // a quarter of the way
    EXPECT_NEAR(s->value(), 2.5f, 1e-3f);
    MoveTo({140 + 600, 940});  // three quarters; leaving the bar sideways still counts
    MoveTo({2000, 960});       // past the end: clamped
    Release({2000, 960});
    EXPECT_NEAR(s->value(), 10, 1e-3f);
    // One change each for the press, the move to three quarters and the clamped move. The release
    // happens where the pointer already was and adds none.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_NEAR(changes[1], 7.5f, 1e-3f);
    // The fill reaches the value; the handle sits on it.
    EXPECT_NEAR(fill->anchorMax().x, 1, 1e-6f);
    EXPECT_NEAR(handle->GetWorldCorners()[2].x, 940 + 20, 1e-2f);
}

TEST_F(SliderTest, HandleGrabbedOffCentreDoesNotJump) {
    auto [s, fill, handle] = Build();
    const float handleX = handle->WorldBounds().center().x;  // value 5: the middle, 540
    // The handle covers 520 to 560, so 555 grabs it. Read as a place on the bar, 555 would give
    // about 5.19; instead the grab offset is kept and the value stays 5. The 80 pixels that follow
    // add exactly one unit.
    Press({handleX + 15, 960});
    EXPECT_NEAR(s->value(), 5, 1e-3f);
    MoveTo({handleX + 15 + 80, 960});
    EXPECT_NEAR(s->value(), 6, 1e-3f);
    Release({handleX + 95, 960});
}

struct DirectionCase {
    Slider::Direction direction;
    Vector2 size;
    Vector2 press;  // a quarter of the way from the left or bottom
    float value;
};

class SliderDirection : public SliderTest, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(SliderDirection, ValueRunsAlongTheSliderDirection) {
    const DirectionCase c = GetParam();
    auto [s, fill, handle] = Build(c.direction, c.size);
    Tap(c.press);
    EXPECT_NEAR(s->value(), c.value, 1e-3f);
    EXPECT_NEAR(s->normalizedValue(), c.value / 10, 1e-4f);
}

// Each press is a quarter along the bar from the left or bottom: (340 - 140) / 800, or (760 - 560)
// / 800 when upright. The two reversed directions count from the other end and give 7.5. The
// presses land 200 pixels from the handle's centre, so no grab offset comes into play.
INSTANTIATE_TEST_SUITE_P(
    Directions, SliderDirection,
    ::testing::Values(DirectionCase{Slider::Direction::LeftToRight, {800, 60}, {340, 960}, 2.5f},
                      DirectionCase{Slider::Direction::RightToLeft, {800, 60}, {340, 960}, 7.5f},
                      DirectionCase{Slider::Direction::BottomToTop, {60, 800}, {540, 760}, 2.5f},
                      DirectionCase{Slider::Direction::TopToBottom, {60, 800}, {540, 760}, 7.5f}));

TEST_F(SliderTest, WholeNumbersRoundAndNonInteractableSliderIgnoresThePointer) {
    auto [s, fill, handle] = Build();
    s->SetWholeNumbers(true);
    Tap({140 + 330, 960});  // 4.125
    EXPECT_FLOAT_EQ(s->value(), 4);
    s->SetInteractable(false);
    // On an interactable slider this drag would run from 8.75 down to 1.25.
    Drag({140 + 700, 960}, {140 + 100, 960}, 3);
    EXPECT_FLOAT_EQ(s->value(), 4);
    // Code still sets it: a loader's progress bar.
    s->SetValue(42);
    // SetValue works despite the slider being non-interactable, but still clamps 42 to the
    // maximum. The fill follows at once, with no frame run.
    EXPECT_FLOAT_EQ(s->value(), 10);
    EXPECT_NEAR(fill->anchorMax().x, 1, 1e-6f);
}
}  // namespace
