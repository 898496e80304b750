// The cost of the physics components over bare Box2D. One scene, built twice: a chain of 10
// hinged links hanging from a pin plus 50 loose boxes and balls dropped onto a floor. The
// wrapper runs it through the frame loop (components, transform exchange, contact counting,
// break checks); the raw run builds the same world with Box2D calls and only steps it. Each
// iteration builds the scene (not timed) and runs 300 steps (timed), so both go through the
// same falls, contacts and sleep. The ratio of the two is printed at the end.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <map>
#include <string>

#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/HingeJoint2D.h"
#include "engine/Loop.h"
#include "engine/Physics2D.h"

using namespace engine;

namespace {

constexpr int kSteps = 300;
constexpr int kLinks = 10;
constexpr int kLoose = 50;
constexpr float kDt = Physics2D::kFixedTimeStep;

Vector2 LinkAt(int i) {
    return {-6.0f, 8.0f - 0.8f * static_cast<float>(i)};
}
Vector2 LooseAt(int i) {
    const int column = i % 10, row = i / 10;
    return {-4.0f + 0.9f * static_cast<float>(column), 2.0f + 0.9f * static_cast<float>(row)};
}
bool IsBall(int i) {
    return i % 2 == 1;
}

void BuildWrapped() {
    GameObject* floor = GameObject::Create("floor");
    floor->transform()->SetPosition({0, -0.5f});
    floor->AddComponent<BoxCollider2D>()->SetSize({40, 1});
    Rigidbody2D* previous = nullptr;
    for (int i = 0; i < kLinks; ++i) {
        GameObject* link = GameObject::Create("link");
        link->transform()->SetPosition(LinkAt(i));
        link->AddComponent<BoxCollider2D>()->SetSize({0.2f, 0.8f});
        auto* rb = link->AddComponent<Rigidbody2D>();
        rb->SetUseAutoMass(true);  // density 1, as the raw bodies
        rb->SetVelocity({i == kLinks - 1 ? 3.0f : 0.0f, 0});
        auto* hinge = link->AddComponent<HingeJoint2D>();
        hinge->SetAnchor({0, 0.4f});
        hinge->SetConnectedBody(previous);
        hinge->SetBreakForce(5000);  // checked every step, never reached
        previous = rb;
    }
    for (int i = 0; i < kLoose; ++i) {
        GameObject* go = GameObject::Create("loose");
        go->transform()->SetPosition(LooseAt(i));
        if (IsBall(i))
            go->AddComponent<CircleCollider2D>()->SetRadius(0.35f);
        else
            go->AddComponent<BoxCollider2D>()->SetSize({0.7f, 0.7f});
        go->AddComponent<Rigidbody2D>()->SetUseAutoMass(true);
    }
}

void BM_PhysicsThroughComponents(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Loop::Reset();
        BuildWrapped();
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) Loop::Frame(kDt);
        state.PauseTiming();
        int awake = 0;
        for (const PhysicsBody2D& b : Physics2D::GetBodies()) awake += b.awake && b.rigidbody;
        state.counters["awake_at_end"] = awake;  // the same as the raw run's: the same scene
        state.ResumeTiming();
    }
    Loop::Reset();
    state.SetItemsProcessed(state.iterations() * kSteps);
}

// The components' defaults: density 1, friction 0.4.
const b2FixtureDef* Fixture(const b2Shape* shape) {
    static b2FixtureDef f;
    f.shape = shape;
    f.density = 1;
    f.friction = 0.4f;
    return &f;
}

struct RawScene {
    b2World world{b2Vec2(0, -9.81f)};
    RawScene() {
        b2BodyDef groundDef;
        b2Body* ground = world.CreateBody(&groundDef);
        b2BodyDef floorDef;
        floorDef.position.Set(0, -0.5f);
        b2PolygonShape floorShape;
        floorShape.SetAsBox(20, 0.5f);
        world.CreateBody(&floorDef)->CreateFixture(Fixture(&floorShape));
        b2Body* previous = ground;
        for (int i = 0; i < kLinks; ++i) {
            b2BodyDef d;
            d.type = b2_dynamicBody;
            d.position.Set(LinkAt(i).x, LinkAt(i).y);
            d.angularDamping = 0.05f;
            d.linearVelocity.Set(i == kLinks - 1 ? 3.0f : 0.0f, 0);
            b2Body* link = world.CreateBody(&d);
            b2PolygonShape shape;
            shape.SetAsBox(0.1f, 0.4f);
            link->CreateFixture(Fixture(&shape));
            b2RevoluteJointDef j;
            j.Initialize(previous, link, b2Vec2(LinkAt(i).x, LinkAt(i).y + 0.4f));
            world.CreateJoint(&j);
            previous = link;
        }
        for (int i = 0; i < kLoose; ++i) {
            b2BodyDef d;
            d.type = b2_dynamicBody;
            d.position.Set(LooseAt(i).x, LooseAt(i).y);
            d.angularDamping = 0.05f;
            b2Body* body = world.CreateBody(&d);
            b2CircleShape ball;
            ball.m_radius = 0.35f;
            b2PolygonShape box;
            box.SetAsBox(0.35f, 0.35f);
            body->CreateFixture(Fixture(IsBall(i) ? static_cast<b2Shape*>(&ball) : &box));
        }
    }
};

void BM_PhysicsRawBox2D(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<RawScene>();
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s)
            scene->world.Step(kDt, Physics2D::kVelocityIterations, Physics2D::kPositionIterations);
        state.PauseTiming();
        int awake = 0;
        for (b2Body* b = scene->world.GetBodyList(); b; b = b->GetNext())
            awake += b->IsAwake() && b->GetType() == b2_dynamicBody;
        state.counters["awake_at_end"] = awake;
        scene.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
}

// Keeps each run's time so that main can print the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // One run, or the mean of repetitions.
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration || r.aggregate_name == "mean")
                times[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

BENCHMARK(BM_PhysicsThroughComponents)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsRawBox2D)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto wrapped = reporter.times.find("BM_PhysicsThroughComponents");
    const auto raw = reporter.times.find("BM_PhysicsRawBox2D");
    if (wrapped != reporter.times.end() && raw != reporter.times.end() && raw->second > 0)
        std::printf("components / raw Box2D time per step: %.2f\n", wrapped->second / raw->second);
    benchmark::Shutdown();
    return 0;
}
