// Start-up in a window: how soon the game's window shows its first picture after the program
// starts, against a bare SDL2 window (sdl-bare-window) opened the same way, on the same private
// virtual display and in the same run, with the processor time each used until then. Runs
// alternate between the two so that a change in the machine's load meets both.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "window/WindowRun.h"

namespace {

constexpr int kRuns = 7;

struct Figures {
    std::vector<double> picture, cpu;
};
Figures game, bare;
bool measured = false;

bool Add(benchmark::State& state, Figures& f, const bench::WindowRun& r) {
    if (!r.ok) {
        state.SkipWithError(r.error.c_str());
        return false;
    }
    f.picture.push_back(r.firstPicture);
    f.cpu.push_back(r.cpuAtPicture);
    return true;
}

void BM_FirstPicture(benchmark::State& state) {
    for (auto _ : state) {
        for (int i = 0; i < kRuns; ++i) {
            if (!Add(state, bare, bench::RunWindowed("sdl-bare-window", {"540x960"}, 0.1))) return;
            const std::string scratch = bench::MakeScratch();
            const bench::WindowRun g = bench::RunWindowed("snapdoll", bench::GameArgs(scratch), 0.1);
            bench::RemoveScratch(scratch);
            if (!Add(state, game, g)) return;
        }
    }
    measured = true;
    state.counters["game_s"] = bench::Median(game.picture);
    state.counters["bare_s"] = bench::Median(bare.picture);
    state.counters["ratio"] = bench::Median(game.picture) / bench::Median(bare.picture);
    state.counters["game_cpu_s"] = bench::Median(game.cpu);
    state.counters["bare_cpu_s"] = bench::Median(bare.cpu);
}
BENCHMARK(BM_FirstPicture)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    if (measured) {
        const double g = bench::Median(game.picture), b = bench::Median(bare.picture);
        std::printf(
            "first picture in a window (median of %d): game %.3f s, bare SDL2 window %.3f s: %.2f x (target "
            "2)\n"
            "processor time until then: game %.3f s, bare SDL2 window %.3f s\n",
            kRuns, g, b, g / b, bench::Median(game.cpu), bench::Median(bare.cpu));
    }
    benchmark::Shutdown();
    return 0;
}
