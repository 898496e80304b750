#include "window/WindowRun.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path ProgramDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

// Starts `path` without a shell, its output discarded; with `env`, or else this process's own.
pid_t Spawn(const std::string& path, const std::vector<std::string>& args,
            const std::vector<std::string>* env) {
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    if (env) {
        for (const auto& e : *env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
    }
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, path.c_str(), &io, nullptr, argv.data(), env ? envp.data() : environ);
    posix_spawn_file_actions_destroy(&io);
    return rc == 0 ? pid : -1;
}

// This process's environment with `name` set to `value` (and every other entry of that name gone).
std::vector<std::string> EnvWith(const std::string& name, const std::string& value) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind(name + "=", 0) != 0) env.emplace_back(*e);
    env.push_back(name + "=" + value);
    return env;
}

void Stop(pid_t pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 500; ++i) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

// A field of /proc/PID/status in KiB ("VmRSS", "VmHWM"); -1 when it cannot be read.
double StatusKiB(pid_t pid, const std::string& field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field + ":", 0) == 0) return std::atof(line.c_str() + field.size() + 1);
    return -1;
}

// User plus system processor time of the process so far, in seconds.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name may hold spaces; the fields after it are fixed: utime and stime are the
    // 12th and 13th after the closing parenthesis.
    const auto close = all.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(all.substr(close + 2));
    std::string f;
    double ticks = 0;
    for (int i = 1; i <= 13 && rest >> f; ++i)
        if (i >= 12) ticks += std::atof(f.c_str());
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

int IgnoreXError(Display*, XErrorEvent*) {
    return 0;  // a window that went away between the listing and the look
}

// Whether some mapped top-level window of the display shows anything but black.
bool AnyPicture(Display* d) {
    Window root = DefaultRootWindow(d), parent = 0, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, root, &root, &parent, &children, &n)) return false;
    bool seen = false;
    for (unsigned i = 0; i < n && !seen; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable ||
            a.c_class != InputOutput || a.width < 32 || a.height < 32)
            continue;
        XImage* img = XGetImage(d, children[i], 0, 0, static_cast<unsigned>(a.width),
                                static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
        if (!img) continue;
        for (int y = 0; y < a.height && !seen; y += 4)
            for (int x = 0; x < a.width && !seen; x += 4) seen = (XGetPixel(img, x, y) & 0xFFFFFF) != 0;
        XDestroyImage(img);
    }
    if (children) XFree(children);
    return seen;
}

struct Xvfb {
    pid_t pid = -1;
    std::string display;
    std::string error;
    ~Xvfb() { Stop(pid); }
};

Xvfb& SharedXvfb() {
    static Xvfb x = [] {
        Xvfb v;
        int fds[2];
        if (::pipe(fds) != 0) {
            v.error = "no pipe for Xvfb";
            return v;
        }
        // Xvfb picks a free display itself and writes its number to the pipe; -br keeps the
        // screen black until a window draws.
        const std::vector<std::string> args{
            "-displayfd", std::to_string(fds[1]), "-screen", "0", "540x960x24", "-nolisten", "tcp", "-br"};
        v.pid = Spawn("Xvfb", args, nullptr);
        ::close(fds[1]);
        std::string number;
        char c = 0;
        while (v.pid > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (v.pid <= 0 || number.empty()) {
            v.error = "Xvfb did not start (install the xvfb package)";
            return v;
        }
        v.display = ":" + number;
        return v;
    }();
    return x;
}

}  // namespace

std::string VirtualDisplay(std::string* error) {
    Xvfb& x = SharedXvfb();
    if (error) *error = x.error;
    return x.display;
}

WindowRun RunWindowed(const std::string& program, const std::vector<std::string>& args, double hold,
                      double timeout) {
    WindowRun run;
    const std::string display = VirtualDisplay(&run.error);
    if (display.empty()) return run;
    // The display number comes as the server starts; its socket may take a moment longer.
    Display* d = nullptr;
    for (int i = 0; i < 500 && !(d = XOpenDisplay(display.c_str())); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!d) {
        run.error = "cannot open the virtual display " + display;
        return run;
    }
    XSetErrorHandler(IgnoreXError);
    if (AnyPicture(d)) {
        XCloseDisplay(d);
        run.error = "the virtual display already shows a window";
        return run;
    }
    const std::string path = (ProgramDir() / program).string();
    const Clock::time_point start = Clock::now();
    const std::vector<std::string> env = EnvWith("DISPLAY", display);
    const pid_t pid = Spawn(path, args, &env);
    if (pid <= 0) {
        XCloseDisplay(d);
        run.error = "cannot start " + path;
        return run;
    }
    auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    bool exited = false;
    while (!run.ok && !exited && seconds() < timeout) {
        if (AnyPicture(d)) {
            run.firstPicture = seconds();
            run.cpuAtPicture = CpuSeconds(pid);
            run.ok = true;
            break;
        }
        exited = ::waitpid(pid, nullptr, WNOHANG) == pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!run.ok) {
        run.error = program + (exited ? " ended before it showed a picture" : " showed no picture in time");
        if (!exited) Stop(pid);
        XCloseDisplay(d);
        return run;
    }
    double peak = 0, last = 0;
    while (seconds() < run.firstPicture + hold) {
        const double kib = StatusKiB(pid, "VmRSS");
        if (kib < 0) {
            run.ok = false;
            run.error = program + " ended while it was watched";
            ::waitpid(pid, nullptr, 0);
            XCloseDisplay(d);
            return run;
        }
        last = kib;
        peak = std::max(peak, kib);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    peak = std::max(peak, StatusKiB(pid, "VmHWM"));
    run.residentMiB = last / 1024.0;
    run.peakResidentMiB = peak / 1024.0;
    Stop(pid);
    XCloseDisplay(d);
    return run;
}

std::vector<std::string> GameArgs(const std::string& scratch) {
    // The phone is online, so a machine without a network meets no connection dialog, and the
    // consent form needs no answer, so the game goes on into its first level by itself.
    const std::string sim = scratch + "/services-sim.json";
    std::ofstream(sim) << R"({"resolver": {"mode": "online"}, "consent": {"form_required": false}})";
    return {"--size", "540x960", "--data-dir", scratch + "/data", "--services-sim", sim};
}

std::string MakeScratch() {
    std::string pattern = (fs::temp_directory_path() / "snapdoll-window-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

void RemoveScratch(const std::string& dir) {
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace bench
