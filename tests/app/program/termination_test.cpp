// The game program ended from outside: SIGTERM or SIGINT to a headless run, and the X display
// going away under a windowed one. Each time the process must end soon, by itself, with its
// save files readable and its preferences database whole and closed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/Paths.h"
#include "game/data/PlayerData.h"
#include "game/data/SavePassPhrase.h"
#include "game/data/SaveSystem.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const fs::path kAssets = fs::path(SNAPDOLL_SOURCE_DIR) / "assets";
const std::string kGame = test_support::Tool("snapdoll").string();
// Generous: the sanitizer build starts the game scene slowly. Only a hang comes near them.
constexpr auto kStartDeadline = 120s;
constexpr auto kEndDeadline = 30s;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A child process started without a shell, its output in files; killed if a test leaves it.
class Child {
public:
    // `env` entries ("NAME=value") replace or add to this process's environment.
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& env, const fs::path& out,
          const fs::path& err) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        std::vector<std::string> vars;
        for (char** e = environ; *e; ++e) {
            const std::string v = *e;
            bool replaced = false;
            for (const auto& mine : env)
                if (v.substr(0, v.find('=') + 1) == mine.substr(0, mine.find('=') + 1)) replaced = true;
            if (!replaced) vars.push_back(v);
        }
        vars.insert(vars.end(), env.begin(), env.end());
        std::vector<char*> envp;
        for (auto& v : vars) envp.push_back(v.data());
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Child() {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }
    void Signal(int s) const { ::kill(pid_, s); }
    // Waits for the end; false when it did not come within `deadline`.
    bool Wait(std::chrono::seconds deadline) {
        const auto until = std::chrono::steady_clock::now() + deadline;
        while (std::chrono::steady_clock::now() < until) {
            const pid_t r = ::waitpid(pid_, &status_, WNOHANG);
            if (r == pid_) {
                ended_ = true;
                return true;
            }
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
    bool Running() {
        if (ended_) return false;
        if (::waitpid(pid_, &status_, WNOHANG) == pid_) ended_ = true;
        return !ended_;
    }
    // The exit code, or -signal when a signal ended it.
    int Code() const { return WIFEXITED(status_) ? WEXITSTATUS(status_) : -WTERMSIG(status_); }

private:
    pid_t pid_ = -1;
    int status_ = 0;
    bool ended_ = false;
};

class Termination : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kGame)) << kGame << " is not built; build the snapdoll target";
        // The run must reach the game scene by itself: the phone is online and the simulated
        // player answers the consent form in a window too.
        test_support::WriteFile(dir_ / "services-sim.json", R"({"resolver": {"mode": "online"},
            "consent": {"auto_answer_in_window": true, "auto_answer_seconds": 0}})");
    }
    void TearDown() override { engine::Paths::Reset(); }

    std::vector<std::string> GameArgs(bool headless) const {
        std::vector<std::string> a{kGame,
                                   "--data-dir",
                                   data_.string(),
                                   "--assets",
                                   kAssets.string(),
                                   "--services-sim",
                                   (dir_ / "services-sim.json").string()};
        if (headless) a.push_back("--headless");
        return a;
    }

    // True once the game scene has written both save files (the store wakes there).
    bool WaitForSaves(Child& game) const {
        const auto until = std::chrono::steady_clock::now() + kStartDeadline;
        while (std::chrono::steady_clock::now() < until && game.Running()) {
            if (fs::exists(data_ / "PlayerData.txt") && fs::exists(data_ / "PlayerSettings.txt")) return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    // The saves decrypt and parse, the preferences pass SQLite's check and were closed.
    void ExpectDataWhole() const {
        engine::Paths::SetDataDir(data_);
        engine::Paths::SetAssetsDir(kAssets);
        const std::string pass = SavePassPhrase();
        EXPECT_NO_THROW({
            EXPECT_TRUE(SaveSystem::Load<Zorvin::PlayerData>("PlayerData", "", pass).has_value());
            EXPECT_TRUE(SaveSystem::Load<Zorvin::PlayerSetting>("PlayerSettings", "", pass).has_value());
        });
        // Before looking inside: a reader of the database makes the file again.
        EXPECT_FALSE(fs::exists(data_ / "prefs.sqlite-wal")) << "the preferences were not closed";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2((data_ / "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        std::string check;
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) += values[0] ? values[0] : "";
                return 0;
            },
            &check, nullptr);
        sqlite3_close(db);
        EXPECT_EQ(check, "ok");
        for (const auto& e : fs::directory_iterator(data_))
            EXPECT_NE(e.path().filename().string().front(), '.')
                << "a save's temporary file was left: " << e.path();
    }

    test_support::TempDir dir_{"snapdoll-termination"};
    const fs::path data_ = dir_ / "data";
};

TEST_F(Termination, ASignalEndsAHeadlessRunInOrderWithTheSavesWhole) {
    struct Case {
        int signal;
        const char* name;
    };
    for (const Case c : {Case{SIGTERM, "SIGTERM"}, Case{SIGINT, "SIGINT"}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data_);
        Child game(GameArgs(true), {}, dir_ / "out", dir_ / "err");
        ASSERT_GT(game.pid(), 0);
        ASSERT_TRUE(WaitForSaves(game)) << ReadAll(dir_ / "err");
        game.Signal(c.signal);
        ASSERT_TRUE(game.Wait(kEndDeadline)) << "still running after " << c.name;
        EXPECT_EQ(game.Code(), 128 + c.signal) << ReadAll(dir_ / "err");
        EXPECT_NE(ReadAll(dir_ / "err").find(std::string("stopped by ") + c.name), std::string::npos);
        ExpectDataWhole();
    }
}

TEST_F(Termination, LosingTheDisplayEndsAWindowedRunWithTheSavesWhole) {
    const char* xvfb = "/usr/bin/Xvfb";
    if (!fs::exists(xvfb)) GTEST_SKIP() << "no Xvfb to give the game a display";
    // Xvfb picks a free display and writes its number to the pipe once it accepts clients.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string fd = std::to_string(pipeFds[1]);
    std::vector<std::string> xargs{xvfb, "-displayfd", fd, "-screen", "0", "540x960x24", "-nolisten", "tcp"};
    std::vector<char*> xv;
    for (auto& a : xargs) xv.push_back(a.data());
    xv.push_back(nullptr);
    pid_t server = -1;
    ASSERT_EQ(posix_spawn(&server, xvfb, &actions, nullptr, xv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    std::string number;
    char ch = 0;
    while (::read(pipeFds[0], &ch, 1) == 1 && ch != '\n') number += ch;
    ::close(pipeFds[0]);
    struct ServerGuard {
        pid_t pid;
        ~ServerGuard() {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    } guard{server};
    ASSERT_FALSE(number.empty()) << "Xvfb did not start";

    // SDL's own software renderer: Mesa's software GL, the renderer Xvfb would otherwise get,
    // sometimes faults in its worker threads once the display is gone, whatever the game does.
    Child game(
        GameArgs(false),
        {"DISPLAY=:" + number, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=software"},
        dir_ / "out", dir_ / "err");
    ASSERT_GT(game.pid(), 0);
    ASSERT_TRUE(WaitForSaves(game)) << ReadAll(dir_ / "err");
    ::kill(server, SIGKILL);
    ASSERT_TRUE(game.Wait(kEndDeadline)) << "still running after the display went away";
    EXPECT_EQ(game.Code(), 1) << ReadAll(dir_ / "err");
    EXPECT_NE(ReadAll(dir_ / "err").find("the connection to the display was lost"), std::string::npos)
        << ReadAll(dir_ / "err");
    ExpectDataWhole();
}

}  // namespace
