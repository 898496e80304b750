// What playing a level costs headless, against what Box2D alone costs for the same world.
//
// BM_LevelPlay/Level_N: the real game scene (store, hub, screens, HUD, gameplay rig) with level N
// started and the stickman left standing. Each iteration is one game frame of 1/60 s. The world's
// b2World::Step calls inside those frames are timed on their own (the engine's step is swapped for
// a timed one), so `frame_per_step` is the time of the frames over the time Box2D spent stepping
// that same world in them: what a frame costs over its physics. (A frame holds 5/6 of a step on
// average; the ratio is over the whole run.) `frame_per_box2d` also counts what Box2D did outside
// its step: placing the bodies that the game moved by their transform (a fan's blades turned by
// a tween), which is broad-phase work of Box2D's own. Timing each placing reads the clock twice
// more per step, which a game frame does not: so every other second of play places untimed, and
// `frame_per_step` is taken over those frames only, `frame_per_box2d` over the others. Some
// levels' hazards reach the standing stickman and win the level: the frame of a win (the save
// written, the win screen on its way) is not a frame of play, so it is left out and the level
// started again; `wins` counts them.
// Each repetition starts the level once and plays it left alone for 40,000 frames (11 minutes),
// as a player who does not throw would see it: the moving hazards wander off and the stickman
// comes to rest, which is when a frame costs most against its physics. Every level plays as many
// frames however fast they are, in three repetitions, and the ratios printed at the end are the
// medians of the repetitions' ratios, each taken within its own run.
//
// BM_QualityCheckFrame/before and /after: a frame of level 1 in a quality-check build, before and
// after the full level list was opened and closed (its thousands of entries stay, inactive).
// Each is repeated; the ratio of their medians is printed at the end, with every level's
// frame_per_step.
//
// BM_LevelStart: starting a level afresh in an empty world, as every attempt of the level solver
// does.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "app/scenes/GameScene.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/ui/EventSystem.h"
#include "game/data/Manager.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/Registration.h"
#include "game/screens/UIController.h"
#include "game/screens/UILevel.h"
#include "game/screens/qc/QC.h"
#include "game/services/time/MyTime.h"
#include "physics/PhysicsWorld.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60;
constexpr int kFramesPerRepetition = 40000;
constexpr int kRepetitions = 3;
// The quality-check frame's level is started again every 20 s of play.
constexpr int kFramesPerAttempt = 1200;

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
        // The phone is online: the clock's first probe of a web site's time is answered, as it
        // would be there, rather than failing and being sent again every few seconds.
        Brisalt::MyTime::requestDateHeader = [](const std::string&, auto done) {
            done("Fri, 25 Dec 2026 10:00:00 GMT");
        };
    }
    ~DataFolder() {
        Brisalt::MyTime::requestDateHeader = nullptr;
        engine::Loop::Reset();
        engine::PlayerPrefs::Close();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

int ComponentCount() {
    int n = 0;
    for (engine::Scene* s : {engine::SceneManager::PersistentScene(), engine::SceneManager::GetActiveScene()})
        if (s)
            for (const auto& o : s->objects()) n += static_cast<int>(o->components().size());
    return n;
}

// The game scene as a player who has played levels 1 and 2 finds it, then level `level` started.
void StartGame(int level, bool qualityCheck, bool openFullList) {
    engine::Loop::Reset();
    engine::Random::InitState(1);
    Zorvin::Manager::SavePlayerData({0, {1, 2}, -1, {}});
    Zorvin::RegisterScenes({});
    if (qualityCheck) QC::Place();
    engine::SceneManager::LoadScene(Zorvin::kGameSceneIndex);
    engine::Loop::RunFrames(5, kFrame);
    if (openFullList) {
        Zorvin::UILevel* list = Zorvin::UIController::instance->UILevel();
        list->DisplayPanelSelectLevel(true);
        engine::Loop::RunFrames(30, kFrame);
        list->DisplayPanelSelectLevel(false);
    }
    Zorvin::RagdollBreak::GameplayController::instance->Init(level);
    engine::Loop::RunFrames(60, kFrame);  // past the level's waking and the stickman's landing
}

// Time spent in Box2D's step, and in Box2D placing bodies that the game moved by their
// transform, since the last reset.
double stepSeconds = 0, placeSeconds = 0;
long steps = 0;
void TimedStep(b2World& world, float dt) {
    const auto t0 = Clock::now();
    world.Step(dt, engine::Physics2D::kVelocityIterations, engine::Physics2D::kPositionIterations);
    stepSeconds += Seconds(Clock::now() - t0);
    ++steps;
}
void TimedPlace(b2Body& body, b2Vec2 position, float radians) {
    const auto t0 = Clock::now();
    body.SetTransform(position, radians);
    placeSeconds += Seconds(Clock::now() - t0);
}

bool Playing() {
    const auto* gameplay = Zorvin::RagdollBreak::GameplayController::instance.get();
    return gameplay && gameplay->gameplayStatus == Zorvin::GameplayStatus::Playing;
}

void BM_LevelPlay(benchmark::State& state, int level) {
    DataFolder data;
    StartGame(level, false, false);
    const auto untimed = engine::PhysicsWorld::step;
    const auto untimedPlace = engine::PhysicsWorld::place;
    // Frames with the placing untimed (for frame_per_step) and timed (for frame_per_box2d).
    struct Totals {
        double frame = 0, step = 0, place = 0;
        long frames = 0;
    } untimedPlaces, timedPlaces;
    long wins = 0;
    for (auto _ : state) {
        // By whole seconds of play, each holding the same 50 steps, so that neither half gets
        // more of the frames without a step.
        const bool timePlaces = (untimedPlaces.frames + timedPlaces.frames) / 60 % 2 == 1;
        stepSeconds = placeSeconds = 0;
        engine::PhysicsWorld::step = TimedStep;
        if (timePlaces) engine::PhysicsWorld::place = TimedPlace;
        const auto t0 = Clock::now();
        engine::Loop::Frame(kFrame);
        const double spent = Seconds(Clock::now() - t0);
        engine::PhysicsWorld::step = untimed;
        engine::PhysicsWorld::place = untimedPlace;
        if (!Playing()) {
            state.SetIterationTime(0);
            ++wins;
            StartGame(level, false, false);
            continue;
        }
        state.SetIterationTime(spent);
        Totals& t = timePlaces ? timedPlaces : untimedPlaces;
        t.frame += spent;
        t.step += stepSeconds;
        t.place += placeSeconds;
        ++t.frames;
    }
    state.counters["wins"] = static_cast<double>(wins);
    const long frames = untimedPlaces.frames + timedPlaces.frames;
    if (untimedPlaces.step > 0 && timedPlaces.step > 0) {
        state.counters["step_us_per_frame"] =
            (untimedPlaces.step + timedPlaces.step) / static_cast<double>(frames) * 1e6;
        state.counters["frame_per_step"] = untimedPlaces.frame / untimedPlaces.step;
        state.counters["frame_per_box2d"] = timedPlaces.frame / (timedPlaces.step + timedPlaces.place);
    }
}

void BM_QualityCheckFrame(benchmark::State& state, bool afterFullList) {
    DataFolder data;
    StartGame(1, true, afterFullList);
    state.counters["components"] = ComponentCount();
    long sinceStart = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        engine::Loop::Frame(kFrame);
        state.SetIterationTime(Seconds(Clock::now() - t0));
        if (++sinceStart == kFramesPerAttempt) {
            state.PauseTiming();
            Zorvin::RagdollBreak::GameplayController::instance->Init(1);
            sinceStart = 0;
            state.ResumeTiming();
        }
    }
}

// The level as an attempt of the solver starts it: an empty world, the store, the rig.
void StartRig(int level) {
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

void BM_LevelStart(benchmark::State& state) {
    DataFolder data;
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) StartRig(level);
}
BENCHMARK(BM_LevelStart)->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond);

// Keeps each run's time and counters so that main can print the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            // One run, or the median of repetitions (the machine may be shared).
            if (r.run_type != Run::RT_Iteration && r.aggregate_name != "median") continue;
            const std::string name = r.run_name.function_name;
            times[name] = r.GetAdjustedRealTime();
            if (auto it = r.counters.find("frame_per_step"); it != r.counters.end()) {
                const auto all = r.counters.find("frame_per_box2d");
                perStep.push_back({name, it->second.value, all == r.counters.end() ? 0 : all->second.value});
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
    struct Ratios {
        std::string name;
        double perStep, perBox2D;
    };
    std::vector<Ratios> perStep;  // in the order run
};

// Level files by their number, as the game names them ("levels/Level_N").
std::map<int, fs::path> LevelFiles() {
    std::map<int, fs::path> out;
    const std::regex name(R"(Level_([0-9]+)\.tmj)");
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(engine::Paths::AssetsDir() / "levels", ec)) {
        std::smatch m;
        const std::string file = e.path().filename().string();
        if (std::regex_match(file, m, name)) out[std::stoi(m[1].str())] = e.path();
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    for (const auto& [level, file] : LevelFiles())
        benchmark::RegisterBenchmark(("BM_LevelPlay/Level_" + std::to_string(level)).c_str(), BM_LevelPlay,
                                     level)
            ->UseManualTime()
            ->Iterations(kFramesPerRepetition)
            ->Repetitions(kRepetitions)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMicrosecond);
    // Two runs of their own compared with each other: repeated, and the medians compared.
    for (const bool after : {false, true})
        benchmark::RegisterBenchmark(after ? "BM_QualityCheckFrame/after" : "BM_QualityCheckFrame/before",
                                     BM_QualityCheckFrame, after)
            ->UseManualTime()
            ->Repetitions(5)
            ->ReportAggregatesOnly(true)
            ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [name, perStep, perBox2D] : reporter.perStep)
        std::printf("%s: a game frame costs %.2f x the Box2D steps it holds (%.2f x all Box2D did in it)\n",
                    name.c_str(), perStep, perBox2D);
    const auto before = reporter.times.find("BM_QualityCheckFrame/before");
    const auto after = reporter.times.find("BM_QualityCheckFrame/after");
    if (before != reporter.times.end() && after != reporter.times.end() && before->second > 0)
        std::printf("quality-check frame after / before the full level list: %.2f\n",
                    after->second / before->second);
    benchmark::Shutdown();
    return 0;
}
