#pragma once
// Tweens on transforms. Each tween's target is the transform, so destroying its object kills
// it, and DOKill(transform) stops them all.
#include "engine/Transform.h"
#include "engine/Tween.h"

namespace engine {

Tween DOMove(Transform* t, Vector3 to, float duration);
Tween DOLocalMove(Transform* t, Vector3 to, float duration);
Tween DOMoveX(Transform* t, float x, float duration);
Tween DOMoveY(Transform* t, float y, float duration);
Tween DOScale(Transform* t, Vector3 to, float duration);
Tween DOScale(Transform* t, float to, float duration);
// Angles about the view axis, in degrees.
Tween DORotate(Transform* t, float z, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform* t, float z, float duration, RotateMode mode = RotateMode::Fast);
Tween DOShakePosition(Transform* t, float duration, float strength, int vibrato = 10, float randomness = 90,
                      bool snapping = false, bool fadeOut = true);
Tween DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
// Kills every tween of the transform; complete jumps each to its end first.
int DOKill(Transform* t, bool complete = false);

}  // namespace engine
