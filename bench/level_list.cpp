// Opening the full level list of a quality-check build: every entry with its preview, name and
// skin figure, and the frame that first shows it, headless (nothing drawn) and drawn into
// memory. Baselines in the same program: decoding one preview picture from its bytes, and a
// frame of the home screen (headless and drawn). main prints the ratios and how often each
// picture file was decoded over the whole run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/scenes/GameScene.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/Rendering.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "game/screens/UIController.h"
#include "game/screens/UILevel.h"
#include "game/screens/qc/QC.h"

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

// Drawn: the frames go through the software renderer at the window's size, which decodes the
// pictures it shows.
struct Drawn {
    explicit Drawn(bool on) {
        if (!on) return;
        engine::Screen::SetSize(540, 960);
        engine::Rendering::UseOffscreen();
    }
    ~Drawn() {
        engine::Rendering::UseNull();
        engine::Screen::SetSize(1080, 1920);
    }
};
// Pictures decoded by the first drawn opening of the list in this run.
long firstDrawnOpenDecodes = -1;

void BM_OpenFullLevelList(benchmark::State& state) {
    DataFolder data;
    const bool draw = state.range(0) != 0;
    Drawn drawn(draw);
    for (auto _ : state) {
        state.PauseTiming();
        BuildQualityCheckScene();
        Zorvin::UILevel* list = Zorvin::UIController::instance->UILevel();
        const long before = engine::TextureCache::stats().decodes;
        state.ResumeTiming();
        list->DisplayPanelSelectLevel(true);
        engine::Loop::Frame(kFrame);
        if (draw && firstDrawnOpenDecodes < 0)
            firstDrawnOpenDecodes = engine::TextureCache::stats().decodes - before;
    }
}
BENCHMARK(BM_OpenFullLevelList)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_HomeFrame(benchmark::State& state) {
    DataFolder data;
    Drawn drawn(state.range(0) != 0);
    BuildQualityCheckScene();
    for (auto _ : state) engine::Loop::Frame(kFrame);
}
BENCHMARK(BM_HomeFrame)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
                times[r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args)] =
                    r.GetAdjustedRealTime();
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
    const double decode = time("BM_DecodeOnePreview");
    for (const char* drawn : {"0", "1"}) {
        const std::string arg = std::string("/drawn:") + drawn;
        const double open = time(("BM_OpenFullLevelList" + arg).c_str());
        const double frame = time(("BM_HomeFrame" + arg).c_str());
        if (open > 0 && decode > 0 && frame > 0)
            std::printf("full level list%s: %.1f ms to open = %.1f preview decodes = %.1f home frames\n",
                        *drawn == '1' ? ", drawn" : ", headless", open, open / decode, open / frame);
    }
    const auto decodes = engine::TextureCache::decodesByFile();
    int most = 0;
    long total = 0;
    for (const auto& [file, n] : decodes) {
        most = std::max(most, n);
        total += n;
    }
    std::printf(
        "pictures decoded over the run: %ld decodes of %zu files, at most %d of one file; "
        "the first drawn opening decoded %ld\n",
        total, decodes.size(), most, firstDrawnOpenDecodes);
    benchmark::Shutdown();
    return 0;
}
