/*
 * Checks the easing curves as plain functions of a time and an ease, with no engine running. One
 * test holds every listed curve to its end points, one compares chosen points with worked values,
 * and one samples the two back curves for their extremes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Ease.h"

namespace engine {
namespace {

// Kept by hand: an ease that is not listed here escapes the end point test.
constexpr Ease kAllEases[] = {Ease::Linear,    Ease::InQuad,    Ease::OutQuad, Ease::InOutQuad,
                              Ease::OutCubic,  Ease::InOutSine, Ease::InBack,  Ease::OutBack,
                              Ease::OutBounce, Ease::OutElastic};

TEST(Ease, EveryCurveStartsExactlyAtZeroAndEndsExactlyAtOne) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Ease e : kAllEases) {
        SCOPED_TRACE(static_cast<int>(e));
        // Exact equality is intended, so that a finished tween lands on its target without a
        // rounding error. Times outside 0 to 1 are held to the nearer end, and NaN, which fails
        // every ordered comparison, must give 0.
        EXPECT_EQ(Easing::Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 1.0f), 1.0f);
        EXPECT_EQ(Easing::Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 1.5f), 1.0f);
        EXPECT_EQ(Easing::Evaluate(e, nan), 0.0f);
    }
}

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

TEST(Ease, CurvesFollowTheirFormulas) {
    // Two points on a curve cover its separate branches. InOutQuad gives 2 x 0.25² = 0.125 in the
    // first half and 1 - 2 x 0.25² = 0.875 in the second.
    const EaseCase cases[] = {
        {Ease::Linear, 0.3f, 0.3f},           {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},         {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InOutQuad, 0.25f, 0.125f},     {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::OutCubic, 0.5f, 0.875f},       {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutSine, 0.25f, 0.1464466f},  // -(cos(pi t) - 1) / 2
        {Ease::InBack, 0.5f, -0.0876975f},    {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f},   {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutElastic, 0.5f, 1.015625f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " t " << c.t);
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(Ease, BackCurvesOvershootByTenPercent) {
    float outPeak = 0.0f, inDip = 0.0f;
    // The curves are smooth and flat around their extremes, so steps of 0.001 come well within the
    // tolerance.
    for (int i = 0; i <= 1000; ++i) {
        const float t = static_cast<float>(i) / 1000.0f;
        outPeak = std::fmax(outPeak, Easing::Evaluate(Ease::OutBack, t));
        inDip = std::fmin(inDip, Easing::Evaluate(Ease::InBack, t));
    }
    EXPECT_NEAR(outPeak, 1.1f, 1e-3f);
    EXPECT_NEAR(inDip, -0.1f, 1e-3f);
}

}  // namespace
}  // namespace engine
