/*
 * Checks the order of phases within a frame by letting components, coroutines, a tween and
 * subsystems append words to one shared log, which is then compared whole. Each test runs its
 * preparation first, clears the log and then runs the frames it wants to judge. The later tests
 * change the set of subsystems while a frame is under way, to pin down who is still called.
 * Subsystems are registered by pointer, so those living on a test's stack are taken out before the
 * test ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Tween.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {
// Shared by the whole file and not emptied between tests, so a test clears it before the frames it
// compares.
std::vector<std::string> order;

struct Phases : Component {
    ENGINE_COMPONENT(Phases)
    bool destroyInUpdate = false;
    void FixedUpdate() override { order.push_back("fixed-update"); }
    void Update() override {
        order.push_back("update");
        // Both routines are started anew by each Update, so in a steady state a frame logs one
        // "routine" from the frame before and one "end-of-frame" of its own.
        StartCoroutine(AfterUpdate());
        StartCoroutine(AtEndOfFrame());
        if (destroyInUpdate) Destroy(gameObject());
    }
    void LateUpdate() override { order.push_back("late-update"); }
    void OnDestroy() override { order.push_back("destroy"); }
    IEnumerator AfterUpdate() {
        co_yield nullptr;
        order.push_back("routine");
    }
    IEnumerator AtEndOfFrame() {
        // Resumes in the same frame, after drawing, where the null yield above waits for the next
        // one.
        co_yield WaitForEndOfFrame{};
        order.push_back("end-of-frame");
    }
};

// Marks the loop's own phases, so the component callbacks can be placed before or after input,
// physics and drawing.
struct Recorder : Subsystem {
    void PumpInput() override { order.push_back("input"); }
    void FixedStep(float) override { order.push_back("physics"); }
    void Render() override { order.push_back("render"); }
};
}  // namespace

using FrameOrder = test_support::WorldTest;

TEST_F(FrameOrder, PhasesRunInTheDocumentedOrder) {
    Recorder rec;
    Loop::AddSubsystem(&rec);
    auto* p = GameObject::Create("p")->AddComponent<Phases>();
    Loop::Frame(0.02);  // p starts this frame
    float v = 0;
    // Runs for one second, far longer than the two 0.02 second frames that follow, so it logs one
    // step in both of them.
    Tweening::To<float>([&] { return v; }, [&](float x) { v = x, order.push_back("tween"); }, 1.0f, 1.0f);
    order.clear();
    Loop::Frame(0.02);
    const std::vector<std::string> frame2 = order;
    order.clear();
    p->destroyInUpdate = true;
    Loop::Frame(0.02);
    Loop::RemoveSubsystem(&rec);
    // The routine started by the previous frame's Update waited one frame and resumes after Update.
    EXPECT_EQ(frame2, (std::vector<std::string>{"input", "fixed-update", "physics", "update", "routine",
                                                "late-update", "tween", "render", "end-of-frame"}));
    // Destroyed during Update: gone after the tweens, before drawing; its end-of-frame wait is over.
    EXPECT_EQ(order, (std::vector<std::string>{"input", "fixed-update", "physics", "update", "routine",
                                               "late-update", "tween", "destroy", "render"}));
}

// A component that is also a subsystem (as the event system is) leaves the loop when it goes.
struct ComponentSubsystem : Component, Subsystem {
    ENGINE_COMPONENT(ComponentSubsystem)
    ~ComponentSubsystem() override { name = "(destroyed)"; }
    // Registration follows the enabled state. Destroying an object disables its components first,
    // which takes this one out of the loop before its memory goes.
    void OnEnable() override { Loop::AddSubsystem(this); }
    void OnDisable() override { Loop::RemoveSubsystem(this); }
    void Render() override { order.push_back("render " + name); }
    void EndFrame() override { order.push_back("end " + name); }
    std::string name;
};

TEST_F(FrameOrder, ASubsystemDestroyedDuringTheFrameIsNotCalledAfterItHasGone) {
    GameObject::Create("stays")->AddComponent<ComponentSubsystem>()->name = "stays";
    auto* goes = GameObject::Create("goes");
    goes->AddComponent<ComponentSubsystem>()->name = "goes";
    Loop::Frame(0.02);
    order.clear();
    Destroy(goes);  // goes after this frame's input, before its drawing
    Loop::Frame(0.02);
    EXPECT_EQ(order, (std::vector<std::string>{"render stays", "end stays"}));
}

TEST_F(FrameOrder, ASubsystemTakenOutDuringAPhaseIsNotCalledInItAndOneAddedWaitsForTheNext) {
    struct Named : Subsystem {
        std::string name;
        std::function<void()> onRender;
        void Render() override {
            order.push_back("render " + name);
            // The other two subsystems have no callback, and calling an empty std::function would
            // throw.
            if (onRender) onRender();
        }
        void EndFrame() override { order.push_back("end " + name); }
    };
    Named first, second, newcomer;
    first.name = "first";
    second.name = "second";
    newcomer.name = "newcomer";
    // Runs in the middle of the render phase: second is removed before its turn, and newcomer
    // joins too late for this phase but in time for EndFrame.
    first.onRender = [&] {
        Loop::RemoveSubsystem(&second);
        Loop::AddSubsystem(&newcomer);
    };
    Loop::AddSubsystem(&first);
    Loop::AddSubsystem(&second);
    order.clear();
    Loop::Frame(0.02);
    // Second already left during the frame, so two removals are enough.
    Loop::RemoveSubsystem(&first);
    Loop::RemoveSubsystem(&newcomer);
    EXPECT_EQ(order, (std::vector<std::string>{"render first", "end first", "end newcomer"}));
}
