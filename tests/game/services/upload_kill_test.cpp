// The analytics upload, attacked: the real game plays a few levels again and again with a
// collector that refuses some batches, loses the answer to others, and at a moment drawn at
// random while a batch is on the way SIGKILLs the game. Lines arrive more than once that way
// (the upload is at least once), but a collector that keeps what it has by "id" ends with
// every line of the log exactly once, each as the log has it, and nothing else.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Jobs.h"
#include "engine/Loop.h"
#include "sdk/sim/LogUploader.h"
#include "support/LoopbackServer.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/WorldTest.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// What the collector does with one batch.
enum class Answer { Accept, Refuse, LoseTheAnswer, KillTheGame, StoreThenKillTheGame };

struct Collector {
    std::mutex m;
    std::map<std::string, std::string> byId;  // what a collector keeps: one line per id
    std::vector<std::string> conflicts;       // an id seen again with other content
    int linesReceived = 0, batches = 0, kills = 0;
    pid_t game = -1;
    std::vector<Answer> plan;  // for the batches of the current run, in order; Accept after it
    std::size_t next = 0;

    void Store(const std::string& body) {
        std::istringstream in(body);
        for (std::string line; std::getline(in, line);) {
            ++linesReceived;
            const std::string id = nlohmann::json::parse(line).at("id");
            const auto [it, fresh] = byId.emplace(id, line);
            if (!fresh && it->second != line) conflicts.push_back(id);
        }
    }
    void Handle(const httplib::Request& req, httplib::Response& res) {
        std::lock_guard l(m);
        ++batches;
        const Answer a = next < plan.size() ? plan[next++] : Answer::Accept;
        if (a == Answer::Accept || a == Answer::LoseTheAnswer || a == Answer::StoreThenKillTheGame)
            Store(req.body);
        if ((a == Answer::KillTheGame || a == Answer::StoreThenKillTheGame) && game > 0) {
            ::kill(game, SIGKILL);
            ++kills;
        }
        res.status = a == Answer::Accept ? 204 : 503;
    }
};

class UploadKill : public test_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        fs::create_directories(data_);
        // Online, so the connection-error dialog never ends a run on a machine without a network.
        test_support::WriteFile(root_ / "services-sim.json", R"({"resolver": {"mode": "online"}})");
        server_.http.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
            collector_.Handle(req, res);
        });
        ASSERT_TRUE(server_.Start());
    }
    // One run of the game to its end, by itself or by the collector's kill; true when killed.
    bool Play(int levels) {
        const std::string game = test_support::Tool("snapdoll").string();
        std::vector<std::string> words = {game,
                                          "--headless",
                                          "--autoplay",
                                          std::to_string(levels),
                                          "--test-ads",
                                          "--data-dir",
                                          data_.string(),
                                          "--assets",
                                          SNAPDOLL_SOURCE_DIR "/assets",
                                          "--services-sim",
                                          (root_ / "services-sim.json").string()};
        std::vector<char*> argv;
        for (auto& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        std::vector<std::string> env = {"SNAPDOLL_ANALYTICS_URL=" + server_.Url("/collect")};
        for (char** e = environ; *e; ++e)
            if (!std::string_view(*e).starts_with("SNAPDOLL_ANALYTICS_URL=")) env.emplace_back(*e);
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t io;
        posix_spawn_file_actions_init(&io);
        posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        {
            // The collector may only kill the game while it runs: the pid is set before it can
            // send anything and cleared before it is reaped.
            std::lock_guard l(collector_.m);
            EXPECT_EQ(::posix_spawn(&pid, game.c_str(), &io, nullptr, argv.data(), envp.data()), 0);
            collector_.game = pid;
        }
        posix_spawn_file_actions_destroy(&io);
        if (pid <= 0) return false;
        siginfo_t info{};
        EXPECT_EQ(::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT), 0);
        {
            std::lock_guard l(collector_.m);
            collector_.game = -1;
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (!killed) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        }
        return killed;
    }
    std::vector<std::string> LogLines() const {
        std::vector<std::string> out;
        std::ifstream in(data_ / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

    test_support::TempDir root_{"snapdoll-upload-kill"};
    const fs::path data_ = root_ / "data";
    Collector collector_;
    test_support::LoopbackServer server_;  // last: it stops before the collector goes
};

TEST_F(UploadKill, EveryLineReachesTheCollectorExactlyOnceByItsId) {
    std::mt19937 random(21);  // the same moments every run
    int killedRuns = 0;
    for (int run = 0; run < 8; ++run) {
        {
            std::lock_guard l(collector_.m);
            collector_.plan.clear();
            collector_.next = 0;
            // Some batches refused or answered in vain before the kill, which comes while one
            // of the first dozen batches of the run is on the way (or not, when the run sends
            // fewer).
            const int killAt = std::uniform_int_distribution<int>(0, 11)(random);
            for (int b = 0; b < killAt; ++b) {
                const int roll = std::uniform_int_distribution<int>(0, 9)(random);
                collector_.plan.push_back(roll == 0   ? Answer::Refuse
                                          : roll == 1 ? Answer::LoseTheAnswer
                                                      : Answer::Accept);
            }
            collector_.plan.push_back(random() % 2 ? Answer::KillTheGame : Answer::StoreThenKillTheGame);
            if (run == 0) collector_.plan.insert(collector_.plan.begin(), Answer::LoseTheAnswer);
        }
        killedRuns += Play(3);
    }
    EXPECT_GT(killedRuns, 0);

    // What the last run left unsent goes now, to a collector that takes everything.
    {
        std::lock_guard l(collector_.m);
        collector_.plan.clear();
    }
    {
        sdk::LogUploader up(data_ / "analytics.jsonl", server_.Url("/collect"));
        for (int i = 0; i < 200 && sdk::LogUploader::ReadSentOffset(data_ / "analytics.jsonl") <
                                       fs::file_size(data_ / "analytics.jsonl");
             ++i) {
            up.Poke();
            ASSERT_TRUE(engine::Jobs::WaitIdle(std::chrono::seconds(30)));
            engine::Loop::Frame(1.0 / 60);
        }
    }
    ASSERT_EQ(sdk::LogUploader::ReadSentOffset(data_ / "analytics.jsonl"),
              fs::file_size(data_ / "analytics.jsonl"));

    const std::vector<std::string> lines = LogLines();
    ASSERT_GT(lines.size(), 50u);
    std::map<std::string, std::string> logById;
    for (const std::string& line : lines) {
        const std::string id = nlohmann::json::parse(line).at("id");
        EXPECT_TRUE(logById.emplace(id, line).second) << "the log gave the id " << id << " twice";
    }
    std::lock_guard l(collector_.m);
    EXPECT_EQ(collector_.conflicts, std::vector<std::string>{}) << "an id stands for one line only";
    EXPECT_EQ(collector_.byId.size(), logById.size());
    EXPECT_TRUE(collector_.byId == logById) << "the collector, keeping ids, has the log's lines";
    EXPECT_GT(collector_.linesReceived, static_cast<int>(lines.size())) << "some lines did come twice";
    std::printf("%zu lines in the log, %d received in %d batches, %d kills in %d runs\n", lines.size(),
                collector_.linesReceived, collector_.batches, collector_.kills, killedRuns);
}

}  // namespace
