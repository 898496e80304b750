// The lines of an event log as snapdoll-report reads them: each one skipped with a short reason
// or counted into the figures, which always make a page's JSON.
#include <cstdint>
#include <string>
#include <string_view>

#include "EventReport.h"
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    report::Figures figures;
    report::LogLine line;
    std::string problem;
    std::uint64_t lines = 0, skipped = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view one = text.substr(at, end - at);
        at = end + 1;
        if (one.empty()) continue;
        ++lines;
        if (report::ParseLine(one, "analytics.jsonl", line, problem)) {
            fuzz::Require(line.seconds >= 0, "a line without a time was counted");
            figures.Analytics(line);
        } else {
            ++skipped;
            fuzz::Require(!problem.empty() && problem.size() <= 200, "a short reason for a skipped line");
            figures.Skip("analytics.jsonl:" + std::to_string(lines), problem, false);
        }
    }
    fuzz::Require(figures.analyticsLines() + figures.skipped() == lines, "every line counted once");
    const std::string json = figures.ToJson().dump();  // throws on text that is not UTF-8
    fuzz::Require(!json.empty(), "figures");
    (void)skipped;
    return 0;
}
