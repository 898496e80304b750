// snapdoll-promo-serve as a player would start it: a child process on a free loopback port.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "nlohmann/json.hpp"
#include "support/RunProgram.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

class PromoServeTest : public testing::Test {
protected:
    void SetUp() override {
        Write(root_ / "promo/beta/icon.png", "beta icon");
        Write(root_ / "promo/alpha/icon.png", "alpha icon");
        Write(root_ / "promo/alpha/video.webm", "alpha clip");
        Write(root_ / "secret.txt", "not served");
        Write(root_ / "values.json",
              R"({"android_internetRequire": "true", "android_enableCrossPromotion": "false"})");
    }
    void TearDown() override {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
        if (out_) fclose(out_);
    }
    static void Write(const fs::path& p, const std::string& text) { test_support::WriteFile(p, text); }
    // Starts the server and returns its port, read from its first line.
    int Start() {
        int fds[2];
        if (pipe(fds) != 0) return -1;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const std::string bin = test_support::Tool("snapdoll-promo-serve").string();
        const std::string dir = (root_ / "promo").string(), base = (root_ / "values.json").string();
        const char* argv[] = {bin.c_str(), "--port", "0",          "--dir",
                              dir.c_str(), "--base", base.c_str(), nullptr};
        const int rc = posix_spawn(&pid_, bin.c_str(), &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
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
    const auto icons = nlohmann::ordered_json::parse(doc["android_iconUrls"].get<std::string>());
    EXPECT_EQ(icons.dump(), nlohmann::ordered_json({{"io.snapdoll.alpha", {base + "alpha/icon.png"}},
                                                    {"io.snapdoll.beta", {base + "beta/icon.png"}}})
                                .dump());
    const auto videos = nlohmann::ordered_json::parse(doc["android_videoUrls"].get<std::string>());
    EXPECT_EQ(videos.size(), 1u);  // only alpha has a clip

    auto clip = client.Get("/promo/alpha/video.webm");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->body, "alpha clip");
    EXPECT_EQ(clip->get_header_value("Content-Type"), "video/webm");
    auto outside = client.Get("/promo/../secret.txt");
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->status, 404);
}

}  // namespace
