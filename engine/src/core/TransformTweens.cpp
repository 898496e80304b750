/*
 * Builds tweens that read and write one property of a Transform through a getter and a setter
 * lambda. The tween is then tagged with that transform as its target, which is how DOKill finds it
 * again. The lambdas keep the bare pointer, so the tween must end before the transform is freed;
 * World kills tweens by target while tearing an object down.
 */
#include "engine/TransformTweens.h"

namespace engine {

Tween DOMove(Transform* t, Vector3 to, float duration) {
    return Tweening::To<Vector3>([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, to,
                                 duration)
        .SetTarget(t);
}
Tween DOLocalMove(Transform* t, Vector3 to, float duration) {
    return Tweening::To<Vector3>([t] { return t->localPosition(); },
                                 [t](Vector3 v) { t->SetLocalPosition(v); }, to, duration)
        .SetTarget(t);
}
Tween DOMoveX(Transform* t, float x, float duration) {
    // The setter reads the position afresh and replaces x alone. A DOMoveY, or code that changes
    // y, can therefore work on the same transform at the same time.
    return Tweening::To<float>([t] { return t->position().x; },
                               [t](float v) {
                                   Vector3 p = t->position();
                                   p.x = v;
                                   t->SetPosition(p);
                               },
                               x, duration)
        .SetTarget(t);
}
Tween DOMoveY(Transform* t, float y, float duration) {
    return Tweening::To<float>([t] { return t->position().y; },
                               [t](float v) {
                                   Vector3 p = t->position();
                                   p.y = v;
                                   t->SetPosition(p);
                               },
                               y, duration)
        .SetTarget(t);
}
Tween DOScale(Transform* t, Vector3 to, float duration) {
    return Tweening::To<Vector3>([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, to,
                                 duration)
        .SetTarget(t);
}
// One number scales all three axes, z included: 2 becomes {2, 2, 2}.
Tween DOScale(Transform* t, float to, float duration) {
    return DOScale(t, Vector3{to, to, to}, duration);
}
// Angles go through ToAngle instead of To<float>, since the mode has a say in how the target angle
// is reached.
Tween DORotate(Transform* t, float z, float duration, RotateMode mode) {
    return Tweening::ToAngle([t] { return t->eulerZ(); }, [t](float v) { t->SetEulerZ(v); }, z, duration,
                             mode)
        .SetTarget(t);
}
Tween DOLocalRotate(Transform* t, float z, float duration, RotateMode mode) {
    return Tweening::ToAngle([t] { return t->localEulerZ(); }, [t](float v) { t->SetLocalEulerZ(v); }, z,
                             duration, mode)
        .SetTarget(t);
}
// The shake acts on the local position, so the object still follows its parent while shaking.
Tween DOShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness,
                      bool snapping, bool fadeOut) {
    return Tweening::Shake([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); },
                           duration, strength, vibrato, randomness, snapping, fadeOut)
        .SetTarget(t);
}
Tween DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Tweening::Punch([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, punch,
                           duration, vibrato, elasticity)
        .SetTarget(t);
}
Tween DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Tweening::Punch([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); },
                           punch, duration, vibrato, elasticity)
        .SetTarget(t);
}
// The target is the only filter, so a move and a scale running on the same transform are both
// killed.
int DOKill(Transform* t, bool complete) {
    return Tweening::KillTarget(t, complete);
}

}  // namespace engine
