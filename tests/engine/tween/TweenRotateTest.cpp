// Angle tweens: the shortest way against the full way, and an endless spin that keeps adding
// the same turn.
#include <cmath>

#include "TweenFixture.h"

namespace engine::testing_tween {
namespace {

// Both closures hold a reference to `angle`, so the variable must live for as long as the tween is
// updated.
Tween ToAngle(float& angle, float end, float duration, RotateMode mode) {
    return Tweening::ToAngle([&angle] { return angle; }, [&angle](float a) { angle = a; }, end, duration,
                             mode);
}

// A trap's blade spins for ever: from a0 to the absolute angle -360 the full way in 0.5 s,
// each repetition adding the first one's change (-360 - a0).
TEST_F(TweenTest, EndlessFullWaySpinAddsTheSameChangeEveryLoop) {
    for (const float a0 : {0.0f, 30.0f, 90.0f, 270.0f, 359.5f}) {
        SCOPED_TRACE(a0);
        // The spin never ends by itself and refers to the `angle` of its own iteration, so it has
        // to be killed before the next case steps the clock.
        Tweening::KillAll();
        float angle = a0;
        // From 30 the change is -390, so the loops end at -360, -750, -1140 and so on.
        const float change = -360.0f - a0;
        ToAngle(angle, -360, 0.5f, RotateMode::FastBeyond360)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Incremental);

        float previous = angle;
        for (int loop = 1; loop <= 6; ++loop) {
            for (int quarter = 0; quarter < 4; ++quarter) {
                Step(0.125f);
                // Strict, and checked across the seam between loops too: a repetition that started
                // again from a0 would jump upwards here.
                EXPECT_LT(angle, previous);  // always clockwise, never back
                previous = angle;
            }
            EXPECT_NEAR(angle, a0 + static_cast<float>(loop) * change, 1e-2f) << "after loop " << loop;
        }
        EXPECT_NEAR(angle, a0 + 6 * change, 1e-2f);

        // 2 s over loops of 0.5 s takes the count from 6 to 10. From 30 that is 30 - 3900 = -3870,
        // the same as if the frames had been short.
        Step(2.0f);  // one long frame spans four loops
        EXPECT_NEAR(angle, a0 + 10 * change, 1e-2f);
        Step(0.25f);
        EXPECT_NEAR(angle, a0 + 10.5f * change, 1e-2f);
    }
}

TEST_F(TweenTest, SpinFromZeroTurnsOnceClockwiseEveryHalfSecond) {
    float angle = 0;
    ToAngle(angle, -360, 0.5f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    Step(0.125f);
    // A quarter of the loop gives a quarter of -360. The angle is not wrapped, so two loops read
    // -720 rather than 0.
    EXPECT_FLOAT_EQ(angle, -90.0f);
    Step(0.375f);
    EXPECT_FLOAT_EQ(angle, -360.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(angle, -720.0f);
}

// `halfway` is the angle after 0.5 s of a linear 1 s tween, `last` the one it lands on.
struct RotateCase {
    float start, end;
    RotateMode mode;
    bool relative;
    float halfway, last;
};

TEST_F(TweenTest, FastTakesTheShortWayAndBeyond360TheFullWay) {
    // Fast turns by the difference brought within half a turn, and lands on start plus that turn,
    // not on the given end: 350 to 10 is +20, hence 360 and then 370, while 720 to 0 does not move
    // at all. A relative end is a plain offset in both modes: 30 + 720 = 750, with no shortening.
    const RotateCase cases[] = {
        {350, 10, RotateMode::Fast, false, 360, 370},
        {10, 350, RotateMode::Fast, false, 0, -10},
        {-90, 0, RotateMode::Fast, false, -45, 0},
        {0, 270, RotateMode::Fast, false, -45, -90},
        {0, 90, RotateMode::Fast, false, 45, 90},
        {720, 0, RotateMode::Fast, false, 720, 720},
        {350, 10, RotateMode::FastBeyond360, false, 180, 10},
        {0, 270, RotateMode::FastBeyond360, false, 135, 270},
        {30, 720, RotateMode::Fast, true, 390, 750},
        {30, -90, RotateMode::FastBeyond360, true, -15, -60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " to " << c.end << (c.relative ? " relative" : "")
                                        << (c.mode == RotateMode::Fast ? " fast" : " full way"));
        Tweening::KillAll();
        float angle = c.start;
        // Set before the first Step, because a started tween no longer accepts SetRelative.
        ToAngle(angle, c.end, 1, c.mode).SetEase(Ease::Linear).SetRelative(c.relative);
        Step(0.5f);
        EXPECT_FLOAT_EQ(angle, c.halfway);
        Step(0.5f);
        EXPECT_EQ(angle, c.last);
    }
}

}  // namespace
}  // namespace engine::testing_tween
