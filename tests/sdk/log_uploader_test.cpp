#include <gtest/gtest.h>

#include <mutex>
#include <nlohmann/json.hpp>

#include "SdkFixture.h"
#include "engine/Log.h"
#include "sdk/analytics/AnalyticsSim.h"
#include "sdk/sim/EventLog.h"
#include "sdk/sim/LogUploader.h"
#include "support/LoopbackServer.h"

namespace {

// A collector that keeps every line it accepted, and the ranges of the batches.
struct Collector {
    std::mutex m;
    std::vector<std::string> lines;
    std::vector<std::string> ranges;
    std::vector<std::string> types;
    test_support::LoopbackServer server;  // last: it stops before the lists go
    void Listen(int port = 0) {
        server.http.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard l(m);
            ranges.push_back(req.get_header_value("X-Log-Range"));
            types.push_back(req.get_header_value("Content-Type"));
            std::istringstream in(req.body);
            for (std::string line; std::getline(in, line);) lines.push_back(line);
            res.status = 204;
        });
        ASSERT_TRUE(server.Start(port));
    }
    // Every line's id, as often as it arrived.
    std::vector<std::string> Ids() {
        std::lock_guard l(m);
        std::vector<std::string> out;
        for (const auto& line : lines) out.push_back(nlohmann::json::parse(line)["id"]);
        return out;
    }
    std::vector<std::string> Names() {
        std::lock_guard l(m);
        std::vector<std::string> out;
        for (const auto& line : lines) out.push_back(nlohmann::json::parse(line)["name"]);
        return out;
    }
};

class LogUploaderTest : public sdk_test::TempDirFixture {
protected:
    void Append(sdk::EventLog& log, sdk::LogUploader& up, const std::string& name) {
        log.Append({{"name", name}});
        // The poke comes after the append, so the new line is already in the log when the uploader
        // is told to look.
        up.Poke();
    }
    std::filesystem::path LogFile() const { return data_ / "analytics.jsonl"; }
};

TEST_F(LogUploaderTest, LinesArePostedOnceInOrderAsJsonLines) {
    Collector c;
    c.Listen();
    sdk::EventLog log(LogFile());
    sdk::LogUploader up(LogFile(), c.server.Url("/collect"));
    for (const char* n : {"a", "b", "c"}) Append(log, up, n);
    Settle();
    Append(log, up, "d");
    Settle();
    EXPECT_EQ(c.Names(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(c.types.front(), "application/x-ndjson");
    EXPECT_EQ(up.stats().acceptedBytes, std::filesystem::file_size(LogFile()));
    EXPECT_EQ(sdk::LogUploader::ReadSentOffset(LogFile()), std::filesystem::file_size(LogFile()));
    // rfind() with position 0 is a prefix test: the first batch must start at byte 0 of the file.
    EXPECT_EQ(c.ranges.front().rfind("0-", 0), 0u);
}

TEST_F(LogUploaderTest, OfflineLinesWaitAndGoWhenTheCollectorComesBack) {
    int port = 0;
    {
        test_support::LoopbackServer probe;  // finds a free port, then goes away
        probe.Start();
        port = probe.port();
    }
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/collect";
    sdk::EventLog log(LogFile());
    sdk::LogUploader up(LogFile(), url);
    engine::LogCapture capture;
    Append(log, up, "offline-1");
    Settle();
    Append(log, up, "offline-2");  // inside the back-off: waits
    Settle();
    EXPECT_GE(up.stats().failures, 1);
    // A failed post must not move the offset, as the lines before it would then never be sent
    // again.
    EXPECT_EQ(sdk::LogUploader::ReadSentOffset(LogFile()), 0u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "analytics upload to " + url + " failed"));

    Collector c;
    // The collector takes the very port the probe gave up, so the uploader's address, fixed when
    // it was made, now gets an answer.
    c.Listen(port);
    // The back-off ends on the frame clock; no new event is needed.
    engine::Loop::RunSeconds(3);
    Settle();
    EXPECT_EQ(c.Names(), (std::vector<std::string>{"offline-1", "offline-2"}));
    EXPECT_TRUE(capture.Contains("works again"));
}

TEST_F(LogUploaderTest, ARestartSendsOnlyWhatTheCollectorHasNotAccepted) {
    Collector c;
    c.Listen();
    {
        sdk::EventLog log(LogFile());
        sdk::LogUploader up(LogFile(), c.server.Url("/collect"));
        Append(log, up, "first");
        Settle();
        // This line is on disk beyond the saved offset, but no poke follows it. The next uploader
        // has to find it from the offset alone.
        log.Append({{"name", "written-before-the-crash"}});  // never handed to the uploader
    }
    engine::Loop::Reset();
    // The new log and uploader share nothing in memory with the pair above; only the files in the
    // data folder carry over. "first" appearing once shows that the saved offset was used.
    sdk::EventLog log(LogFile());
    sdk::LogUploader up(LogFile(), c.server.Url("/collect"));
    Append(log, up, "after-restart");
    Settle();
    EXPECT_EQ(c.Names(), (std::vector<std::string>{"first", "written-before-the-crash", "after-restart"}));
}

TEST_F(LogUploaderTest, BigLogsGoInSeveralBatches) {
    Collector c;
    c.Listen();
    sdk::EventLog log(LogFile());
    const std::string padding(1000, 'x');
    // Each record is a little over 1000 bytes, so the log passes 600,000 bytes before the uploader
    // exists, and a single poke has to carry it all across at least three posts.
    for (int i = 0; i < 600; ++i) log.Append({{"name", std::to_string(i)}, {"pad", padding}});
    sdk::LogUploader up(LogFile(), c.server.Url("/collect"));
    up.Poke();
    Settle();
    const auto names = c.Names();
    ASSERT_EQ(names.size(), 600u);
    EXPECT_EQ(names.back(), "599");
    EXPECT_GE(c.ranges.size(), 3u);
}

TEST_F(LogUploaderTest, AnUnreadableOffsetResendsRatherThanLoses) {
    std::ofstream(LogFile()) << "{\"name\":\"kept\"}\n";
    std::ofstream(data_ / "analytics.jsonl.sent") << "garbage";
    engine::LogCapture capture;
    // Falling back to 0 means the whole log would go out again: a collector may see a line twice,
    // but none is skipped.
    EXPECT_EQ(sdk::LogUploader::ReadSentOffset(LogFile()), 0u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "analytics.jsonl.sent: not an offset"));
}

// The analytics log bounded to 64 KB while the collector takes everything: the log is brought
// within its bound whenever no batch is on the way, and every line arrives.
TEST_F(LogUploaderTest, ABoundedLogDropsOnlyLinesTheCollectorHas) {
    Collector c;
    c.Listen();
    sdk::AnalyticsSim sim(
        sdk::ServicesSim::FromText(R"({"analytics": {"log_max_bytes": 65536}})").Section("analytics"),
        {data_, "", c.server.Url("/collect"), "dev"});
    const std::string pad(200, 'x');
    for (int i = 0; i < 2000; ++i) {
        sim.LogEvent("e" + std::to_string(i), {{"pad", pad}});
        // While a batch is on the way nothing goes; the first line after one is answered bounds it.
        if (i % 50 == 1) {
            EXPECT_LE(std::filesystem::file_size(LogFile()), 65536u) << "line " << i;
        }
        if (i % 50 == 0) Settle();
    }
    Settle();
    sim.LogEvent("last");
    Settle();
    const auto ids = c.Ids();
    ASSERT_EQ(ids.size(), 2001u);
    for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], "dev-" + std::to_string(i + 1));
    EXPECT_EQ(sdk::LogUploader::ReadSentOffset(LogFile()), std::filesystem::file_size(LogFile()));
    EXPECT_EQ(nlohmann::json::parse(Lines(LogFile()).back())["id"], "dev-2001");
}

// Offline, nothing the collector does not have is dropped, however far the log grows past its
// bound; back online, it all goes.
TEST_F(LogUploaderTest, ABoundedLogKeepsEveryUnsentLine) {
    int port = 0;
    {
        test_support::LoopbackServer probe;
        probe.Start();
        port = probe.port();
    }
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/collect";
    engine::LogCapture quiet;
    sdk::AnalyticsSim sim(
        sdk::ServicesSim::FromText(R"({"analytics": {"log_max_bytes": 65536}})").Section("analytics"),
        {data_, "", url, "dev"});
    const std::string pad(200, 'x');
    for (int i = 0; i < 1000; ++i) sim.LogEvent("e", {{"pad", pad}});
    Settle();
    EXPECT_EQ(Lines(LogFile()).size(), 1000u);
    EXPECT_GT(std::filesystem::file_size(LogFile()), 200000u);
    Collector c;
    c.Listen(port);
    for (int i = 0; i < 20 && c.Ids().size() < 1000; ++i) {
        engine::Loop::RunSeconds(61);  // past the longest back-off
        Settle();
    }
    EXPECT_EQ(c.Ids().size(), 1000u);
}

// The offset inside a line (the program died after moving the offset back for a bound but
// before the log was replaced): that line was sent, the next one is the first to go.
TEST_F(LogUploaderTest, AnOffsetInsideALineSendsFromTheNextLine) {
    Collector c;
    c.Listen();
    std::ofstream(LogFile()) << R"({"name":"sent"})"
                                "\n"
                                R"({"name":"sent too"})"
                                "\n"
                                R"({"name":"new"})"
                                "\n";
    std::ofstream(data_ / "analytics.jsonl.sent") << "20\n";
    sdk::LogUploader up(LogFile(), c.server.Url("/collect"));
    up.Poke();
    Settle();
    EXPECT_EQ(c.Names(), (std::vector<std::string>{"new"}));
}

}  // namespace
