// snapdoll-level: checks, plays and draws level files without a window, in a private data
// folder, so the player's saves are never touched.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "Grade.h"
#include "IdleCheck.h"
#include "LevelCheck.h"
#include "LevelDump.h"
#include "LevelSession.h"
#include "Solver.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Paths.h"
#include "engine/Rendering.h"
#include "game/gameplay/Registration.h"

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

int Usage(std::string_view problem) {
    std::cerr << "snapdoll-level: " << problem << " (see snapdoll-level --help)\n";
    return kUsage;
}

// Flags of a sub-command ("--seed 3"), taken out of the arguments; the rest stay in order.
struct Flags {
    Args rest;
    std::vector<std::pair<std::string, std::string>> values;
    std::string error;
    std::string Get(std::string_view name, std::string fallback = "") const {
        for (const auto& [n, v] : values)
            if (n == name) return v;
        return fallback;
    }
    bool Has(std::string_view name) const {
        return std::any_of(values.begin(), values.end(), [name](const auto& p) { return p.first == name; });
    }
};

Flags ParseFlags(const Args& args, const std::vector<std::string>& withValue,
                 const std::vector<std::string>& plain) {
    Flags f;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) != 0) {
            f.rest.push_back(a);
        } else if (std::find(withValue.begin(), withValue.end(), a) != withValue.end()) {
            if (i + 1 >= args.size()) {
                f.error = a + " needs a value";
                return f;
            }
            f.values.emplace_back(a, args[++i]);
        } else if (std::find(plain.begin(), plain.end(), a) != plain.end()) {
            f.values.emplace_back(a, "");
        } else {
            f.error = "unknown flag " + a;
            return f;
        }
    }
    return f;
}

bool ParseNumber(const std::string& text, long long lo, long long hi, long long& out) {
    if (text.empty() || text.size() > 12) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    out = std::stoll(text);
    return out >= lo && out <= hi;
}

bool ParseSize(const std::string& text, int& w, int& h) {
    static const std::regex size(R"(([0-9]{2,5})x([0-9]{2,5}))");
    std::smatch m;
    if (!std::regex_match(text, m, size)) return false;
    w = std::stoi(m[1].str());
    h = std::stoi(m[2].str());
    return w >= 16 && h >= 16 && w <= 4096 && h <= 4096;
}

// The game's log lines would drown the tool's own output: only errors get through.
void QuietLog() {
    engine::Debug::SetSink([](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Error) std::cerr << "  log: " << line << "\n";
    });
}

// "60,30,144,30-60": steady rates and jittered ranges, each from 1 to 1000 frames a second.
bool ParsePaces(const std::string& text, std::vector<level_tool::FramePace>& out) {
    out.clear();
    size_t from = 0;
    while (from <= text.size()) {
        const size_t comma = std::min(text.find(',', from), text.size());
        const std::string item = text.substr(from, comma - from);
        const size_t dash = item.find('-');
        long long a = 0, b = 0;
        if (dash == std::string::npos) {
            if (!ParseNumber(item, 1, 1000, a)) return false;
            out.push_back({static_cast<float>(a)});
        } else {
            if (!ParseNumber(item.substr(0, dash), 1, 1000, a) ||
                !ParseNumber(item.substr(dash + 1), 1, 1000, b) || a >= b)
                return false;
            out.push_back({static_cast<float>(b), static_cast<float>(a)});
        }
        from = comma + 1;
    }
    return !out.empty();
}

int RunValidate(const Args& args) {
    const Flags f = ParseFlags(args, {"--idle", "--fps"}, {});
    if (!f.error.empty()) return Usage(f.error);
    if (f.rest.empty()) return Usage("validate takes one or more FILEs");
    level_tool::IdleOptions idle;
    long long n = 0;
    if (f.Has("--idle")) {
        if (!ParseNumber(f.Get("--idle"), 0, 600, n))
            return Usage("--idle takes whole seconds from 0 to 600");
        idle.seconds = static_cast<float>(n);
    }
    std::vector<level_tool::FramePace> paces = level_tool::StandardPaces();
    if (f.Has("--fps") && !ParsePaces(f.Get("--fps"), paces))
        return Usage(
            "--fps takes frame rates from 1 to 1000 separated by commas, a range as SLOW-FAST (30-60)");
    std::optional<level_tool::LevelSession> session;
    int bad = 0;
    for (const std::string& file : f.rest) {
        level_tool::CheckResult r = level_tool::CheckLevelFile(file);
        if (r.ok() && idle.seconds > 0) {
            if (!session) {
                QuietLog();
                session.emplace(1080, 1920);
            }
            try {
                const int level = std::max(1, level_tool::LevelNumberOf(file));
                for (std::string& e : level_tool::CheckIdleAtPaces(*session, file, level, idle, paces))
                    r.errors.push_back(std::move(e));
            } catch (const std::exception& e) {
                r.errors.push_back(file + ": " + e.what());
            }
        }
        for (const auto& w : r.warnings) std::cerr << "warning: " << w << "\n";
        for (const auto& e : r.errors) std::cerr << e << "\n";
        if (r.ok())
            std::cout << file << ": ok\n";
        else
            ++bad;
    }
    return bad ? kFailed : kOk;
}

int RunDump(const Args& args) {
    if (args.size() != 1) return Usage("dump takes one FILE");
    try {
        level_tool::DumpLevelFile(std::cout, args[0]);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return kFailed;
    }
    return kOk;
}

int RunSolve(const Args& args) {
    const Flags f = ParseFlags(args, {"--seed", "--attempts", "--level", "--time", "--film"}, {"--verbose"});
    if (!f.error.empty()) return Usage(f.error);
    if (f.rest.size() != 1) return Usage("solve takes one FILE");
    level_tool::SolveOptions o;
    long long n = 0;
    if (f.Has("--seed")) {
        if (!ParseNumber(f.Get("--seed"), 0, 0xFFFFFFFFLL, n)) return Usage("--seed takes a number from 0");
        o.seed = static_cast<unsigned>(n);
    }
    if (f.Has("--attempts")) {
        if (!ParseNumber(f.Get("--attempts"), 1, 100000, n)) return Usage("--attempts takes a number from 1");
        o.maxAttempts = static_cast<int>(n);
    }
    if (f.Has("--level")) {
        if (!ParseNumber(f.Get("--level"), 1, 108, n)) return Usage("--level takes a number from 1 to 108");
        o.level = static_cast<int>(n);
    }
    if (f.Has("--time")) {
        if (!ParseNumber(f.Get("--time"), 1, 600, n))
            return Usage("--time takes whole seconds from 1 to 600");
        o.timeLimit = static_cast<float>(n);
    }
    o.verbose = f.Has("--verbose");
    o.filmDir = f.Get("--film");
    const level_tool::CheckResult check = level_tool::CheckLevelFile(f.rest[0]);
    if (!check.ok()) {
        for (const auto& e : check.errors) std::cerr << e << "\n";
        return kFailed;
    }
    QuietLog();
    level_tool::LevelSession session(1080, 1920);
    level_tool::Solver solver(session, f.rest[0], o);
    level_tool::SolveResult r;
    try {
        r = solver.Solve(std::cerr);
    } catch (const std::exception& e) {
        std::cerr << f.rest[0] << ": " << e.what() << "\n";
        return kFailed;
    }
    level_tool::PrintResult(std::cout, f.rest[0], r);
    return r.won ? kOk : kFailed;
}

// One level's grade, worked out in a child process so that levels grade side by side: the
// world is one per process. The child sends "wins throws flags<TAB>row" down the pipe.
std::string GradeInChild(const std::string& file, const level_tool::GradeOptions& options) {
    try {
        QuietLog();
        level_tool::LevelSession session(1080, 1920);
        const int level = std::max(1, level_tool::LevelNumberOf(file));
        const level_tool::Grade g = level_tool::GradeLevel(session, file, level, options);
        return std::to_string(g.wins) + " " + std::to_string(g.throws) + " " +
               (g.playsItself ? "self" : "-") + "\t" + level_tool::GradeRow(level, g);
    } catch (const std::exception& e) {
        return "error\t" + file + ": " + e.what();
    }
}

int RunGrade(const Args& args) {
    const Flags f = ParseFlags(args, {"--jobs", "--throws", "--window"}, {});
    if (!f.error.empty()) return Usage(f.error);
    if (f.rest.empty()) return Usage("grade takes one or more FILEs");
    long long jobs = 1, n = 0;
    if (f.Has("--jobs") && !ParseNumber(f.Get("--jobs"), 1, 64, jobs))
        return Usage("--jobs takes a number from 1");
    level_tool::GradeOptions options;
    if (f.Has("--throws")) {
        if (!ParseNumber(f.Get("--throws"), 1, static_cast<long long>(level_tool::Grid().size()), n))
            return Usage("--throws takes a number from 1 to " + std::to_string(level_tool::Grid().size()));
        options.throws = static_cast<int>(n);
    }
    if (f.Has("--window")) {
        if (!ParseNumber(f.Get("--window"), 1, 60, n))
            return Usage("--window takes whole seconds from 1 to 60");
        options.window = static_cast<float>(n);
    }
    int bad = 0;
    for (const std::string& file : f.rest) {
        const level_tool::CheckResult check = level_tool::CheckLevelFile(file);
        for (const auto& e : check.errors) std::cerr << e << "\n";
        bad += !check.ok();
    }
    if (bad) return kFailed;
    engine::Loop::Reset();

    // Children in flight: pid -> (file index, pipe).
    std::vector<std::string> results(f.rest.size());
    std::map<pid_t, std::pair<size_t, int>> running;
    // Whichever child ends first gives its place to the next level. A row is far smaller than
    // a pipe's buffer, so a child never waits to write it.
    auto reapOne = [&] {
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, 0);
        auto it = running.find(pid);
        if (it == running.end()) return;
        const auto [index, fd] = it->second;
        std::string text;
        char buf[4096];
        for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
        ::close(fd);
        results[index] = text.empty() ? "error\t" + f.rest[index] + ": the grading process failed" : text;
        running.erase(it);
    };
    for (size_t i = 0; i < f.rest.size(); ++i) {
        while (static_cast<long long>(running.size()) >= jobs) reapOne();
        int fds[2];
        if (::pipe(fds) != 0) return Usage("cannot make a pipe");
        std::cout.flush();
        const pid_t pid = ::fork();
        if (pid < 0) return Usage("cannot start a grading process");
        if (pid == 0) {
            ::close(fds[0]);
            const std::string line = GradeInChild(f.rest[i], options);
            for (size_t done = 0; done < line.size();) {
                const ssize_t n = ::write(fds[1], line.data() + done, line.size() - done);
                if (n <= 0) break;
                done += static_cast<size_t>(n);
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        running[pid] = {i, fds[0]};
    }
    while (!running.empty()) reapOne();

    std::cout << level_tool::GradeHeader() << "\n";
    for (const std::string& r : results) {
        const auto tab = r.find('\t');
        if (r.rfind("error", 0) == 0) {
            std::cerr << r.substr(tab + 1) << "\n";
            ++bad;
        } else {
            std::cout << r.substr(tab + 1) << "\n";
        }
    }
    return bad ? kFailed : kOk;
}

// Draws the level as it looks a moment after it starts, or `seconds` of play later.
bool RenderOne(level_tool::LevelSession& session, const fs::path& file, const fs::path& out,
               std::string& error, float seconds = 0) {
    try {
        session.Start(file, std::max(1, level_tool::LevelNumberOf(file)), 1);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    if (!engine::Rendering::UseOffscreen()) {
        error = "cannot draw offscreen";
        return false;
    }
    engine::Loop::RunFrames(2, level_tool::LevelSession::kFrameSeconds);
    if (seconds > 0) engine::Loop::RunSeconds(seconds, level_tool::LevelSession::kFrameSeconds);
    return engine::Rendering::SaveFrame(out, &error);
}

int RunRender(const Args& args) {
    const Flags f = ParseFlags(args, {"--size", "--at"}, {});
    if (!f.error.empty()) return Usage(f.error);
    if (f.rest.size() != 2) return Usage("render takes FILE and OUT.png");
    int w = 1080, h = 1920;
    if (f.Has("--size") && !ParseSize(f.Get("--size"), w, h)) return Usage("--size takes WxH, like 540x960");
    long long at = 0;
    if (f.Has("--at") && !ParseNumber(f.Get("--at"), 0, 600, at)) return Usage("--at takes whole seconds");
    QuietLog();
    level_tool::LevelSession session(w, h);
    std::string error;
    if (!RenderOne(session, f.rest[0], f.rest[1], error, static_cast<float>(at))) {
        std::cerr << f.rest[0] << ": " << error << "\n";
        return kFailed;
    }
    std::cout << f.rest[1] << "\n";
    return kOk;
}

int RunRenderIcons(const Args& args) {
    const Flags f = ParseFlags(args, {"--size", "--levels"}, {});
    if (!f.error.empty()) return Usage(f.error);
    if (f.rest.size() != 1) return Usage("render-icons takes the folder DIR to write N.png into");
    int w = 270, h = 480;
    if (f.Has("--size") && !ParseSize(f.Get("--size"), w, h)) return Usage("--size takes WxH, like 270x480");
    const fs::path levels = f.Get("--levels", (engine::Paths::AssetsDir() / "levels").string());
    std::vector<std::pair<int, fs::path>> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(levels, ec))
        if (const int n = level_tool::LevelNumberOf(e.path()); n > 0) files.emplace_back(n, e.path());
    if (ec || files.empty()) {
        std::cerr << "snapdoll-level: no Level_N.tmj files in " << levels.string() << "\n";
        return kFailed;
    }
    std::sort(files.begin(), files.end());
    QuietLog();
    level_tool::LevelSession session(w, h);
    int bad = 0;
    for (const auto& [n, file] : files) {
        const fs::path out = fs::path(f.rest[0]) / (std::to_string(n) + ".png");
        std::string error;
        if (RenderOne(session, file, out, error)) {
            std::cout << out.string() << "\n";
        } else {
            std::cerr << file.string() << ": " << error << "\n";
            ++bad;
        }
    }
    return bad ? kFailed : kOk;
}

// A field as a designer writes it, with what it takes: "rbs[N] (list of Rigidbody2D)".
std::string FieldEntry(const engine::FieldInfo& f) {
    switch (f.kind) {
        case engine::FieldKind::Value: {
            std::string type = engine::ValueTypeName(f.type);
            if (f.type == engine::ValueType::Vector2) type = "pair";
            if (f.type == engine::ValueType::Vector3) type = "pair or triple";
            return f.name + " (" + type + ")";
        }
        case engine::FieldKind::Enum: {
            std::string names;
            for (const auto& m : f.members) names += (names.empty() ? "" : "|") + m.name;
            return f.name + " (" + names + ")";
        }
        case engine::FieldKind::Ref:
            return f.name + " (ref " + f.target + (f.required ? ", needed" : "") + ")";
        case engine::FieldKind::RefList:
            return f.name + "[N] (list of " + f.target + ")";
    }
    return f.name;
}

// Every class a level may name, with its fields, from the classes' own field lists.
int RunClasses(const Args& args) {
    if (!args.empty()) return Usage("classes takes no arguments");
    level_tool::Labels::Install();
    std::vector<const Zorvin::Levels::LevelClass*> classes;
    for (const auto& c : Zorvin::RagdollBreak::LevelClasses().classes()) classes.push_back(&c);
    std::sort(classes.begin(), classes.end(),
              [](const auto* a, const auto* b) { return a->name() < b->name(); });
    for (const auto* c : classes) {
        std::cout << c->name();
        bool first = true;
        for (const engine::FieldInfo& f : c->fields->fields()) {
            if (!f.authored) continue;
            std::cout << (first ? ": " : ", ") << FieldEntry(f);
            first = false;
        }
        std::cout << "\n";
    }
    std::vector<std::string> prefabs;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(engine::Paths::AssetsDir() / "prefabs", ec))
        if (e.path().extension() == ".tmj") prefabs.push_back(e.path().stem().string());
    std::sort(prefabs.begin(), prefabs.end());
    for (const std::string& p : prefabs) std::cout << p << " (prefab)\n";
    return kOk;
}

struct Command {
    std::string_view name;
    std::string_view synopsis;
    int (*run)(const Args&);
};

constexpr Command kCommands[] = {
    {"validate",
     "validate FILE... [--idle S] [--fps RATES]\n"
     "                            check level files; errors name the file, object and field; then\n"
     "                            play each one left alone for S seconds (default 30, 0: not) at each\n"
     "                            frame rate of RATES (default 60,30,144,30-60; SLOW-FAST jitters):\n"
     "                            no win, no prop off its place, the stickman standing",
     RunValidate},
    {"solve",
     "solve FILE [--seed N] [--attempts N] [--level N] [--time S] [--verbose] [--film DIR]\n"
     "                            find a grab-and-throw that wins the level (as the 11th level start);\n"
     "                            --film draws the winning move into DIR, a picture every 0.1 s",
     RunSolve},
    {"grade",
     "grade FILE... [--jobs N] [--throws N] [--window S]\n"
     "                            play the same grid of 144 throws on each level and print a table:\n"
     "                            the share of throws that win and the simplest winning throw;\n"
     "                            --jobs grades N levels side by side; --throws plays only the N\n"
     "                            simplest, --window gives each throw S seconds to win (default 8)",
     RunGrade},
    {"render",
     "render FILE OUT.png [--size WxH] [--at S]\n"
     "                            draw the level as the player sees it at start (or S seconds later)",
     RunRender},
    {"render-icons",
     "render-icons DIR [--size WxH] [--levels FOLDER]\n"
     "                            draw DIR/N.png for every Level_N.tmj (the level-list previews)",
     RunRenderIcons},
    {"dump", "dump FILE                 list the objects and components the file builds", RunDump},
    {"classes", "classes                   list the classes a level may name, with their fields", RunClasses},
};

void Help() {
    std::cout << "snapdoll-level: check, play and draw level files without a window.\n"
                 "The player's saves are never touched: every run uses a temporary data folder.\n\n"
                 "usage: snapdoll-level [--assets DIR] COMMAND ...\n";
    for (const Command& c : kCommands) std::cout << "  " << c.synopsis << "\n";
    std::cout << "\nexit status: 0 done, 1 a level failed, 2 a wrong command line\n";
}

}  // namespace

int main(int argc, char** argv) {
    Args args(argv + 1, argv + argc);
    if (args.size() >= 2 && args[0] == "--assets") {
        if (!fs::is_directory(args[1])) return Usage("--assets: no folder " + args[1]);
        engine::Paths::SetAssetsDir(args[1]);
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty()) return Usage("no command given");
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        Help();
        return kOk;
    }
    for (const Command& c : kCommands)
        if (c.name == args[0]) return c.run(Args(args.begin() + 1, args.end()));
    return Usage("unknown command '" + args[0] + "'");
}
