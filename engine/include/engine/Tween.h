#pragma once
// Tweens: values animated over time through a getter and a setter.
//
// The library knows nothing of scene objects. A tween reads its start value with its getter
// when it starts playing (at the first Update after its delay) and writes every later value
// with its setter. Its owner is known only as an opaque key (SetTarget), used to kill all of
// that owner's tweens at once.
//
// Lifetime contract: a getter or setter usually captures an object. Kill its tweens by key
// (Tweening::KillTarget(key)) before that object dies; a tween left running calls into freed
// memory at the next Update. Killed and finished tweens keep their callbacks until the end of
// the next Update, so a callback is never destroyed while it runs.
//
// Time: Update receives the frame's game time (scaled; 0 while the game is frozen) and real
// time. A tween runs on game time unless SetUpdate(true) puts it on real time.
//
// Re-entrancy: everything runs on the main loop's thread. Any callback (getter, setter,
// OnComplete) may create, kill or complete any tween, its own included. Tweens created during
// Update advance from the next Update on; tweens killed during it get no further calls.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/Ease.h"
#include "engine/Math.h"

namespace engine {

enum class LoopType {
    Restart,      // every loop runs from the start value to the end value
    Yoyo,         // odd loops run backwards, end to start
    Incremental,  // every loop adds the first loop's change to where the previous one ended
};

enum class RotateMode {
    Fast,           // the shortest way to the end angle (at most 180 degrees)
    FastBeyond360,  // the full way: the change is end - start, whatever its size
};

// A handle to one tween: two integers, cheap to copy. Once the tween has finished or been
// killed the handle is stale and every call on it does nothing (queries answer false).
// The setters are meant to be chained right after the factory, before the first Update.
class Tween {
public:
    Tween() = default;

    // The tween exists: not yet finished and not killed (paused and delayed tweens are active).
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;

    Tween& SetEase(Ease ease);
    // loops: how many times the tween runs; any negative value means endlessly, 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Seconds (on the tween's own clock) before it starts; the start value is read after it.
    Tween& SetDelay(float seconds);
    // true: real time, goes on while the game time is frozen; false (default): game time.
    Tween& SetUpdate(bool ignoreTimeScale);
    // The owner's key for Tweening::KillTarget / IsTweening; nullptr means none.
    Tween& SetTarget(const void* key);
    // The end value is an offset from the start value (for rotations, the change in degrees).
    // Only before the tween has started; shakes and punches ignore it.
    Tween& SetRelative(bool relative = true);
    // Replaces the completion callback. It runs once, after the final value has been written.
    Tween& OnComplete(std::function<void()> callback);
    Tween& Pause();
    Tween& Play();

    // complete = false: the value stays where it is and no callback runs.
    // complete = true: the value jumps to the end (of the last loop; of the loop in progress
    // for an endless tween) and the completion callback runs.
    void Kill(bool complete = false);
    // Same as Kill(true).
    void Complete();

    const void* Target() const;

    bool operator==(const Tween&) const = default;

private:
    friend struct TweenAccess;
    Tween(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;  // 0 is never a live generation
};

namespace Tweening {

template <class T>
using Getter = std::function<T()>;
template <class T>
using Setter = std::function<void(T)>;

// The value types a plain tween can animate.
template <class T>
concept Tweenable =
    std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3> || std::same_as<T, Color>;

// Tweens a value from wherever the getter says at start to endValue over duration seconds
// (default ease: OutQuad). The value type comes from endValue (write 1.0f, not 1).
// An empty getter or setter, or a duration that is not a finite number, logs an error and
// returns an inactive handle; a negative duration counts as 0. A zero-length tween completes
// at its first Update, even when endless.
template <Tweenable T>
Tween To(std::type_identity_t<Getter<T>> getter, std::type_identity_t<Setter<T>> setter, T endValue,
         float duration);

// Tweens an angle in degrees (about the view axis) to endDegrees. Fast goes the shortest way and
// may end on an equivalent angle (350 to 10 ends on 370); FastBeyond360 goes from the start to
// exactly endDegrees, the long way when needed.
Tween ToAngle(Getter<float> getter, Setter<float> setter, float endDegrees, float duration,
              RotateMode mode = RotateMode::Fast);

// Shakes a position in the x, y plane along n = max(2, floor(vibrato * duration)) waypoints around
// the start: the first in a random direction, each next one turned back by 180 degrees plus or
// minus up to `randomness` degrees. The distance is `strength`, with fadeOut falling by
// strength / n per waypoint (and later segments taking longer); the last waypoint is the start.
// snapping rounds the waypoint offsets to whole units (the shake still ends on its start). Segments ease
// linearly unless SetEase says else. Directions come from engine::Random, drawn when the shake is created.
Tween Shake(Getter<Vector3> getter, Setter<Vector3> setter, float duration, float strength, int vibrato = 10,
            float randomness = 90.0f, bool snapping = false, bool fadeOut = true);

// Punches a value (usually a scale) towards start + punch and back, n = max(2, floor(vibrato *
// duration)) waypoints: even ones towards +punch, odd ones towards -punch at most magnitude *
// elasticity (elasticity clamped to 0..1), the magnitude falling from |punch| by |punch| / n per
// waypoint; the last waypoint is the start. Segments ease OutQuad unless SetEase says else.
Tween Punch(Getter<Vector3> getter, Setter<Vector3> setter, Vector3 punch, float duration, int vibrato = 10,
            float elasticity = 1.0f);

// Calls fn once after `seconds`, by default in real time. Kill it like any tween.
Tween DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale = true);

// Advances every tween: game-time ones by scaledDt, real-time ones by unscaledDt (negative,
// infinite or NaN steps count as 0). Called once per frame by the main loop; a call from
// inside a tween callback is refused with an error.
void Update(float scaledDt, float unscaledDt);

// Kills every tween whose target is key (see Tween::Kill for `complete`). Returns how many.
int KillTarget(const void* key, bool complete = false);
// Same as KillTarget.
int Kill(const void* key, bool complete = false);
int KillAll(bool complete = false);
// Whether any active tween has target key.
bool IsTweening(const void* key);
// Active tweens (not finished, not killed).
std::size_t ActiveCount();

}  // namespace Tweening
}  // namespace engine
