// How loading and drawing a level grow with its objects: level 1 with 1,000, 3,000 and 10,000
// more objects (half of them shapes drawn over the screen, half static colliders laid out in a
// grid below the ground, apart from each other), each checked by `snapdoll-level validate` (load
// and check, no play) and drawn by `snapdoll-level render` (load, two frames, the picture), in
// the same run. Linear growth keeps the time per object about the same from 1,000 to 10,000;
// the ratios are printed at the end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/Paths.h"

// Writes enlarged copies of a level into a temporary folder and times a child process that works
// on each one. main creates the folder before it runs the benchmarks, because Level puts its files
// there. Measure gets the file from Level, has Run start the program and wait for it, and stores
// the time in a map shared with main. main reads the map to compare the largest size with the
// smallest, then deletes the folder.
extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path folder;
// Holds successful runs only, so a missing key means that the run failed or was filtered out.
std::map<std::pair<std::string, int>, double> seconds;  // (command, objects) -> seconds

fs::path ProgramDir() {
    // The error_code overload reports a failed read without throwing; the current folder is then
    // used instead.
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

fs::path Level(int objects) {
    const fs::path file = folder / ("Level_1_" + std::to_string(objects) + ".tmj");
    // The file depends only on the count, so both commands can share one copy.
    if (fs::exists(file)) return file;
    std::ifstream in(engine::Paths::AssetsDir() / "levels" / "Level_1.tmj");
    nlohmann::json map = nlohmann::json::parse(in);
    int id = map["nextobjectid"];
    auto& layer = map["layers"][0]["objects"];
    for (int i = 0; i < objects; ++i) {
        const bool collider = i % 2 == 0;
        // The JSON library makes an object of a list of string-keyed pairs and an array of other
        // lists, so properties becomes an array of three objects.
        nlohmann::json o = {{"id", id++},
                            {"name", "Pebble"},
                            {"type", ""},
                            {"rotation", (i * 7) % 360},
                            {"visible", true},
                            {"width", 20.0},
                            {"height", 14.0},
                            {"properties",
                             {{{"name", "color"}, {"type", "color"}, {"value", "#ff9c7450"}},
                              {{"name", "collider"}, {"type", "bool"}, {"value", collider}},
                              {{"name", "sortingOrder"}, {"type", "int"}, {"value", i % 9 - 4}}}}};
        // Colliders have even i, so they stand 400 apart in rows of 100: i = 202 gives x = -19600,
        // y = 4200.
        o["x"] = collider ? -20000.0 + (i % 200) * 200.0 : 10.0 + (i * 37) % 1000;
        o["y"] = collider ? 4000.0 + (i / 200) * 200.0 : 200.0 + (i * 53) % 1400;
        if (i % 4 == 1) o["ellipse"] = true;
        layer.push_back(o);
    }
    // Stores the next free id, past those just handed out.
    map["nextobjectid"] = id;
    std::ofstream(file) << map.dump();
    return file;
}

// Seconds for one run of snapdoll-level, or -1 when it failed.
double Run(std::vector<std::string> args) {
    const std::string path = (ProgramDir() / "snapdoll-level").string();
    // Must come before argv is filled, since inserting moves the strings that argv points into.
    args.insert(args.begin(), path);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, path.c_str(), &io, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    int status = 0;
    // A failed spawn short-circuits here, so waitpid is not called with pid 0, which would wait
    // for any child in the process group.
    if (spawned != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Measure(benchmark::State& state, const std::string& command) {
    const int objects = static_cast<int>(state.range(0));
    // Built before the timed loop, so writing the file is not measured.
    const fs::path level = Level(objects);
    std::vector<std::string> args =
        command == "validate"
            ? std::vector<std::string>{"validate", level.string(), "--idle", "0"}
            : std::vector<std::string>{"render", level.string(), (folder / "out.png").string()};
    double s = -1;
    for (auto _ : state) s = Run(args);
    if (s < 0) {
        state.SkipWithError(("snapdoll-level " + command + " failed").c_str());
        return;
    }
    seconds[{command, objects}] = s;
    state.counters["us_per_object"] = s * 1e6 / objects;
}

void BM_Validate(benchmark::State& state) {
    Measure(state, "validate");
}
BENCHMARK(BM_Validate)->Arg(1000)->Arg(3000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Render(benchmark::State& state) {
    Measure(state, "render");
}
BENCHMARK(BM_Render)->Arg(1000)->Arg(3000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // mkdtemp replaces the X characters in place, so it needs a writable string.
    std::string pattern = (fs::temp_directory_path() / "snapdoll-level-growth-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 1;
    folder = pattern;
    benchmark::RunSpecifiedBenchmarks();
    for (const std::string command : {"validate", "render"}) {
        const auto small = seconds.find({command, 1000}), big = seconds.find({command, 10000});
        // A fixed cost pulls the ratio below 10: with 0.1 s plus 0.2 ms per object, 0.3 s becomes
        // 2.1 s, or 7 x.
        if (small != seconds.end() && big != seconds.end())
            std::printf(
                "%s: 10,000 objects take %.2f s, %.1f x the %.2f s of 1,000 (linear: 10 x, plus the "
                "fixed cost of a run)\n",
                command.c_str(), big->second, big->second / small->second, small->second);
    }
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(folder, ec);
    return 0;
}
