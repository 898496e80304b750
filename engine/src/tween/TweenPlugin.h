#pragma once
// What a tween animates. The registry owns the clock (delay, loops, time scale) and hands a
// plugin the linear progress within the current loop; the plugin turns it into a value and
// writes it through the caller's setter.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Tween.h"

namespace engine::tween_detail {

class Plugin {
public:
    virtual ~Plugin() = default;
    // Reads the start value (the getter); called once, when the tween starts playing.
    virtual void Startup(bool relative) = 0;
    // Writes the value at progress t (0..1) of a loop. `increment` is the number of whole
    // changes already added by incremental loops (0 otherwise).
    virtual void Apply(float t, Ease ease, std::int64_t increment) = 0;
};

template <Tweening::Tweenable T>
class ValuePlugin : public Plugin {
public:
    ValuePlugin(Tweening::Getter<T> getter, Tweening::Setter<T> setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}
    void Startup(bool relative) override;
    void Apply(float t, Ease ease, std::int64_t increment) override;

protected:
    Tweening::Getter<T> getter_;
    Tweening::Setter<T> setter_;
    T start_{};
    T end_;
    T change_{};
};

class AnglePlugin final : public ValuePlugin<float> {
public:
    AnglePlugin(Tweening::Getter<float> getter, Tweening::Setter<float> setter, float end, RotateMode mode)
        : ValuePlugin(std::move(getter), std::move(setter), end), mode_(mode) {}
    void Startup(bool relative) override;

private:
    RotateMode mode_;
};

// A polyline of offsets from the start value, walked segment by segment.
struct Path {
    std::vector<Vector3> offsets;  // waypoint i, the last one zero
    std::vector<float> ends;       // where segment i ends, as a share of the loop; the last is 1
};

Path BuildShakePath(float duration, float strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut);
Path BuildPunchPath(Vector3 punch, float duration, int vibrato, float elasticity);

class PathPlugin final : public Plugin {
public:
    PathPlugin(Tweening::Getter<Vector3> getter, Tweening::Setter<Vector3> setter, Path path)
        : getter_(std::move(getter)), setter_(std::move(setter)), path_(std::move(path)) {}
    void Startup(bool relative) override;
    void Apply(float t, Ease ease, std::int64_t increment) override;

private:
    Tweening::Getter<Vector3> getter_;
    Tweening::Setter<Vector3> setter_;
    Path path_;
    Vector3 start_;
};

}  // namespace engine::tween_detail
