// What playing a starter level costs headless: one frame of play (physics, traps, stickman),
// and starting the level afresh, which every attempt of the level solver pays. A frame of play
// is compared with the 1/60 s it stands for: the ratio says how much faster than real time the
// solver can play (frames_per_real_second / 60).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/Manager.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "gameplay/GameplayController.h"
#include "gameplay/Registration.h"
#include "scenes/GameScene.h"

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
        Zorvin::RagdollBreak::RegisterGameplay();
    }
    ~DataFolder() {
        engine::Loop::Reset();
        engine::PlayerPrefs::Close();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// The level as an attempt of the solver starts it: an empty world, the store, the rig.
void StartLevel(int level) {
    engine::Loop::Reset();
    auto* store = engine::GameObject::Create("Manager")->AddComponent<Zorvin::Manager>();
    store->SetPlayedLevels({1, 2});
    store->SetLevel(0);
    store->SetCountInitLevel(10);
    Zorvin::BuildGameplayRig();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::Loop::Frame(kFrame);
    Zorvin::RagdollBreak::GameplayController::instance->Init(level);
}

void BM_LevelFrame(benchmark::State& state) {
    DataFolder data;
    const int level = static_cast<int>(state.range(0));
    StartLevel(level);
    engine::Loop::RunFrames(30, kFrame);  // past the first frames' waking and starting
    int frames = 0;
    for (auto _ : state) {
        engine::Loop::Frame(kFrame);
        // A long run would leave the car and saws in a corner; start over every 20 s of play.
        if (++frames == 1200) {
            state.PauseTiming();
            StartLevel(level);
            frames = 0;
            state.ResumeTiming();
        }
    }
    state.counters["frames_per_real_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LevelFrame)->Arg(1)->Arg(4)->Arg(10)->Arg(12)->Unit(benchmark::kMicrosecond);

void BM_LevelStart(benchmark::State& state) {
    DataFolder data;
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) StartLevel(level);
}
BENCHMARK(BM_LevelStart)->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
