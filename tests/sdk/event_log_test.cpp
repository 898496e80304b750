#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SdkFixture.h"
#include "engine/Log.h"
#include "sdk/sim/EventLog.h"

namespace {

using EventLogTest = sdk_test::TempDirFixture;

TEST_F(EventLogTest, EachRecordIsOneLineStartingWithItsUtcTime) {
    sdk::EventLog log(data_ / "a.jsonl");
    log.clock = [] {
        return std::chrono::system_clock::time_point(std::chrono::milliseconds(1714557600123));
    };
    ASSERT_TRUE(log.Append({{"name", "x"}, {"params", {{"level", 3}}}}));
    ASSERT_TRUE(log.Append({{"name", "line\nbreak \"quoted\""}}));
    const auto lines = Lines(data_ / "a.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"({"time":"2024-05-01T10:00:00.123Z","name":"x","params":{"level":3}})");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["name"], "line\nbreak \"quoted\"");
}

TEST_F(EventLogTest, ATornLastLineIsCutBeforeTheNextRecord) {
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
    std::ofstream(data_ / "no-such-dir-is-a-file") << "x";
    EXPECT_FALSE(log.Append({{"name", "a"}}));
    EXPECT_FALSE(log.Append({{"name", "b"}}));
    EXPECT_EQ(capture.lines.size(), 1u);
}

}  // namespace
