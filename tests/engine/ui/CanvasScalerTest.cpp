/*
 * Checks how the canvas scale follows from the screen size, the reference resolution and the
 * width-or-height match. A table of screens covers the blend and the canvas rectangle; the other
 * tests change the screen or the scaler after the canvas exists and read the scale straight away,
 * without running a frame in between. A reference that cannot be divided by must end in a logged
 * error and a usable scale.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/Log.h"

using namespace engine;
using uitest::Recorder;
using uitest::UiTest;

namespace {
struct ScaleCase {
    int width, height;
    float match;
    // Expected screen pixels per canvas unit, so the canvas size times this gives the screen size
    // back.
    float scale;
};

class ScaleWithScreenSize : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleWithScreenSize, CanvasTakesTheBlendedScaleAndCoversTheScreen) {
    const ScaleCase c = GetParam();
    Screen::SetSize(c.width, c.height);
    Canvas* canvas = MakeCanvas("Canvas", 0, c.match);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    // The canvas's own rectangle is the screen in canvas units, centred on the screen.
    const Rect r = canvas->GetComponent<RectTransform>()->rect();
    EXPECT_NEAR(r.width * c.scale, c.width, 1e-2f);
    EXPECT_NEAR(r.height * c.scale, c.height, 1e-2f);
    const auto corners = canvas->GetComponent<RectTransform>()->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 0, 1e-2f);
    EXPECT_NEAR(corners[0].y, 0, 1e-2f);
    EXPECT_NEAR(corners[2].x, c.width, 1e-2f);
    EXPECT_NEAR(corners[2].y, c.height, 1e-2f);
}

// The match blends the logarithms of the two ratios. For 2160 × 1920 they are 2 and 1, and halfway
// between is 2^0.5, about 1.414, where a plain average would give 1.5. For 1920 × 1080 the ratios
// 1.778 and 0.5625 multiply to 1, so the blend is 1.
INSTANTIATE_TEST_SUITE_P(Screens, ScaleWithScreenSize,
                         ::testing::Values(ScaleCase{1080, 1920, 0, 1},      // the reference
                                           ScaleCase{540, 960, 0.3f, 0.5f},  // same shape, half size
                                           ScaleCase{1080, 2340, 0, 1},      // tall phone, match width
                                           ScaleCase{1080, 2340, 1,
                                                     2340.0f / 1920},  // tall phone, match height
                                           ScaleCase{1536, 2048, 1, 2048.0f / 1920},  // tablet, match height
                                           ScaleCase{2160, 1920, 0.5f, std::sqrt(2.0f)},  // log blend
                                           ScaleCase{1920, 1080, 0.5f, 1}));  // landscape, halves cancel

TEST_F(UiTest, ScalerFollowsTheScreenWhenItChanges) {
    Canvas* canvas = MakeCanvas("Canvas", 0, 1);
    Screen::SetSize(720, 1280);
    EXPECT_NEAR(canvas->scaleFactor(), 1280.0f / 1920, 1e-5f);
    EXPECT_NEAR(canvas->size().y, 1920, 1e-2f);
    canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = 0;
    // Matching the width gives a scale of 1440 / 1080 = 1.333, so the canvas is 1080 units wide
    // again.
    Screen::SetSize(1440, 1920);
    EXPECT_NEAR(canvas->size().x, 1080, 1e-2f);
}

TEST_F(UiTest, ScalerWithBadReferenceReportsTheFieldAndUsesOne) {
    LogCapture logs;
    Canvas* canvas = MakeCanvas("HUD");
    // A zero width would make the width ratio a division by zero.
    canvas->GetComponent<CanvasScaler>()->referenceResolution = {0, 1920};
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "referenceResolution"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "'HUD'"));
}
}  // namespace
