// snapdoll-report: one self-contained HTML page of the analytics and attribution logs of a data
// folder, with charts drawn by Chart.js (inlined from Debian's libjs-chart.js), so the page
// opens offline.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "EventReport.h"
#include "engine/Json.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kChartJs = "/usr/share/javascript/chart.js/chart.min.js";
constexpr std::size_t kMaxChartJsBytes = 16 << 20;

int Usage(const std::string& problem) {
    std::cerr << "snapdoll-report: " << problem << " (see snapdoll-report --help)\n";
    return 2;
}

void Help() {
    std::cout
        << "usage: snapdoll-report --data-dir DIR --out FILE.html [--chartjs FILE] [--title TEXT]\n"
           "  Reads DIR/analytics.jsonl and DIR/attribution.jsonl and writes one page with the events per\n"
           "  name over time, the revenue per placement and network, and the level funnel.\n"
           "  --chartjs  the Chart.js build to inline (default "
        << kChartJs << ", from libjs-chart.js)\n";
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    fs::path dataDir, out, chartJs = kChartJs;
    std::string title = "snapdoll: events and revenue";
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            Help();
            return 0;
        }
        if (a != "--data-dir" && a != "--out" && a != "--chartjs" && a != "--title")
            return Usage("unknown argument " + a);
        if (i + 1 >= args.size()) return Usage(a + " needs a value");
        const std::string& v = args[++i];
        if (a == "--data-dir") dataDir = v;
        if (a == "--out") out = v;
        if (a == "--chartjs") chartJs = v;
        if (a == "--title") title = v;
    }
    if (dataDir.empty() || out.empty()) return Usage("--data-dir and --out are needed");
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

    const report::Figures logs = report::ReadLogs(dataDir);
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
