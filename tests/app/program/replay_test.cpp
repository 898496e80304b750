// Replays through the whole program: a run records the level it plays, another run plays the
// recording back headless through the real screens and comes to the same outcome line; a
// recording this build cannot play exactly is refused, saying why, before anything is played.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using test_support::RunResult;

const std::string kAssets = SNAPDOLL_SOURCE_DIR "/assets";

RunResult Game(const std::vector<std::string>& args) {
    std::vector<std::string> line{"--headless", "--assets", kAssets};
    line.insert(line.end(), args.begin(), args.end());
    return test_support::RunProgram(test_support::Tool("snapdoll"), line);
}

// The one "outcome: ..." line of a run's output, or "" when there is none or more than one.
std::string OutcomeOf(const std::string& out) {
    static const std::regex line(R"((^|\n)(outcome: [^\n]*))");
    std::string found;
    int count = 0;
    for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it, ++count)
        found = (*it)[2].str();
    return count == 1 ? found : "";
}

class ReplayProgram : public ::testing::Test {
protected:
    // One recorded win for the suite: autoplay throws the stickman in level 1.
    static void SetUpTestSuite() {
        dir_ = new test_support::TempDir("snapdoll-replay-test");
        const RunResult r = Game({"--data-dir", (*dir_ / "data").string(), "--seed", "7", "--autoplay", "1",
                                  "--record", (*dir_ / "won.json").string()});
        recordRun_ = new RunResult(r);
    }
    static void TearDownTestSuite() {
        delete recordRun_;
        delete dir_;
    }
    static fs::path Won() { return *dir_ / "won.json"; }

    static test_support::TempDir* dir_;
    static RunResult* recordRun_;
    test_support::TempDir own_{"snapdoll-replay-case"};
};
test_support::TempDir* ReplayProgram::dir_ = nullptr;
RunResult* ReplayProgram::recordRun_ = nullptr;

TEST_F(ReplayProgram, ARecordedWinReplaysToTheSameFrameAndJoint) {
    ASSERT_EQ(recordRun_->exit, 0) << recordRun_->err;
    const std::string recorded = OutcomeOf(recordRun_->out);
    ASSERT_TRUE(
        std::regex_match(recorded, std::regex(R"(outcome: level 1 won at frame [0-9]+, torn joint \w+)")))
        << recordRun_->out;
    // The win screen's instant replay played the same throw again, in a world made afresh.
    EXPECT_NE(recordRun_->err.find("instant replay: " + recorded + "\n"), std::string::npos)
        << recordRun_->err;

    // The --record file (kept at the end, frames after the win and all) and the won throw the
    // data folder keeps (written at the win) both play back to the same win.
    for (const fs::path& file : {Won(), *dir_ / "data" / "last-throw.json"}) {
        SCOPED_TRACE(file.string());
        ASSERT_TRUE(fs::exists(file));
        const RunResult r = Game({"--replay", file.string()});
        EXPECT_EQ(r.exit, 0) << r.err;
        EXPECT_EQ(OutcomeOf(r.out), recorded) << r.out;
    }
}

TEST_F(ReplayProgram, ARunWithoutAWinReplaysToTheSameFrameCount) {
    // Long enough to get through the loading scene into level 1, far too short for a win.
    const fs::path file = own_ / "idle.json";
    const RunResult rec =
        Game({"--data-dir", (own_ / "data").string(), "--frames", "400", "--record", file.string()});
    ASSERT_EQ(rec.exit, 0) << rec.err;
    const std::string recorded = OutcomeOf(rec.out);
    ASSERT_TRUE(std::regex_match(recorded, std::regex(R"(outcome: level 1 not won after [0-9]+ frames)")))
        << rec.out;
    const RunResult r = Game({"--replay", file.string()});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(OutcomeOf(r.out), recorded);
}

TEST_F(ReplayProgram, WhatThisBuildCannotPlayExactlyIsRefusedSayingWhy) {
    ASSERT_EQ(recordRun_->exit, 0) << recordRun_->err;
    const nlohmann::ordered_json won = nlohmann::ordered_json::parse(test_support::ReadFile(Won()));
    const struct {
        const char* name;
        std::function<void(nlohmann::ordered_json&)> change;
        std::string says;
    } cases[] = {
        {"another level version", [](auto& j) { j["levelSha256"] = std::string(64, '0'); },
         "cannot be played here: it was recorded on another version of level 1 (Level_1.tmj sha256 "
         "000000000000..., here Level_1.tmj sha256 "},
        {"another build", [](auto& j) { j["build"] = "snapdoll 0.9.0 release"; },
         "cannot be played here: it was recorded by snapdoll 0.9.0 release, and this is snapdoll "},
        {"other prefabs", [](auto& j) { j["prefabsSha256"] = std::string(64, 'f'); },
         "cannot be played here: it was recorded with other prefabs (assets/prefabs sha256 ffffffffffff..."},
        {"a level this build does not have", [](auto& j) { j["level"] = 9999; },
         "cannot be played here: level 9999 is not in this build's levels"},
        {"a later format", [](auto& j) { j["format"] = 2; },
         "format: is 2; this build reads replays of format 1"},
        {"a finger event going back in time",
         [](auto& j) {
             j["input"].push_back({{"frame", 0}, {"event", "release"}, {"x", 0}, {"y", 0}});
         },
         "input[" + std::to_string(won["input"].size()) + "].frame: goes back in time"},
        {"no clock", [](auto& j) { j.erase("clock"); }, "clock: missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::ordered_json changed = won;
        c.change(changed);
        const fs::path file = own_ / "changed.json";
        test_support::WriteFile(file, changed.dump(1));
        const RunResult r = Game({"--replay", file.string()});
        EXPECT_EQ(r.signal, 0);
        EXPECT_EQ(r.exit, 1);
        EXPECT_NE(r.err.find("snapdoll: " + file.string() + ": " + c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("outcome:"), std::string::npos) << "nothing was played: " << r.out;
    }

    const fs::path text = own_ / "text.json";
    test_support::WriteFile(text, "not a replay");
    const RunResult r = Game({"--replay", text.string()});
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("snapdoll: " + text.string() + ": "), std::string::npos) << r.err;
}

}  // namespace
