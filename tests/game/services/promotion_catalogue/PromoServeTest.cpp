// snapdoll-promo-serve as a player would start it: a child process on a free loopback port.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "nlohmann/json.hpp"
#include "support/RunProgram.h"
#include "support/TempDir.h"

// POSIX leaves this declaration to the program; it is handed to posix_spawn so that the server
// inherits the test's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs one server process at a time: Start spawns it and keeps its process id and the read end of
// its output, and TearDown stops it and releases both.
class PromoServeTest : public testing::Test {
protected:
    // Only alpha has a clip, the secret lies beside the served folder and not in it, and the base
    // values switch the promotion off, so a "true" in the answer must come from the server.
    void SetUp() override {
        Write(root_ / "promo/beta/icon.png", "beta icon");
        Write(root_ / "promo/alpha/icon.png", "alpha icon");
        Write(root_ / "promo/alpha/video.webm", "alpha clip");
        Write(root_ / "secret.txt", "not served");
        Write(root_ / "values.json",
              R"({"android_internetRequire": "true", "android_enableCrossPromotion": "false"})");
    }
    void TearDown() override {
        // The guard matters because pid_ starts at -1, and kill with -1 signals every process the
        // user is allowed to signal.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            // Waits for the server to end, so no zombie is left and the process is gone before
            // another one is started.
            waitpid(pid_, &status, 0);
        }
        if (out_) fclose(out_);
    }
    static void Write(const fs::path& p, const std::string& text) { test_support::WriteFile(p, text); }
    // Starts the server and returns its port, read from its first line.
    int Start(const std::vector<std::string>& more = {}) {
        int fds[2];
        if (pipe(fds) != 0) return -1;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output becomes the write end of the pipe, and the child drops its
        // copy of the read end.
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const std::string bin = test_support::Tool("snapdoll-promo-serve").string();
        const std::string dir = (root_ / "promo").string(), base = (root_ / "values.json").string();
        // Port 0 lets the system pick a free port, so parallel runs do not collide; the extra
        // words of a test are appended after these.
        std::vector<std::string> words = {bin, "--port", "0", "--dir", dir, "--base", base};
        words.insert(words.end(), more.begin(), more.end());
        std::vector<char*> argv;
        // These pointers refer to the strings in words, which must therefore not change or go away
        // before the spawn below.
        for (auto& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        const int rc = posix_spawn(&pid_, bin.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // With the parent's write end closed, a server that exits without printing anything ends
        // the fgets below with end of file instead of blocking it for good.
        close(fds[1]);
        if (rc != 0) return -1;
        out_ = fdopen(fds[0], "r");
        char line[512] = {};
        if (!fgets(line, sizeof line, out_)) return -1;
        std::smatch m;
        const std::string text = line;
        if (!std::regex_search(text, m, std::regex("127\\.0\\.0\\.1:(\\d+)/promo/"))) return -1;
        return std::stoi(m[1]);
    }

    test_support::TempDir root_{"snapdoll-serve"};
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
};

TEST_F(PromoServeTest, ServesTheRemoteValuesWithThePromotionOnAndItsFiles) {
    const int port = Start();
    ASSERT_GT(port, 0);
    httplib::Client client("127.0.0.1", port);
    auto values = client.Get("/promo/remote-config.json");
    ASSERT_TRUE(values);
    ASSERT_EQ(values->status, 200);
    const auto doc = nlohmann::ordered_json::parse(values->body);
    EXPECT_EQ(doc["android_internetRequire"], "true");  // kept from the base values
    EXPECT_EQ(doc["android_enableCrossPromotion"], "true");
    EXPECT_EQ(doc["android_startShowVideo"], "true");
    EXPECT_EQ(doc["android_endgameShowBanner"], "false");
    const std::string base = "http://127.0.0.1:" + std::to_string(port) + "/promo/";
    // The setting is itself a JSON text inside the JSON document, hence the second parse.
    const auto icons = nlohmann::ordered_json::parse(doc["android_iconUrls"].get<std::string>());
    // Comparing the dumps of ordered objects also checks the order: alpha comes before beta,
    // although SetUp writes beta first.
    EXPECT_EQ(icons.dump(), nlohmann::ordered_json({{"io.snapdoll.alpha", {base + "alpha/icon.png"}},
                                                    {"io.snapdoll.beta", {base + "beta/icon.png"}}})
                                .dump());
    const auto videos = nlohmann::ordered_json::parse(doc["android_videoUrls"].get<std::string>());
    EXPECT_EQ(videos.size(), 1u);  // only alpha has a clip

    auto clip = client.Get("/promo/alpha/video.webm");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->body, "alpha clip");
    EXPECT_EQ(clip->get_header_value("Content-Type"), "video/webm");
    // The file does exist one folder up, so a 404 here is a refusal of the path and not a missing
    // file.
    auto outside = client.Get("/promo/../secret.txt");
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->status, 404);
}

// A raw connection that sends the start of a request and then nothing.
int Stall(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(static_cast<std::uint16_t>(port));
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Any failure gives -1, which the callers assert against; on success the caller owns the
    // descriptor and closes it.
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) return -1;
    // Ends in the middle of a header value, without the blank line that would complete the
    // request, so the server has to wait for more.
    const std::string half = "GET /promo/catalogue.json HTTP/1.1\r\nHost: 127.0";
    // MSG_NOSIGNAL turns a connection closed by the server into an error result instead of a
    // signal that would kill the test program.
    if (::send(fd, half.data(), half.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(half.size())) return -1;
    return fd;
}

// Forty clients stalled in the middle of a request hold none of the others up, and a client that
// stalls is dropped once it has been silent for the idle time.
TEST_F(PromoServeTest, ClientsStalledInARequestHoldUpNoOneAndAreDropped) {
    {
        const int port = Start({"--idle-seconds", "120"});
        ASSERT_GT(port, 0);
        std::vector<int> stalled;
        for (int i = 0; i < 40; ++i) {
            stalled.push_back(Stall(port));
            ASSERT_GE(stalled.back(), 0);
        }
        httplib::Client client("127.0.0.1", port);
        // Far below the stalled clients' two minutes, and below the five seconds after which a
        // server with a worker for each of a few clients would have dropped them.
        client.set_connection_timeout(4, 0);
        client.set_read_timeout(4, 0);
        const auto answer = client.Get("/promo/catalogue.json");
        ASSERT_TRUE(answer) << "the server answers no one while clients stall";
        EXPECT_EQ(answer->status, 200);
        for (int fd : stalled) ::close(fd);
        // Stops the first server by hand. The fields are then cleared because, if the next Start
        // failed early, the fixture's own TearDown would signal an already reaped process id and
        // close the same stream twice.
        TearDown();
        pid_ = -1;
        out_ = nullptr;
    }
    const int port = Start({"--idle-seconds", "1"});
    ASSERT_GT(port, 0);
    const int fd = Stall(port);
    ASSERT_GE(fd, 0);
    timeval net{120, 0};  // a safety net for a server that never lets go, not a measure of speed
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &net, sizeof net);
    char buf[4096];
    ssize_t n = 0;
    // Reads past anything the server sends before closing. Zero then means an orderly close, while
    // a negative result means an error or that the 120 seconds ran out.
    while ((n = ::recv(fd, buf, sizeof buf, 0)) > 0) {
    }
    EXPECT_EQ(n, 0) << "the stalled connection was not closed: " << std::strerror(errno);
    ::close(fd);
}

TEST_F(PromoServeTest, BadNumbersAndBaseFilesAreRefused) {
    const std::string bin = test_support::Tool("snapdoll-promo-serve").string();
    // Arguments that are not numbers or lie out of range, such as port 70000 above the maximum of
    // 65535, end the program with code 2. An unacceptable base file, further down, ends it with
    // code 1.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--port", "abc"},
                                                 {"--port", "70000"},
                                                 {"--port", "-1"},
                                                 {"--idle-seconds", "0"},
                                                 {"--idle-seconds", "1e9"}}) {
        const auto r = test_support::RunProgram(bin, args);
        EXPECT_EQ(r.exit, 2) << args[0] << " " << args[1] << ": " << r.err;
    }
    // 100000 levels of nesting against a limit of 2: the server must exit in order and name the
    // file and the limit, not crash on the depth.
    Write(root_ / "deep.json", std::string(100000, '[') + std::string(100000, ']'));
    const auto r = test_support::RunProgram(
        bin, {"--port", "0", "--dir", (root_ / "promo").string(), "--base", (root_ / "deep.json").string()});
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("deep.json: arrays and objects nested deeper than 2 levels"), std::string::npos)
        << r.err;
}

}  // namespace
