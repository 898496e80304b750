// The tween clock: exact landing, kill and complete, loops, delays, time scale, handles, keys and
// the checks of bad arguments.
#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "TweenFixture.h"
#include "engine/Log.h"

namespace engine::testing_tween {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// `overshoots` asks for x to rise above its end on the way.
struct LandingCase {
    Vector3 from, to;
    Ease ease;
    bool overshoots;
};

TEST_F(TweenTest, ScaleLandsExactlyOnItsTarget) {
    const LandingCase cases[] = {
        {{0, 0, 0}, {1, 1, 1}, Ease::OutBack, true},
        {{0.3f, 0.3f, 0.3f}, {0.7f, 1.3f, 0.1f}, Ease::OutBack, true},
        {{1, 1, 1}, {0.1f, 0.2f, 0.3f}, Ease::InBack, false},
        {{0.1f, 0.2f, 0.3f}, {0.7f, 0.9f, 1.1f}, Ease::OutBounce, false},
        {{0.1f, 0.2f, 0.3f}, {0.7f, 0.9f, 1.1f}, Ease::OutElastic, true},
        {{0.1f, 0.2f, 0.3f}, {0.7f, 0.9f, 1.1f}, Ease::InOutSine, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        Vector3 scale = c.from;
        int completions = 0;
        // A maximum shows an overshoot just where x rises. In the InBack case x falls from 1 to
        // 0.1, so the peak says nothing and the flag is off.
        float peakX = scale.x;
        Tween t = ToVector(scale, c.to, 0.5f).SetEase(c.ease).OnComplete([&] {
            ++completions;
            EXPECT_EQ(scale, c.to);  // the end is written before the callback runs
        });
        // 40 frames last about 0.67 s, so the 0.5 s tween ends near frame 30 and the rest would
        // reveal a late write or a second completion.
        for (int frame = 0; frame < 40; ++frame) {
            Step(1.0f / 60.0f);
            peakX = std::max(peakX, scale.x);
        }
        EXPECT_EQ(scale, c.to);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(t.IsActive());
        // Landing alone would also pass with a plain ease; this shows that the chosen one was
        // applied.
        if (c.overshoots) {
            EXPECT_GT(peakX, c.to.x + 0.02f);
        }
    }
}

TEST_F(TweenTest, EveryValueTypeInterpolatesAndLandsOnItsEnd) {
    float f = 1;
    Vector2 v2{0, 4};
    Vector3 v3{1, 2, 3};
    Color c{0, 0.5f, 1, 0};
    ToFloat(f, 3, 1).SetEase(Ease::Linear);
    Tweening::To([&] { return v2; }, [&](Vector2 x) { v2 = x; }, Vector2{8, 0}, 1).SetEase(Ease::Linear);
    ToVector(v3, {-1, 2, 7}, 1).SetEase(Ease::Linear);
    Tweening::To([&] { return c; }, [&](Color x) { c = x; }, Color{1, 0.5f, 0, 0.8f}, 1)
        .SetEase(Ease::Linear);

    // A quarter of a linear second, component by component: v2 goes from {0, 4} towards {8, 0} and
    // stands at {2, 3}, and alpha at a quarter of 0.8. Components with equal start and end stay
    // put.
    Step(0.25f);
    EXPECT_FLOAT_EQ(f, 1.5f);
    EXPECT_EQ(v2, (Vector2{2, 3}));
    EXPECT_EQ(v3, (Vector3{0.5f, 2, 4}));
    EXPECT_FLOAT_EQ(c.r, 0.25f);
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_FLOAT_EQ(c.b, 0.75f);
    EXPECT_FLOAT_EQ(c.a, 0.2f);

    // Runs to 1.25 s, past the end: the surplus must not carry a value beyond it, hence the exact
    // comparisons.
    Step(1.0f);
    EXPECT_EQ(f, 3.0f);
    EXPECT_EQ(v2, (Vector2{8, 0}));
    EXPECT_EQ(v3, (Vector3{-1, 2, 7}));
    EXPECT_EQ(c, (Color{1, 0.5f, 0, 0.8f}));
    EXPECT_EQ(Tweening::ActiveCount(), 0u);
}

enum class KillWay { Handle, HandleComplete, Key, All };

// Ends the tween by one of four routes that must behave alike. Key and All also expect to hit
// exactly one tween, so the caller may have no other running. Complete() has no form without
// completion, so that route falls back to a plain Kill().
void KillBy(KillWay way, Tween& t, const void* key, bool complete) {
    switch (way) {
        case KillWay::Handle:
            t.Kill(complete);
            break;
        case KillWay::HandleComplete:
            if (complete) {
                t.Complete();
            } else {
                t.Kill();
            }
            break;
        case KillWay::Key:
            EXPECT_EQ(Tweening::Kill(key, complete), 1);
            break;
        case KillWay::All:
            EXPECT_EQ(Tweening::KillAll(complete), 1);
            break;
    }
}

TEST_F(TweenTest, KillWithCompleteWritesTheEndAndRunsOnCompleteOnce) {
    for (const KillWay way : {KillWay::Handle, KillWay::HandleComplete, KillWay::Key, KillWay::All}) {
        SCOPED_TRACE(static_cast<int>(way));
        // The key is the address of this variable; its value plays no part.
        const int key = 0;
        float value = 0;
        int completions = 0;
        Tween t =
            ToFloat(value, 10, 1).SetEase(Ease::Linear).SetTarget(&key).OnComplete([&] { ++completions; });
        Step(0.25f);
        ASSERT_FLOAT_EQ(value, 2.5f);

        // No Step follows before the checks: the end value and the callback must both be done when
        // the kill returns.
        KillBy(way, t, &key, true);
        EXPECT_EQ(value, 10.0f);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(t.IsActive());
        EXPECT_FALSE(Tweening::IsTweening(&key));

        // A marker value, so that any later write shows. The dead handle is then killed with
        // completion once more, which must not run the callback a second time.
        value = -1;  // nothing writes any more
        Step(0.25f, 8);
        t.Kill(true);
        EXPECT_EQ(value, -1.0f);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, KillWithoutCompleteLeavesTheValueAndRunsNothing) {
    for (const KillWay way : {KillWay::Handle, KillWay::HandleComplete, KillWay::Key, KillWay::All}) {
        SCOPED_TRACE(static_cast<int>(way));
        const int key = 0;
        float value = 0;
        int writes = 0, completions = 0;
        Tween t = Tweening::To([&] { return value; },
                               [&](float x) {
                                   value = x;
                                   ++writes;
                               },
                               10.0f, 1)
                      .SetEase(Ease::Linear)
                      .SetTarget(&key)
                      .OnComplete([&] { ++completions; });
        Step(0.25f);
        // Counting writes catches a tween that goes on writing the same 2.5, which the value alone
        // would hide.
        const int writesBefore = writes;

        KillBy(way, t, &key, false);
        Step(0.25f, 8);
        EXPECT_FLOAT_EQ(value, 2.5f);
        EXPECT_EQ(writes, writesBefore);
        EXPECT_EQ(completions, 0);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, CompletingBeforeTheStartOrDuringAnEndlessLoop) {
    float delayed = 3;
    Tween before = ToFloat(delayed, 10, 1).SetDelay(5).SetRelative();
    before.Complete();
    EXPECT_EQ(delayed, 13.0f);  // the start is read even though the delay never ran

    float endless = 0;
    Tween spinning = ToFloat(endless, 10, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    // 2.5 s is two whole loops, adding 20, plus half of the third, adding 5.
    Step(0.5f, 5);  // loop 2, half-way: 25
    ASSERT_FLOAT_EQ(endless, 25.0f);
    // An endless tween has no final value, so completing it finishes the third loop: 3 x 10 = 30.
    spinning.Kill(true);
    EXPECT_FLOAT_EQ(endless, 30.0f);  // the end of the loop in progress

    int calls = 0;
    Tween call = Tweening::DelayedCall(60, [&] { ++calls; });
    // Runs the callback at once, with 60 s still to wait and no update in between.
    call.Complete();
    EXPECT_EQ(calls, 1);
}

// One looping tween from 0 to 10 with loops of 1 s. The sample times count from its creation and
// lie before its end, since no completion is expected at them.
struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    Ease ease;
    std::vector<std::pair<double, float>> samples;  // time, value
    float last;                                     // the value long after the end
};

TEST_F(TweenTest, LoopsRestartGoBackOrAddUp) {
    // Odd yoyo loops run forwards last and end on 10, even ones end back on 0. The mirrored ease:
    // OutQuad at 0.25 gives 1 - 0.75^2 = 0.4375, and 1.75 is 0.75 into the way back, so it reads
    // 4.375 again. Incremental adds 10 per loop: 12.5 at 1.25 s and 30 at the end.
    const LoopCase cases[] = {
        {"restart", LoopType::Restart, 3, Ease::Linear, {{0.25, 2.5f}, {1.25, 2.5f}, {2.5, 5}}, 10},
        {"yoyo odd", LoopType::Yoyo, 3, Ease::Linear, {{0.25, 2.5f}, {1.25, 7.5f}, {2.5, 5}}, 10},
        {"yoyo even", LoopType::Yoyo, 2, Ease::Linear, {{0.5, 5}, {1.75, 2.5f}}, 0},
        {"yoyo mirrors the ease", LoopType::Yoyo, 2, Ease::OutQuad, {{0.25, 4.375f}, {1.75, 4.375f}}, 0},
        {"incremental", LoopType::Incremental, 3, Ease::Linear, {{0.5, 5}, {1.25, 12.5f}, {2.5, 25}}, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tweening::KillAll();
        // RunTo works from now_, so a clock left at 50 by the previous case would make the first
        // step negative.
        now_ = 0;
        float value = 0;
        int completions = 0;
        Tween t = ToFloat(value, 10, 1).SetEase(c.ease).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completions;
        });
        for (const auto& [time, expected] : c.samples) {
            RunTo(time);
            EXPECT_NEAR(value, expected, 1e-4f) << "at " << time;
            EXPECT_EQ(completions, 0);
        }
        // One step crosses all remaining loops and must still complete exactly once.
        RunTo(50);
        EXPECT_EQ(value, c.last);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, EndlessYoyoNeverCompletes) {
    float value = 0;
    int completions = 0;
    Tween t = ToFloat(value, 10, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
        ++completions;
    });
    // Loops count from 0, the even ones running forwards. At 7.25 s loop 7 has come a quarter of
    // the way down from 10.
    RunTo(7.25);
    EXPECT_NEAR(value, 7.5f, 1e-4f);  // loop 7 runs backwards
    // A single step over 993 s: loop 1000 is even, so a quarter of the way up is 2.5. The
    // tolerance is wider because more of the float's precision goes into the large time.
    RunTo(1000.25);
    EXPECT_NEAR(value, 2.5f, 1e-3f);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(completions, 0);
}

// Value tweens follow game time unless SetUpdate(true) is called; a DelayedCall follows real time
// unless its last argument is false. Both defaults are relied on here.
TEST_F(TweenTest, GameTimeTweensFreezeWhileRealTimeOnesFinish) {
    float game = 0, real = 0;
    int realCalls = 0, gameCalls = 0;
    Tween gameTween = ToFloat(game, 1, 1).SetEase(Ease::Linear);
    ToFloat(real, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
    Tweening::DelayedCall(0.5f, [&] { ++realCalls; });
    Tweening::DelayedCall(
        0.5f, [&] { ++gameCalls; }, false);

    // Calls Update directly because Step moves both clocks alike. Game time stands still while 2 s
    // of real time pass, enough to end both real-time tweens.
    for (int frame = 0; frame < 8; ++frame) Tweening::Update(0.0f, 0.25f);
    EXPECT_EQ(real, 1.0f);
    EXPECT_EQ(realCalls, 1);
    EXPECT_EQ(game, 0.0f);
    EXPECT_EQ(gameCalls, 0);
    EXPECT_TRUE(gameTween.IsActive());

    Tweening::Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(game, 0.5f);
    EXPECT_EQ(gameCalls, 1);
    EXPECT_EQ(realCalls, 1);
}

TEST_F(TweenTest, BrokenFrameTimesMoveNothing) {
    float value = 0, spin = 0;
    ToFloat(value, 1, 1).SetEase(Ease::Linear);
    // On real time and endless, so the huge frame below reaches this tween while `value`, on game
    // time, gets 0.
    ToFloat(spin, 10, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental).SetUpdate(true);
    Step(0.25f);
    // Negative, NaN and infinite times go to both clocks. One NaN added to a tween's elapsed time
    // would stay there for good.
    for (const float dt : {-1.0f, kNaN, kInf, -kInf}) Tweening::Update(dt, dt);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FLOAT_EQ(spin, 5.0f);

    // Finite and so not refused as broken, yet at 0.5 s per loop and 10 per loop the plain sum
    // would overflow a float to infinity.
    Tweening::Update(0, 3.0e38f);  // one absurd real-time frame
    EXPECT_TRUE(std::isfinite(spin));
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenTest, DelayReadsTheStartWhenItEndsAndPassesOnTheRest) {
    float value = 0;
    int writes = 0;
    Tweening::To([&] { return value; },
                 [&](float x) {
                     value = x;
                     ++writes;
                 },
                 10.0f, 1)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f);
    Step(0.25f);
    EXPECT_EQ(writes, 0);
    value = 4;  // moved by someone else during the delay

    // 0.75 s in all, less the 0.5 s delay, leaves a quarter of the way from 4 to 10: 5.5. A start
    // read at creation would give 2.5, and dropping the surplus would give 4.
    Step(0.5f);  // 0.25 s past the delay
    EXPECT_FLOAT_EQ(value, 5.5f);
}

TEST_F(TweenTest, StaleHandlesDoNothing) {
    float a = 0, b = 0;
    int aCompletions = 0;
    Tween first = ToFloat(a, 1, 0.25f).OnComplete([&] { ++aCompletions; });
    Step(0.25f);
    ASSERT_FALSE(first.IsActive());

    // Likely reuses the first tween's slot.
    Tween second = ToFloat(b, 1, 1).SetEase(Ease::Linear);
    // Each setting would show if it reached the second tween: the delay or the pause would hold
    // `b` at 0. The callback must not be kept either, or the Kill and Complete below would count
    // it.
    first.SetEase(Ease::OutBack).SetLoops(5).SetDelay(3).SetUpdate(true).Pause().OnComplete([&] {
        ++aCompletions;
    });
    first.Kill(true);
    first.Complete();
    // Handles must differ even when they share a slot, or a stale one could steer a stranger's
    // tween.
    EXPECT_NE(first, second);
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_EQ(first.Target(), nullptr);
    EXPECT_TRUE(second.IsPlaying());
    Step(0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(aCompletions, 1);

    // A handle that never had a tween behaves like a stale one.
    Tween none;
    none.Kill(true);
    EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenTest, KeysGroupTweensForKillingAndQuerying) {
    // Both keys hold 0 and differ just in their address, which is what identifies them.
    const int keyA = 0, keyB = 0;
    float x = 0, y = 0, z = 0, loose = 0;
    ToFloat(x, 1, 1).SetTarget(&keyA);
    ToFloat(y, 1, 1).SetTarget(&keyA);
    // A tween has one key, and the second call replaces the first; that is why killing keyA below
    // returns 2, not 3.
    Tween moved = ToFloat(z, 1, 1).SetTarget(&keyA).SetTarget(&keyB);
    Tween unkeyed = ToFloat(loose, 1, 1);
    EXPECT_EQ(moved.Target(), &keyB);
    EXPECT_TRUE(Tweening::IsTweening(&keyA));
    EXPECT_TRUE(Tweening::IsTweening(&keyB));

    EXPECT_EQ(Tweening::KillTarget(&keyA), 2);
    EXPECT_FALSE(Tweening::IsTweening(&keyA));
    EXPECT_TRUE(moved.IsActive());
    EXPECT_EQ(Tweening::KillTarget(&keyA), 0);
    // Null matches nothing, not even the tweens without a key: `unkeyed` is still running at the
    // end.
    EXPECT_EQ(Tweening::KillTarget(nullptr), 0);
    EXPECT_FALSE(Tweening::IsTweening(nullptr));
    EXPECT_EQ(Tweening::Kill(&keyB), 1);
    EXPECT_TRUE(unkeyed.IsActive());
    EXPECT_EQ(Tweening::ActiveCount(), 1u);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    float value = 2;
    Tween t = ToFloat(value, 5, 1).SetEase(Ease::Linear).SetRelative();
    // The end is 2 + 5 = 7, so half-way is 4.5. This step also starts the tween, which fixes its
    // end.
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 4.5f);
    {
        LogCapture log;
        // Too late to take effect: it logs a warning and the end stays 7, where an absolute end
        // would be 5.
        t.SetRelative(false);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "already started"));
    }
    Step(1);
    EXPECT_EQ(value, 7.0f);
}

TEST_F(TweenTest, PausedTweensHoldTheirPlace) {
    float value = 0;
    Tween t = ToFloat(value, 1, 1).SetEase(Ease::Linear);
    Step(0.25f);
    t.Pause();
    // 1 s of paused time would have finished the tween. It is not made up after Play, so the next
    // 0.25 s leads to 0.5.
    Step(0.25f, 4);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

// The call is wrapped in a function so that it runs inside the loop, once the log capture is in
// place, and not while the table is built.
struct BadCase {
    const char* error;
    std::function<Tween()> make;
};

TEST_F(TweenTest, BadArgumentsAreNamedAndMakeNoTween) {
    float v = 0;
    Vector3 p;
    const Tweening::Getter<float> get = [&] { return v; };
    const Tweening::Setter<float> set = [&](float x) { v = x; };
    const Tweening::Getter<Vector3> getP = [&] { return p; };
    const Tweening::Setter<Vector3> setP = [&](Vector3 x) { p = x; };
    const BadCase cases[] = {
        {"Tweening::To: the getter is empty",
         [&] { return Tweening::To(Tweening::Getter<float>{}, set, 1.0f, 1); }},
        {"Tweening::To: the setter is empty",
         [&] { return Tweening::To(get, Tweening::Setter<float>{}, 1.0f, 1); }},
        {"Tweening::To: duration is not a finite number", [&] { return Tweening::To(get, set, 1.0f, kNaN); }},
        {"Tweening::ToAngle: duration is not a finite number",
         [&] { return Tweening::ToAngle(get, set, 90, kInf); }},
        {"Tweening::ToAngle: endDegrees is not a finite number",
         [&] { return Tweening::ToAngle(get, set, kNaN, 1); }},
        {"Tweening::Shake: strength is not a finite number",
         [&] { return Tweening::Shake(getP, setP, 1, kNaN); }},
        {"Tweening::Shake: the setter is empty", [&] { return Tweening::Shake(getP, {}, 1, 1); }},
        {"Tweening::Punch: punch.y is not a finite number",
         [&] {
             return Tweening::Punch(getP, setP, {0, kInf, 0}, 1);
         }},
        {"Tweening::DelayedCall: the callback is empty", [&] { return Tweening::DelayedCall(1, {}); }},
        {"Tweening::DelayedCall: delay is not a finite number",
         [&] { return Tweening::DelayedCall(kNaN, [] {}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // A new capture for each case, so an error from an earlier one can't satisfy the check.
        LogCapture log;
        const Tween t = c.make();
        // A refused call still returns a handle, an inactive one, which callers can chain on or
        // ignore.
        EXPECT_FALSE(t.IsActive());
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
        EXPECT_EQ(Tweening::ActiveCount(), 0u);
    }
}

TEST_F(TweenTest, NegativeAndZeroLengthsFinishAtTheFirstUpdate) {
    float shortened = 0, endless = 0, undelayed = 0;
    int completions = 0;
    LogCapture log;
    // The warning comes at the call, before any update; the tween itself is made and ends on 4.
    ToFloat(shortened, 4, -1).OnComplete([&] { ++completions; });
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Tweening::To: negative duration -1 counts as 0"));
    // Loops of length 0 would repeat without end inside one update, so this tween finishes after
    // all, on 5 and with its completion.
    ToFloat(endless, 5, 0).SetLoops(-1).OnComplete([&] { ++completions; });
    // Had the -2 counted as time already run, the tween would be over after the step instead of
    // half-way.
    ToFloat(undelayed, 1, 1).SetEase(Ease::Linear).SetDelay(-2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Tween::SetDelay: negative delay -2 counts as 0"));

    Step(0.5f);
    EXPECT_EQ(shortened, 4.0f);
    EXPECT_EQ(endless, 5.0f);
    EXPECT_FLOAT_EQ(undelayed, 0.5f);
    // The two zero-length tweens; the third has no callback and is still running.
    EXPECT_EQ(completions, 2);
}

}  // namespace
}  // namespace engine::testing_tween
