// How long the game program takes, after its last frame, to exit, on a machine whose network is
// gone: `snapdoll --headless --frames N` with the default services, in namespaces of its own
// (user, mount, network) where the only interface is the loopback and the resolver takes every
// query and never answers, as one behind a dead link does. The name lookups and transfers of the
// default services are then still under way when the run ends. The end of the last frame is the
// program's "stopped after N frames" line, the exit is when waitpid answers.
// Goal: under 50 ms. Without user namespaces the benchmark says so and measures nothing.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path ProgramDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

void WriteAll(int fd, const char* text) {
    for (size_t n = std::strlen(text); n > 0;) {
        const ssize_t w = ::write(fd, text, n);
        if (w <= 0) return;
        text += w;
        n -= static_cast<size_t>(w);
    }
}

bool WriteFile(const char* path, const char* text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    WriteAll(fd, text);
    return ::close(fd) == 0;
}

// In the forked child, before exec: a private network with the loopback up and a resolver on
// it that never answers. Only system calls on text made before the fork. The listening sockets
// are left open across exec, so the resolver lives exactly as long as the game.
const char* IsolateNetwork(const char* resolvConf, const char* uidMap, const char* gidMap) {
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS | CLONE_NEWNET) != 0) return "unshare";
    if (!WriteFile("/proc/self/setgroups", "deny") || !WriteFile("/proc/self/uid_map", uidMap) ||
        !WriteFile("/proc/self/gid_map", gidMap))
        return "id maps";
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ifreq ifr{};
    std::strcpy(ifr.ifr_name, "lo");
    if (s < 0 || ::ioctl(s, SIOCGIFFLAGS, &ifr) != 0) return "loopback";
    ifr.ifr_flags = static_cast<short>(ifr.ifr_flags | IFF_UP);
    if (::ioctl(s, SIOCSIFFLAGS, &ifr) != 0) return "loopback up";
    ::close(s);
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return "private mounts";
    if (::mount(resolvConf, "/etc/resolv.conf", nullptr, MS_BIND, nullptr) != 0) return "resolv.conf";
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(53);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int udp = ::socket(AF_INET, SOCK_DGRAM, 0);
    const int tcp = ::socket(AF_INET, SOCK_STREAM, 0);
    if (udp < 0 || tcp < 0 || ::bind(udp, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::bind(tcp, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(tcp, 64) != 0)
        return "silent resolver";
    return nullptr;
}

struct Run {
    bool ok = false;
    std::string why;
    double exitMs = 0;
    bool workerLeft = false;  // the jobs' warning that a worker was left behind
};

Run RunOffline(int frames) {
    Run run;
    std::string dir = (fs::temp_directory_path() / "snapdoll-exit-XXXXXX").string();
    if (!::mkdtemp(dir.data())) return run.why = "no temporary folder", run;
    const std::string resolv = dir + "/resolv.conf";
    std::ofstream(resolv) << "nameserver 127.0.0.1\n";
    const std::string program = (ProgramDir() / "snapdoll").string();
    const std::string framesText = std::to_string(frames), data = dir + "/data";
    const std::vector<const char*> argv{program.c_str(), "--headless", "--frames", framesText.c_str(),
                                        "--data-dir",    data.c_str(), nullptr};
    const std::string marker = "stopped after " + framesText + " frames";
    const std::string uidMap = "0 " + std::to_string(::getuid()) + " 1";
    const std::string gidMap = "0 " + std::to_string(::getgid()) + " 1";
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return run.why = "no pipe", run;
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (const char* failed = IsolateNetwork(resolv.c_str(), uidMap.c_str(), gidMap.c_str())) {
            WriteAll(out[1], "isolation failed: ");
            WriteAll(out[1], failed);
            WriteAll(out[1], "\n");
            ::_exit(99);
        }
        ::dup2(out[1], 2);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::execv(program.c_str(), const_cast<char* const*>(argv.data()));
        ::_exit(98);
    }
    ::close(out[1]);
    std::string text;
    Clock::time_point marked{};
    char buf[4096];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) {
        const Clock::time_point now = Clock::now();
        text.append(buf, static_cast<size_t>(n));
        if (marked == Clock::time_point{} && text.find(marker) != std::string::npos) marked = now;
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const Clock::time_point exited = Clock::now();
    std::error_code ec;
    fs::remove_all(dir, ec);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 99) return run.why = text, run;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || marked == Clock::time_point{})
        return run.why = "the run did not end cleanly:\n" + text, run;
    run.ok = true;
    run.exitMs = std::chrono::duration<double, std::milli>(exited - marked).count();
    run.workerLeft = text.find("did not stop in time") != std::string::npos;
    return run;
}

void BM_ExitAfterLastFrameOffline(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    double worst = 0;
    int left = 0;
    for (auto _ : state) {
        const Run run = RunOffline(frames);
        if (!run.ok) {
            state.SkipWithError(run.why.c_str());
            return;
        }
        state.SetIterationTime(run.exitMs / 1000);
        worst = std::max(worst, run.exitMs);
        left += run.workerLeft ? 1 : 0;
    }
    state.counters["worst_ms"] = worst;
    state.counters["runs_leaving_a_worker"] = left;
}
// 60 frames: the start-up's own requests; 600: the connectivity checks and the online clock's
// probes are under way too.
BENCHMARK(BM_ExitAfterLastFrameOffline)
    ->Arg(60)
    ->Arg(600)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
