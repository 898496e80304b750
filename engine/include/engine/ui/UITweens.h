#pragma once
// Tweens on user-interface components. Each tween's target is the component, so destroying it
// kills the tween; Tweening::KillTarget(component) stops them.
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Tween DOFade(CanvasGroup* g, float alpha, float duration);
Tween DOFade(Graphic* g, float alpha, float duration);
Tween DOColor(Graphic* g, Color to, float duration);
Tween DOFillAmount(Image* image, float amount, float duration);
Tween DOAnchorPos(RectTransform* rt, Vector2 to, float duration);
Tween DOSizeDelta(RectTransform* rt, Vector2 to, float duration);

}  // namespace engine
