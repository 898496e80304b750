// snapdoll-report on a big event log, against the least any reader of that log must do: read
// each line and parse it with the bounded JSON reader, in the same run on the same file. The
// report streams, so its time should stay close to the parsing alone and its peak memory
// should not grow with the log. Run: bench_report [--megabytes N] (default 128; the log is
// written to a temporary folder first and removed after).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Json.h"

// Writes a synthetic event log into a fresh temporary folder, then times two readers of it: a
// parse loop in this process and a spawned child program. main has to set the folder and write the
// log before the benchmarks run, since both build their paths from the shared variable. Each
// benchmark leaves its seconds in a file-level variable, from which its own rate and main's
// closing comparison are computed. A time still at zero means that the benchmark did not finish,
// and the comparison is then not printed.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Counted in units of 2^20 bytes: the default 128 makes a log of at least 134,217,728 bytes. Both
// rates divide by it, so it must not change once the log is written.
std::size_t megabytes = 128;
fs::path folder;
// Results outlive the benchmark functions here because main prints them after the run. The peak is
// in units of 2^20 bytes.
double parseSeconds = 0, reportSeconds = 0, reportPeak = 0;

fs::path ProgramDir() {
    std::error_code ec;
    // The link names the running executable, so the report program is looked for beside this one
    // whatever the working directory is. If the link can't be read, the working directory is used
    // instead.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

// Lines shaped like a long session of play: level events, advertising events with revenue,
// user properties, over some days.
void WriteLog(const fs::path& file, std::size_t bytes) {
    std::ofstream out(file, std::ios::binary);
    std::size_t written = 0;
    char line[512];
    const char* placements[] = {"win", "win_continue", "backhome", "chooselevel"};
    // The size is tested before each line, so the log ends on a whole line and passes the wanted
    // size by less than one line.
    for (long i = 0; written < bytes; ++i) {
        const long s = 1714557600 + i / 4;  // four lines a second from 2024-05-01T10:00:00Z
        char when[32];
        const std::time_t t = s;
        std::tm tm{};
        // UTC, to agree with the Z that each format string puts after the time.
        gmtime_r(&t, &tm);
        std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%S", &tm);
        int n = 0;
        switch (i % 6) {
            case 0:
                n = std::snprintf(
                    line, sizeof line,
                    R"({"time":"%s.%03ldZ","id":"bench:%ld","kind":"event","name":"level_start_%03ld","params":{"level":%ld},"types":{"level":"long"}})"
                    "\n",
                    when, i % 1000, i, i % 108 + 1, i % 108 + 1);
                break;
            case 1:
                n = std::snprintf(
                    line, sizeof line,
                    R"({"time":"%s.%03ldZ","id":"bench:%ld","kind":"event","name":"ad_inter_show","params":{"placement":"%s"},"types":{"placement":"string"}})"
                    "\n",
                    when, i % 1000, i, placements[i % 4]);
                break;
            case 2:
                n = std::snprintf(
                    line, sizeof line,
                    R"({"time":"%s.%03ldZ","id":"bench:%ld","kind":"event","name":"ad_impression","params":{"ad_platform":"AppLovin","ad_source":"Network %ld","ad_format":"INTER","ad_unit_name":"c7b1e4a2d9f36058","value":0.008,"currency":"USD"},"types":{"ad_platform":"string","ad_source":"string","ad_format":"string","ad_unit_name":"string","value":"double","currency":"string"}})"
                    "\n",
                    when, i % 1000, i, i % 3);
                break;
            case 3:
                n = std::snprintf(
                    line, sizeof line,
                    R"({"time":"%s.%03ldZ","id":"bench:%ld","kind":"event","name":"level_complete_%03ld","params":{"level":%ld,"seconds":12.5},"types":{"level":"long","seconds":"double"}})"
                    "\n",
                    when, i % 1000, i, i % 108 + 1, i % 108 + 1);
                break;
            case 4:
                n = std::snprintf(
                    line, sizeof line,
                    R"({"time":"%s.%03ldZ","id":"bench:%ld","kind":"user_property","name":"level_reach","params":{"value":"%ld"}})"
                    "\n",
                    when, i % 1000, i, i % 108 + 1);
                break;
            default:
                n = std::snprintf(
                    line, sizeof line,
                    R"({"time":"%s.%03ldZ","id":"bench:%ld","kind":"event","name":"button_click","params":{"button":"home"},"types":{"button":"string"}})"
                    "\n",
                    when, i % 1000, i);
        }
        // snprintf's count leaves out the terminating null, so only the text and its newline reach
        // the file. The count is the true length only while a line fits the 512-byte buffer; a
        // longer format needs a larger one.
        out.write(line, n);
        written += static_cast<std::size_t>(n);
    }
}

// The baseline: every line read and parsed, nothing kept.
void BM_ParseEveryLine(benchmark::State& state) {
    const fs::path log = folder / "analytics.jsonl";
    std::size_t lines = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::ifstream in(log, std::ios::binary);
        // Reset for each pass, so the counter gives the lines of one pass and not a running sum.
        lines = 0;
        for (std::string text; std::getline(in, text);) {
            // The generated lines stay far inside these bounds: under 512 bytes, with objects
            // nested two deep.
            const nlohmann::json j =
                engine::Json::Parse(text, "analytics.jsonl", {.maxBytes = 64 * 1024, .maxDepth = 8});
            benchmark::DoNotOptimize(j);
            ++lines;
        }
        // Timed by hand as well, because main needs the figure later. It includes opening the
        // file, and a further iteration would overwrite it.
        parseSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["MB_per_s"] = static_cast<double>(megabytes) / parseSeconds;
}
BENCHMARK(BM_ParseEveryLine)->Iterations(1)->Unit(benchmark::kSecond);

// The program itself, as a child: its own time and peak memory.
void BM_ReportProgram(benchmark::State& state) {
    const std::string path = (ProgramDir() / "snapdoll-report").string();
    std::vector<std::string> args = {path, "--data-dir", folder.string(), "--out",
                                     (folder / "report.html").string()};
    for (auto _ : state) {
        // These pointers borrow the strings in args, which must stay alive and unchanged until the
        // spawn. posix_spawn finds the end of the list by the null pointer.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t io;
        posix_spawn_file_actions_init(&io);
        // Descriptor 1 is the child's standard output; discarding it keeps its text out of the
        // benchmark's table. Standard error is still inherited.
        posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const auto start = std::chrono::steady_clock::now();
        const int spawned = posix_spawn(&pid, path.c_str(), &io, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&io);
        int status = 0;
        struct rusage usage {};
        // The order matters: pid is meaningful only after a successful spawn, and status only
        // after a successful wait. wait4 reports the usage of this one child, so the peak excludes
        // the memory of the benchmark itself.
        if (spawned != 0 || ::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("snapdoll-report did not run to a clean end");
            return;
        }
        reportSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Linux gives ru_maxrss in kilobytes, so 20480 becomes 20.
        reportPeak = static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
    state.counters["peak_MB"] = reportPeak;
    state.counters["MB_per_s"] = static_cast<double>(megabytes) / reportSeconds;
}
BENCHMARK(BM_ReportProgram)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        // A trailing --megabytes with no value falls through to the other arguments, which the
        // benchmark library then gets to check.
        if (std::strcmp(argv[i], "--megabytes") == 0 && i + 1 < argc) {
            char* end = nullptr;
            const unsigned long n = std::strtoul(argv[++i], &end, 10);
            // Text after the digits, as in 12x, leaves end short of the terminator; an empty value
            // parses as 0. Both are refused.
            if (*end != '\0' || n == 0 || n > 64 * 1024) {
                std::fprintf(stderr, "bench_report: --megabytes takes 1 to 65536\n");
                return 2;
            }
            megabytes = n;
        } else {
            rest.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    // Initialize has removed the flags it knows and lowered count, so what remains is unknown.
    // Checking before the folder is made means this exit leaves nothing to remove.
    if (benchmark::ReportUnrecognizedArguments(count, rest.data())) return 1;
    std::string pattern = (fs::temp_directory_path() / "snapdoll-report-bench-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the string must be writable and afterwards
    // holds the real folder name.
    if (!::mkdtemp(pattern.data())) return 1;
    folder = pattern;
    WriteLog(folder / "analytics.jsonl", megabytes << 20);
    benchmark::RunSpecifiedBenchmarks();
    // Either time can be zero when a filter left a benchmark out or the child failed; the test
    // also guards the division.
    if (parseSeconds > 0 && reportSeconds > 0)
        std::printf("report of %zu MB of log: %.2f s, %.2f x the %.2f s of parsing its lines; peak %.1f MB\n",
                    megabytes, reportSeconds, reportSeconds / parseSeconds, parseSeconds, reportPeak);
    benchmark::Shutdown();
    std::error_code ec;
    // With an error code passed in, a failed removal is not thrown and the exit status stays 0.
    fs::remove_all(folder, ec);
    return 0;
}
