/*
 * Gives drawn elements their colour, fading and hit test, and implements the LocalToScreen
 * mapping. The final colour is the graphic's own colour times a tint, with the groups' alpha on
 * top; cross-fades change only the tint. Starting a timed fade puts the graphic on a shared list,
 * and AdvanceFade then moves it on.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/Layout.h"

namespace engine {

std::vector<Ref<Graphic>>& uidetail::FadingGraphics() {
    static std::vector<Ref<Graphic>> list;
    return list;
}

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

// Takes the group alpha from the arguments, which spares the walk up the parents that
// EffectiveColor makes.
Color Graphic::DrawColor(const GraphicDrawArgs& args) const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * args.groupAlpha};
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    if (!useAlpha) target.a = tint_.a;
    // Applied at once, which also keeps a zero duration out of the division in AdvanceFade.
    if (duration <= 0) {
        tint_ = target;
        fading_ = false;
        return;
    }
    // Starting from the current tint lets a new fade interrupt a running one without a jump.
    fadeFrom_ = tint_;
    fadeTo_ = target;
    fadeDuration_ = duration;
    fadeElapsed_ = 0;
    fadeUnscaled_ = ignoreTimeScale;
    fading_ = true;
    auto& list = uidetail::FadingGraphics();
    // A graphic already listed just restarts; a second entry could advance its fade twice in one
    // pass.
    if (std::none_of(list.begin(), list.end(), [this](const Ref<Graphic>& g) { return g.get() == this; }))
        list.emplace_back(this);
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
    const RectTransform* rt = RectTransform::Find(gameObject());
    return rt && IsRaycastLocationValid(rt->ScreenPointToLocal(screen), rt->rect());
}

bool Graphic::IsRaycastLocationValid(Vector2 local, const Rect& r) const {
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

// Solves the two-axis system by its determinant. With axes (2, 0) and (0, 2) and origin (10, 10),
// screen point (14, 16) gives (2, 3). Axes squashed to almost no area cannot be inverted and give
// a default vector.
Vector2 LocalToScreen::Inverse(Vector2 screen) const {
    const float det = axisX.x * axisY.y - axisY.x * axisX.y;
    if (std::fabs(det) < 1e-12f) return {};
    const Vector2 d = screen - origin;
    return {(axisY.y * d.x - axisY.x * d.y) / det, (-axisX.y * d.x + axisX.x * d.y) / det};
}

// The child's position becomes the new origin, and its turned, scaled axes are expressed in this
// mapping's axes. At 90 degrees and scale 2, the child's x axis is twice this y axis.
LocalToScreen LocalToScreen::Then(const Transform& child) const {
    const Vector3 p = child.localPosition();
    const Vector3 s = child.localScale();
    const float a = child.localEulerZ() * kDeg2Rad;
    const float c = std::cos(a), sn = std::sin(a);
    return {(*this)({p.x, p.y}), axisX * (c * s.x) + axisY * (sn * s.x),
            axisX * (-sn * s.y) + axisY * (c * s.y)};
}

bool LocalToScreen::upright() const {
    return std::fabs(axisX.y) < 1e-4f && std::fabs(axisY.x) < 1e-4f && axisX.x > 0 && axisY.y > 0;
}

float LocalToScreen::scale() const {
    return std::min(axisX.Magnitude(), axisY.Magnitude());
}

}  // namespace engine
