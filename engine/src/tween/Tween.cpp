// The public face of the tween library: handle calls and factories, with their checks of the
// caller's arguments. The clock itself is the registry's.
#include "engine/Tween.h"

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "tween/TweenPlugin.h"
#include "tween/TweenRegistry.h"

namespace engine {

using tween_detail::Registry;
using tween_detail::Slot;

namespace {

Slot* Live(const Tween& t) {
    // The generation is looked up along with the index, so a handle is tied to one tween and not
    // just to a slot. Null means the tween is gone, and the handle calls below then do nothing or
    // return false or null.
    return Registry::Get().Find(TweenAccess::Index(t), TweenAccess::Generation(t));
}

std::string Text(float v) {
    // A stream prints -0.5 as "-0.5", where std::to_string would give "-0.500000".
    std::ostringstream out;
    out << v;
    return out.str();
}

// False (after logging) when the tween must not be made; clamps a negative length to 0.
bool CheckDuration(const char* who, const char* field, float& seconds) {
    // Tested before the sign because NaN < 0 is false, so NaN would slip through the check below.
    // `seconds` is a reference so that the clamp reaches the caller: -0.5 is logged, becomes 0 and
    // still returns true.
    if (!std::isfinite(seconds)) {
        Debug::LogError(std::string(who) + ": " + field + " is not a finite number (" + Text(seconds) + ")");
        return false;
    }
    if (seconds < 0.0f) {
        Debug::LogWarning(std::string(who) + ": negative " + field + " " + Text(seconds) + " counts as 0");
        seconds = 0.0f;
    }
    return true;
}

bool CheckFinite(const char* who, const char* field, float v) {
    if (std::isfinite(v)) return true;
    Debug::LogError(std::string(who) + ": " + field + " is not a finite number (" + Text(v) + ")");
    return false;
}

template <class F>
bool CheckCallable(const char* who, const char* field, const F& f) {
    if (f) return true;
    Debug::LogError(std::string(who) + ": the " + field + " is empty");
    return false;
}

bool CheckAccessors(const char* who, const auto& getter, const auto& setter) {
    // Stops at the first empty one, so a call missing both logs only the getter.
    return CheckCallable(who, "getter", getter) && CheckCallable(who, "setter", setter);
}

}  // namespace

bool Tween::IsActive() const {
    return Live(*this) != nullptr;
}

bool Tween::IsPlaying() const {
    const Slot* s = Live(*this);
    // Only the pause flag counts here, so a tween still waiting out its delay is reported as
    // playing.
    return s != nullptr && !s->paused;
}

Tween& Tween::SetEase(Ease ease) {
    if (Slot* s = Live(*this)) s->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (Slot* s = Live(*this)) {
        // Stored loops are either -1 or at least 1: -5 becomes -1, 0 becomes 1 and 3 stays 3.
        s->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    Slot* s = Live(*this);
    // The handle is checked first, so a finished tween logs nothing about a bad delay. A delay
    // that is not finite leaves the earlier one in place; a negative one is stored as 0.
    if (s == nullptr || !CheckDuration("Tween::SetDelay", "delay", seconds)) return *this;
    s->delay = seconds;
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (Slot* s = Live(*this)) s->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetTarget(const void* key) {
    // The registry is given the bare index, without the generation, so the handle has to be proved
    // live here first. Kill does the same.
    if (Live(*this) != nullptr) Registry::Get().SetTarget(index_, key);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    Slot* s = Live(*this);
    if (s == nullptr) return *this;
    // Unlike the other setters, this one is refused once the tween has started; the flag then
    // keeps its value and a warning is logged.
    if (s->started) {
        Debug::LogWarning("Tween::SetRelative: the tween has already started; ignored");
        return *this;
    }
    s->relative = relative;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    // A slot holds one callback, so a second call replaces the first. On a handle from DelayedCall
    // this replaces the delayed function itself.
    if (Slot* s = Live(*this)) s->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::Pause() {
    if (Slot* s = Live(*this)) s->paused = true;
    return *this;
}

Tween& Tween::Play() {
    if (Slot* s = Live(*this)) s->paused = false;
    return *this;
}

void Tween::Kill(bool complete) {
    if (Live(*this) != nullptr) Registry::Get().Kill(index_, complete);
}

void Tween::Complete() {
    Kill(true);
}

const void* Tween::Target() const {
    const Slot* s = Live(*this);
    // Null can mean a dead handle or a live tween whose target is null; IsActive tells them apart.
    return s != nullptr ? s->target : nullptr;
}

namespace Tweening {

// type_identity_t keeps the getter and setter out of type deduction, so T comes from endValue
// alone and lambdas can be passed directly. With an endValue of 1.0f, T is float and both lambdas
// convert to the float accessors.
template <Tweenable T>
Tween To(std::type_identity_t<Getter<T>> getter, std::type_identity_t<Setter<T>> setter, T endValue,
         float duration) {
    if (!CheckAccessors("Tweening::To", getter, setter) ||
        !CheckDuration("Tweening::To", "duration", duration)) {
        return {};
    }
    auto plugin =
        std::make_unique<tween_detail::ValuePlugin<T>>(std::move(getter), std::move(setter), endValue);
    return Registry::Get().Create(std::move(plugin), duration);
}

// The template body lives in this source file, so other files can link only against the types
// instantiated here. A further type needs its own line.
template Tween To<float>(Getter<float>, Setter<float>, float, float);
template Tween To<Vector2>(Getter<Vector2>, Setter<Vector2>, Vector2, float);
template Tween To<Vector3>(Getter<Vector3>, Setter<Vector3>, Vector3, float);
template Tween To<Color>(Getter<Color>, Setter<Color>, Color, float);

Tween ToAngle(Getter<float> getter, Setter<float> setter, float endDegrees, float duration, RotateMode mode) {
    const char* who = "Tweening::ToAngle";
    // The checks run left to right and stop at the first failure, which is logged; the caller then
    // gets a default handle and nothing is registered.
    if (!CheckAccessors(who, getter, setter) || !CheckFinite(who, "endDegrees", endDegrees) ||
        !CheckDuration(who, "duration", duration)) {
        return {};
    }
    auto plugin =
        std::make_unique<tween_detail::AnglePlugin>(std::move(getter), std::move(setter), endDegrees, mode);
    return Registry::Get().Create(std::move(plugin), duration);
}

Tween Shake(Getter<Vector3> getter, Setter<Vector3> setter, float duration, float strength, int vibrato,
            float randomness, bool snapping, bool fadeOut) {
    const char* who = "Tweening::Shake";
    if (!CheckAccessors(who, getter, setter) || !CheckDuration(who, "duration", duration) ||
        !CheckFinite(who, "strength", strength) || !CheckFinite(who, "randomness", randomness)) {
        return {};
    }
    // The path is built from the duration after CheckDuration has clamped it, so it never sees a
    // negative or non-finite length.
    auto path = tween_detail::BuildShakePath(duration, strength, vibrato, randomness, snapping, fadeOut);
    auto plugin =
        std::make_unique<tween_detail::PathPlugin>(std::move(getter), std::move(setter), std::move(path));
    // Linear passes the progress through unchanged, so the path's own timing is not bent by a
    // curve; a later SetEase by the caller replaces it. SetEase returns a reference to the
    // temporary handle, which is copied into the result before the temporary ends.
    return Registry::Get().Create(std::move(plugin), duration).SetEase(Ease::Linear);
}

Tween Punch(Getter<Vector3> getter, Setter<Vector3> setter, Vector3 punch, float duration, int vibrato,
            float elasticity) {
    const char* who = "Tweening::Punch";
    // Each component is checked by itself so the log names the bad one.
    if (!CheckAccessors(who, getter, setter) || !CheckDuration(who, "duration", duration) ||
        !CheckFinite(who, "punch.x", punch.x) || !CheckFinite(who, "punch.y", punch.y) ||
        !CheckFinite(who, "punch.z", punch.z) || !CheckFinite(who, "elasticity", elasticity)) {
        return {};
    }
    auto path = tween_detail::BuildPunchPath(punch, duration, vibrato, elasticity);
    auto plugin =
        std::make_unique<tween_detail::PathPlugin>(std::move(getter), std::move(setter), std::move(path));
    // No ease is set here, unlike in Shake, so the tween keeps the one Create gives it.
    return Registry::Get().Create(std::move(plugin), duration);
}

Tween DelayedCall(float seconds, std::function<void()> fn, bool ignoreTimeScale) {
    const char* who = "Tweening::DelayedCall";
    if (!CheckCallable(who, "callback", fn) || !CheckDuration(who, "delay", seconds)) return {};
    // A tween without a plugin has no value to move: its duration is the wait, and `fn` runs as
    // its completion callback. A wait of -2 counts as 0, while a NaN wait makes no tween, so `fn`
    // is never called.
    return Registry::Get().Create(nullptr, seconds).OnComplete(std::move(fn)).SetUpdate(ignoreTimeScale);
}

void Update(float scaledDt, float unscaledDt) {
    // Both time steps are handed over in one call because ignoreTimeScale is chosen per tween.
    Registry::Get().Update(scaledDt, unscaledDt);
}

int KillTarget(const void* key, bool complete) {
    return Registry::Get().KillTarget(key, complete);
}

int Kill(const void* key, bool complete) {
    // Matches tweens by target key, as KillTarget does, whereas Tween::Kill ends the single tween
    // of its handle.
    return KillTarget(key, complete);
}

int KillAll(bool complete) {
    return Registry::Get().KillAll(complete);
}

bool IsTweening(const void* key) {
    return Registry::Get().IsTweening(key);
}

std::size_t ActiveCount() {
    return Registry::Get().ActiveCount();
}

}  // namespace Tweening
}  // namespace engine
