// An object destroyed in some phase of a frame takes part in no physics step after that phase.
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/BoxCollider2D.h"
#include "engine/Coroutine.h"

namespace engine::testing_physics {
namespace {

enum class Phase { Input, FixedUpdate, Update, EndOfFrame };

// Destroys `target` in the phase asked for, once armed.
struct Killer : Component {
    ENGINE_COMPONENT(Killer)
    Ref<GameObject> target;
    Phase phase = Phase::Update;
    bool armed = false;

    void FixedUpdate() override { Fire(Phase::FixedUpdate); }
    void Update() override {
        Fire(Phase::Update);
        if (armed && phase == Phase::EndOfFrame) StartCoroutine(AtEndOfFrame());
    }
    void Fire(Phase now) {
        if (!armed || phase != now) return;
        armed = false;
        Destroy(target.get());
    }
    IEnumerator AtEndOfFrame() {
        co_yield WaitForEndOfFrame{};
        Fire(Phase::EndOfFrame);
    }
};

struct InputKiller : Subsystem {
    Killer* killer = nullptr;
    void PumpInput() override {
        if (killer) killer->Fire(Phase::Input);
    }
};

// After each physics step (it joins the loop after the physics world): whether the victim was in it.
struct StepWatch : Subsystem {
    std::vector<bool> victimStepped;
    void FixedStep(float) override {
        bool seen = false;
        for (const PhysicsBody2D& b : Physics2D::GetBodies())
            if (b.gameObject && b.gameObject->name() == "victim") seen = true;
        victimStepped.push_back(seen);
    }
};

class Destruction : public PhysicsTest {};

TEST_F(Destruction, WhatAPhaseDestroysIsInNoStepAfterIt) {
    struct Case {
        Phase phase;
        const char* name;
        std::vector<bool> steppedInThisFrameAndTheNext;
    };
    const Case cases[] = {
        {Phase::Input, "input", {false, false}},
        {Phase::FixedUpdate, "FixedUpdate", {false, false}},
        {Phase::Update, "Update", {true, false}},
        {Phase::EndOfFrame, "end of frame", {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::ResetWorld();
        Floor();
        AddBody(Box("victim", {0, 0.5f}, {1, 1}), RigidbodyType2D::Dynamic);
        auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
        killer->target = GameObject::Find("victim");
        killer->phase = c.phase;
        Step();  // the bodies are made, the killer has started
        InputKiller input;
        input.killer = killer;
        StepWatch watch;
        Loop::AddSubsystem(&input);
        Loop::AddSubsystem(&watch);
        killer->armed = true;
        Step(2);
        Loop::RemoveSubsystem(&input);
        Loop::RemoveSubsystem(&watch);
        EXPECT_FALSE(GameObject::Find("victim"));
        EXPECT_EQ(watch.victimStepped, c.steppedInThisFrameAndTheNext);
    }
}

TEST_F(Destruction, ADestroyedTriggerTouchesNothingInTheStepAfterIt) {
    // In the same frame the trigger goes during input handling and code puts a ball in it: the
    // step of that frame must not bring them together.
    GameObject* area = Box("victim", {0, 0}, {4, 1});
    area->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    GameObject* ball = Ball("ball", {0, 5}, 0.2f);
    AddBody(ball, RigidbodyType2D::Dynamic)->SetGravityScale(0);
    auto* notes = ball->AddComponent<Recorder>();
    auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
    killer->target = area;
    killer->phase = Phase::Input;
    Step();
    InputKiller input;
    input.killer = killer;
    Loop::AddSubsystem(&input);
    killer->armed = true;
    ball->transform()->SetPosition({0, 0});
    Step(2);
    Loop::RemoveSubsystem(&input);
    EXPECT_EQ(notes->Count("trigger-enter"), 0);
}

}  // namespace
}  // namespace engine::testing_physics
