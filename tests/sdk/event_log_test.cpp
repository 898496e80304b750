/*
 * Checks the JSON Lines log on disk: the form of a line, recovery after a torn write, line ids
 * across restarts, and the cutting of old lines once a size bound is passed. A restart is played
 * by destroying one EventLog and opening another on the same file, so whatever carries over must
 * come from the file itself.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SdkFixture.h"
#include "engine/Log.h"
#include "sdk/sim/EventLog.h"

namespace {

using EventLogTest = sdk_test::TempDirFixture;

TEST_F(EventLogTest, EachRecordIsOneLineStartingWithItsUtcTime) {
    sdk::EventLog log(data_ / "a.jsonl");
    // A fixed clock makes the whole line comparable: 1714557600123 milliseconds is 10:00:00.123
    // UTC on 1 May 2024.
    log.clock = [] {
        return std::chrono::system_clock::time_point(std::chrono::milliseconds(1714557600123));
    };
    ASSERT_TRUE(log.Append({{"name", "x"}, {"params", {{"level", 3}}}}));
    // The line break must be escaped inside the JSON, otherwise this record would take up two
    // lines.
    ASSERT_TRUE(log.Append({{"name", "line\nbreak \"quoted\""}}));
    const auto lines = Lines(data_ / "a.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    // Without a device id the line's id is just its number.
    EXPECT_EQ(lines[0], R"({"time":"2024-05-01T10:00:00.123Z","id":"1","name":"x","params":{"level":3}})");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["name"], "line\nbreak \"quoted\"");
}

TEST_F(EventLogTest, ATornLastLineIsCutBeforeTheNextRecord) {
    // The temporary stream closes at the end of the statement, so the torn line is on disk before
    // the log opens the file.
    std::ofstream(data_ / "a.jsonl") << "{\"time\":\"t\",\"name\":\"whole\"}\n{\"time\":\"t\",\"na";
    engine::LogCapture capture;
    sdk::EventLog log(data_ / "a.jsonl");
    ASSERT_TRUE(log.Append({{"name", "next"}}));
    const auto lines = Lines(data_ / "a.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["name"], "whole");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["name"], "next");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "torn last line"));
}

TEST_F(EventLogTest, AnUnwritableFileIsReportedOnceAndNeverThrows) {
    engine::LogCapture capture;
    sdk::EventLog log(data_ / "no-such-dir-is-a-file" / "a.jsonl");
    // A regular file now stands where the log needs a directory. That blocks it for every user,
    // whereas file permissions would not stop root.
    std::ofstream(data_ / "no-such-dir-is-a-file") << "x";
    EXPECT_FALSE(log.Append({{"name", "a"}}));
    EXPECT_FALSE(log.Append({{"name", "b"}}));
    EXPECT_EQ(capture.lines.size(), 1u);
}

std::vector<std::string> Ids(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(nlohmann::json::parse(l)["id"]);
    return out;
}

// Ids are the device's and the line's number, and the numbering goes on across restarts,
// after a torn line and in a log written before lines had ids.
TEST_F(EventLogTest, EveryLineHasAnIdThatIsNeverGivenTwice) {
    const auto file = data_ / "a.jsonl";
    {
        sdk::EventLog log(file, {.deviceId = "dev"});
        ASSERT_TRUE(log.Append({{"name", "a"}, {"id", "mine"}}));
        ASSERT_TRUE(log.Append({{"name", "b"}}));
    }
    {
        sdk::EventLog log(file, {.deviceId = "dev"});
        ASSERT_TRUE(log.Append({{"name", "c"}}));
    }
    EXPECT_EQ(Ids(Lines(file)), (std::vector<std::string>{"dev-1", "dev-2", "dev-3"}))
        << "a record's own id does not replace the line's";
    // The torn line already bears dev-4, but it is cut before the next record, so that number goes
    // to the new line and still appears only once.
    std::ofstream(file, std::ios::app) << R"({"time":"t","id":"dev-4","na)";
    {
        sdk::EventLog log(file, {.deviceId = "dev"});
        ASSERT_TRUE(log.Append({{"name", "after a torn line"}}));
    }
    EXPECT_EQ(Ids(Lines(file)).back(), "dev-4");

    // The last line here has no id, so the number has to come from the dev-7 line before it.
    // Counting the three lines would give dev-4 instead.
    const auto old = data_ / "old.jsonl";
    std::ofstream(old) << R"({"time":"t","name":"before ids"})"
                          "\n"
                       << R"({"time":"t","id":"dev-7","name":"x"})"
                          "\n"
                       << R"({"time":"t","name":"before ids"})"
                          "\n";
    sdk::EventLog log(old, {.deviceId = "dev"});
    ASSERT_TRUE(log.Append({{"name", "next"}}));
    EXPECT_EQ(Ids({Lines(old).back()}), (std::vector<std::string>{"dev-8"}));
}

// Past its bound the log drops its oldest lines, only those it may, down to three quarters of
// the bound, and always keeps its last line (the numbering goes on from it).
TEST_F(EventLogTest, ABoundedLogDropsOnlyTheOldestLinesItMay) {
    // With the time fixed, the bounded logs write the same bytes as the unbounded one, which makes
    // the comparisons by position below possible.
    const auto fixed = [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1714557600)); };
    const std::string pad(50, 'p');
    auto write = [&](sdk::EventLog& log) {
        log.clock = fixed;
        for (int i = 0; i < 100; ++i) ASSERT_TRUE(log.Append({{"name", std::to_string(i)}, {"pad", pad}}));
    };
    {
        sdk::EventLog whole(data_ / "whole.jsonl", {.deviceId = "d"});
        write(whole);
    }
    const std::string all = Read(data_ / "whole.jsonl");
    ASSERT_GT(all.size(), 8000u);

    const auto file = data_ / "a.jsonl";
    const struct {
        const char* name;
        std::optional<std::uint64_t> allowance;  // how much the uploader has accepted; none: no uploader
        // What beforeCut answers; false must call the cut off and leave the file whole.
        bool agree;
    } cases[] = {{"no uploader: anything but the last line may go", std::nullopt, true},
                 {"the collector has nothing", 0, true},
                 {"the collector has the first 1200 bytes", 1200, true},
                 {"the offset cannot be moved", std::nullopt, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(file);
        std::uint64_t cut = 0;
        std::uint64_t allowance = c.allowance.value_or(0);
        {
            sdk::EventLog log(file, {.deviceId = "d", .maxBytes = 2000});
            // Left unset when there is no uploader, which is not the same as allowing 0 bytes:
            // unset lets old lines go, 0 keeps them all.
            if (c.allowance) log.droppable = [&] { return std::optional(allowance); };
            log.beforeCut = [&](std::uint64_t bytes) {
                if (!c.agree) return false;
                EXPECT_LE(bytes, c.allowance ? allowance : bytes);
                // Bytes cut from the front no longer count as accepted bytes in the file. After a
                // cut of 900 out of 1200, only 300 more may go.
                if (c.allowance) allowance -= bytes;
                cut += bytes;
                return true;
            };
            write(log);
        }
        const std::string kept = Read(file);
        // What is left is the end of the log, from a line on; nothing else went.
        ASSERT_EQ(kept.size() + cut, all.size());
        EXPECT_EQ(all.substr(cut), kept);
        // A cut must end just after a line break, or the file would begin in the middle of a
        // record.
        EXPECT_TRUE(cut == 0 || all[cut - 1] == '\n');
        if (!c.allowance && c.agree) {
            EXPECT_LE(kept.size(), 2000u);
            // Three quarters of the bound is 1500 bytes; the looser limit leaves room for cutting
            // whole lines.
            EXPECT_GT(kept.size(), 1000u) << "down to three quarters, not to nothing";
        } else if (c.allowance == 1200u) {
            EXPECT_GT(cut, 0u);
            // Only whole lines go, so the total may stop short of the allowance but must not pass
            // it.
            EXPECT_LE(cut, 1200u);
        } else {
            EXPECT_EQ(cut, 0u);
        }
        // No temporary file may stay behind, whether the cut was made or called off.
        EXPECT_FALSE(std::filesystem::exists(data_ / "a.jsonl.tmp"));
    }
    {
        sdk::EventLog log(file, {.deviceId = "d", .maxBytes = 2000});
        ASSERT_TRUE(log.Append({{"name", "after"}}));
    }
    EXPECT_EQ(nlohmann::json::parse(Lines(file).back())["id"], "d-101");
}

}  // namespace
