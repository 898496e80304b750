// Cost of the tween clock per frame: many live float tweens, and the churn of short ones
// that are created, finished and recycled every frame.
#include "engine/Tween.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using engine::Tweening::To;

void BM_UpdateLiveFloatTweens(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    // Tweens live in engine-wide state, so leftovers from an earlier benchmark would be advanced
    // and timed too.
    engine::Tweening::KillAll();
    // Sized once and never grown, because the lambdas keep pointers into its elements.
    std::vector<float> values(count);
    for (std::size_t i = 0; i < count; ++i) {
        float* v = &values[i];
        // Durations run from 1.0 to 1.6 seconds (i = 8 gives 1.1), which spreads the yoyo turns
        // over different frames; endless loops keep the number of live tweens constant.
        To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f + static_cast<float>(i % 7) * 0.1f)
            .SetEase(engine::Ease::OutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetTarget(v);
    }
    for (auto _ : state) {
        engine::Tweening::Update(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    // Must run before values is destroyed, since the setters write through raw pointers into it.
    engine::Tweening::KillAll();
}
BENCHMARK(BM_UpdateLiveFloatTweens)->Arg(1000)->Arg(10000);

// 100 tweens born and finished per frame beside 1,000 long-lived ones.
void BM_ShortTweenChurn(benchmark::State& state) {
    engine::Tweening::KillAll();
    std::vector<float> values(1000);
    for (float& v : values) {
        float* p = &v;
        To([p] { return *p; }, [p](float x) { *p = x; }, 1.0f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    float scratch = 0;
    int completions = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            // The zero duration lets the Update below finish each tween in the frame that made it,
            // so short tweens do not pile up across iterations.
            To([&] { return scratch; }, [&](float x) { scratch = x; }, 1.0f, 0.0f).OnComplete([&] {
                ++completions;
            });
        }
        engine::Tweening::Update(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(completions);
    }
    // Counts only the 100 short tweens, though the measured time includes updating the 1,000
    // long-lived ones.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 100);
    engine::Tweening::KillAll();
}
BENCHMARK(BM_ShortTweenChurn);

}  // namespace

BENCHMARK_MAIN();
