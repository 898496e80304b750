/*
 * Keeps keys ordered by time and computes the curve's value between them. Evaluate first brings
 * the time into the keys' range, then finds the two keys around it and blends their values and
 * slopes.
 */
#include "game/screens/widgets/AnimationCurve.h"

#include <algorithm>
#include <cmath>

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& k : keys) AddKey(k);
}

void AnimationCurve::AddKey(Keyframe key) {
    // A key with an equal time goes after the existing ones, so duplicates keep their order of
    // insertion.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (keys_.size() == 1 || !std::isfinite(time)) return keys_.front().value;
    const float start = keys_.front().time;
    const float end = keys_.back().time;
    const float span = end - start;
    if (time < start) {
        if (preWrapMode == WrapMode::Clamp || span <= 0) return keys_.front().value;
        // With keys from 0 to 2, a time of -0.5 becomes 2 - 0.5 = 1.5.
        time = end - std::fmod(start - time, span);
    } else if (time > end) {
        if (postWrapMode == WrapMode::Clamp || span <= 0) return keys_.back().value;
        // With the same keys, 5 becomes 0 + 1 = 1.
        time = start + std::fmod(time - start, span);
    }
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    // A time exactly on the last key ends here.
    if (next == keys_.end()) return keys_.back().value;
    if (next == keys_.begin()) return keys_.front().value;
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    const float t = (time - a.time) / dt;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2 * t3 - 3 * t2 + 1;
    const float h10 = t3 - 2 * t2 + t;
    const float h01 = -2 * t3 + 3 * t2;
    const float h11 = t3 - t2;
    // Slopes are per unit of time while t runs from 0 to 1, hence the factor dt.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}
