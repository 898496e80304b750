#pragma once
// Reads the analytics and attribution logs of a data folder (analytics.jsonl, attribution.jsonl)
// and turns them into the figures of the report page: events per name over time, revenue per
// placement and network, and the level funnel from first start to first win.
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace report {

struct LogLine {
    std::string source;  // file name
    double seconds = 0;  // UTC seconds since 1970
    std::string time, kind, name;
    nlohmann::json params;
};

struct Logs {
    std::vector<LogLine> analytics, attribution;
    std::vector<std::string> problems;  // "FILE:LINE: what", for lines that were skipped
};

// Lines that are not JSON objects with a "time" in UTC ISO 8601 and a "name" are skipped and
// named in `problems`; a missing file is an empty log.
Logs ReadLogs(const std::filesystem::path& dataDir);
// Seconds since 1970 of "2024-05-01T10:00:00.123Z"; negative when the text is not of that form.
double ParseIsoTime(const std::string& text);

// The figures, as the page's script reads them.
nlohmann::json Figures(const Logs& logs);

// The whole page: the figures, the tables and Chart.js (its source text) inlined.
std::string RenderPage(const Logs& logs, const std::string& chartJs, const std::string& title);

}  // namespace report
