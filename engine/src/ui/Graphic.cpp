#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return gameObject() ? RectTransform::Of(gameObject()) : nullptr;
}

Canvas* Graphic::canvas() const {
    return Canvas::Containing(transform());
}

void Graphic::Awake() {
    RectTransform::Of(gameObject());
}

Color Graphic::EffectiveColor() const {
    Color c{color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
    c.a *= CanvasGroup::GroupAlpha(transform());
    return c;
}

Color Graphic::DrawColor(const GraphicDrawArgs& args) const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * args.groupAlpha};
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    if (!useAlpha) target.a = tint_.a;
    if (duration <= 0) {
        tint_ = target;
        fading_ = false;
        return;
    }
    fadeFrom_ = tint_;
    fadeTo_ = target;
    fadeDuration_ = duration;
    fadeElapsed_ = 0;
    fadeUnscaled_ = ignoreTimeScale;
    fading_ = true;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    Color target = tint_;
    target.a = alpha;
    CrossFadeColor(target, duration, ignoreTimeScale, true);
}

void Graphic::AdvanceFade(float scaledDt, float unscaledDt) {
    if (!fading_) return;
    fadeElapsed_ += fadeUnscaled_ ? unscaledDt : scaledDt;
    const float t = Mathf::Clamp01(fadeElapsed_ / fadeDuration_);
    tint_ = Color::Lerp(fadeFrom_, fadeTo_, t);
    if (t >= 1) fading_ = false;
}

bool Graphic::Raycast(Vector2 screen) const {
    const RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    return rt && rt->ContainsScreenPoint(screen);
}

}  // namespace engine
