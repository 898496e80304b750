/*
 * Keeps a number within a range and shows it by moving the anchors of a fill and a handle
 * rectangle. Pointer input goes through UpdateDrag(), which turns a screen position into a
 * fraction of the track and hands it to SetNormalizedValue(); that and the other setters end in
 * Set(), which limits the value, redraws and notifies. The press handler must run before a drag,
 * because it sets offset_, which each drag step subtracts.
 */
#include "engine/ui/Slider.h"

#include <cmath>

namespace engine {

int Slider::AxisIndex() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
    // Set() returns early when the value itself is unchanged, yet its place in the range has
    // moved: with value 5, going from 0..10 to 0..20 takes the handle from 0.5 to 0.25.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    whole_ = on;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero, so it counts as the start of the track.
    if (std::fabs(max_ - min_) < 1e-6f) return 0;
    return Mathf::Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float n) {
    SetValue(Mathf::LerpUnclamped(min_, max_, Mathf::Clamp01(n)));
}

// NaN and infinities are ignored. The bounds may be given in either order, and listeners run last,
// when the value and the visuals already agree.
void Slider::Set(float v, bool notify) {
    if (!std::isfinite(v)) return;
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = Mathf::Clamp(v, lo, hi);
    if (whole_) v = std::round(v);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() const {
    const float n = normalizedValue();
    const int axis = AxisIndex();
    auto set = [axis](Vector2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (RectTransform* fill = fillRect.get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // At n = 0.25 the fill spans 0 to 0.25 of its parent, or 0.75 to 1 when reversed.
        if (Reversed())
            set(lo, 1 - n);
        else
            set(hi, n);
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        const float at = Reversed() ? 1 - n : n;
        set(lo, at);
        set(hi, at);
        handle->SetAnchors(lo, hi);
    }
}

// The track is the parent of the handle, or of the fill when there is no handle with a usable
// parent; null means there is nothing to drag along.
RectTransform* Slider::ClickRect() const {
    auto parentOf = [](RectTransform* rt) -> RectTransform* {
        Transform* p = rt ? rt->transform()->parent() : nullptr;
        return p ? RectTransform::Find(p->gameObject()) : nullptr;
    };
    if (RectTransform* r = parentOf(handleRect.get())) return r;
    return parentOf(fillRect.get());
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* area = ClickRect();
    if (!area) return;
    const Rect r = area->rect();
    const Vector2 local = area->ScreenPointToLocal(e.position) - offset_;
    const int axis = AxisIndex();
    const float span = axis == 0 ? r.width : r.height;
    if (span <= 0) return;
    // Example: with xMin -50, width 200 and local x 0, n is 50 / 200 = 0.25, or 0.75 when
    // reversed.
    float n = Mathf::Clamp01(((axis == 0 ? local.x - r.xMin() : local.y - r.yMin())) / span);
    if (Reversed()) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
    offset_ = {};
    // Pressed on the handle: keep the grip, so the handle does not jump under the finger.
    RectTransform* handle = handleRect.get();
    RectTransform* area = ClickRect();
    if (handle && area && handle->ContainsScreenPoint(e.position)) {
        const Vector2 handleCentre = handle->rect().center();
        const Vector3 w = handle->transform()->TransformPoint({handleCentre.x, handleCentre.y, 0});
        // Both points are taken in the track's space, as in UpdateDrag(). A press 3 units right of
        // the handle's centre gives an offset of 3, so a pointer at 53 later puts the centre at
        // 50.
        offset_ = area->ScreenPointToLocal(e.position) - area->ScreenPointToLocal({w.x, w.y});
    } else {
        UpdateDrag(e);
    }
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

void Slider::DeclareFields(FieldList<Slider>& f) {
    f.Inherit<Selectable>();
    f.Ref("fillRect", &Slider::fillRect);
    f.Ref("handleRect", &Slider::handleRect);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

}  // namespace engine
