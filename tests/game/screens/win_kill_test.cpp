// A won level, killed at every write the win makes. The game, forked at the moment of the win,
// dies at one step of one write; the next launch must find the progress file whole and the won
// level either finished and recorded or still in progress, never finished but unrecorded. One
// more run sends SIGKILL to a real snapdoll --headless while it saves a win.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "ScreenFlowFixture.h"
#include "game/data/SaveSystem.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/WorldTest.h"

namespace {

namespace fs = std::filesystem;
using Zorvin::PlayerData;

// Level 5 in play after levels 1 to 3 and three wins; the win records level 5 as finished.
const ui_test::Progress kStart{{1, 2, 3}, 5, 3};
const PlayerData kBefore{5, {1, 2, 3}, -1, {}};
const PlayerData kAfter{0, {1, 2, 3, 5}, -1, {}};

const char* StepName(SaveSystem::WriteStep step) {
    switch (step) {
        case SaveSystem::WriteStep::TempCreated:
            return "temporary file made";
        case SaveSystem::WriteStep::ContentWritten:
            return "content written";
        case SaveSystem::WriteStep::ContentFlushed:
            return "content flushed";
        case SaveSystem::WriteStep::Renamed:
            return "renamed into place";
        case SaveSystem::WriteStep::FolderFlushed:
            return "folder flushed";
    }
    return "?";
}

// Every moment a write of the game can be interrupted at, in order. With `killAt` set the
// process dies at that moment (a save's write(2) first puts half its bytes on disk).
struct Moments {
    std::vector<std::string> seen;
    std::size_t killAt = std::numeric_limits<std::size_t>::max();

    void Reach(const std::string& what, const std::function<void()>& lastAct = {}) {
        if (seen.size() == killAt) {
            if (lastAct) lastAct();
            ::kill(::getpid(), SIGKILL);
        }
        seen.push_back(what);
    }
    void Install() {
        SaveSystem::SetStepHook([this](SaveSystem::WriteStep step, const fs::path& file) {
            Reach(file.filename().string() + ": " + StepName(step));
        });
        SaveSystem::SetWriteFunction([this](int fd, const void* data, std::size_t size) -> long {
            Reach("save content half written", [&] { (void)!::write(fd, data, size / 2); });
            return ::write(fd, data, size);
        });
        engine::PlayerPrefs::SetCommitHook(
            [this](std::string_view key) { Reach("preference " + std::string(key) + " committed"); });
    }
    static void Uninstall() {
        SaveSystem::SetStepHook(nullptr);
        SaveSystem::SetWriteFunction(nullptr);
        engine::PlayerPrefs::SetCommitHook(nullptr);
    }
};

class WinKillTest : public ui_test::ScreenFlowFixture {
protected:
    void TearDown() override {
        Moments::Uninstall();
        ScreenFlowFixture::TearDown();
    }
    // A fresh data folder and the game scene just before the stickman breaks.
    void Restart() {
        engine::Loop::Reset();
        engine::PlayerPrefs::Close();
        for (const auto& e : fs::directory_iterator(data_)) fs::remove_all(e.path());
        Launch(false, kStart);
        ASSERT_EQ(PlayingLevel(), 5);
    }
    void WinAndShowTheScreen() {
        gameplay_->Win();
        RunSeconds(4);
    }
    std::vector<std::string> Temporaries() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(data_))
            if (e.path().filename().string().starts_with(".")) out.push_back(e.path().filename().string());
        return out;
    }
};

TEST_F(WinKillTest, AKillAtAnyWriteOfTheWinLeavesTheOldRecordOrTheNew) {
    // Once through without a kill, to learn the moments.
    Restart();
    Moments dry;
    dry.Install();
    WinAndShowTheScreen();
    Moments::Uninstall();
    ASSERT_TRUE(Shown(Win()->pnlWin));
    EXPECT_EQ(Zorvin::Manager::LoadPlayerData(), kAfter);
    EXPECT_EQ(store_->LevelWin(), 4);
    EXPECT_EQ(std::count(dry.seen.begin(), dry.seen.end(), "PlayerData.txt: renamed into place"), 1)
        << "the win must reach the progress file in one write";
    ASSERT_GE(dry.seen.size(), 6u);

    for (std::size_t k = 0; k < dry.seen.size(); ++k) {
        SCOPED_TRACE("killed at: " + dry.seen[k]);
        Restart();
        engine::PlayerPrefs::Close();  // the child opens its own connection
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Moments kill;
            kill.killAt = k;
            kill.Install();
            WinAndShowTheScreen();
            ::_exit(3);  // the moment never came
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        // What the next launch finds.
        engine::Loop::Reset();
        engine::PlayerPrefs::Close();
        PlayerData record;
        try {
            record = Zorvin::Manager::LoadPlayerData();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the progress file is not whole: " << e.what();
            continue;
        }
        EXPECT_TRUE(record == kBefore || record == kAfter)
            << "Level " << record.Level << ", " << record.PlayedLevels.size() << " levels played";
        const int wins = engine::PlayerPrefs::GetInt(Zorvin::Manager::kLevelWinKey, -1);
        // The count may have the win before the record does, never the other way round.
        if (record == kAfter)
            EXPECT_EQ(wins, 4);
        else
            EXPECT_TRUE(wins == 3 || wins == 4) << wins;
        WakeStore();
        EXPECT_EQ(Temporaries(), std::vector<std::string>{});
        EXPECT_EQ(Zorvin::Manager::LoadPlayerData(), record);
    }
}

// The real program, killed while it saves a win: its data folder is watched, and the moment the
// win's write makes its temporary file the process gets SIGKILL.
class WinKillProcess : public test_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        fs::create_directories(data_);
        engine::Paths::SetDataDir(data_);
        // The phone answers every lookup, so the connection-error dialog (from level 2 when
        // offline) cannot stop the game on a machine without a network.
        test_support::WriteFile(root_ / "services-sim.json", R"({"resolver": {"mode": "online"}})");
    }
    std::vector<std::string> Arguments(const std::vector<std::string>& args) const {
        std::vector<std::string> words = {"--headless",
                                          "--data-dir",
                                          data_.string(),
                                          "--assets",
                                          std::string(SNAPDOLL_SOURCE_DIR) + "/assets",
                                          "--services-sim",
                                          (root_ / "services-sim.json").string()};
        words.insert(words.end(), args.begin(), args.end());
        return words;
    }
    // Starts the game with `args`, its standard output on a pipe; returns the pid.
    pid_t Start(const std::vector<std::string>& args, int& out) {
        int fds[2];
        if (::pipe(fds) != 0) return -1;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(fds[1], 1);
            ::close(fds[0]);
            ::close(fds[1]);
            ::setenv("SNAPDOLL_SAVE_PASS", kPass, 1);
            std::vector<std::string> words = Arguments(args);
            words.insert(words.begin(), kGame);
            std::vector<char*> argv;
            for (auto& w : words) argv.push_back(w.data());
            argv.push_back(nullptr);
            ::execv(kGame.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        out = fds[0];
        return pid;
    }
    int Run(const std::vector<std::string>& args) const {
        return test_support::RunProgram(test_support::Tool("snapdoll"), Arguments(args),
                                        {.env = {{"SNAPDOLL_SAVE_PASS", kPass}}})
            .exit;
    }
    PlayerData Record() const {
        return SaveSystem::Load<PlayerData>(Zorvin::Manager::kPlayerDataFile, "", kPass)
            .value_or(PlayerData{});
    }

    static constexpr const char* kPass = "k1ll";
    const std::string kGame = test_support::Tool("snapdoll").string();
    test_support::TempDir root_{"snapdoll-kill"};
    const fs::path data_ = root_ / "data";
};

TEST_F(WinKillProcess, SigkillWhileAWinIsSavedLosesNothing) {
    const PlayerData before{3, {1, 2}, -1, {}};
    const PlayerData after{0, {1, 2, 3}, -1, {}};
    SaveSystem::Save(before, Zorvin::Manager::kPlayerDataFile, "", kPass);

    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, data_.c_str(), IN_CREATE), 0);
    int out = -1;
    const pid_t pid = Start({"--autoplay", "1", "--seed", "1"}, out);
    ASSERT_GT(pid, 0);

    std::string printed;
    bool won = false, killed = false;
    while (!killed) {
        pollfd fds[2] = {{out, POLLIN, 0}, {watch, POLLIN, 0}};
        // A safety net for a game that hangs, not a measure of speed.
        if (::poll(fds, 2, 120000) <= 0) break;
        if (fds[0].revents) {
            char buf[4096];
            const ssize_t n = ::read(out, buf, sizeof buf);
            if (n <= 0) break;  // the game ended before its win was saved
            printed.append(buf, static_cast<std::size_t>(n));
            won = won || printed.find("autoplay: level 3 won") != std::string::npos;
        }
        if (fds[1].revents) {
            alignas(inotify_event) char events[4096];
            const ssize_t n = ::read(watch, events, sizeof events);
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(events + at);
                if (won && e->len && std::string_view(e->name).starts_with(".PlayerData.txt.")) {
                    ::kill(pid, SIGKILL);
                    killed = true;
                    break;
                }
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
    }
    if (!killed) ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(out);
    ::close(watch);
    ASSERT_TRUE(killed) << "the game never saved its win:\n" << printed;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    PlayerData record;
    ASSERT_NO_THROW(record = Record()) << "the progress file is not whole";
    EXPECT_TRUE(record == before || record == after) << "Level " << record.Level;

    // The next launch clears what the kill left and keeps the record; a win that did not reach
    // the file is played again, and then it is there.
    EXPECT_EQ(Run({"--frames", "600"}), 0);  // past the loading scene
    for (const auto& e : fs::directory_iterator(data_))
        EXPECT_FALSE(e.path().filename().string().starts_with(".")) << e.path();
    EXPECT_EQ(Record(), record);
    if (record == before) {
        EXPECT_EQ(Run({"--autoplay", "1", "--seed", "1"}), 0);
        EXPECT_EQ(Record(), after);
    }
}

}  // namespace
