// Callbacks that create, kill and complete tweens while the update pass is running. Run under
// AddressSanitizer these also prove that nothing is freed while it is still in use.
#include <memory>
#include <string>

#include "TweenFixture.h"
#include "engine/Log.h"

namespace engine::testing_tween {
namespace {

struct Counted {
    float value = 0;
    int writes = 0;
    int completions = 0;
    Tween Start(float end, float duration) {
        return Tweening::To([this] { return value; },
                            [this](float x) {
                                value = x;
                                ++writes;
                            },
                            end, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this] { ++completions; });
    }
};

TEST_F(TweenTest, OnCompleteKillsTweensBeforeAndAfterItInThePass) {
    Counted earlier, killer, later;
    Tween e = earlier.Start(1, 1);
    Tween k = killer.Start(1, 0.5f);
    Tween l = later.Start(1, 1);
    k.OnComplete([&] {
        e.Kill();
        l.Kill();
    });
    Step(0.25f);
    const int laterWrites = later.writes;

    Step(0.25f);  // the killer finishes between the two others
    EXPECT_FALSE(e.IsActive());
    EXPECT_FALSE(l.IsActive());
    EXPECT_EQ(later.writes, laterWrites);  // killed before its turn: never written again
    EXPECT_FLOAT_EQ(earlier.value, 0.5f);
    EXPECT_FLOAT_EQ(later.value, 0.25f);
    Step(1, 2);
    EXPECT_EQ(earlier.completions + later.completions, 0);
    EXPECT_EQ(Tweening::ActiveCount(), 0u);
}

TEST_F(TweenTest, SetterThatDestroysItsOwnerStopsItsTween) {
    const int owner = 0;
    int writes = 0, completions = 0;
    float value = 0;
    Tweening::To([&] { return value; },
                 [&](float x) {
                     value = x;
                     if (++writes == 2) Tweening::KillTarget(&owner);  // the owner dies mid-write
                 },
                 1.0f, 1)
        .SetTarget(&owner)
        .OnComplete([&] { ++completions; });
    Step(0.25f, 8);
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(Tweening::IsTweening(&owner));
}

TEST_F(TweenTest, CallbacksCompletingEachOtherRunEachOnce) {
    Counted a, b;
    Tween ta = a.Start(1, 0.5f);
    Tween tb = b.Start(2, 5);
    ta.OnComplete([&] {
        ++a.completions;
        tb.Complete();
    });
    tb.OnComplete([&] {
        ++b.completions;
        ta.Kill(true);  // already finishing: nothing more
        tb.Complete();  // itself, again: nothing more
        Tweening::KillAll(true);
    });
    Step(0.5f);
    EXPECT_EQ(a.completions, 1);
    EXPECT_EQ(b.completions, 1);
    EXPECT_EQ(a.value, 1.0f);
    EXPECT_EQ(b.value, 2.0f);
}

TEST_F(TweenTest, TweensStartedByACallbackBeginAtTheNextUpdate) {
    // A fade in, then a fade out chained from its completion, like a screen transition.
    float alpha = 0;
    int writesOfSecond = 0;
    bool done = false;
    ToFloat(alpha, 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        Tweening::To([&] { return alpha; },
                     [&](float x) {
                         alpha = x;
                         ++writesOfSecond;
                     },
                     0.0f, 0.5f)
            .SetEase(Ease::Linear)
            .OnComplete([&] { done = true; });
    });
    Step(0.5f);
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_EQ(writesOfSecond, 0);
    EXPECT_EQ(Tweening::ActiveCount(), 1u);
    Step(0.25f);
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    Step(0.25f);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, KillByKeyLeavesTweensThatItsCallbacksStartOnTheSameKey) {
    // Stop-and-complete, then start again on the same object, from inside the completion.
    const int key = 0;
    float x = 0;
    Tween replacement;
    ToFloat(x, 1, 1).SetTarget(&key).OnComplete([&] { replacement = ToFloat(x, 5, 1).SetTarget(&key); });
    EXPECT_EQ(Tweening::KillTarget(&key, true), 1);
    EXPECT_EQ(x, 1.0f);
    EXPECT_TRUE(replacement.IsActive());
    EXPECT_TRUE(Tweening::IsTweening(&key));
}

TEST_F(TweenTest, KillAllFromACallbackKeepsTheRunningCallbackAlive) {
    auto owned = std::make_shared<std::string>("captured state");
    std::string seenAfterKill;
    Counted other;
    other.Start(1, 1);
    Tween t = Tweening::DelayedCall(0.25f, [owned, &seenAfterKill] {
        Tweening::KillAll();
        seenAfterKill = *owned;  // its own closure must outlive the kill
    });
    owned.reset();
    t.Complete();  // outside Update: the callback runs at once
    EXPECT_EQ(seenAfterKill, "captured state");
    EXPECT_EQ(Tweening::ActiveCount(), 0u);

    Counted a, b;
    a.Start(1, 1);
    Tween tb = b.Start(1, 1);
    Tweening::DelayedCall(0.25f, [] { Tweening::KillAll(); });
    Counted c;
    c.Start(1, 1);
    Step(0.25f);
    EXPECT_FALSE(tb.IsActive());
    EXPECT_EQ(c.writes, 0);  // after the killer in the pass
    EXPECT_EQ(Tweening::ActiveCount(), 0u);
}

TEST_F(TweenTest, UpdateFromInsideACallbackIsRefused) {
    float value = 0;
    LogCapture log;
    ToFloat(value, 1, 1).SetEase(Ease::Linear);
    Tweening::DelayedCall(0.25f, [] { Tweening::Update(10, 10); });
    Step(0.25f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Tweening::Update: called from inside a tween callback"));
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);  // the nested call moved nothing
}

}  // namespace
}  // namespace engine::testing_tween
