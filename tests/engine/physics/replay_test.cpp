// The same scene from the same seed plays out the same, step for step, although the second
// run's objects have other instance ids (ids only grow).
#include "PhysicsFixture.h"
#include "engine/AreaEffector2D.h"
#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/Random.h"

using namespace engine;
using namespace engine::testing_physics;

namespace {
// Kicks whatever enters its trigger by a random amount: the order of notifications shows in
// the random draws.
struct Kicker : Component {
    ENGINE_COMPONENT(Kicker)
    void OnTriggerEnter2D(Collider2D* other) override {
        // Colliders without a body are passed over and use up no random numbers. The braces below
        // evaluate left to right, so x is drawn before y on each platform.
        if (Rigidbody2D* rb = other->attachedRigidbody())
            rb->AddForce({Random::Range(-3.0f, 3.0f), Random::Range(0.0f, 3.0f)}, ForceMode2D::Impulse);
    }
};

enum class Before { Nothing, History, HistoryRebuilt };

// A world that held other things first: shapes that fell and were destroyed, one by one.
void LeaveHistory() {
    // These shapes fall and collide for 30 frames so that the physics world has been through real
    // contacts before it is emptied.
    std::vector<GameObject*> old;
    for (int i = 0; i < 20; ++i) {
        GameObject* go = GameObject::Create("old");
        go->transform()->SetPosition(
            {-4.0f + 0.4f * static_cast<float>(i), 3.0f + static_cast<float>(i % 3)});
        go->AddComponent<BoxCollider2D>()->SetSize({0.3f, 0.3f});
        go->AddComponent<Rigidbody2D>();
        old.push_back(go);
    }
    GameObject* ground = GameObject::Create("old ground");
    ground->AddComponent<BoxCollider2D>()->SetSize({30, 1});
    Loop::RunFrames(30, Physics2D::kFixedTimeStep);
    // Removal goes in two batches with a frame between them: indices 0, 3, ... 18 first, then the
    // other 13. This leaves scattered gaps rather than clearing the world in creation order.
    for (std::size_t i = 0; i < old.size(); i += 3) Destroy(old[i]);
    Loop::Frame(Physics2D::kFixedTimeStep);
    for (std::size_t i = 0; i < old.size(); ++i)
        if (i % 3 != 0) Destroy(old[i]);
    Destroy(ground);
    // This last frame lets the removals take effect before the caller builds its scene.
    Loop::Frame(Physics2D::kFixedTimeStep);
}

std::vector<Vector2> Play(Before before = Before::Nothing) {
    Loop::Reset();
    if (before != Before::Nothing) LeaveHistory();
    // The rebuild comes after the old objects are gone and before the new ones exist, so the scene
    // is built into the renewed world.
    if (before == Before::HistoryRebuilt) Physics2D::RebuildWorld();
    // Seeding follows the history, so random numbers used up there could not shift the sequence of
    // the run.
    Random::InitState(1234);
    GameObject* floor = GameObject::Create("floor");
    floor->transform()->SetPosition({0, -0.5f});
    floor->AddComponent<BoxCollider2D>()->SetSize({30, 1});
    GameObject* wind = GameObject::Create("wind");
    wind->transform()->SetPosition({0, 2});
    auto* zone = wind->AddComponent<BoxCollider2D>();
    zone->SetSize({6, 4});
    zone->SetIsTrigger(true);
    zone->SetUsedByEffector(true);
    auto* effector = wind->AddComponent<AreaEffector2D>();
    effector->forceMagnitude = 8;
    // The variation and Kicker draw from the same random source, so one extra or swapped draw
    // changes the pushes that follow and shows in the trace.
    effector->forceVariation = 6;
    effector->forceAngle = 60;
    wind->AddComponent<Kicker>();
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 12; ++i) {
        GameObject* go = GameObject::Create("piece");
        // The pieces start at x from -2.5 to 2.45 and y from 1 to 1.9, inside the wind zone, which
        // spans -3 to 3 and 0 to 4.
        go->transform()->SetPosition(
            {-2.5f + 0.45f * static_cast<float>(i), 1.0f + 0.3f * static_cast<float>(i % 4)});
        go->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
        bodies.push_back(go->AddComponent<Rigidbody2D>());
    }
    GameObject* sweeper = GameObject::Create("sweeper");
    sweeper->transform()->SetPosition({-6, 1});
    auto* blade = sweeper->AddComponent<BoxCollider2D>();
    blade->SetSize({0.5f, 2});
    blade->SetIsTrigger(true);
    auto* sweep = sweeper->AddComponent<Rigidbody2D>();
    sweep->SetBodyType(RigidbodyType2D::Kinematic);
    // In 150 steps, or 3 s, the blade travels 12 units, from -6 to 6, and so crosses the whole
    // zone while the pieces are moving.
    sweep->SetVelocity({4, 0});

    std::vector<Vector2> trace;
    for (int step = 0; step < 150; ++step) {
        Loop::Frame(Physics2D::kFixedTimeStep);
        // Samples are stored step by step in creation order, 12 per step: sample i belongs to step
        // i / 12 and piece i % 12.
        for (Rigidbody2D* rb : bodies) trace.push_back(rb->position());
    }
    return trace;
}

class Replay : public PhysicsTest {};
}  // namespace

TEST_F(Replay, TheSameSeedPlaysTheSameWorld) {
    const std::vector<Vector2> first = Play();
    const std::vector<Vector2> second = Play();
    ASSERT_EQ(first.size(), second.size());
    // Equality is exact because a tiny difference grows with each collision. The assert stops at
    // the first sample that differs, which points to the step where the runs part.
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "at sample " << i;
    EXPECT_NE(first.front(), first.back()) << "things moved";
}

TEST_F(Replay, ARebuiltWorldPlaysAsAFreshOneDespiteItsPast) {
    const std::vector<Vector2> fresh = Play();
    const std::vector<Vector2> rebuilt = Play(Before::HistoryRebuilt);
    ASSERT_EQ(fresh.size(), rebuilt.size());
    for (size_t i = 0; i < fresh.size(); ++i) ASSERT_EQ(fresh[i], rebuilt[i]) << "at sample " << i;
}
