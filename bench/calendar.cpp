// Converting every day of ten years: per-day Solar2Lunar (one or two lunar years computed per
// call) against a walk that keeps each lunar year's table. The cache is new in every iteration,
// so the walk pays for computing its tables.
#include <benchmark/benchmark.h>

#include "game/services/time/MyTime.h"

using Brisalt::MyTime;

namespace {

const double kFrom = MyTime::SolarToJD(1, 1, 2020);
const double kTo = MyTime::SolarToJD(31, 12, 2029);

void BM_Solar2LunarPerDay(benchmark::State& state) {
    for (auto _ : state) {
        for (double jd = kFrom; jd <= kTo; jd += 1) {
            const auto d = MyTime::SolarFromJD(jd);
            benchmark::DoNotOptimize(MyTime::Solar2Lunar(d[0], d[1], d[2]));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kTo - kFrom + 1));
}

void BM_Solar2LunarCachedWalk(benchmark::State& state) {
    for (auto _ : state) {
        MyTime::LunarYearCache cache;
        for (double jd = kFrom; jd <= kTo; jd += 1) {
            const auto d = MyTime::SolarFromJD(jd);
            benchmark::DoNotOptimize(MyTime::Solar2Lunar(d[0], d[1], d[2], cache));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kTo - kFrom + 1));
}

}  // namespace

BENCHMARK(BM_Solar2LunarPerDay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Solar2LunarCachedWalk)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
