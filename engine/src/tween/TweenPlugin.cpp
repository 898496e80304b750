// Value, angle and path plugins, and the waypoint paths of shakes and punches.
//
// Exact ends: a + (b - a) * 1 is not always b in float arithmetic, so a plugin writes its stored
// end value whenever the eased share is exactly 1 (and the start when it is exactly 0). That is
// what makes an out-back scale stop on its target and a shake stop on its start.
#include "tween/TweenPlugin.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"

namespace engine::tween_detail {

namespace {

// Colour has no arithmetic operators of its own; these give all four types one vocabulary.
float Add(float a, float b) {
    return a + b;
}
Vector2 Add(Vector2 a, Vector2 b) {
    return a + b;
}
Vector3 Add(Vector3 a, Vector3 b) {
    return a + b;
}
Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
float Sub(float a, float b) {
    return a - b;
}
Vector2 Sub(Vector2 a, Vector2 b) {
    return a - b;
}
Vector3 Sub(Vector3 a, Vector3 b) {
    return a - b;
}
Color Sub(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
float Scale(float a, float s) {
    return a * s;
}
Vector2 Scale(Vector2 a, float s) {
    return a * s;
}
Vector3 Scale(Vector3 a, float s) {
    return a * s;
}
Color Scale(Color a, float s) {
    return {a.r * s, a.g * s, a.b * s, a.a * s};
}

// Beyond this a path is a mistake (a vibrato meant per second times a duration in frames).
constexpr int kMaxWaypoints = 100000;

int WaypointCount(float vibrato, float duration, const char* who) {
    const float product = std::floor(vibrato * duration);
    if (product < 2.0f) return 2;
    if (!(product <= static_cast<float>(kMaxWaypoints))) {
        Debug::LogWarning(std::string(who) + ": vibrato * duration is above " +
                          std::to_string(kMaxWaypoints) + " waypoints; capped");
        return kMaxWaypoints;
    }
    return static_cast<int>(product);
}

// Segment i lasts (i + 1) shares when `growing`, else one share.
std::vector<float> SegmentEnds(int n, bool growing) {
    const double total = growing ? n * (n + 1) / 2.0 : n;
    std::vector<float> ends(static_cast<std::size_t>(n));
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        sum += growing ? i + 1 : 1;
        ends[static_cast<std::size_t>(i)] = static_cast<float>(sum / total);
    }
    ends.back() = 1.0f;
    return ends;
}

Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    maxLength = std::max(0.0f, maxLength);
    const float m = v.Magnitude();
    return m > maxLength ? v * (maxLength / m) : v;
}

}  // namespace

template <Tweening::Tweenable T>
void ValuePlugin<T>::Startup(bool relative) {
    start_ = getter_();
    if (relative) end_ = Add(start_, end_);
    change_ = Sub(end_, start_);
}

template <Tweening::Tweenable T>
void ValuePlugin<T>::Apply(float t, Ease ease, std::int64_t increment) {
    const float e = Easing::Evaluate(ease, t);
    T value;
    if (increment == 0) {
        value = e == 1.0f ? end_ : (e == 0.0f ? start_ : Add(start_, Scale(change_, e)));
    } else {
        const T shift = Scale(change_, static_cast<float>(increment));
        value = e == 1.0f ? Add(end_, shift) : Add(Add(start_, shift), Scale(change_, e));
    }
    setter_(value);
}

template class ValuePlugin<float>;
template class ValuePlugin<Vector2>;
template class ValuePlugin<Vector3>;
template class ValuePlugin<Color>;

void AnglePlugin::Startup(bool relative) {
    start_ = getter_();
    if (relative) {
        end_ = start_ + end_;
    } else if (mode_ == RotateMode::Fast && std::fabs(end_ - start_) > 180.0f) {
        // Only re-aim when the direct way is the long one, so an end within reach stays exact.
        end_ = start_ + Mathf::DeltaAngle(start_, end_);
    }
    change_ = end_ - start_;
}

Path BuildShakePath(float duration, float strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
    const int n = WaypointCount(static_cast<float>(vibrato), duration, "Tweening::Shake");
    const float spread = std::fabs(randomness);
    const float decay = strength / static_cast<float>(n);
    Path path;
    path.ends = SegmentEnds(n, fadeOut);
    path.offsets.reserve(static_cast<std::size_t>(n));
    float angle = Random::Range(0.0f, 360.0f);
    float magnitude = strength;
    for (int i = 0; i < n - 1; ++i) {
        if (i > 0) angle = angle - 180.0f + Random::Range(-spread, spread);
        Vector3 offset{std::cos(angle * kDeg2Rad) * magnitude, std::sin(angle * kDeg2Rad) * magnitude, 0.0f};
        if (snapping) offset = {std::round(offset.x), std::round(offset.y), 0.0f};
        path.offsets.push_back(offset);
        if (fadeOut) magnitude -= decay;
    }
    path.offsets.push_back(Vector3{});
    return path;
}

Path BuildPunchPath(Vector3 punch, float duration, int vibrato, float elasticity) {
    const int n = WaypointCount(static_cast<float>(vibrato), duration, "Tweening::Punch");
    elasticity = Mathf::Clamp01(elasticity);
    const float length = punch.Magnitude();
    const float decay = length / static_cast<float>(n);
    Path path;
    path.ends = SegmentEnds(n, true);
    path.offsets.reserve(static_cast<std::size_t>(n));
    float magnitude = length;
    for (int i = 0; i < n - 1; ++i) {
        path.offsets.push_back(i % 2 == 0 ? ClampMagnitude(punch, magnitude)
                                          : ClampMagnitude(-punch, magnitude * elasticity));
        magnitude -= decay;
    }
    path.offsets.push_back(Vector3{});
    return path;
}

void PathPlugin::Startup(bool /*relative*/) {
    start_ = getter_();
}

void PathPlugin::Apply(float t, Ease ease, std::int64_t /*increment*/) {
    const auto it = std::lower_bound(path_.ends.begin(), path_.ends.end(), t);
    const std::size_t i = std::min(static_cast<std::size_t>(it - path_.ends.begin()), path_.ends.size() - 1);
    const float segmentStart = i > 0 ? path_.ends[i - 1] : 0.0f;
    const float segmentLength = path_.ends[i] - segmentStart;
    const float local = segmentLength > 0.0f ? (t - segmentStart) / segmentLength : 1.0f;
    const Vector3 from = i > 0 ? path_.offsets[i - 1] : Vector3{};
    const Vector3 to = path_.offsets[i];
    const float e = Easing::Evaluate(ease, local);
    const Vector3 offset = e == 1.0f ? to : (e == 0.0f ? from : from + (to - from) * e);
    setter_(start_ + offset);
}

}  // namespace engine::tween_detail
