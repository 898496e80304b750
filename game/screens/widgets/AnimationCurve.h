#pragma once
// A curve of keys over time, each with a value and in and out slopes, evaluated as cubic Hermite
// pieces between neighbouring keys (the usual editor curve). Outside its keys a clamped curve
// holds the first or last value; a looping one repeats.
#include <initializer_list>
#include <vector>

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving it
};

class AnimationCurve {
public:
    enum class WrapMode { Clamp, Loop };

    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time.
    AnimationCurve(std::initializer_list<Keyframe> keys);

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    const std::vector<Keyframe>& keys() const { return keys_; }
    void AddKey(Keyframe key);
    // 0 for a curve without keys.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> keys_;
};
