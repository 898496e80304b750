// Frame overhead of the scene loop, routine scheduling and transform tweens, each next to a
// bare baseline measured in the same run (a plain virtual call per component); and the cost of
// tearing down a level of N objects, which should grow linearly with N (the fitted complexity
// and its RMS are printed after the runs).
#include "engine/Loop.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/BoxCollider2D.h"
#include "engine/Collider2D.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/TransformTweens.h"

using namespace engine;

namespace {
struct Ticker : Component {
    ENGINE_COMPONENT(Ticker)
    int ticks = 0;
    void Update() override { benchmark::DoNotOptimize(++ticks); }
};

struct Waiter : Component {
    ENGINE_COMPONENT(Waiter)
    IEnumerator EveryFrame() {
        for (;;) co_yield nullptr;
    }
    IEnumerator Seconds() {
        for (;;) co_yield WaitForSeconds{0.05f};
    }
};

void Populate(int n) {
    Loop::Reset();
    for (int i = 0; i < n; ++i) GameObject::Create("t")->AddComponent<Ticker>();
    Loop::Frame(1.0 / 60);
}

// Baseline: the same number of virtual Update calls with no loop around them.
void BM_BareVirtualUpdates(benchmark::State& state) {
    std::vector<std::unique_ptr<Component>> comps;
    for (int i = 0; i < state.range(0); ++i) comps.push_back(std::make_unique<Ticker>());
    for (auto _ : state)
        for (auto& c : comps) c->Update();
}
BENCHMARK(BM_BareVirtualUpdates)->Arg(1000);

void BM_FrameWithLiveComponents(benchmark::State& state) {
    Populate(static_cast<int>(state.range(0)));
    for (auto _ : state) Loop::Frame(1.0 / 60);
    Loop::Reset();
}
BENCHMARK(BM_FrameWithLiveComponents)->Arg(1000);

void BM_FrameWithRoutines(benchmark::State& state) {
    Loop::Reset();
    for (int i = 0; i < state.range(0); ++i) {
        auto* w = GameObject::Create("w")->AddComponent<Waiter>();
        w->StartCoroutine(i % 2 ? w->EveryFrame() : w->Seconds());
    }
    for (auto _ : state) Loop::Frame(1.0 / 60);
    Loop::Reset();
}
BENCHMARK(BM_FrameWithRoutines)->Arg(1000);

void BM_FrameWithTransformTweens(benchmark::State& state) {
    Loop::Reset();
    for (int i = 0; i < state.range(0); ++i) {
        Transform* t = GameObject::Create("m")->transform();
        DOMove(t, {10, 0, 0}, 1.0f).SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) Loop::Frame(1.0 / 60);
    Loop::Reset();
}
BENCHMARK(BM_FrameWithTransformTweens)->Arg(1000);

// A level as the loader makes one: a template root with `n` props (a picture and a static
// collider each), of which the game places a copy.
GameObject* LevelTemplate(int n) {
    GameObject* root = GameObject::CreateTemplate("Level");
    const auto sprite = Sprite::RoundedRectangle({1, 1}, 0.1f);
    for (int i = 0; i < n; ++i) {
        GameObject* prop = GameObject::Create("prop", root->transform());
        prop->transform()->SetLocalPosition({static_cast<float>(i % 100), static_cast<float>(i / 100), 0});
        prop->AddComponent<SpriteRenderer>()->sprite = sprite;
        prop->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.8f});
    }
    return root;
}

// Destroying the placed level at the end of a frame, and then its template.
void BM_TearDownLevel(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Loop::Reset();
        GameObject* level = LevelTemplate(n);
        GameObject* copy = Instantiate(level);
        Loop::Frame(1.0 / 60);  // the colliders join the physics world
        state.ResumeTiming();
        Destroy(copy);
        Loop::Frame(1.0 / 60);
        Destroy(level);
    }
    Loop::Reset();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TearDownLevel)
    ->RangeMultiplier(2)
    ->Range(5000, 80000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Everything at once, as the level tools and the program's exit do.
void BM_TearDownWorld(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Loop::Reset();
        Instantiate(LevelTemplate(n));
        Loop::Frame(1.0 / 60);
        state.ResumeTiming();
        Loop::Reset();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TearDownWorld)
    ->RangeMultiplier(2)
    ->Range(5000, 80000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
}  // namespace

BENCHMARK_MAIN();
