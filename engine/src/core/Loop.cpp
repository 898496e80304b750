/*
 * Drives the engine frame by frame and tells subsystems and components about pause and focus. Each
 * frame advances the clocks in World, then runs input, fixed steps, starts, updates, coroutines,
 * late updates, tweens and rendering in a fixed order, with destruction between phases. A paused
 * app gets a shorter frame, and a game clock may hold the game while input and drawing go on.
 * Enter, Passed and the queue filled by At are tied to these phases.
 */
#include "engine/Loop.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "core/World.h"
#include "engine/Tween.h"

namespace engine {

namespace Loop {
void AddSubsystem(Subsystem* s) {
    auto& v = World::Get().subsystems;
    // Adding twice has no effect, so a subsystem is not called twice in one phase.
    if (std::find(v.begin(), v.end(), s) == v.end()) v.push_back(s);
}
void RemoveSubsystem(Subsystem* s) {
    std::erase(World::Get().subsystems, s);
}

namespace {
// A frame of the paused app: only what runs outside it moves, on unscaled time.
void PausedFrame(World& w, bool draw) {
    const auto each = [&w](void (Subsystem::*call)()) {
        w.EachSubsystem([call](Subsystem* s) { (s->*call)(); });
    };
    each(&Subsystem::PumpInput);
    w.ProcessDestroyQueue();
    w.RunPendingStarts(true);
    w.UpdatePass(true);
    w.ProcessDestroyQueue();
    if (draw) each(&Subsystem::Render);
    each(&Subsystem::EndFrame);
    w.ProcessDestroyQueue();
}

// One frame; `draw`: the render phase runs.
void RunFrame(double realSeconds, bool draw) {
    World& w = World::Get();
    if (realSeconds < 0) realSeconds = 0;
    // What waits for the gap between frames goes first, then the clock decides the frame.
    w.Passed(Phase::Outside);
    ++w.frameCount;
    w.realTime += realSeconds;
    w.unscaledDeltaTime = static_cast<float>(realSeconds);
    w.unscaledTime += realSeconds;
    // The frame count, real time and unscaled time have already moved. Game time, loads, fixed
    // steps, coroutines and tweens stand still until the app returns.
    if (w.backgroundCauses > 0) {
        w.deltaTime = 0;
        PausedFrame(w, draw);
        w.Enter(Phase::Outside);
        return;
    }
    // The cap applies before the time scale and to game time only; realTime and unscaledTime take
    // the full gap.
    const float capped = std::min(static_cast<float>(realSeconds), World::kMaximumDeltaTime);
    const float usual = capped * w.timeScale;
    std::optional<float> game = usual;
    // An empty result from the clock holds the game: loads and everything from fixed steps to late
    // updates are skipped, while tweens still run with a zero game delta. A negative result counts
    // as zero.
    if (w.gameClock) game = w.gameClock(usual);
    const bool held = !game;
    w.deltaTime = held ? 0.0f : std::max(0.0f, *game);
    w.gameTime += w.deltaTime;

    if (!held) w.AdvanceLoads();
    // Each phase walks the list as it stands then: a subsystem that is a component leaves it
    // when destroyed, and destruction now runs between the phases.
    const auto each = [&w](void (Subsystem::*call)()) {
        w.EachSubsystem([call](Subsystem* s) { (s->*call)(); });
    };
    w.Enter(Phase::Input);
    each(&Subsystem::PumpInput);
    w.Passed(Phase::Input);
    // A level replaced from a button is gone before anything of the new one runs or steps.
    w.ProcessDestroyQueue();

    if (!held) {
        // Unused time carries over. If a step is 0.02 s, a 0.05 s frame from an empty accumulator
        // runs two steps and leaves 0.01 s for the next frame.
        w.fixedAccumulator += w.deltaTime;
        // A small tolerance keeps 0.02 s frames from skipping a step to rounding.
        for (int step = 0; w.fixedAccumulator >= World::kFixedDeltaTime - 1e-6; ++step) {
            w.fixedAccumulator -= World::kFixedDeltaTime;
            w.FixedPass(step);
        }

        w.Enter(Phase::Start);
        w.RunPendingStarts();
        w.Passed(Phase::Start);
        w.Enter(Phase::Update);
        w.UpdatePass();
        w.Passed(Phase::Update);
        w.Enter(Phase::Routines);
        w.ResumeRoutines(false);
        w.Passed(Phase::Routines);
        w.Enter(Phase::Late);
        w.LatePass();
        w.Passed(Phase::Late);
    }
    w.Enter(Phase::Tweens);
    Tweening::Update(w.deltaTime, w.unscaledDeltaTime);
    w.Passed(Phase::Tweens);
    // Runs before drawing, so what the updates and tweens destroyed is not rendered.
    w.ProcessDestroyQueue();
    w.Enter(Phase::Render);
    if (draw) each(&Subsystem::Render);
    w.Passed(Phase::Render);
    w.Enter(Phase::EndOfFrame);
    // Coroutines waiting for the end of the frame resume here, after rendering.
    if (!held) w.ResumeRoutines(true);
    each(&Subsystem::EndFrame);
    w.Passed(Phase::EndOfFrame);
    // What the end-of-frame routines destroyed is gone before the next frame's first step.
    w.ProcessDestroyQueue();
    w.Enter(Phase::Outside);
}

// Indexed by the value of Phase, so the order here must follow that enum.
constexpr const char* kPhaseNames[] = {"outside",    "input",  "fixed-starts", "fixed-update",
                                       "fixed-step", "start",  "update",       "routines",
                                       "late",       "tweens", "render",       "end-of-frame"};

}  // namespace

void Frame(double realSeconds) {
    World& w = World::Get();
    // Requested undrawn frames run first, each with zero real time. The count drops before the
    // frame runs, so a request made during it is kept whole.
    while (w.undrawnFrames > 0 && !w.quit) {
        --w.undrawnFrames;
        RunFrame(0, false);
    }
    RunFrame(realSeconds, true);
}

FramePoint CurrentPoint() {
    return World::Get().point;
}

const char* PhaseName(Phase phase) {
    return kPhaseNames[static_cast<int>(phase)];
}

std::optional<Phase> PhaseNamed(std::string_view name) {
    for (int i = 0; i < static_cast<int>(std::size(kPhaseNames)); ++i)
        if (name == kPhaseNames[i]) return static_cast<Phase>(i);
    return std::nullopt;
}

void At(FramePoint point, std::function<void()> fn) {
    if (fn) World::Get().pointCalls.push_back({point, std::move(fn)});
}

void SetGameClock(GameClock clock) {
    World::Get().gameClock = std::move(clock);
}

double FixedAccumulator() {
    return World::Get().fixedAccumulator;
}

void SetFixedAccumulator(double seconds) {
    // At most one step's worth is kept, so a large value cannot set off a burst of steps.
    World::Get().fixedAccumulator = std::clamp(seconds, 0.0, static_cast<double>(World::kFixedDeltaTime));
}

void RunUndrawnFrames(int frames) {
    World::Get().undrawnFrames = std::max(0, frames);
}

void RunFrames(int frames, double dt) {
    for (int i = 0; i < frames && !World::Get().quit; ++i) Frame(dt);
}

void RunSeconds(double seconds, double dt) {
    // The small margin stops rounding from adding a frame, as when sixty steps of 1/60 s sum to
    // just under 1. Real time must advance for this to end, so dt has to be above zero.
    const double end = World::Get().realTime + seconds - 1e-9;
    while (World::Get().realTime < end && !World::Get().quit) Frame(dt);
}

bool RunUntil(const std::function<bool()>& done, int maxFrames, double dt) {
    // The condition is tested before each frame and once after the last, so with maxFrames 0 it is
    // still tested once. It is asked before quit, so a condition met in the quitting frame counts.
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        if (World::Get().quit) return false;
        Frame(dt);
    }
    return done();
}

void Reset() {
    World& w = World::Get();
    // Walks a copy, since a subsystem may remove itself from the list during Shutdown.
    for (Subsystem* s : std::vector<Subsystem*>(w.subsystems)) s->Shutdown();
    // Read before World is reset, so that subsystems told of a pause also hear that it ended.
    const bool wasPaused = w.backgroundCauses > 0;
    w.Reset();
    if (wasPaused) w.EachSubsystem([](Subsystem* s) { s->AppPaused(false); });
}
}  // namespace Loop

namespace Application {
namespace {
std::vector<std::string>& Args() {
    static std::vector<std::string> a;
    return a;
}
void Broadcast(World::PassIndex pass, void (*fn)(Component*, bool), bool value) {
    World::Get().Broadcast(pass, [&](Component* c) { fn(c, value); });
}
}  // namespace
void Quit() {
    World::Get().quit = true;
}
bool quitRequested() {
    return World::Get().quit;
}
void ClearQuit() {
    World::Get().quit = false;
}
void SendFocus(bool focused) {
    World::Get().focused = focused;
    Broadcast(
        World::kFocus,
        [](Component* c, bool v) { SafeCall(c, "OnApplicationFocus", [c, v] { c->OnApplicationFocus(v); }); },
        focused);
}
void SendPause(bool paused) {
    Broadcast(
        World::kPause,
        [](Component* c, bool v) { SafeCall(c, "OnApplicationPause", [c, v] { c->OnApplicationPause(v); }); },
        paused);
}
bool isFocused() {
    return World::Get().focused;
}
void EnterBackground() {
    World& w = World::Get();
    // Causes are counted: only the first sends the messages, and two entries need two returns.
    if (w.backgroundCauses++ > 0) return;
    w.EachSubsystem([](Subsystem* s) { s->AppPaused(true); });
    if (w.focused) SendFocus(false);
    SendPause(true);
}
void ReturnToForeground() {
    World& w = World::Get();
    // The zero test keeps a return without an entry from lowering the count. Messages then go out
    // in the reverse order of EnterBackground, pause before focus.
    if (w.backgroundCauses == 0 || --w.backgroundCauses > 0) return;
    w.EachSubsystem([](Subsystem* s) { s->AppPaused(false); });
    SendPause(false);
    SendFocus(true);
}
bool isPaused() {
    return World::Get().backgroundCauses > 0;
}
void SetCommandLine(int argc, const char* const* argv) {
    // Replaces any earlier list and keeps argv[0], so HasArgument compares against the program's
    // own path too.
    Args().assign(argv, argv + argc);
}
bool HasArgument(const std::string& flag) {
    return std::find(Args().begin(), Args().end(), flag) != Args().end();
}
}  // namespace Application

}  // namespace engine
