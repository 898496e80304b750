// snapdoll-report on a small pair of logs: the page opens in a real browser without script
// errors and its three charts have data; the figures behind them are right.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadFile;
using test_support::RunResult;

// Gives each test a folder of its own with a small pair of logs in it. A test runs the report on
// that folder, then reads the figures back out of the page with Figures, or opens the page in a
// browser with Dom. Tests that need other input overwrite analytics.jsonl first; the attribution
// log stays in place.
class ReportTest : public testing::Test {
protected:
    // The order of the lines matters to the tests. Each show event stands before the impression it
    // gives a placement to, and the broken line is the seventh, the number the error message is
    // checked for. One event name carries a closing script tag and a script, to see that names
    // reach the page as plain text.
    void SetUp() override {
        fs::create_directories(data_);
        std::ofstream a(data_ / "analytics.jsonl");
        a << R"({"time":"2024-05-01T10:00:00.000Z","kind":"event","name":"app_open","params":{}})"
             "\n"
          << R"({"time":"2024-05-01T10:00:01.000Z","kind":"event","name":"level_start_001","params":{}})"
             "\n"
          << R"({"time":"2024-05-01T10:00:02.000Z","kind":"event","name":"ad_inter_show","params":{"placement":"win"}})"
             "\n"
          << R"({"time":"2024-05-01T10:00:02.500Z","kind":"event","name":"ad_impression","params":{"ad_platform":"AppLovin","ad_source":"NetA","ad_format":"INTER","value":0.02,"currency":"USD"}})"
             "\n"
          << R"({"time":"2024-05-01T10:00:02.600Z","kind":"event","name":"ad_impression_abi","params":{"ad_platform":"AppLovin","ad_source":"NetA","ad_format":"INTER","value":0.02,"currency":"USD"}})"
             "\n"
          << R"({"time":"2024-05-01T10:00:03.000Z","kind":"event","name":"level_complete_001","params":{}})"
             "\n"
          << "this line is broken\n"
          << R"({"time":"2024-05-01T10:00:04.000Z","kind":"event","name":"level_retry_001","params":{}})"
             "\n"
          << R"({"time":"2024-05-01T10:00:05.000Z","kind":"event","name":"ad_inter_admob_show","params":{"placement":"backhome"}})"
             "\n"
          << R"({"time":"2024-05-01T10:00:05.500Z","kind":"event","name":"ad_impression","params":{"ad_platform":"Admob","ad_source":"admob","ad_format":"custom","value":"1500.0000","currency":"USD"}})"
             "\n"
          << R"({"time":"2024-05-01T10:00:06.000Z","kind":"event","name":"ad_impression","params":{"ad_platform":"AppLovin","ad_source":"NetB","ad_format":"BANNER","value":0.001,"currency":"USD"}})"
             "\n"
          << R"({"time":"2024-05-01T10:01:00.000Z","kind":"event","name":"level_start_002","params":{}})"
             "\n"
          << R"({"time":"2024-05-01T10:01:01.000Z","kind":"event","name":"</script><script>document.body.dataset.status='owned'</script>","params":{}})"
             "\n"
          << R"({"time":"2024-05-01T10:01:02.000Z","kind":"user_property","name":"level_reach","params":{"value":"2"}})"
             "\n";
        // Repeats the level start of the analytics log with the same time. The funnel test expects
        // one start for level 1, so this copy must not be added to it.
        std::ofstream(data_ / "attribution.jsonl")
            << R"({"time":"2024-05-01T10:00:01.000Z","kind":"event","name":"level_start_001","params":null})"
               "\n";
    }
    static RunResult Run(const std::vector<std::string>& args) {
        return test_support::RunProgram(test_support::Tool("snapdoll-report"), args);
    }
    // The page's DOM after its scripts ran, from a headless browser with a fresh profile.
    std::string Dom(const fs::path& page) const {
        // A machine without the browser fails the test rather than skipping it, and the empty text
        // returned makes the caller's own checks fail too.
        const auto chromium = test_support::FindProgram("chromium");
        if (!chromium) {
            ADD_FAILURE() << "no chromium on the PATH (setup.sh installs it)";
            return "";
        }
        std::vector<std::string> args = {"--headless",
                                         "--disable-gpu",
                                         "--disable-quic",
                                         "--no-first-run",
                                         "--disable-background-networking",
                                         "--disable-component-update",
                                         "--disable-sync",
                                         "--user-data-dir=" + (root_ / "profile").string()};
        // Chromium refuses to start as root while its sandbox is on, which is the usual case in a
        // container.
        if (::geteuid() == 0) args.push_back("--no-sandbox");
        // The page is opened straight from disk, with no server, and --dump-dom prints the
        // document as the scripts have left it.
        args.insert(args.end(), {"--dump-dom", "file://" + page.string()});
        const RunResult r = test_support::RunProgram(*chromium, args);
        EXPECT_EQ(r.exit, 0) << "chromium did not run: " << r.err;
        return r.out;
    }
    // Cuts the JSON out of the page's "figures" script element. A page without the element gives a
    // null value, hence the is_object check in the callers. The cut ends at the first closing
    // script tag, just as a browser would end it, so an event name written there unescaped would
    // break the JSON, and parse would throw.
    static nlohmann::json Figures(const std::string& html) {
        const std::string open = R"(<script type="application/json" id="figures">)";
        const auto from = html.find(open);
        if (from == std::string::npos) return nullptr;
        const auto to = html.find("</script>", from);
        return nlohmann::json::parse(html.substr(from + open.size(), to - from - open.size()));
    }
    // Must stay above data_: members are initialised in the order they are declared, and data_ is
    // built from this path.
    test_support::TempDir root_{"snapdoll-report"};
    const fs::path data_ = root_ / "data";
};

TEST_F(ReportTest, ThePageOpensInABrowserWithDataInEveryChart) {
    const RunResult r = Run({"--data-dir", data_.string(), "--out", (root_ / "report.html").string()});
    ASSERT_EQ(r.exit, 0) << r.err;
    const std::string html = ReadFile(root_ / "report.html");
    // A script tag with a src would make the page depend on a second file or on the network.
    EXPECT_EQ(html.find("<script src"), std::string::npos) << "everything is inlined";
    EXPECT_NE(html.find("Chart.js v"), std::string::npos);

    const std::string dom = Dom(root_ / "report.html");
    EXPECT_NE(dom.find("data-status=\"ready\""), std::string::npos)
        << dom.substr(dom.find("id=\"status\""), 200);
    // The script hidden in the event name sets data-status to "owned" if it ever runs, so this
    // value in the finished document means the name was treated as markup.
    EXPECT_EQ(dom.find("data-status=\"owned\""), std::string::npos) << "an event name cannot run script";
    const auto at = dom.find("data-points=\"");
    ASSERT_NE(at, std::string::npos);
    int timeline = 0, revenue = 0, funnel = 0;
    // sscanf returns how many numbers it read. Fewer than three means the attribute has another
    // form, and the counts below would still be their starting zeros.
    ASSERT_EQ(std::sscanf(dom.c_str() + at, "data-points=\"%d,%d,%d\"", &timeline, &revenue, &funnel), 3);
    EXPECT_GT(timeline, 0);
    EXPECT_GT(revenue, 0);
    EXPECT_GT(funnel, 0);
}

// Checks the figures themselves and needs no browser. The expected values follow from the lines
// written in SetUp.
TEST_F(ReportTest, RevenueByPlacementAndNetworkAndTheFunnel) {
    const RunResult r = Run({"--data-dir", data_.string(), "--out", (root_ / "report.html").string()});
    ASSERT_EQ(r.exit, 0) << r.err;
    const nlohmann::json f = Figures(ReadFile(root_ / "report.html"));
    ASSERT_TRUE(f.is_object());
    // Placement "win" from the show before the impression; the ad network's text figure is in
    // millionths; the banner is its own placement; the second event of an impression is not counted.
    EXPECT_EQ(f["revenue"]["labels"], (nlohmann::json{"backhome", "banner", "win"}));
    // Keyed by label, so the order of the series in the page does not matter.
    std::map<std::string, std::vector<double>> byNetwork;
    for (const auto& d : f["revenue"]["datasets"])
        byNetwork[d["label"]] = d["data"].get<std::vector<double>>();
    EXPECT_EQ(byNetwork["NetA"], (std::vector<double>{0, 0, 0.02}));
    // The text "1500.0000" is in millionths: 1500 / 1000000 = 0.0015. It lands under "backhome",
    // the placement of the show event just before it.
    EXPECT_EQ(byNetwork["admob"], (std::vector<double>{0.0015, 0, 0}));
    EXPECT_EQ(byNetwork["NetB"], (std::vector<double>{0, 0.001, 0}));
    // One impression each for NetA, admob and NetB. Counting ad_impression_abi as well would give
    // 4 and double NetA's 0.02.
    EXPECT_EQ(f["revenue"]["impressions"], 3);
    EXPECT_EQ(f["funnel"]["labels"], (nlohmann::json{"level 1", "level 2"}));
    // Level 1 has one start, one retry and one completion; level 2 has only a start, so the other
    // two lists hold a 0 for it.
    EXPECT_EQ(f["funnel"]["starts"], (nlohmann::json{1, 1}));
    EXPECT_EQ(f["funnel"]["retries"], (nlohmann::json{1, 0}));
    EXPECT_EQ(f["funnel"]["completes"], (nlohmann::json{1, 0}));
    EXPECT_EQ(f["userProperties"]["level_reach"], "2");
    // The broken line is named with its file and line, and skipped.
    EXPECT_NE(r.err.find("analytics.jsonl:7: not a JSON object"), std::string::npos) << r.err;
    EXPECT_EQ(f["counts"]["skippedLines"], 1);
    EXPECT_EQ(f["revenue"]["currency"], "USD");
    // No game output was given to this run, so its share of the revenue is zero, though the field
    // is still there.
    EXPECT_EQ(f["revenue"]["gameLogTotal"], 0);
}

// The game's saved output adds what only it tells of: the ad network's app-open and banner
// impressions (in micro-units), as their own series, so the total is the run's whole revenue.
TEST_F(ReportTest, TheGamesOutputAddsTheAdNetworksAppOpenAndBannerRevenueAsItsOwnSeries) {
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the report reads it. Of the five lines three are impressions with a figure; "lots" is
    // no number, and the autoplay line is ordinary output that must be passed over.
    std::ofstream(root_ / "game.txt") << "[info] App open ad paid 4800 USD\n"
                                         "[info] Banner view paid 500 USD\n"
                                         "[info] Banner view paid 500 USD\n"
                                         "[info] Banner view paid lots USD\n"
                                         "autoplay: level 1 won in 0.6 s after 1 throw (1/3)\n";
    const RunResult r = Run({"--data-dir", data_.string(), "--out", (root_ / "report.html").string(),
                             "--game-log", (root_ / "game.txt").string()});
    ASSERT_EQ(r.exit, 0) << r.err;
    const nlohmann::json f = Figures(ReadFile(root_ / "report.html"));
    ASSERT_TRUE(f.is_object());
    // The game output brings two placements, app_open and collapsible_banner. Its banners are kept
    // apart from the "banner" placement of the analytics log.
    EXPECT_EQ(f["revenue"]["labels"],
              (nlohmann::json{"app_open", "backhome", "banner", "collapsible_banner", "win"}));
    std::map<std::string, std::vector<double>> byNetwork;
    for (const auto& d : f["revenue"]["datasets"])
        byNetwork[d["label"]] = d["data"].get<std::vector<double>>();
    // 4800 millionths are 0.0048 under app_open, and two banners of 500 make 0.001 under
    // collapsible_banner.
    EXPECT_EQ(byNetwork["ad network app-open and banner (game output only)"],
              (std::vector<double>{0.0048, 0, 0, 0.001, 0}));
    EXPECT_NEAR(f["revenue"]["gameLogTotal"].get<double>(), 0.0058, 1e-12);
    // The sums are compared with a tiny tolerance because the last bits of a sum of doubles depend
    // on the order of adding.
    EXPECT_NEAR(f["revenue"]["total"].get<double>(), 0.0015 + 0.001 + 0.02 + 0.0058, 1e-12);
    // Three impressions from the analytics log and three from the game output; the line that paid
    // "lots" is not one of them.
    EXPECT_EQ(f["revenue"]["impressions"], 6);
    // A game output that is named but cannot be found must fail the run, or the page would show a
    // total that lacks part of the revenue.
    EXPECT_NE(Run({"--data-dir", data_.string(), "--out", (root_ / "r.html").string(), "--game-log",
                   (root_ / "missing.txt").string()})
                  .exit,
              0);
}

// A whole run: the page's revenue is the autoplay's ledger total for the same run.
TEST_F(ReportTest, ThePagesRevenueIsTheAutoplaysLedgerForTheSameRun) {
    // A folder of its own, so that the lines SetUp wrote do not mix with the logs of this run.
    const fs::path run = root_ / "run";
    fs::create_directories(run);
    std::ofstream(root_ / "online.json") << R"({"resolver": {"mode": "online"}})";
    const RunResult game = test_support::RunProgram(
        test_support::Tool("snapdoll"), {"--headless", "--autoplay", "3", "--data-dir", run.string(),
                                         "--services-sim", (root_ / "online.json").string()});
    ASSERT_EQ(game.exit, 0) << game.err;
    // Both output streams go into the one file, so it does not matter which of them carries the
    // lines the report needs.
    std::ofstream(root_ / "game.txt") << game.out << game.err;
    const std::string all = game.out + game.err;
    const auto at = all.find("autoplay: ads: total");
    ASSERT_NE(at, std::string::npos) << all;
    // Takes the last word of the line that holds the total: `at` is where the phrase starts, find
    // gives the end of that line, and find_last_of steps back from there to the space before the
    // number.
    const double ledger = std::stod(all.substr(all.find_last_of(' ', all.find('\n', at)) + 1));
    // Two zeros would agree as well, so the run must have earned something for the comparison to
    // mean anything.
    ASSERT_GT(ledger, 0);
    const RunResult r = Run({"--data-dir", run.string(), "--out", (root_ / "report.html").string(),
                             "--game-log", (root_ / "game.txt").string()});
    ASSERT_EQ(r.exit, 0) << r.err;
    const nlohmann::json f = Figures(ReadFile(root_ / "report.html"));
    ASSERT_TRUE(f.is_object());
    // The allowed difference is half of the last printed place, 0.0001 / 2, the most that rounding
    // to four decimals can change.
    EXPECT_NEAR(f["revenue"]["total"].get<double>(), ledger, 0.00005) << "the ledger prints four decimals";
}

// Lines no reader can hold, or of the wrong shape, are each skipped and counted, never fatal:
// the page says how many and names the first of them.
TEST_F(ReportTest, LinesThatCannotBeReadAreSkippedCountedAndNamed) {
    const std::string good =
        R"({"time":"2024-05-01T10:00:00.000Z","kind":"event","name":"level_start_001","params":{}})";
    // Truncating replaces the log from SetUp, so the line numbers in the messages below count from
    // the first line written here.
    std::ofstream a(data_ / "analytics.jsonl", std::ios::trunc);
    a << good << "\n"
      << R"({"time":"2024-05-01T10:00:01.000Z","name":"x","params":)" << std::string(100000, '[')
      << std::string(100000, ']') << "}\n"
      << R"({"time":"2024-05-01T10:00:01.000Z","name":"x","params":)" << std::string(30000, '[')
      << std::string(30000, ']') << "}\n"
      << R"({"time":"2024-05-01T10:00:02.000Z","name":")" << std::string(300 * 1024, 'n') << "\"}\n"
      << R"({"time":"2024-05-01T10:00:03.000Z","kind":5,"name":"x"})"
         "\n"
      << R"({"time":"2024-05-01T10:00:04","name":"x"})"
         "\n"
      << R"({"time":"2024-05-01T10:00:05.000Z","kind":"event","name":"ad_impression","params":{"ad_platform":3,"ad_format":[],"value":"1e999"}})"
         "\n"
      << R"({"time":"2024-05-01T10:00:06.000Z","kind":"event","name":"level_complete_99999999999999999999","params":{}})"
         "\n"
      << R"({"time":"2024-05-01T10:00:07.000Z","kind":"user_property","name":"big","params":{"value":")"
      << std::string(1000, 'v') << "\"}}\n"
      << good;  // the last line has no line break
    // Closing flushes the stream; the report runs as another process and would otherwise see only
    // part of the log.
    a.close();
    const RunResult r = Run({"--data-dir", data_.string(), "--out", (root_ / "report.html").string()});
    ASSERT_EQ(r.exit, 0) << r.err;
    for (const char* problem : {"analytics.jsonl:2: longer than the 65536 bytes a line may have",
                                "analytics.jsonl:3: arrays and objects nested deeper than 8 levels",
                                "analytics.jsonl:4: longer than the 65536 bytes a line may have",
                                "analytics.jsonl:5: field 'kind' is not a text",
                                "analytics.jsonl:6: field 'time' is not a UTC time"})
        EXPECT_NE(r.err.find(problem), std::string::npos) << problem << "\n" << r.err;
    const std::string html = ReadFile(root_ / "report.html");
    EXPECT_NE(html.find("5 skipped, 2 of them longer than 65536 bytes"), std::string::npos);
    const nlohmann::json f = Figures(html);
    ASSERT_TRUE(f.is_object());
    EXPECT_EQ(f["counts"]["skippedLines"], 5);
    EXPECT_EQ(f["counts"]["tooLongLines"], 2);
    EXPECT_EQ(f["counts"]["analyticsEvents"], 4);
    // A level number past any int is no level; a figure past any double pays nothing.
    EXPECT_EQ(f["funnel"]["labels"], (nlohmann::json{"level 1"}));
    EXPECT_EQ(f["funnel"]["starts"], (nlohmann::json{2}));
    EXPECT_EQ(f["revenue"]["impressions"], 1);
    EXPECT_EQ(f["revenue"]["total"], 0.0);
    EXPECT_EQ(f["userProperties"]["big"].get<std::string>().size(), 203u) << "a table cell is cut";
}

// The chart's bars: the shortest round length that keeps within 40 of them, each event in the
// bar of its time, however long the span.
TEST_F(ReportTest, EventsFallIntoBarsOfARoundLength) {
    // In the first case 300 s in bars of 10 s put 30.9 s in bar 3 and the last event in bar 30. In
    // the fifth, 48 hours in bars of 2 hours put 13:59:59 after the start in bar 6, though that
    // event is written last. In the sixth, 2191 days in bars of 56 days end in bar 39, which makes
    // exactly 40 bars.
    const struct {
        std::vector<std::string> times;
        double bucketSeconds;
        std::vector<int> bars;  // index of each event's bar
    } cases[] = {
        {{"2024-05-01T10:00:00.000Z", "2024-05-01T10:00:30.900Z", "2024-05-01T10:05:00.000Z"},
         10,
         {0, 3, 30}},
        {{"2024-05-01T10:00:07.000Z", "2024-05-01T10:00:07.500Z"}, 0.1, {0, 5}},
        // A headless run of a few seconds.
        {{"2024-05-01T10:00:07.000Z", "2024-05-01T10:00:08.250Z", "2024-05-01T10:00:09.400Z"},
         0.1,
         {0, 12, 24}},
        {{"2024-05-01T10:00:00.000Z", "2024-05-01T10:00:06.000Z"}, 0.2, {0, 30}},
        {{"2024-05-01T10:00:00.000Z", "2024-05-03T10:00:00.000Z", "2024-05-01T23:59:59.000Z"},
         7200,
         {0, 24, 6}},
        {{"2024-05-01T10:00:00.000Z", "2030-05-01T10:00:00.000Z"}, 604800LL * 8, {0, 39}},
        {{"1970-01-01T00:00:00.000Z", "9999-12-31T23:59:59.000Z"}, 604800LL * 16384, {0, 25}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.times.back());
        std::ofstream a(data_ / "analytics.jsonl", std::ios::trunc);
        for (const auto& t : c.times)
            a << R"({"time":")" << t << R"(","kind":"event","name":"e","params":{}})"
              << "\n";
        a.close();
        const RunResult r = Run({"--data-dir", data_.string(), "--out", (root_ / "report.html").string()});
        ASSERT_EQ(r.exit, 0) << r.err;
        const nlohmann::json f = Figures(ReadFile(root_ / "report.html"));
        ASSERT_TRUE(f.is_object());
        EXPECT_DOUBLE_EQ(f["timeline"]["bucketSeconds"].get<double>(), c.bucketSeconds);
        const auto& data = f["timeline"]["datasets"][0]["data"];
        EXPECT_LE(data.size(), 40u);
        // Builds the full list of counts, so bars without an event must be 0 too. at() throws when
        // the page has fewer bars than an index needs, where plain indexing would write past the
        // end.
        std::vector<int> expected(data.size(), 0);
        for (int b : c.bars) ++expected.at(static_cast<std::size_t>(b));
        // The first series is enough, because all events of a case share the name "e".
        EXPECT_EQ(data, nlohmann::json(expected));
        EXPECT_EQ(f["timeline"]["labels"].size(), data.size());
    }
}

// The log is read a piece at a time: lines that straddle the pieces, long ones among them, are
// each read once and whole.
TEST_F(ReportTest, ALogOfManyPiecesLosesNoLine) {
    std::ofstream a(data_ / "analytics.jsonl", std::ios::trunc);
    int events = 0;
    for (int i = 0; i < 30000; ++i, ++events) {
        // Every 97th line is padded with 60000 letters, close to the 65536 a line may have but
        // still under it. The others get 0 to 12, so line ends keep shifting and do not settle at
        // one place in the pieces.
        const std::string pad(i % 97 == 0 ? 60000 : i % 13, 'p');
        a << R"({"time":"2024-05-01T10:00:00.000Z","kind":"event","name":"e)" << i % 7
          << R"(","params":{"pad":")" << pad << "\"}}\n";
    }
    a.close();
    // Guards the test itself: the log must stay above 4 MiB, or it might fit in too few pieces to
    // prove anything.
    ASSERT_GT(std::filesystem::file_size(data_ / "analytics.jsonl"), 4u << 20);
    const RunResult r = Run({"--data-dir", data_.string(), "--out", (root_ / "report.html").string()});
    ASSERT_EQ(r.exit, 0) << r.err;
    const nlohmann::json f = Figures(ReadFile(root_ / "report.html"));
    ASSERT_TRUE(f.is_object());
    EXPECT_EQ(f["counts"]["analyticsEvents"], events);
    EXPECT_EQ(f["counts"]["skippedLines"], 0);
    // The names run from e0 to e6, and each has its own series.
    EXPECT_EQ(f["timeline"]["datasets"].size(), 7u);
}

TEST_F(ReportTest, BadCommandLinesAndAMissingChartLibrary) {
    // Status 2 is for a command line that lacks a required flag. A well-formed line whose folder
    // or chart library is not there ends with 1.
    EXPECT_EQ(Run({}).exit, 2);
    EXPECT_EQ(Run({"--data-dir", data_.string()}).exit, 2);
    EXPECT_EQ(Run({"--data-dir", (root_ / "absent").string(), "--out", "x.html"}).exit, 1);
    const RunResult r = Run({"--data-dir", data_.string(), "--out", (root_ / "r.html").string(), "--chartjs",
                             "/nonexistent/chart.js"});
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("install libjs-chart.js"), std::string::npos) << r.err;
    // The failed run leaves no page behind, so a script that looks for the file cannot mistake it
    // for a finished report.
    EXPECT_FALSE(fs::exists(root_ / "r.html"));
}

}  // namespace
