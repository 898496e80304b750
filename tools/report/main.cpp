// snapdoll-report: one self-contained HTML page of the analytics and attribution logs of a data
// folder, with charts drawn by Chart.js (inlined from Debian's libjs-chart.js), so the page
// opens offline.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "EventReport.h"
#include "app/Program.h"
#include "engine/CommandLine.h"
#include "engine/Json.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kChartJs = "/usr/share/javascript/chart.js/chart.min.js";
constexpr std::size_t kMaxChartJsBytes = 16 << 20;

}  // namespace

int main(int argc, char** argv) {
    fs::path dataDir, out, gameLog, chartJs = kChartJs;
    std::string title = "snapdoll: events and revenue";
    CLI::App cli(
        "Reads DIR/analytics.jsonl and DIR/attribution.jsonl and writes one page with the events per\n"
        "name over time, the revenue per placement and network, and the level funnel.",
        "snapdoll-report");
    engine::CommandLine::Prepare(cli, snapdoll::VersionLine("snapdoll-report"));
    cli.add_option("--data-dir", dataDir, "the data folder whose event logs are read")
        ->type_name("DIR")
        ->required();
    cli.add_option("--out", out, "the page to write")->type_name("FILE.html")->required();
    cli.add_option("--game-log", gameLog,
                   "the saved output of the same run: the ad network's app-open and banner impressions, "
                   "which reach no event log, are charted from it as their own series")
        ->type_name("FILE");
    cli.add_option(
           "--chartjs", chartJs,
           std::string("the Chart.js build to inline (default ") + kChartJs + ", from libjs-chart.js)")
        ->type_name("FILE");
    cli.add_option("--title", title, "the page's title")->type_name("TEXT");
    if (const auto end = engine::CommandLine::Parse(cli, argc, argv)) return *end;
    if (!fs::is_directory(dataDir)) {
        std::cerr << "snapdoll-report: " << dataDir.string() << ": not a folder\n";
        return 1;
    }
    std::string code;
    try {
        code = engine::Json::ReadFile(chartJs, kMaxChartJsBytes);
    } catch (const engine::JsonError& e) {
        std::cerr << "snapdoll-report: " << e.what() << " (install libjs-chart.js or pass --chartjs FILE)\n";
        return 1;
    }
    // The library sits inside a <script> element: nothing in it may end the element.
    for (size_t at = 0; (at = code.find("</script", at)) != std::string::npos; at += 2)
        code.replace(at, 2, "<\\/");

    if (!gameLog.empty() && !fs::is_regular_file(gameLog)) {
        std::cerr << "snapdoll-report: " << gameLog.string() << ": not a file\n";
        return 1;
    }
    const report::Figures logs = report::ReadLogs(dataDir, gameLog);
    for (const auto& p : logs.problems())
        std::cerr << "snapdoll-report: " << (dataDir / p).string() << " (skipped)\n";
    if (logs.skipped() > logs.problems().size())
        std::cerr << "snapdoll-report: and " << logs.skipped() - logs.problems().size()
                  << " more lines skipped\n";
    const std::string page = report::RenderPage(logs, code, title);
    const fs::path tmp = fs::path(out.string() + ".tmp");
    {
        std::ofstream file(tmp, std::ios::binary | std::ios::trunc);
        file << page;
        if (!file) {
            std::cerr << "snapdoll-report: " << out.string() << ": cannot be written\n";
            return 1;
        }
    }
    std::error_code ec;
    fs::rename(tmp, out, ec);
    if (ec) {
        std::cerr << "snapdoll-report: " << out.string() << ": cannot be written: " << ec.message() << "\n";
        return 1;
    }
    std::cout << out.string() << ": " << logs.analyticsLines() << " analytics and " << logs.attributionLines()
              << " attribution lines\n";
    return 0;
}
