#include "engine/Loop.h"

#include <algorithm>
#include <vector>

#include "core/World.h"
#include "engine/Tween.h"

namespace engine {

namespace Loop {
void AddSubsystem(Subsystem* s) {
    auto& v = World::Get().subsystems;
    if (std::find(v.begin(), v.end(), s) == v.end()) v.push_back(s);
}
void RemoveSubsystem(Subsystem* s) {
    std::erase(World::Get().subsystems, s);
}

namespace {
// A frame of the paused app: only what runs outside it moves, on unscaled time.
void PausedFrame(World& w) {
    const auto each = [&w](void (Subsystem::*call)()) {
        w.EachSubsystem([call](Subsystem* s) { (s->*call)(); });
    };
    each(&Subsystem::PumpInput);
    w.ProcessDestroyQueue();
    w.RunPendingStarts(true);
    w.UpdatePass(true);
    w.ProcessDestroyQueue();
    each(&Subsystem::Render);
    each(&Subsystem::EndFrame);
    w.ProcessDestroyQueue();
}
}  // namespace

void Frame(double realSeconds) {
    World& w = World::Get();
    if (realSeconds < 0) realSeconds = 0;
    ++w.frameCount;
    w.realTime += realSeconds;
    w.unscaledDeltaTime = static_cast<float>(realSeconds);
    w.unscaledTime += realSeconds;
    if (w.backgroundCauses > 0) {
        w.deltaTime = 0;
        PausedFrame(w);
        return;
    }
    const float capped = std::min(static_cast<float>(realSeconds), World::kMaximumDeltaTime);
    w.deltaTime = capped * w.timeScale;
    w.gameTime += w.deltaTime;

    w.AdvanceLoads();
    // Each phase walks the list as it stands then: a subsystem that is a component leaves it
    // when destroyed, and destruction now runs between the phases.
    const auto each = [&w](void (Subsystem::*call)()) {
        w.EachSubsystem([call](Subsystem* s) { (s->*call)(); });
    };
    each(&Subsystem::PumpInput);
    // A level replaced from a button is gone before anything of the new one runs or steps.
    w.ProcessDestroyQueue();

    w.fixedAccumulator += w.deltaTime;
    // A small tolerance keeps 0.02 s frames from skipping a step to rounding.
    while (w.fixedAccumulator >= World::kFixedDeltaTime - 1e-6) {
        w.fixedAccumulator -= World::kFixedDeltaTime;
        w.FixedPass();
    }

    w.RunPendingStarts();
    w.UpdatePass();
    w.ResumeRoutines(false);
    w.LatePass();
    Tweening::Update(w.deltaTime, w.unscaledDeltaTime);
    w.ProcessDestroyQueue();
    each(&Subsystem::Render);
    w.ResumeRoutines(true);
    each(&Subsystem::EndFrame);
    // What the end-of-frame routines destroyed is gone before the next frame's first step.
    w.ProcessDestroyQueue();
}

void RunFrames(int frames, double dt) {
    for (int i = 0; i < frames && !World::Get().quit; ++i) Frame(dt);
}

void RunSeconds(double seconds, double dt) {
    const double end = World::Get().realTime + seconds - 1e-9;
    while (World::Get().realTime < end && !World::Get().quit) Frame(dt);
}

bool RunUntil(const std::function<bool()>& done, int maxFrames, double dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        if (World::Get().quit) return false;
        Frame(dt);
    }
    return done();
}

void Reset() {
    World& w = World::Get();
    for (Subsystem* s : std::vector<Subsystem*>(w.subsystems)) s->Shutdown();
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
    if (w.backgroundCauses++ > 0) return;
    w.EachSubsystem([](Subsystem* s) { s->AppPaused(true); });
    if (w.focused) SendFocus(false);
    SendPause(true);
}
void ReturnToForeground() {
    World& w = World::Get();
    if (w.backgroundCauses == 0 || --w.backgroundCauses > 0) return;
    w.EachSubsystem([](Subsystem* s) { s->AppPaused(false); });
    SendPause(false);
    SendFocus(true);
}
bool isPaused() {
    return World::Get().backgroundCauses > 0;
}
void SetCommandLine(int argc, const char* const* argv) {
    Args().assign(argv, argv + argc);
}
bool HasArgument(const std::string& flag) {
    return std::find(Args().begin(), Args().end(), flag) != Args().end();
}
}  // namespace Application

}  // namespace engine
