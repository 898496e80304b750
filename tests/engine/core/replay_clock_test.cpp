// What replays rely on from the loop: where a frame stands, a call at a point of the next
// frame, a clock that sets or holds each frame, undrawn frames, the fixed-step phase, and waits
// that end on the same frame wherever in the run they start.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {
// One log shared by the components and the subsystem below, so that its order shows how their
// calls interleave. It outlives each test, which is why tests clear it before the frame they
// judge.
std::vector<std::string> seen;

// Gives the current point as phase name and step index, for example "fixed-update/1" for the
// second fixed step of a frame. The callers put their own word in front, so an entry shows both
// who ran and where the loop said it was.
std::string Here() {
    const Loop::FramePoint p = Loop::CurrentPoint();
    return std::string(Loop::PhaseName(p.phase)) + "/" + std::to_string(p.step);
}

struct Where : Component {
    ENGINE_COMPONENT(Where)
    void FixedUpdate() override { seen.push_back("fixed-update " + Here()); }
    void Update() override { seen.push_back("update " + Here()); }
    void LateUpdate() override { seen.push_back("late " + Here()); }
};

// Tests register this by the address of a local variable, so each has to call RemoveSubsystem
// before the variable goes out of scope.
struct Pumps : Subsystem {
    void PumpInput() override { seen.push_back("input " + Here()); }
    void FixedStep(float) override { seen.push_back("step " + Here()); }
    void Render() override { seen.push_back("render " + Here()); }
};

// resumedAt stays at -1 until the wait is over, which lets a test tell "still waiting" from any
// real frame number.
struct Waits : Component {
    ENGINE_COMPONENT(Waits)
    int resumedAt = -1;
    IEnumerator Wait() {
        co_yield WaitForSeconds{2.0f};
        resumedAt = Time::frameCount();
    }
};
}  // namespace

using ReplayClock = test_support::WorldTest;

TEST_F(ReplayClock, EachPartOfTheFrameKnowsWhereItStands) {
    Pumps pumps;
    Loop::AddSubsystem(&pumps);
    GameObject::Create("w")->AddComponent<Where>();
    // A first frame gets the new component started. Its entries are thrown away, so the next frame
    // shows the full, settled order.
    Loop::Frame(0.02);
    seen.clear();
    // 0.045 s: two fixed steps.
    Loop::Frame(0.045);
    Loop::RemoveSubsystem(&pumps);
    const std::vector<std::string> want = {"input input/0",     "fixed-update fixed-update/0",
                                           "step fixed-step/0", "fixed-update fixed-update/1",
                                           "step fixed-step/1", "update update/0",
                                           "late late/0",       "render render/0"};
    EXPECT_EQ(seen, want);
    EXPECT_EQ(Loop::CurrentPoint().phase, Loop::Phase::Outside);
}

TEST_F(ReplayClock, PhaseNamesReadBack) {
    for (Loop::Phase p : {Loop::Phase::Outside, Loop::Phase::Input, Loop::Phase::FixedStarts,
                          Loop::Phase::FixedStep, Loop::Phase::Tweens, Loop::Phase::EndOfFrame})
        EXPECT_EQ(Loop::PhaseNamed(Loop::PhaseName(p)), p);
    EXPECT_FALSE(Loop::PhaseNamed("teatime"));
}

TEST_F(ReplayClock, ACallAtAPointRunsOnceRightAfterThatPart) {
    Pumps pumps;
    Loop::AddSubsystem(&pumps);
    GameObject::Create("w")->AddComponent<Where>();
    Loop::Frame(0.02);
    seen.clear();
    // Steps count from 0, so this point exists only in a frame with at least two fixed steps. The
    // 0.02 s frame has just step 0 and leaves the call pending; the first 0.045 s frame reaches
    // step 1 and runs it.
    Loop::At({Loop::Phase::FixedUpdate, 1}, [] { seen.push_back("call"); });
    Loop::At({Loop::Phase::Outside}, [] { seen.push_back("between"); });
    Loop::Frame(0.02);  // one step only: the call waits
    // A call for the Outside phase comes before the next frame's input, so it is the first entry
    // of all.
    EXPECT_EQ(seen.front(), "between");
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "call"), 0);
    seen.clear();
    Loop::Frame(0.045);
    // A second frame that also reaches step 1 shows that the call was dropped after it ran and
    // does not repeat.
    Loop::Frame(0.045);
    Loop::RemoveSubsystem(&pumps);
    // This has to be an ASSERT: the lines below read the entries on both sides of the call, which
    // is only valid if it was found.
    ASSERT_EQ(std::count(seen.begin(), seen.end(), "call"), 1);
    const auto call = std::find(seen.begin(), seen.end(), "call");
    EXPECT_EQ(*(call - 1), "fixed-update fixed-update/1");
    EXPECT_EQ(*(call + 1), "step fixed-step/1");
}

TEST_F(ReplayClock, TheClockSetsEachFrameAndCanHoldTheGame) {
    Pumps pumps;
    Loop::AddSubsystem(&pumps);
    GameObject::Create("w")->AddComponent<Where>();
    Loop::Frame(0.02);
    float real = 0, game = 0;
    Tweening::To<float>([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f).SetUpdate(true);
    Tweening::To<float>([&] { return game; }, [&](float v) { game = v; }, 1.0f, 1.0f);
    std::vector<float> usual;
    bool hold = true;
    // The clock receives the frame time the loop would have used and returns the one to use
    // instead; an empty optional holds the game for that frame. The lambda refers to locals of
    // this test, so it is taken off again before they end.
    Loop::SetGameClock([&](float u) -> std::optional<float> {
        usual.push_back(u);
        if (hold) return std::nullopt;
        return 0.04f;
    });
    seen.clear();
    const int before = Time::frameCount();
    const double timeBefore = Time::time();
    Loop::Frame(0.5);
    // Held: input and drawing, real-time tweens; no step, update or game time.
    EXPECT_EQ(seen, (std::vector<std::string>{"input input/0", "render render/0"}));
    // A held frame still counts as a frame, although game time stands still.
    EXPECT_EQ(Time::frameCount(), before + 1);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_DOUBLE_EQ(Time::time(), timeBefore);
    EXPECT_GT(real, 0.0f);
    EXPECT_EQ(game, 0.0f);
    hold = false;
    seen.clear();
    Loop::Frame(0.5);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.04f);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "step fixed-step/1"), 1);  // 0.04 s: two steps
    EXPECT_GT(game, 0.0f);
    ASSERT_EQ(usual.size(), 2u);
    // The clock is offered the time after the loop's cap: 0.5 s was asked for and 1/3 s arrives.
    // What the clock returns then replaces it, hence the 0.04 s above.
    EXPECT_FLOAT_EQ(usual[0], 1.0f / 3.0f);  // capped
    Loop::SetGameClock(nullptr);
    Loop::RemoveSubsystem(&pumps);
}

TEST_F(ReplayClock, UndrawnFramesRunBeforeTheNextOneWithoutDrawing) {
    Pumps pumps;
    Loop::AddSubsystem(&pumps);
    Loop::Frame(0.02);
    seen.clear();
    const int before = Time::frameCount();
    const double realBefore = Time::realtimeSinceStartup();
    Loop::RunUndrawnFrames(3);
    Loop::Frame(1.0 / 60);
    Loop::RemoveSubsystem(&pumps);
    // Three undrawn frames and the drawn one make four. All four take input, but only the last
    // renders, and real time moves by that one frame's 1/60 s alone.
    EXPECT_EQ(Time::frameCount(), before + 4);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "render render/0"), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "input input/0"), 4);
    EXPECT_NEAR(Time::realtimeSinceStartup() - realBefore, 1.0 / 60, 1e-6);
}

TEST_F(ReplayClock, TheFixedPhaseDecidesWhichFramesStep) {
    Pumps pumps;
    Loop::AddSubsystem(&pumps);
    // Sets how much time is already saved up towards the next fixed step, then returns the number
    // of steps in each of six frames of 1/60 s.
    const auto steps = [&](double phase) {
        Loop::SetFixedAccumulator(phase);
        std::vector<int> out;
        for (int f = 0; f < 6; ++f) {
            seen.clear();
            Loop::Frame(1.0 / 60);
            out.push_back(static_cast<int>(std::count_if(
                seen.begin(), seen.end(), [](const std::string& s) { return s.rfind("step", 0) == 0; })));
        }
        return out;
    };
    // From 0 the first frame has only 0.0167 s saved and makes no step, giving 0,1,1,1,1,1. From
    // 0.015 it has 0.0317 s and steps at once, giving 1,1,1,1,0,1. The total is five either way;
    // only the frames differ.
    const std::vector<int> early = steps(0), late = steps(0.015);
    // The loop has run twelve frames more by now, yet the same phase gives the same pattern, which
    // is what a replay needs.
    EXPECT_EQ(steps(0), early);
    EXPECT_NE(early, late);
    EXPECT_EQ(std::accumulate(early.begin(), early.end(), 0), 5);  // 0.1 s of 0.02 s steps
    Loop::SetFixedAccumulator(1);
    // One whole step is the most that can be saved up, so 1 is cut to 0.02. The limit is compared
    // as the float 0.02f, which is not the same number as the double 0.02.
    EXPECT_DOUBLE_EQ(Loop::FixedAccumulator(), 0.02f);
    Loop::RemoveSubsystem(&pumps);
}

TEST_F(ReplayClock, AWaitEndsOnTheSameFrameEarlyOrLateInARun) {
    // Returns how many frames a two-second wait takes after the given number of frames has passed.
    // At 1/60 s a frame that is about 120, so the limit of 400 only ends the loop when the wait
    // never does; resumedAt is then still -1 and the result is no longer a plausible count.
    const auto framesWaited = [](int framesBefore) {
        for (int f = 0; f < framesBefore; ++f) Loop::Frame(1.0 / 60);
        auto* w = GameObject::Create("w")->AddComponent<Waits>();
        Loop::Frame(1.0 / 60);
        const int from = Time::frameCount();
        w->StartCoroutine(w->Wait());
        for (int f = 0; f < 400 && w->resumedAt < 0; ++f) Loop::Frame(1.0 / 60);
        const int waited = w->resumedAt - from;
        Destroy(w->gameObject());
        return waited;
    };
    const int early = framesWaited(0);
    // Far into a run game time is large: a wait kept in single precision lands a frame off.
    std::vector<int> late;
    for (int framesBefore : {30000, 100001}) {
        // Each run begins in a new world, so only the frames run in advance differ: 30000 are 500
        // s of game time, 100001 about 1667 s.
        test_support::ResetWorld();
        late.push_back(framesWaited(framesBefore));
    }
    for (int l : late) EXPECT_EQ(l, early);
}
