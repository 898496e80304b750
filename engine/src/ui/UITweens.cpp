/*
 * Builds tweens for common user interface properties, each from a getter, a setter, an end value
 * and a duration, with the animated object as the tween's target. The lambdas hold plain pointers,
 * so the object must be alive whenever the tween calls them.
 */
#include "engine/ui/UITweens.h"

namespace engine {

Tween DOFade(CanvasGroup* g, float alpha, float duration) {
    return Tweening::To<float>([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, duration)
        .SetTarget(g);
}

Tween DOFade(Graphic* g, float alpha, float duration) {
    return Tweening::To<float>([g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha, duration)
        .SetTarget(g);
}

Tween DOColor(Graphic* g, Color to, float duration) {
    return Tweening::To<Color>([g] { return g->color; }, [g](Color c) { g->color = c; }, to, duration)
        .SetTarget(g);
}

// The end value is limited to 0..1, so asking for 1.5 animates to 1 over the full duration and
// does not arrive early.
Tween DOFillAmount(Image* image, float amount, float duration) {
    return Tweening::To<float>([image] { return image->fillAmount; },
                               [image](float v) { image->fillAmount = v; }, Mathf::Clamp01(amount), duration)
        .SetTarget(image);
}

Tween DOAnchorPos(RectTransform* rt, Vector2 to, float duration) {
    return Tweening::To<Vector2>([rt] { return rt->anchoredPosition(); },
                                 [rt](Vector2 p) { rt->SetAnchoredPosition(p); }, to, duration)
        .SetTarget(rt);
}

Tween DOSizeDelta(RectTransform* rt, Vector2 to, float duration) {
    return Tweening::To<Vector2>([rt] { return rt->sizeDelta(); }, [rt](Vector2 s) { rt->SetSizeDelta(s); },
                                 to, duration)
        .SetTarget(rt);
}

}  // namespace engine
