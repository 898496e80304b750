// Resident memory of the game in a window, against a bare SDL2 window (sdl-bare-window) opened
// the same way, on the same private virtual display and in the same run. Each program runs for
// a while after its first picture (the game through its loading screen and into its first
// level); the figures are the resident set at the end and the largest seen, medians over a few
// alternating runs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "window/WindowRun.h"

namespace {

constexpr int kRuns = 3;
constexpr double kHoldSeconds = 8;

struct Figures {
    std::vector<double> resident, peak;
};
Figures game, bare;
bool measured = false;

bool Add(benchmark::State& state, Figures& f, const bench::WindowRun& r) {
    if (!r.ok) {
        state.SkipWithError(r.error.c_str());
        return false;
    }
    f.resident.push_back(r.residentMiB);
    f.peak.push_back(r.peakResidentMiB);
    return true;
}

void BM_WindowMemory(benchmark::State& state) {
    for (auto _ : state) {
        for (int i = 0; i < kRuns; ++i) {
            if (!Add(state, bare, bench::RunWindowed("sdl-bare-window", {"540x960"}, kHoldSeconds))) return;
            const std::string scratch = bench::MakeScratch();
            const bench::WindowRun g = bench::RunWindowed("snapdoll", bench::GameArgs(scratch), kHoldSeconds);
            bench::RemoveScratch(scratch);
            if (!Add(state, game, g)) return;
        }
    }
    measured = true;
    state.counters["game_MiB"] = bench::Median(game.resident);
    state.counters["bare_MiB"] = bench::Median(bare.resident);
    state.counters["ratio"] = bench::Median(game.resident) / bench::Median(bare.resident);
    state.counters["game_peak_MiB"] = bench::Median(game.peak);
    state.counters["bare_peak_MiB"] = bench::Median(bare.peak);
}
BENCHMARK(BM_WindowMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    if (measured) {
        const double g = bench::Median(game.resident), b = bench::Median(bare.resident);
        const double gp = bench::Median(game.peak), bp = bench::Median(bare.peak);
        std::printf(
            "resident memory in a window, %.0f s after the first picture (median of %d): game %.1f MiB, bare "
            "SDL2 "
            "window %.1f MiB: %.2f x (target 1.3)\n"
            "largest resident set: game %.1f MiB, bare SDL2 window %.1f MiB: %.2f x\n",
            kHoldSeconds, kRuns, g, b, g / b, gp, bp, gp / bp);
    }
    benchmark::Shutdown();
    return 0;
}
