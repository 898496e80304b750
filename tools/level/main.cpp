// snapdoll-level: checks, plays and draws level files without a window, in a private data
// folder, so the player's saves are never touched.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Grade.h"
#include "IdleCheck.h"
#include "LevelCheck.h"
#include "LevelDump.h"
#include "LevelSession.h"
#include "PlayAreaCheck.h"
#include "Previews.h"
#include "Solver.h"
#include "WinFrame.h"
#include "app/Program.h"
#include "engine/CommandLine.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Paths.h"
#include "engine/Rendering.h"
#include "engine/SpriteRenderer.h"
#include "game/gameplay/Registration.h"
#include "game/gameplay/replay/Replays.h"
#include "game/screens/PlayArea.h"

namespace {

namespace fs = std::filesystem;

// These three values are what the footer in main promises to scripts, so a change here has to be
// made there too.
constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// What each command reads from its line, filled by CLI11 before the command runs.
struct Line {
    // The commands read their operands from here, even those that take one file: main moves `file`
    // into this list after parsing, which is why they can call files.at(0).
    std::vector<std::string> files;
    std::string file;  // of the commands that take one
    // A picture for render, a folder for render-icons.
    std::string out;
    level_tool::IdleOptions idle;
    // Holds the standard rates until --fps is given; ParsePaces clears the list first, so the
    // given rates replace these and are not added to them.
    std::vector<level_tool::FramePace> paces = level_tool::StandardPaces();
    level_tool::SolveOptions solve;
    level_tool::GradeOptions grade;
    int jobs = 1;
    // Kept as text and read by the command itself, because the default size differs: 1080x1920 for
    // render, 270x480 for render-icons. Empty means the command's own default.
    std::string size;
    int at = 0;
    bool covers = false;
    bool win = false;
    bool check = false;
    // Empty means the levels folder inside the assets, looked up when the command runs, so that
    // --assets counts.
    std::string levels;
};

// The game's log lines would drown the tool's own output: only errors get through.
void QuietLog() {
    // Replaces the sink, so it is called before a LevelSession is made; the lines logged while the
    // session starts are then filtered too.
    engine::Debug::SetSink([](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::Error) std::cerr << "  log: " << line << "\n";
    });
}

// Takes plain digits: a sign, a space or a decimal point is refused. The limit of 12 characters
// keeps std::stoll from throwing on overflow. When the digits are fine but out of range, `out` has
// already been written, so it counts only if the result is true.
bool ParseNumber(const std::string& text, long long lo, long long hi, long long& out) {
    if (text.empty() || text.size() > 12) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    out = std::stoll(text);
    return out >= lo && out <= hi;
}

// "60,30,144,30-60": steady rates and jittered ranges, each from 1 to 1000 frames a second.
bool ParsePaces(const std::string& text, std::vector<level_tool::FramePace>& out) {
    // On failure the list is left cleared or half filled, so a caller must drop it when this
    // returns false; the --fps check does so by refusing the command line.
    out.clear();
    size_t from = 0;
    // The `<=` lets an empty last item be seen: "60," leaves `from` at 3, equal to the size, the
    // item is "" and ParseNumber refuses it. With "60,30-60" the items are "60" and "30-60", then
    // `from` becomes 9, past the size of 8, and the loop ends.
    while (from <= text.size()) {
        // With no comma left, find gives npos, and the minimum turns that into the end of the
        // text.
        const size_t comma = std::min(text.find(',', from), text.size());
        const std::string item = text.substr(from, comma - from);
        const size_t dash = item.find('-');
        long long a = 0, b = 0;
        if (dash == std::string::npos) {
            if (!ParseNumber(item, 1, 1000, a)) return false;
            out.push_back({static_cast<float>(a)});
        } else {
            // The range must rise: "60-30" and "30-30" are refused. So is "30-60-90", because the
            // split is at the first dash and "60-90" is not a number.
            if (!ParseNumber(item.substr(0, dash), 1, 1000, a) ||
                !ParseNumber(item.substr(dash + 1), 1, 1000, b) || a >= b)
                return false;
            // The faster rate goes first: "30-60" is stored as {60, 30}. A steady rate fills the
            // first field alone and leaves the second at its default.
            out.push_back({static_cast<float>(b), static_cast<float>(a)});
        }
        from = comma + 1;
    }
    return !out.empty();
}

// Runs the checks from cheap to dear for each file: the file itself, then the play area and the
// win frame in a running level, then the idle play. A file that fails is counted and the rest are
// still checked.
int RunValidate(const Line& line) {
    const level_tool::IdleOptions& idle = line.idle;
    const std::vector<level_tool::FramePace>& paces = line.paces;
    std::optional<level_tool::LevelSession> session;
    int bad = 0;
    for (const std::string& file : line.files) {
        level_tool::CheckResult r = level_tool::CheckLevelFile(file);
        if (r.ok()) {
            // The session is made for the first file that passes the plain check and then shared
            // by the files after it. When no file gets that far, no session is started at all.
            if (!session) {
                QuietLog();
                session.emplace(1080, 1920);
            }
            // An exception becomes one more error of this file, beside those already gathered, so
            // that it does not stop the files that follow.
            try {
                // A level number below 1 is raised to 1, so a file whose name gives no usable
                // number is played as level 1.
                const int level = std::max(1, level_tool::LevelNumberOf(file));
                for (std::string& e : level_tool::CheckPlayArea(*session, file, level))
                    r.errors.push_back(std::move(e));
                for (std::string& e : level_tool::CheckWinFrame(*session, file, level))
                    r.errors.push_back(std::move(e));
                // The idle play is repeated at each pace and takes longest, so it is skipped once
                // an earlier check has found an error, and with --idle 0.
                if (r.ok() && idle.seconds > 0)
                    for (std::string& e : level_tool::CheckIdleAtPaces(*session, file, level, idle, paces))
                        r.errors.push_back(std::move(e));
            } catch (const std::exception& e) {
                r.errors.push_back(file + ": " + e.what());
            }
        }
        for (const auto& w : r.warnings) std::cerr << "warning: " << w << "\n";
        for (const auto& e : r.errors) std::cerr << e << "\n";
        // Warnings are printed but do not count against the file.
        if (r.ok())
            std::cout << file << ": ok\n";
        else
            ++bad;
    }
    return bad ? kFailed : kOk;
}

int RunDump(const Line& line) {
    try {
        level_tool::DumpLevelFile(std::cout, line.files.at(0));
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return kFailed;
    }
    return kOk;
}

// Checks the file, searches for a winning move, prints it and, with --replay-out, plays it again
// to record it. The result goes to standard output and the search's progress to standard error, so
// the output can be compared or piped.
int RunSolve(const Line& line) {
    const level_tool::SolveOptions& o = line.solve;
    const std::string& file = line.files.at(0);
    const level_tool::CheckResult check = level_tool::CheckLevelFile(file);
    if (!check.ok()) {
        for (const auto& e : check.errors) std::cerr << e << "\n";
        return kFailed;
    }
    QuietLog();
    level_tool::LevelSession session(1080, 1920);
    // The solver keeps a reference to the session, so the session must be declared before it and
    // outlive it.
    level_tool::Solver solver(session, file, o);
    level_tool::SolveResult r;
    try {
        r = solver.Solve(std::cerr);
    } catch (const std::exception& e) {
        std::cerr << file << ": " << e.what() << "\n";
        return kFailed;
    }
    level_tool::PrintResult(std::cout, file, r);
    if (r.won && !o.replayOut.empty()) {
        // The winning move once more, recorded as the game records a level, and a second on.
        try {
            // Recording has to be asked for before Play, since Play starts the level afresh and
            // the replay must cover the level from its start.
            session.Record(Zorvin::RagdollBreak::ReplayBuild(snapdoll::VersionLine(snapdoll::kName)));
            solver.Play(r.move);
            engine::Loop::RunFrames(60, level_tool::LevelSession::kFrameSeconds);
            // The replay is taken from what was really played: if there is none, or its outcome is
            // not a win, no file is written.
            const Zorvin::RagdollBreak::Replay* played = Zorvin::RagdollBreak::Replays::Current();
            if (!played || !played->outcome.won)
                throw std::runtime_error("the move did not win when played again");
            // Current() gives a pointer to const, so a copy is made to put the level file's
            // identity in before writing.
            Zorvin::RagdollBreak::Replay replay = *played;
            replay.identity = Zorvin::RagdollBreak::IdentifyLevelFile(file);
            replay.Write(o.replayOut);
            std::cout << "replay: " << o.replayOut.string() << ", "
                      << Zorvin::RagdollBreak::OutcomeLine(replay.level, replay.outcome) << "\n";
        } catch (const std::exception& e) {
            std::cerr << file << ": --replay-out: " << e.what() << "\n";
            // A replay that could not be made fails the command, although the winning move has
            // been found and printed by then.
            return kFailed;
        }
    }
    return r.won ? kOk : kFailed;
}

// One level's grade, worked out in a child process so that levels grade side by side: the
// world is one per process. The child sends "wins throws flags<TAB>row" down the pipe.
std::string GradeInChild(const std::string& file, const level_tool::GradeOptions& options) {
    // Runs in the forked child, where an exception cannot reach the parent; it is sent as a row
    // starting with "error" instead. A good row starts with a number, such as "5 200 -", so the
    // parent can tell the two apart by the first word.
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

// Why a grading process gave no row: the signal that ended it (a machine short of memory kills
// the largest process), or its exit status.
std::string HowItEnded(int status) {
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        // sigabbrev_np gives the name without "SIG", or null for a signal it does not know, which
        // is shown as "?". Signal 9 reads "signal 9 (SIGKILL: Killed)".
        const char* abbrev = ::sigabbrev_np(signal);
        return "the grading process was ended by signal " + std::to_string(signal) + " (SIG" +
               (abbrev ? abbrev : "?") + ": " + ::strsignal(signal) + ")";
    }
    // waitpid is called without options and so reports children that have ended, not stopped ones;
    // a child not ended by a signal has therefore exited, and its exit status can be read.
    return "the grading process failed (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
}

// Works in three steps: check every file, grade each in its own child with at most `jobs` at a
// time, then print the rows. The rows wait until all children are done, so the table comes out in
// the order of the command line whichever child ends first.
int RunGrade(const Line& line) {
    const std::vector<std::string>& files = line.files;
    const level_tool::GradeOptions& options = line.grade;
    const long long jobs = line.jobs;
    int bad = 0;
    for (const std::string& file : files) {
        const level_tool::CheckResult check = level_tool::CheckLevelFile(file);
        for (const auto& e : check.errors) std::cerr << e << "\n";
        // All files are checked before any is graded, so one bad file is reported at once and not
        // after a long run.
        bad += !check.ok();
    }
    if (bad) return kFailed;
    // Done before the first fork, so each child starts from a copy of the loop as it is left here.
    engine::Loop::Reset();

    // Children in flight: pid -> (file index, pipe).
    std::vector<std::string> results(files.size());
    // The index says which slot of `results` the child's row fills; the descriptor is the reading
    // end of its pipe, which reapOne closes.
    std::map<pid_t, std::pair<size_t, int>> running;
    // Whichever child ends first gives its place to the next level. A row is far smaller than
    // a pipe's buffer, so a child never waits to write it.
    auto reapOne = [&] {
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, 0);
        // An interrupted wait (EINTR) is no loss: it falls through to the lookup below, finds no
        // child with pid -1 and returns, and the calling loop waits again.
        if (pid < 0 && errno != EINTR) {
            // No child left to wait for: those still listed can never answer.
            for (const auto& [gone, place] : running) {
                ::close(place.second);
                results[place.first] = "error\t" + files[place.first] + ": the grading process was lost";
            }
            // Emptying the map is what ends the callers' loops, which run as long as children are
            // listed.
            running.clear();
            return;
        }
        auto it = running.find(pid);
        if (it == running.end()) return;
        const auto [index, fd] = it->second;
        std::string text;
        char buf[4096];
        // Reads until the end of the pipe. That end comes because the child has exited and the
        // parent closed its own writing end straight after the fork, before another child could
        // inherit it; with a copy still open somewhere, this read would hang.
        for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
        ::close(fd);
        // A child that was killed before writing leaves an empty pipe, and its wait status then
        // serves as the explanation.
        results[index] = text.empty() ? "error\t" + files[index] + ": " + HowItEnded(status) : text;
        running.erase(it);
    };
    for (size_t i = 0; i < files.size(); ++i) {
        while (static_cast<long long>(running.size()) >= jobs) reapOne();
        int fds[2];
        if (::pipe(fds) != 0) {
            std::cerr << "snapdoll-level: cannot make a pipe\n";
            return kFailed;
        }
        // Whatever is still buffered would be copied into the child by fork and could be printed a
        // second time from there.
        std::cout.flush();
        const pid_t pid = ::fork();
        if (pid < 0) {
            std::cerr << "snapdoll-level: cannot start a grading process\n";
            return kFailed;
        }
        // The child grades one file, sends its row and leaves through _exit, which skips the exit
        // handlers and static destructors copied from the parent. It must never return from here,
        // or it would go on with the parent's loop and fork children of its own.
        if (pid == 0) {
            ::close(fds[0]);
            const std::string row = GradeInChild(files[i], options);
            // write may take fewer bytes than it is given, so the loop goes on from where the last
            // call stopped.
            for (size_t done = 0; done < row.size();) {
                const ssize_t n = ::write(fds[1], row.data() + done, row.size() - done);
                if (n <= 0) break;
                done += static_cast<size_t>(n);
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        // The entry is made before the next reapOne can run, so a child that ends at once is still
        // found; until it is waited for, the system keeps its status.
        running[pid] = {i, fds[0]};
    }
    while (!running.empty()) reapOne();

    std::cout << level_tool::GradeHeader() << "\n";
    for (const std::string& r : results) {
        // What stands before the tab is for telling rows apart and is not printed. In a text
        // without a tab, npos + 1 wraps to 0 and the whole text is shown.
        const auto tab = r.find('\t');
        if (r.rfind("error", 0) == 0) {
            std::cerr << r.substr(tab + 1) << "\n";
            // `bad` is still 0 when grading starts, so from here it counts the levels whose
            // grading failed.
            ++bad;
        } else {
            std::cout << r.substr(tab + 1) << "\n";
        }
    }
    return bad ? kFailed : kOk;
}

// Draws the level as it looks a moment after it starts, or `seconds` of play later.
// Shades what the HUD and the banner cover on a 9:16 phone, over the level at its start.
void ShadeCovers() {
    // The shades are ordinary objects in the level's world, so this has to come after the level
    // has been started. Each is a rectangle of the cover's size, placed by its centre.
    for (const Zorvin::PlayArea::Cover& c : Zorvin::PlayArea::Covers()) {
        const engine::Rect r = Zorvin::PlayArea::ToWorld(c.box);
        auto* go = engine::GameObject::Create(std::string(c.what));
        go->transform()->SetPosition({r.center().x, r.center().y, 0});
        auto* shade = go->AddComponent<engine::SpriteRenderer>();
        shade->sprite = engine::Sprite::Rectangle(r.size());
        // The alpha of 0.55 darkens what is covered but leaves it visible beneath.
        shade->color = engine::Color(0.1f, 0.1f, 0.15f, 0.55f);
        // Far above the orders of ordinary sprites, so that the shade lies over the level and not
        // behind it.
        shade->sortingOrder = 1000;
    }
}

// Starts the level, shades the covers if asked, plays on and saves the frame reached. The steps
// add up: with `seconds` at 5 and `win` set, the level plays two frames and 5 seconds, is then
// won, and the picture shows the end of the camera's flight. Returns false with `error` filled
// when the start, the offscreen drawing or the saving fails.
bool RenderOne(level_tool::LevelSession& session, const fs::path& file, const fs::path& out,
               std::string& error, float seconds = 0, bool covers = false, bool win = false) {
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
    if (covers) ShadeCovers();
    // These two frames are run even when no play is asked for, so the picture is of a level under
    // way and not of one just built.
    engine::Loop::RunFrames(2, level_tool::LevelSession::kFrameSeconds);
    if (seconds > 0) engine::Loop::RunSeconds(seconds, level_tool::LevelSession::kFrameSeconds);
    if (win) level_tool::PlayToWidestWinFrame(session);
    return engine::Rendering::SaveFrame(out, &error);
}

int RunRender(const Line& line) {
    int w = 1080, h = 1920;
    // The option's check has already held the text to the same limits of 16 and 4096, so the two
    // must be changed together.
    if (!line.size.empty()) engine::CommandLine::ReadSize(line.size, 16, 4096, w, h);
    const long long at = line.at;
    QuietLog();
    level_tool::LevelSession session(w, h);
    std::string error;
    if (!RenderOne(session, line.files.at(0), line.out, error, static_cast<float>(at), line.covers,
                   line.win)) {
        std::cerr << line.files.at(0) << ": " << error << "\n";
        return kFailed;
    }
    std::cout << line.out << "\n";
    return kOk;
}

// Draws one preview per numbered level, or with --check compares the existing ones with their
// level files. The default of 270x480 is a quarter of 1080x1920 on each side, so a preview has the
// shape of the full picture.
int RunRenderIcons(const Line& line) {
    int w = 270, h = 480;
    if (!line.size.empty()) engine::CommandLine::ReadSize(line.size, 16, 4096, w, h);
    const fs::path levels =
        line.levels.empty() ? engine::Paths::AssetsDir() / "levels" : fs::path(line.levels);
    std::vector<std::pair<int, fs::path>> files;
    std::error_code ec;
    // Files without a level number above 0 are passed over. With `ec` given, a folder that cannot
    // be opened throws nothing and yields no entries, and the test below reports it together with
    // an empty one.
    for (const auto& e : fs::directory_iterator(levels, ec))
        if (const int n = level_tool::LevelNumberOf(e.path()); n > 0) files.emplace_back(n, e.path());
    if (ec || files.empty()) {
        std::cerr << "snapdoll-level: no Level_N.tmj files in " << levels.string() << "\n";
        return kFailed;
    }
    // A folder is listed in no fixed order. Sorting by the number first puts level 2 before level
    // 10, which sorting by name would not.
    std::sort(files.begin(), files.end());
    // The comparison needs no session, so it returns before one is made.
    if (line.check) {
        const std::vector<std::string> stale = level_tool::StalePreviews(line.out, files);
        for (const std::string& p : stale) std::cerr << p << "\n";
        if (!stale.empty()) {
            std::cerr << "draw them again: snapdoll-level render-icons " << line.out << "\n";
            return kFailed;
        }
        std::cout << line.out << ": " << files.size()
                  << " previews, each drawn from its level file as it is\n";
        return kOk;
    }
    QuietLog();
    // One session serves all pictures; RenderOne starts the next level in it each time.
    level_tool::LevelSession session(w, h);
    int bad = 0;
    for (const auto& [n, file] : files) {
        const fs::path out = fs::path(line.out) / (std::to_string(n) + ".png");
        std::string error;
        if (RenderOne(session, file, out, error)) {
            std::cout << out.string() << "\n";
        } else {
            std::cerr << file.string() << ": " << error << "\n";
            // A level that cannot be drawn does not stop the others, but it keeps the digests
            // below from being written.
            ++bad;
        }
    }
    if (bad) return kFailed;
    // Only a complete set is vouched for.
    std::string error;
    if (!level_tool::WritePreviewDigests(line.out, files, error)) {
        std::cerr << error << "\n";
        return kFailed;
    }
    return kOk;
}

// A field as a designer writes it, with what it takes: "rbs[N] (list of Rigidbody2D)".
std::string FieldEntry(const engine::FieldInfo& f) {
    switch (f.kind) {
        case engine::FieldKind::Value: {
            std::string type = engine::ValueTypeName(f.type);
            // Vectors are named by the way they are written in a level, not by their type in the
            // code.
            if (f.type == engine::ValueType::Vector2) type = "pair";
            if (f.type == engine::ValueType::Vector3) type = "pair or triple";
            return f.name + " (" + type + ")";
        }
        case engine::FieldKind::Enum: {
            std::string names;
            // Joins the names with bars and no bar in front: members A, B and C give "A|B|C".
            for (const auto& m : f.members) names += (names.empty() ? "" : "|") + m.name;
            return f.name + " (" + names + ")";
        }
        case engine::FieldKind::Ref:
            return f.name + " (ref " + f.target + (f.required ? ", needed" : "") + ")";
        case engine::FieldKind::RefList:
            return f.name + "[N] (list of " + f.target + ")";
    }
    // Reached when a kind has no case above. The switch has no default, which lets a compiler warn
    // when a new kind is added without one.
    return f.name;
}

// Every class a level may name, with its fields, from the classes' own field lists.
int RunClasses(const Line&) {
    level_tool::Labels::Install();
    // Pointers are sorted, so the registry's own list keeps its order and nothing is copied.
    std::vector<const Zorvin::Levels::LevelClass*> classes;
    for (const auto& c : Zorvin::RagdollBreak::LevelClasses().classes()) classes.push_back(&c);
    std::sort(classes.begin(), classes.end(),
              [](const auto* a, const auto* b) { return a->name() < b->name(); });
    for (const auto* c : classes) {
        std::cout << c->name();
        bool first = true;
        for (const engine::FieldInfo& f : c->fields->fields()) {
            // Fields that are not authored are left out, as a level does not set them; a class
            // with none but those is listed by its name alone.
            if (!f.authored) continue;
            std::cout << (first ? ": " : ", ") << FieldEntry(f);
            first = false;
        }
        std::cout << "\n";
    }
    std::vector<std::string> prefabs;
    std::error_code ec;
    // A folder that cannot be read gives no prefabs and no error; the classes are still listed.
    for (const auto& e : fs::directory_iterator(engine::Paths::AssetsDir() / "prefabs", ec))
        if (e.path().extension() == ".tmj") prefabs.push_back(e.path().stem().string());
    std::sort(prefabs.begin(), prefabs.end());
    for (const std::string& p : prefabs) std::cout << p << " (prefab)\n";
    return kOk;
}

// Every command with its line, from which `--help` is written too.
using Run = int (*)(const Line&);
// Filled by Command while main builds the command line, and searched by main after parsing. The
// pointers belong to the CLI::App in main and are good as long as it lives.
std::vector<std::pair<CLI::App*, Run>> commands;

// Adds a command and ties it to the function that runs it; a subcommand added in another way would
// parse but never be run by main.
CLI::App* Command(CLI::App& cli, Run run, const std::string& name, const std::string& what) {
    CLI::App* sub = cli.add_subcommand(name, what);
    // An option the command does not know is handed up to the main app, which is what lets
    // --assets stand after the command's name.
    sub->fallthrough();
    sub->footer("--assets DIR may come anywhere (see snapdoll-level --help).");
    commands.emplace_back(sub, run);
    return sub;
}

// One FILE, or one or more.
void Files(CLI::App* sub, Line& line, const std::string& name, const std::string& what, bool one = false) {
    // (A list would also take the operand after it, OUT.png.)
    if (one)
        sub->add_option(name, line.file, what)->type_name("")->required();
    else
        sub->add_option(name, line.files, what)->type_name("")->required();
}

// Reads whole seconds and stores them as a float. The function runs only when the flag is given,
// so `into` otherwise keeps its default. It holds `into` by reference, so the target must still
// exist when the line is parsed.
CLI::Option* Seconds(CLI::App* sub, const std::string& flag, float& into, int lo, int hi,
                     const std::string& what) {
    return sub
        ->add_option_function<int>(
            flag, [&into](const int& n) { into = static_cast<float>(n); }, what)
        ->type_name("S")
        ->check(engine::CommandLine::InRange(lo, hi));
}

}  // namespace

// Declares the commands, parses the line into one shared Line, applies what concerns every
// command, then runs the one that was named. The options write straight into `line`, so it has to
// be declared before them and live until parsing is over.
int main(int argc, char** argv) {
    snapdoll::UsePaths();
    CLI::App cli(
        "Checks, plays and draws level files without a window. The player's saves are never touched:\n"
        "every run uses a temporary data folder.",
        "snapdoll-level");
    engine::CommandLine::Prepare(cli, snapdoll::VersionLine("snapdoll-level"));
    cli.footer("Exit status: 0 done, 1 a level failed, 2 a wrong command line.");
    std::string assets;
    cli.add_option("--assets", assets, "the assets folder")
        ->type_name("DIR")
        ->check(engine::CommandLine::Folder());
    Line line;
    using engine::CommandLine::InRange;

    CLI::App* validate =
        Command(cli, RunValidate, "validate",
                "check level files (errors name the file, object and field) and that nothing the "
                "player must see starts under the HUD, the skin card or the banner strip, then "
                "play each one left alone: no win, no prop off its place, the stickman standing");
    Files(validate, line, "FILE", "the level files");
    Seconds(validate, "--idle", line.idle.seconds, 0, 600,
            "seconds of play left alone, 0 to 600 (default 30; 0: none)");
    // The option's own function is empty because the validator does the work: it parses the text
    // into line.paces, and returns an empty string for a good list or the message CLI11 reports
    // for a bad one.
    validate
        ->add_option_function<std::string>(
            "--fps", [](const std::string&) {},
            "frame rates to play at (default 60,30,144,30-60; SLOW-FAST jitters)")
        ->type_name("RATES")
        ->check(CLI::Validator(
            [&line](std::string& text) -> std::string {
                return ParsePaces(text, line.paces) ? ""
                                                    : "'" + text +
                                                          "': frame rates from 1 to 1000 separated by "
                                                          "commas, a range as SLOW-FAST (30-60)";
            },
            ""));

    CLI::App* solve = Command(cli, RunSolve, "solve",
                              "find a grab-and-throw that wins the level (as the 11th level start)");
    Files(solve, line, "FILE", "the level file", true);
    // The upper limit is the largest value of a 32-bit unsigned, the type the seed is kept in.
    solve->add_option("--seed", line.solve.seed, "seed of the search, 0 to 4294967295 (default 1)")
        ->type_name("N")
        ->check(InRange(0, 0xFFFFFFFFLL));
    solve->add_option("--attempts", line.solve.maxAttempts, "throws to try, 1 to 100000 (default 400)")
        ->type_name("N")
        ->check(InRange(1, 100000));
    solve
        ->add_option("--level", line.solve.level,
                     "play it as level N, 1 to 108 (default: from the file's name)")
        ->type_name("N")
        ->check(InRange(1, 108));
    Seconds(solve, "--time", line.solve.timeLimit, 1, 600,
            "seconds of play per throw, 1 to 600 (default 20)");
    solve->add_flag("--verbose", line.solve.verbose, "print every attempt");
    // The 0.1 s in this text comes from SolveOptions::filmEvery: 6 frames at 60 a second. It has
    // to be reworded if that default changes.
    solve->add_option("--film", line.solve.filmDir, "draw the winning move into DIR, a picture every 0.1 s")
        ->type_name("DIR");
    solve
        ->add_option("--replay-out", line.solve.replayOut,
                     "write the winning move, played once more, as a replay the game plays (--replay)")
        ->type_name("FILE");

    // Taken from the grid itself, so the help text and the upper limit of --throws follow when the
    // grid grows or shrinks.
    const int gridSize = static_cast<int>(level_tool::Grid().size());
    CLI::App* grade = Command(
        cli, RunGrade, "grade",
        "play the same grid of " + std::to_string(gridSize) +
            " throws on each level and print a table: the share of throws that win, the "
            "share that win in a series of up to " +
            std::to_string(level_tool::kSeriesThrows) +
            " (thrown again at the nearest hazard once he has come to rest) and the simplest winning throw");
    Files(grade, line, "FILE", "the level files");
    // With 1 the levels are graded one after another, but still each in a child process.
    grade->add_option("--jobs", line.jobs, "grade N levels side by side, 1 to 64 (default 1)")
        ->type_name("N")
        ->check(InRange(1, 64));
    grade
        ->add_option("--throws", line.grade.throws,
                     "play only the N simplest throws, 1 to " + std::to_string(gridSize) + " (default all)")
        ->type_name("N")
        ->check(InRange(1, gridSize));
    Seconds(grade, "--window", line.grade.window, 1, 60,
            "seconds each throw has to win before the next of its series, 1 to 60 (default 8)");

    CLI::App* render = Command(cli, RunRender, "render",
                               "draw the level as the player sees it at start (or S seconds later)");
    // FILE is read as a single operand and declared before OUT.png, and operands are filled in
    // that order.
    Files(render, line, "FILE", "the level file", true);
    render->add_option("OUT.png", line.out, "the picture to write")->type_name("")->required();
    render->add_option("--size", line.size, "picture size (default 1080x1920)")
        ->type_name("WxH")
        ->check(engine::CommandLine::Size(16, 4096));
    render->add_option("--at", line.at, "seconds of play before the picture, 0 to 600 (default 0)")
        ->type_name("S")
        ->check(InRange(0, 600));
    render->add_flag("--covers", line.covers, "shade what the HUD, the skin card and the banner strip cover");
    render->add_flag(
        "--win", line.win,
        "then win the level and draw the widest frame of the win sequence (the camera's flight out)");

    CLI::App* icons = Command(cli, RunRenderIcons, "render-icons",
                              "draw DIR/N.png for every Level_N.tmj (the level-list previews) and note in "
                              "DIR/levels.sha256 what each was drawn from");
    // The folder goes into the same field as render's picture; the two commands never read it in
    // one run.
    icons->add_option("DIR", line.out, "the folder to write into")->type_name("")->required();
    icons->add_option("--size", line.size, "picture size (default 270x480)")
        ->type_name("WxH")
        ->check(engine::CommandLine::Size(16, 4096));
    icons->add_option("--levels", line.levels, "the folder of level files (default: the assets' levels)")
        ->type_name("FOLDER");
    icons->add_flag(
        "--check", line.check,
        "draw nothing: fail, naming them, when previews are missing or older than their level files");

    CLI::App* dump = Command(cli, RunDump, "dump", "list the objects and components the file builds");
    Files(dump, line, "FILE", "the level file", true);
    Command(cli, RunClasses, "classes", "list the classes a level may name, with their fields");

    // "snapdoll-level help" is --help.
    std::vector<const char*> args(argv, argv + argc);
    static const char* const kHelp = "--help";
    // Done only when it is the sole argument, so a file or folder called "help" after a command is
    // left as it is. The arguments were copied so that this one can be swapped.
    if (args.size() == 2 && std::string_view(args[1]) == "help") args[1] = kHelp;
    // A value means the program is to end now with that status, as after --help or a wrong line;
    // no value means there is a command to run.
    if (const auto end = engine::CommandLine::Parse(cli, static_cast<int>(args.size()), args.data()))
        return *end;
    // Must come before the command runs, since commands such as render-icons and classes look up
    // the assets folder as they go.
    if (!assets.empty()) engine::Paths::SetAssetsDir(assets);
    // Done only for a command that takes one file; the others have filled `files` directly, and
    // this would wipe their list.
    if (!line.file.empty()) line.files = {line.file};
    for (const auto& [sub, run] : commands)
        if (sub->parsed()) {
            try {
                // Exceptions a command does not handle itself, for example from starting a
                // session, end here as a message and a failed status.
                return run(line);
            } catch (const std::exception& e) {
                std::cerr << "snapdoll-level: " << e.what() << "\n";
                return kFailed;
            }
        }
    // Reached when the line parsed well but named no command, as with --assets DIR alone.
    std::cerr << "snapdoll-level: no command given (see snapdoll-level --help)\n";
    return kUsage;
}
