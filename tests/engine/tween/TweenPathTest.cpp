// Shakes and punches: paths of waypoints around the start value, watched through the setter at
// the moments where their segments end.
#include <cmath>
#include <vector>

#include "TweenFixture.h"
#include "tween/TweenPlugin.h"

namespace engine::testing_tween {
namespace {

constexpr float kTol = 1e-4f;

// Where segment i of n ends, as a share of the duration: i + 1 shares each when growing.
double SegmentEnd(int i, int n, bool growing) {
    // Segment i takes i + 1 of the n(n + 1)/2 shares, so the first i + 1 segments take (i + 1)(i +
    // 2)/2 and the halves cancel. For n = 4 the ends are 0.1, 0.3, 0.6 and 1. The cast makes the
    // denominator a double; without it the integer division would give 0 for all but the last
    // segment.
    return growing ? (i + 1) * (i + 2) / static_cast<double>(n * (n + 1)) : (i + 1) / static_cast<double>(n);
}

void ExpectNear(Vector3 actual, Vector3 expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Degrees between two vectors, from their dot product over their lengths. Rounding can push the
// cosine just past 1, where acos returns NaN, hence the clamp. A zero vector gives NaN too, which
// fmin swaps for 1, so the result is 0 degrees and proves nothing: callers have to leave such
// vectors out.
float AngleBetween(Vector3 a, Vector3 b) {
    const float c = (a.x * b.x + a.y * b.y + a.z * b.z) / (a.Magnitude() * b.Magnitude());
    return std::acos(std::fmax(-1.0f, std::fmin(1.0f, c))) * kRad2Deg;
}

// The tweens read and write `value` through `this`, so none may be updated after the fixture is
// gone; TearDown kills them first.
class PathTest : public TweenTest {
protected:
    Tween Shake(float duration, float strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
        return Tweening::Shake([this] { return value; }, [this](Vector3 v) { value = v; }, duration, strength,
                               vibrato, randomness, snapping, fadeOut);
    }
    Tween Punch(Vector3 punch, float duration, int vibrato, float elasticity) {
        return Tweening::Punch([this] { return value; }, [this](Vector3 v) { value = v; }, punch, duration,
                               vibrato, elasticity);
    }
    // Offsets from `start` at the end of each of n segments; checks on the way that each
    // segment is a straight line (its middle is the mean of its ends), which pins n.
    std::vector<Vector3> Waypoints(Vector3 start, float duration, int n, bool growing) {
        // Times are counted from zero, so the tween must have just been created and now_ must be
        // 0. The clock is left at the end of the last segment.
        std::vector<Vector3> offsets;
        Vector3 previous = start;
        for (int i = 0; i < n; ++i) {
            const double begin = i > 0 ? SegmentEnd(i - 1, n, growing) * duration : 0.0;
            const double end = SegmentEnd(i, n, growing) * duration;
            // Two stops per segment. With n = 5, growing, over 1 s, the first segment ends at 1/15
            // s and is sampled at 1/30 s and 1/15 s.
            RunTo((begin + end) / 2);
            const Vector3 middle = value;
            RunTo(end);
            ExpectNear(middle, (previous + value) * 0.5f);
            offsets.push_back(value - start);
            previous = value;
        }
        return offsets;
    }

    // No axis starts at zero, so a setter given bare offsets instead of start plus offset would
    // fail the checks.
    Vector3 value{1, 2, -10};
};

// Builds the path directly, with no tween and no fixture, so each case has to seed Random itself.
TEST(ShakePath, WaypointCountAndSegmentShares) {
    struct Case {
        float duration;
        int vibrato;
        bool fadeOut;
        int n;
    };
    // n is floor(vibrato x duration) but at least 2: 20 x 0.25 gives 5, and a duration of 0 still
    // gives 2.
    const Case cases[] = {
        {0.25f, 20, true, 5}, {1.0f, 10, false, 10},
        {0.3f, 10, true, 3},  {0.5f, 1, true, 2},  // floor(0.5) = 0, at least 2
        {0.0f, 10, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vibrato << " x " << c.duration);
        Random::InitState(1);
        const auto path = tween_detail::BuildShakePath(c.duration, 1.0f, c.vibrato, 90.0f, false, c.fadeOut);
        // ASSERT, not EXPECT: back() and the indexing below need both vectors to hold n entries.
        ASSERT_EQ(path.offsets.size(), static_cast<std::size_t>(c.n));
        ASSERT_EQ(path.ends.size(), static_cast<std::size_t>(c.n));
        EXPECT_EQ(path.offsets.back(), Vector3{});
        EXPECT_EQ(path.ends.back(), 1.0f);
        for (int i = 0; i < c.n; ++i) EXPECT_NEAR(path.ends[i], SegmentEnd(i, c.n, c.fadeOut), 1e-6) << i;
    }
}

TEST_F(PathTest, ShakeVisitsFadingWaypointsAndEndsOnItsStart) {
    struct Case {
        float duration;
        int vibrato;
        float strength;
        bool fadeOut;
    };
    for (const Case c :
         {Case{1.0f, 5, 0.5f, true}, Case{0.25f, 20, 0.2f, true}, Case{0.75f, 8, 2.0f, false}}) {
        SCOPED_TRACE(testing::Message() << c.vibrato << " x " << c.duration << (c.fadeOut ? " fading" : ""));
        // KillAll and the clock reset belong together: Waypoints steps to absolute times from 0,
        // and a shake left over from the last case would write to the same value.
        Tweening::KillAll();
        now_ = 0;
        // Not set anew for each case, since the exact check at the end of the loop shows that the
        // last shake left it where it began.
        const Vector3 start = value;
        const int n = std::max(2, static_cast<int>(std::floor(c.vibrato * c.duration)));
        Shake(c.duration, c.strength, c.vibrato, 90, false, c.fadeOut);
        const auto offsets = Waypoints(start, c.duration, n, c.fadeOut);
        // The last waypoint is the start itself, with length 0, so it stays out of the strength
        // check.
        for (int i = 0; i + 1 < n; ++i) {
            // Fading lowers the length by strength/n per waypoint: 0.5 over 5 gives 0.5, 0.4, 0.3
            // and 0.2 before the return.
            const float expected = c.fadeOut ? c.strength * (1.0f - static_cast<float>(i) / n) : c.strength;
            EXPECT_NEAR(offsets[i].Magnitude(), expected, kTol) << "waypoint " << i;
            EXPECT_EQ(offsets[i].z, 0.0f);
        }
        ExpectNear(offsets.back(), Vector3{});
        // RunTo narrows each step to float, so the summed steps may stop a hair short of the
        // duration. Going 0.05 s past it makes sure the tween has finished before the exact
        // comparison and the count.
        RunTo(c.duration + 0.05);
        EXPECT_EQ(value, start);
        EXPECT_EQ(Tweening::ActiveCount(), 0u);
    }
}

TEST_F(PathTest, EachShakeDirectionTurnsBackWithinTheRandomness) {
    for (const float randomness : {0.0f, 30.0f, 90.0f}) {
        SCOPED_TRACE(randomness);
        Tweening::KillAll();
        now_ = 0;
        const Vector3 start = value;
        // Without fading, each offset has length 1 and each segment lasts 1/8 s, so just the
        // directions differ.
        Shake(1.0f, 1.0f, 8, randomness, false, false);
        const auto offsets = Waypoints(start, 1.0f, 8, false);
        float largest = 0;
        // Compares waypoints 0 to 6 in pairs; waypoint 7 is the zero offset and has no direction.
        for (int i = 0; i + 2 < 8; ++i) {
            // Measured against the reverse of the previous offset: 0 degrees is a swing straight
            // back through the start, which is what randomness 0 demands.
            const float turn = AngleBetween(offsets[i + 1], -offsets[i]);
            EXPECT_LE(turn, randomness + 0.05f) << "waypoint " << i + 1;
            largest = std::fmax(largest, turn);
        }
        if (randomness > 0) {
            EXPECT_GT(largest, 1.0f);  // the randomness is used at all
        }
    }
}

TEST_F(PathTest, TheSameSeedShakesTheSameWay) {
    auto run = [this](std::uint32_t seed) {
        Tweening::KillAll();
        now_ = 0;
        value = {0, 0, 0};
        // Seeded right before Shake, so nothing else draws random numbers in between.
        Random::InitState(seed);
        Shake(0.25f, 0.2f, 20, 90, false, true);
        std::vector<Vector3> samples;
        // 16 frames of 1/60 s last about 0.267 s, so the samples cover the whole 0.25 s shake and
        // its landing.
        for (int frame = 0; frame < 16; ++frame) {
            Step(1.0f / 60.0f);
            samples.push_back(value);
        }
        return samples;
    };
    const auto first = run(99);
    EXPECT_EQ(run(99), first);
    // Guards against a shake that ignores the seed, which would pass the line above.
    EXPECT_NE(run(100), first);
}

TEST_F(PathTest, SnappingShakesByWholeUnits) {
    // 0.5 and 0.25 are exact in binary, so subtracting the start again brings in no rounding and
    // whole offsets can be compared without a tolerance.
    value = {0.5f, 0.25f, 3};
    const Vector3 start = value;
    Shake(1.0f, 3.0f, 6, 90, true, true);
    const auto offsets = Waypoints(start, 1.0f, 6, true);
    bool moved = false;
    for (const Vector3 o : offsets) {
        EXPECT_EQ(o.x, std::round(o.x));
        EXPECT_EQ(o.y, std::round(o.y));
        moved = moved || o.x != 0 || o.y != 0;
    }
    // Offsets of zero are whole as well, so a shake that never moved would pass the loop.
    EXPECT_TRUE(moved);
}

TEST_F(PathTest, CompletingAShakePutsTheObjectBackInPlace) {
    const Vector3 start = value;
    int completions = 0;
    Tween shake = Shake(0.25f, 0.2f, 20, 90, false, true).OnComplete([&] { ++completions; });
    // With five growing segments the second runs from about 0.017 s to 0.05 s, so this stops
    // between two waypoints, off the start.
    Step(0.03f);
    ASSERT_NE(value, start);
    shake.Complete();
    EXPECT_EQ(value, start);
    EXPECT_EQ(completions, 1);
}

TEST_F(PathTest, PunchSwingsBothWaysAndReturnsToTheStart) {
    struct Case {
        Vector3 punch;
        float elasticity, usedElasticity;
    };
    const Case cases[] = {
        {{0.03f, 0.03f, 0.03f}, 1.0f, 1.0f},
        {{0.03f, 0.03f, 0.03f}, 0.5f, 0.5f},
        {{0.2f, -0.1f, 0.0f}, 2.0f, 1.0f},
        {{0.2f, -0.1f, 0.0f}, -1.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elasticity);
        Tweening::KillAll();
        now_ = 0;
        value = {1, 1, 1};
        const Vector3 start = value;
        // 20 x 0.2 s: four waypoints, segments of 1, 2, 3 and 4 shares, each easing out-quad.
        Punch(c.punch, 0.2f, 20, c.elasticity).SetUpdate(true);
        RunTo(0.01);
        ExpectNear(value, start + c.punch * 0.75f);  // out-quad at half of the first segment
        // The ends of the first three segments: 1, 3 and 6 tenths of 0.2 s. The fourth, the way
        // back, is checked after the loop.
        const double ends[] = {0.02, 0.06, 0.12};
        // Sizes fade by a quarter per waypoint, and the backward swing is also scaled by the
        // elasticity, held to 0..1. For 0.03 and 0.5 the offsets are 0.03, -0.01125 and 0.015; an
        // elasticity of -1 counts as 0, so the second waypoint is the start itself.
        const Vector3 expected[] = {c.punch, -c.punch * (0.75f * c.usedElasticity), c.punch * 0.5f};
        for (int i = 0; i < 3; ++i) {
            RunTo(ends[i]);
            ExpectNear(value - start, expected[i]);
        }
        RunTo(0.25);  // past the end whatever the rounding of the frame times
        EXPECT_EQ(value, start);
        EXPECT_EQ(Tweening::ActiveCount(), 0u);
    }
}

}  // namespace
}  // namespace engine::testing_tween
