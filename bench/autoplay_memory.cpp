// Peak resident memory of the game program playing twelve levels headless with injected presses
// (snapdoll --headless --autoplay 12 --test-ads), against the same program starting up and
// quitting after one frame, in the same run. The peak is the kernel's for the program and the
// level solvers it waits for, whichever is larger; the solver alone is measured too.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/Paths.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path ProgramDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

// Runs a program of this build (no shell) with its output discarded; the peak resident set of
// it and its waited-for children in MB, or -1 when it could not run or failed.
// The game gets a data folder of its own, so the user's saves are untouched.
double PeakMegabytes(const std::string& program, std::vector<std::string> args) {
    const std::string path = (ProgramDir() / program).string();
    std::string pattern = (fs::temp_directory_path() / "snapdoll-memory-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return -1;
    if (program == "snapdoll") {
        // The phone is online, so a machine without a network meets no connection dialog.
        const std::string sim = pattern + "/services-sim.json";
        std::ofstream(sim) << R"({"resolver": {"mode": "online"}})";
        args.insert(args.end(), {"--data-dir", pattern, "--services-sim", sim});
    }
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.c_str(), &io, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    double peak = -1;
    if (spawned == 0) {
        int status = 0;
        struct rusage usage {};
        if (::wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0)
            peak = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    }
    std::error_code ec;
    fs::remove_all(pattern, ec);
    return peak;
}

std::map<std::string, double> peaks;

void Measure(benchmark::State& state, const char* name, const std::string& program,
             const std::vector<std::string>& args) {
    double peak = -1;
    for (auto _ : state) peak = PeakMegabytes(program, args);
    if (peak < 0) {
        state.SkipWithError((program + " did not run to a clean end").c_str());
        return;
    }
    state.counters["peak_MB"] = peak;
    peaks[name] = peak;
}

void BM_AutoplayTwelveLevels(benchmark::State& state) {
    Measure(state, "autoplay", "snapdoll", {"--headless", "--autoplay", "12", "--test-ads"});
}
BENCHMARK(BM_AutoplayTwelveLevels)->Iterations(1)->Unit(benchmark::kSecond);

void BM_StartAndQuit(benchmark::State& state) {
    Measure(state, "start", "snapdoll", {"--headless", "--frames", "1"});
}
BENCHMARK(BM_StartAndQuit)->Iterations(1)->Unit(benchmark::kSecond);

void BM_SolveOneLevel(benchmark::State& state) {
    const std::string level = (engine::Paths::AssetsDir() / "levels" / "Level_12.tmj").string();
    Measure(state, "solver", "snapdoll-level", {"solve", level});
}
BENCHMARK(BM_SolveOneLevel)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    if (peaks.count("autoplay") && peaks.count("start"))
        std::printf("autoplay of 12 levels: peak %.1f MB (target 40) = %.2f x the start-up peak of %.1f MB\n",
                    peaks["autoplay"], peaks["autoplay"] / peaks["start"], peaks["start"]);
    benchmark::Shutdown();
    return 0;
}
