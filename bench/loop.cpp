// Frame overhead of the scene loop, routine scheduling and transform tweens, each next to a
// bare baseline measured in the same run (a plain virtual call per component).
#include "engine/Loop.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/GameObject.h"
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
}  // namespace

BENCHMARK_MAIN();
