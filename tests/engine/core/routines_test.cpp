/*
 * Exercises coroutines, delayed calls and tweens against the frame loop. The tests start routines
 * on a component that logs what it reaches, often with the frame number, then advance the loop by
 * frames of a known length and compare the log. Since the length is fixed, the frame on which a
 * wait must end can be worked out by hand: 0.5 s at 0.02 s a frame is 25 frames. The same method
 * covers the time scale, disabling, destruction and cancelling.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TransformTweens.h"
#include "engine/Tween.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {
struct Runner : Component {
    ENGINE_COMPONENT(Runner)
    std::vector<std::string> own;
    std::vector<std::string>& log = own;  // tests may point it at a log that outlives the runner
    Runner() = default;
    // The copy gets a log of its own, because the default initializer binds the reference to this
    // object's own vector. The implicit copy constructor would bind it to the source's log
    // instead.
    Runner(const Runner& o) : Component(o) {}
    explicit Runner(std::vector<std::string>& external) : log(external) {}

    IEnumerator GameWait(float s) {
        log.push_back("begin");
        co_yield WaitForSeconds{s};
        log.push_back("game:" + std::to_string(Time::frameCount()));
    }
    IEnumerator RealWait(float s) {
        co_yield WaitForSecondsRealtime{s};
        log.push_back("real:" + std::to_string(Time::frameCount()));
    }
    // Logs before it yields, so the first entry appears during StartCoroutine and each later one
    // after a frame. The third yield is followed by one more resumption that only ends the loop
    // and logs nothing.
    IEnumerator Frames() {
        for (int i = 0; i < 3; ++i) {
            log.push_back("frame:" + std::to_string(Time::frameCount()));
            co_yield nullptr;
        }
    }
    // The flag is read through the pointer at each check, so it has to live as long as the routine
    // waits.
    IEnumerator Until(const bool* flag) {
        co_yield WaitUntil{[flag] { return *flag; }};
        log.push_back("until");
    }
    IEnumerator EndOfFrame() {
        co_yield WaitForEndOfFrame{};
        log.push_back("eof");
    }
    // Yields first, so that the exception is thrown while the loop resumes the routine and not
    // inside StartCoroutine.
    IEnumerator Throws() {
        co_yield nullptr;
        throw std::runtime_error("boom");
    }
};

// Destroys its target from its Update: a destruction asked for during a frame.
struct DestroysInUpdate : Component {
    ENGINE_COMPONENT(DestroysInUpdate)
    Ref<GameObject> target;
    void Update() override {
        // This component goes on updating after the target is destroyed, so the reference is
        // tested on every frame.
        if (target) Destroy(target.get());
    }
};

class Routines : public test_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        runner = GameObject::Create("r")->AddComponent<Runner>();
    }
    Runner* runner = nullptr;
};
}  // namespace

TEST_F(Routines, RunAtOnceToTheFirstWaitThenOncePerFrame) {
    runner->StartCoroutine(runner->Frames());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"frame:0"}));
    Loop::RunFrames(3);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"frame:0", "frame:1", "frame:2"}));
}

TEST_F(Routines, TimeScaleZeroFreezesGameWaitsButNotRealOnesNorRealTimeTweens) {
    Time::SetTimeScale(0);
    runner->StartCoroutine(runner->GameWait(0.5f));
    runner->StartCoroutine(runner->RealWait(0.5f));
    float gameValue = 0, realValue = 0;
    Tweening::To<float>([&] { return gameValue; }, [&](float v) { gameValue = v; }, 1.0f, 0.5f);
    Tweening::To<float>([&] { return realValue; }, [&](float v) { realValue = v; }, 1.0f, 0.5f)
        .SetUpdate(true);
    bool called = false;
    Tweening::DelayedCall(
        0.5f, [&] { called = true; }, true);
    // 60 frames of 0.02 s are 1.2 s of real time and no game time. The real wait of 0.5 s ends on
    // frame 25, while the game wait has not begun to count down.
    Loop::RunFrames(60, 0.02);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"begin", "real:25"}));
    EXPECT_FLOAT_EQ(gameValue, 0);
    EXPECT_FLOAT_EQ(realValue, 1);
    EXPECT_TRUE(called);
    EXPECT_FLOAT_EQ(Time::time(), 0);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.2f, 1e-4f);
    Time::SetTimeScale(1);
    // With the scale back at 1, the game wait needs its full 0.5 s, which is 25 more frames: 60 +
    // 25 = 85.
    Loop::RunFrames(25, 0.02);
    EXPECT_EQ(runner->log.back(), "game:85");
    EXPECT_FLOAT_EQ(gameValue, 1);
}

TEST_F(Routines, ConditionsAndEndOfFrame) {
    bool flag = false;
    runner->StartCoroutine(runner->Until(&flag));
    runner->StartCoroutine(runner->EndOfFrame());
    EXPECT_TRUE(runner->log.empty());
    Loop::Frame(0.016);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"eof"}));
    flag = true;
    Loop::Frame(0.016);
    EXPECT_EQ(runner->log.back(), "until");
}

TEST_F(Routines, EndWithTheirComponent) {
    std::vector<std::string> log;
    auto* r = GameObject::Create("owned")->AddComponent<Runner>(log);
    r->StartCoroutine(r->Frames());
    // Disabling ends the routine for good: the log keeps the single entry written at the start,
    // and enabling the component again does not revive it.
    r->SetEnabled(false);
    Loop::RunFrames(3);
    EXPECT_EQ(log.size(), 1u);
    r->SetEnabled(true);
    r->StartCoroutine(r->Frames());
    // The count of 3 is one entry from the first routine and two from the second: one at its start
    // and one in the frame that destroys it. The external log is needed because the runner no
    // longer exists when it is read.
    GameObject::Create("killer")->AddComponent<DestroysInUpdate>()->target = r->gameObject();
    Loop::RunFrames(3);
    EXPECT_EQ(log.size(), 3u) << "destroyed in the first frame's Update; its routine resumed once after it";
}

TEST_F(Routines, StopCoroutineAndInactiveStartRefused) {
    Coroutine c = runner->StartCoroutine(runner->Frames());
    runner->StopCoroutine(c);
    Loop::RunFrames(2);
    EXPECT_EQ(runner->log.size(), 1u);
    runner->gameObject()->SetActive(false);
    // A start on an inactive object is refused with an empty handle instead of an exception.
    EXPECT_FALSE(runner->StartCoroutine(runner->Frames()));
}

TEST_F(Routines, AnErrorEndsTheRoutineNotTheGame) {
    runner->StartCoroutine(runner->Throws());
    EXPECT_NO_THROW(Loop::RunFrames(3));
}

TEST_F(Routines, InvokeRunsOnGameTimeAndCanBeCancelled) {
    int calls = 0;
    runner->Invoke([&] { ++calls; }, 0.1f);
    // Four frames make 0.08 s, short of the 0.1 s delay, and two more make 0.12 s, past it.
    // Neither check falls on the limit itself, where rounding could decide.
    Loop::RunFrames(4, 0.02);
    EXPECT_EQ(calls, 0);
    Loop::RunFrames(2, 0.02);
    EXPECT_EQ(calls, 1);
    runner->Invoke([&] { ++calls; }, 0.1f);
    runner->CancelInvoke();
    Loop::RunFrames(10, 0.02);
    EXPECT_EQ(calls, 1);
}

TEST_F(Routines, TweensOfADestroyedObjectAreKilledWithoutCompleting) {
    Transform* t = runner->transform();
    bool completed = false;
    DOMove(t, {10, 0, 0}, 1).OnComplete([&] { completed = true; });
    Loop::RunFrames(10, 0.02);
    EXPECT_TRUE(Tweening::IsTweening(t));
    Destroy(runner->gameObject());
    // 1.2 s is longer than the whole tween, so a tween that had survived would have completed by
    // now.
    Loop::RunFrames(60, 0.02);
    EXPECT_FALSE(Tweening::IsTweening(t));
    EXPECT_FALSE(completed);
}

TEST_F(Routines, FixedStepsFollowGameTime) {
    struct Counter : Component {
        ENGINE_COMPONENT(Counter)
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    Loop::Frame(0.016);  // starts it; the fixed step came before Start
    // Steps from the starting frame are dropped, so that only the frames below are counted.
    c->fixed = 0;
    Loop::RunFrames(50, 0.02);
    EXPECT_EQ(c->fixed, 50);
    Time::SetTimeScale(0.5f);
    // At half speed 50 frames of 0.02 s are 0.5 s of game time, which is 25 steps on top of the 50
    // before.
    Loop::RunFrames(50, 0.02);
    EXPECT_EQ(c->fixed, 75);
}
