#pragma once
// Easing curves: map a tween's linear progress t in [0, 1] to the share of its change.
// Every curve gives exactly 0 at t <= 0 and exactly 1 at t >= 1, so a tween lands on its end
// value; the back and elastic curves overshoot in between.

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,  // the default of every tween
    InOutQuad,
    OutCubic,
    InOutSine,
    InBack,
    OutBack,
    OutBounce,
    OutElastic,
};

namespace Easing {

// Overshoot of InBack and OutBack (about 10 % past the end).
inline constexpr float kBackOvershoot = 1.70158f;

// The eased share for progress t; t outside [0, 1] (or NaN) is clamped first.
float Evaluate(Ease ease, float t);

}  // namespace Easing
}  // namespace engine
