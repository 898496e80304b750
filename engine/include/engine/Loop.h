#pragma once
// The frame loop. One frame, in this order:
//   1. input            subsystems' PumpInput (events, injected pointer input)
//   2. destruction      of what input handling destroyed
//   3. physics          zero or more fixed steps of 0.02 s game time: FixedUpdate, destruction
//                       of what it destroyed, then each subsystem's FixedStep (the physics step
//                       and its notifications)
//   4. Start            for components that have not started yet
//   5. Update
//   6. routines         resumption of waits for a frame, game or real seconds, conditions
//   7. LateUpdate
//   8. tweens
//   9. destruction      of what was destroyed since the last one (step notifications included)
//  10. rendering        subsystems' Render
//  11. end of frame     routines waiting for the end of the frame, subsystems' EndFrame
//  12. destruction      so that nothing destroyed in a frame takes part in a later step
// So an object destroyed during a frame is never in a physics step after that, never drawn
// after that, and gets no callback but its OnDisable and OnDestroy.
// While the app is paused (Application::EnterBackground) a frame is only: input (to the event
// system; no worker results, no presses on colliders), Start and Update of the components that
// run while the app is paused, destruction, rendering and the end of the frame. Game time stands
// still and nothing else of the game runs: no physics, routines, Invoke or tweens; real and
// unscaled time go on, so a wait on real time that came due meanwhile resumes in the first frame
// after. A frame that pauses or resumes the app half-way runs to its end as it began.
// The loop runs on a clock that the caller advances: a window passes the measured frame
// time, headless runs pass a fixed step, so tests take no wall-clock time.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void PumpInput() {}
    virtual void FixedStep(float /*dt*/) {}
    virtual void Render() {}
    virtual void EndFrame() {}
    // The app left the foreground (true) or came back (false): Application::EnterBackground.
    virtual void AppPaused(bool /*paused*/) {}
    // Everything in the scenes is about to be torn down.
    virtual void Shutdown() {}
};

namespace Loop {
void AddSubsystem(Subsystem* s);
void RemoveSubsystem(Subsystem* s);
// Runs one frame that lasted `realSeconds` of real time.
void Frame(double realSeconds);
void RunFrames(int frames, double realSecondsPerFrame = 1.0 / 60.0);
// Runs frames until `seconds` of real time have passed.
void RunSeconds(double seconds, double realSecondsPerFrame = 1.0 / 60.0);
// Runs frames until `done` is true or `maxFrames` ran; returns whether `done` became true.
bool RunUntil(const std::function<bool()>& done, int maxFrames, double realSecondsPerFrame = 1.0 / 60.0);
// Destroys every scene object, routine and tween and resets the clock (tests, program exit).
void Reset();

// --- Replays ---------------------------------------------------------------------------------
// A frame run again gives the same result only when it starts from the same point of the
// frame, with the same game seconds and the same fixed-step phase. These let a recording note
// them and a replay set them.

// Where the loop stands in its frame. Fixed parts are numbered by the step of the frame (0, 1,
// ...): FixedStarts is the starting of new components before a step's FixedUpdate, FixedStep
// the physics step with its notifications. Outside: between frames (tests, program set-up).
enum class Phase {
    Outside,
    Input,
    FixedStarts,
    FixedUpdate,
    FixedStep,
    Start,
    Update,
    Routines,
    Late,
    Tweens,
    Render,
    EndOfFrame
};
struct FramePoint {
    Phase phase = Phase::Outside;
    int step = 0;  // the fixed step of the frame, for the fixed parts
    bool operator==(const FramePoint&) const = default;
};
FramePoint CurrentPoint();
const char* PhaseName(Phase phase);  // "input", "fixed-starts", ...
std::optional<Phase> PhaseNamed(std::string_view name);
// Runs `fn` once, right after the part `point` of a coming frame has run (Outside: at the start
// of the next frame, before its clock). Fixed parts wait for the frame that has that step.
void At(FramePoint point, std::function<void()> fn);

// The game seconds of each frame, decided at its very start: `clock` gets what the frame would
// last (real seconds, capped, times the time scale) and returns what it lasts instead, or
// nothing to hold the game this frame: input is read, real-time tweens run and the frame is
// drawn, but no physics, start, update, routine or game-time tween runs. Empty: the usual clock.
using GameClock = std::function<std::optional<float>(float usual)>;
void SetGameClock(GameClock clock);
// Game time left over from the fixed steps so far (0 to 0.02 s): which frames step.
double FixedAccumulator();
void SetFixedAccumulator(double seconds);
// Frames to run, undrawn and without real time passing, at the start of the next frame (a
// replay catching up to what it shows).
void RunUndrawnFrames(int frames);
}  // namespace Loop

namespace Application {
void Quit();
bool quitRequested();
void ClearQuit();
// Focus and pause notifications to every active component.
void SendFocus(bool focused);
void SendPause(bool paused);
bool isFocused();
// The app leaves the foreground as a phone app does: another activity opens in front of it (a
// full-screen advertisement) or its window is minimised. Causes nest: the app comes back when
// the last one has ended. Leaving sends OnApplicationFocus(false) (when it had the focus), then
// OnApplicationPause(true), and pauses every sound; coming back resumes the sounds and sends
// OnApplicationPause(false), then OnApplicationFocus(true). See Loop.h for the paused frame.
void EnterBackground();
void ReturnToForeground();
bool isPaused();
// Set by the program from its command line.
void SetCommandLine(int argc, const char* const* argv);
bool HasArgument(const std::string& flag);
}  // namespace Application

}  // namespace engine
