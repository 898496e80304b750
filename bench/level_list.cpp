// Opening the full level list of a quality-check build: every entry with its preview, name and
// skin figure, and the frame that first shows it. Two baselines run in the same program: decoding
// one preview picture from its bytes, and a plain frame of the home screen. main prints the
// ratios and how often the pictures were decoded.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/Texture2D.h"
#include "qc/QC.h"
#include "scenes/GameScene.h"
#include "ui/UIController.h"
#include "ui/UILevel.h"

namespace {

namespace fs = std::filesystem;
constexpr double kFrame = 1.0 / 60;

// A private data folder for the player store, so the user's saves are untouched.
struct DataFolder {
    fs::path dir;
    DataFolder() {
        std::string pattern = (fs::temp_directory_path() / "snapdoll-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) dir = pattern;
        engine::Paths::SetDataDir(dir);
        engine::PlayerPrefs::Close();
        engine::Audio::UseSilent();
        engine::Screen::SetSize(1080, 1920);
    }
    ~DataFolder() {
        engine::Loop::Reset();
        engine::PlayerPrefs::Close();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// The game scene of a quality-check build after its first frames, on the home screen.
void BuildQualityCheckScene() {
    engine::Loop::Reset();
    QC::Place();
    Zorvin::BuildGameScene({});
    engine::Loop::RunFrames(3, kFrame);
}

void BM_OpenFullLevelList(benchmark::State& state) {
    DataFolder data;
    for (auto _ : state) {
        state.PauseTiming();
        BuildQualityCheckScene();
        Zorvin::UILevel* list = Zorvin::UIController::instance->UILevel();
        state.ResumeTiming();
        list->DisplayPanelSelectLevel(true);
        engine::Loop::Frame(kFrame);
    }
}
BENCHMARK(BM_OpenFullLevelList)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_HomeFrame(benchmark::State& state) {
    DataFolder data;
    BuildQualityCheckScene();
    for (auto _ : state) engine::Loop::Frame(kFrame);
}
BENCHMARK(BM_HomeFrame)->Unit(benchmark::kMillisecond);

void BM_DecodeOnePreview(benchmark::State& state) {
    std::ifstream in(engine::Paths::AssetsDir() / "IconLevels" / "1.png", std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    engine::Texture2D texture(0, 0);
    for (auto _ : state) benchmark::DoNotOptimize(texture.LoadImage(bytes));
    if (texture.width() == 0) state.SkipWithError("IconLevels/1.png did not decode");
}
BENCHMARK(BM_DecodeOnePreview)->Unit(benchmark::kMillisecond);

// Keeps each run's time so that main can print the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration || r.aggregate_name == "mean")
                times[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto time = [&](const char* name) {
        const auto it = reporter.times.find(name);
        return it == reporter.times.end() ? 0.0 : it->second;
    };
    const double open = time("BM_OpenFullLevelList");
    if (open > 0 && time("BM_DecodeOnePreview") > 0 && time("BM_HomeFrame") > 0)
        std::printf("full level list: %.1f ms to open = %.1f preview decodes = %.1f home frames\n", open,
                    open / time("BM_DecodeOnePreview"), open / time("BM_HomeFrame"));
    benchmark::Shutdown();
    return 0;
}
