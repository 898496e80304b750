#pragma once
// Reads the analytics and attribution logs of a data folder (analytics.jsonl, attribution.jsonl)
// and turns them into the figures of the report page: events per name over time, revenue per
// placement and network, and the level funnel from first start to first win.
//
// The logs stream through: each line is read, parsed with the bounded JSON reader and counted
// into the figures, then dropped, so memory follows the figures (names, placements, levels,
// at most kMaxKeys of each) and never the size of a log. A line longer than kMaxLineBytes is
// skipped without being held; every skipped line is counted, the first kMaxProblemsListed are
// named. The figures take the lines in the order they were written.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace report {

inline constexpr std::size_t kMaxLineBytes = 64 * 1024;
inline constexpr int kMaxLineDepth = 8;
inline constexpr std::size_t kMaxProblemsListed = 100;
// Distinct event names, placement-network pairs, levels and user properties each: a log that
// names more has the rest counted under "other" (names) or left out (and counted).
inline constexpr std::size_t kMaxKeys = 1000;

struct LogLine {
    std::string_view source;  // file name
    double seconds = 0;       // UTC seconds since 1970
    std::string time, kind, name;
    nlohmann::json params;
};

// Splits a file into lines without ever holding more than `maxLine` bytes of one: a longer
// line is handed over as cut (its length so far, no text) and the rest of it is passed by.
class LineReader {
public:
    explicit LineReader(const std::filesystem::path& file, std::size_t maxLine = kMaxLineBytes);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    bool open() const { return file_ != nullptr; }
    // The next line without its line break; false at the end. `tooLong` is set for a line over
    // the limit, whose `text` is then empty.
    bool Next(std::string_view& text, bool& tooLong);
    // An I/O error (not the end) stopped the reading.
    bool failed() const { return failed_; }

private:
    bool Fill();
    std::FILE* file_ = nullptr;
    std::size_t maxLine_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0, end_ = 0;
    std::string carry_;  // a line that runs across the end of the buffer
    std::string line_;   // the last line handed over out of carry_
    bool skipping_ = false;
    bool failed_ = false;
};

// The figures so far; lines go in one at a time.
class Figures {
public:
    void Analytics(const LogLine& line);
    void Attribution(const LogLine& line);
    // A line of the game's own output: the ad network's paid app-open and banner impressions,
    // which reach no event log ("App open ad paid 4800 USD", in micro-units), count as revenue of
    // their own series. Other lines are passed over.
    void GameLog(std::string_view text);
    // A line that was skipped: `where` is "FILE:LINE", `what` the reason.
    void Skip(const std::string& where, const std::string& what, bool tooLong);

    // As the page's script reads them.
    nlohmann::json ToJson() const;

    const std::vector<std::string>& problems() const { return problems_; }  // the first ones
    std::uint64_t skipped() const { return skipped_; }
    std::uint64_t tooLong() const { return tooLong_; }
    std::uint64_t analyticsLines() const { return analyticsLines_; }
    std::uint64_t attributionLines() const { return attributionLines_; }

private:
    void Timeline(const LogLine& line);
    void Revenue(const LogLine& line);
    void Funnel(const LogLine& line);
    void User(const LogLine& line);
    nlohmann::json TimelineJson() const;
    nlohmann::json RevenueJson() const;
    nlohmann::json FunnelJson() const;
    std::string CurrencyText() const;

    std::uint64_t analyticsLines_ = 0, attributionLines_ = 0, events_ = 0;
    std::uint64_t skipped_ = 0, tooLong_ = 0, beyondLimits_ = 0;
    std::vector<std::string> problems_;
    std::string from_, to_;  // earliest and latest analytics times
    double fromSeconds_ = 0, toSeconds_ = 0;

    // Timeline: per family of names, counts in fine buckets of `resolution_` seconds, coarse
    // enough that there are never many of them and fine enough to make the chart's buckets.
    struct Family {
        std::uint64_t total = 0;
        std::map<std::int64_t, std::uint64_t> buckets;
    };
    std::map<std::string, Family, std::less<>> families_;
    Family otherFamily_;  // names past kMaxKeys
    bool anyEvent_ = false;
    double first_ = 0, last_ = 0;
    std::size_t level_ = 0;  // index of the step the span calls for
    std::int64_t resolution_ = 1;

    // Revenue: placement -> network -> US dollars.
    std::string lastPlacement_ = "(not known)";
    std::map<std::string, std::map<std::string, double>> revenue_;
    std::size_t revenuePairs_ = 0;
    double revenueTotal_ = 0;
    double gameLogRevenue_ = 0;                 // the part of revenueTotal_ read from the game's output
    std::map<std::string, double> currencies_;  // revenue per currency code
    std::uint64_t impressions_ = 0;

    // Funnel: level -> first starts, retries, first wins.
    std::map<int, std::array<std::uint64_t, 3>> levels_;
    nlohmann::json users_ = nlohmann::json::object();
};

// Reads DIR/analytics.jsonl and DIR/attribution.jsonl into the figures; a missing file is an
// empty log.
Figures ReadLogs(const std::filesystem::path& dataDir);
// The same, and the saved output of the game's run (`gameLog`, when not empty).
Figures ReadLogs(const std::filesystem::path& dataDir, const std::filesystem::path& gameLog);
// The series of the ad network's impressions that only the game's output tells of.
inline constexpr const char* kGameLogSeries = "ad network app-open and banner (game output only)";
// One line of a log, parsed and checked; false with `problem` set when it is to be skipped.
bool ParseLine(std::string_view text, std::string_view source, LogLine& line, std::string& problem);

// Seconds since 1970 of "2024-05-01T10:00:00.123Z"; negative when the text is not of that form.
double ParseIsoTime(std::string_view text);
// "level_start_…" for "level_start_012": names that only differ in a trailing number of three or
// more digits after "_" share one series.
std::string Family(std::string_view name);

// The whole page: the figures, the tables and Chart.js (its source text) inlined.
std::string RenderPage(const Figures& figures, const std::string& chartJs, const std::string& title);

}  // namespace report
