/*
 * Moves a content rectangle within a viewport by dragging, and lets it coast or spring back after
 * release. The drag handlers place the content relative to where the drag began; LateUpdate runs
 * the motion after release, measures velocity during a drag and reports changes. Both use
 * CalculateOffset, which returns the correction that brings the content back to the view's edges,
 * or zero. Bounds are in the viewport's local space, while moves are applied to the content's
 * anchored position.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/Time.h"

namespace engine {

namespace {
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Resistance past the edge: the further out, the less the content follows the finger.
float RubberDelta(float overStretching, float viewSize) {
    // The result grows towards viewSize without reaching it: 100 past the edge of a view of 550
    // gives k of about 0.09, so the content shows about 50.
    if (viewSize <= 0) return overStretching;
    const float k = 1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1);
    return k * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped approach of `target` taking about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for positive x, so a long frame cannot make
    // the motion blow up.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // A step that went past the target is cut back to it, and the speed is cleared so that it does
    // not swing to the other side.
    if ((target - current > 0) == (out > target)) {
        out = target;
        speed = 0;
    }
    return out;
}
}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return RectTransform::Find(gameObject());
}

Rect ScrollRect::ViewBounds() const {
    const RectTransform* v = viewRect();
    return v ? v->rect() : Rect{};
}

// Going through world corners allows for rotated or scaled content; the result is the box around
// them in the viewport's axes.
Rect ScrollRect::ContentBounds() const {
    const RectTransform* c = content.get();
    const RectTransform* v = viewRect();
    if (!c || !v) return {};
    Vector2 local[4];
    const auto world = c->GetWorldCorners();
    for (int i = 0; i < 4; ++i) {
        const Vector3 p = v->transform()->InverseTransformPoint(
            {world[static_cast<size_t>(i)].x, world[static_cast<size_t>(i)].y, 0});
        local[i] = {p.x, p.y};
    }
    float x0 = local[0].x, y0 = local[0].y, x1 = x0, y1 = y0;
    for (const Vector2& p : local) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

// delta is a move not yet made, so a position can be checked before it is applied. An axis that
// does not scroll gets no correction.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (movementType == MovementType::Unrestricted || !content) return offset;
    const Rect cb = ContentBounds(), vb = ViewBounds();
    const Vector2 pivot = content->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;
        float lo = At(cb.min(), axis) + At(delta, axis), hi = At(cb.max(), axis) + At(delta, axis);
        const float viewLo = At(vb.min(), axis), viewHi = At(vb.max(), axis);
        // Content smaller than the view counts as view-sized around its pivot, so it rests there.
        const float excess = (viewHi - viewLo) - (hi - lo);
        // A view of 0 to 100 with content from 20 to 80 and pivot 0 has an excess of 40, so the
        // content counts as 20 to 120 and the offset becomes -20, back to the lower edge.
        if (excess > 0) {
            lo -= excess * At(pivot, axis);
            hi += excess * (1 - At(pivot, axis));
        }
        // For larger content a gap can open at either edge: content from -230 to 70 in a view of 0
        // to 100 gives 30.
        if (lo > viewLo)
            At(offset, axis) = viewLo - lo;
        else if (hi < viewHi)
            At(offset, axis) = viewHi - hi;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vector2 now = c->anchoredPosition();
    // An axis switched off keeps its present value, whatever the caller worked out.
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    if (p != now) c->SetAnchoredPosition(p);
}

// 0 means the content's lower or left edge is in view, 1 the opposite one. Content 300 long
// starting 50 before a view of 100 gives 50 / 200 = 0.25. When nothing is hidden there is no range
// to divide by, so the answer is 0 or 1.
Vector2 ScrollRect::normalizedPosition() const {
    const Rect cb = ContentBounds(), vb = ViewBounds();
    Vector2 n{};
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = At(cb.size(), axis) - At(vb.size(), axis);
        const float past = At(vb.min(), axis) - At(cb.min(), axis);
        At(n, axis) = hidden <= 0 ? (past > 0 ? 1.0f : 0.0f) : past / hidden;
    }
    return n;
}

// Reverses normalizedPosition: finds where the content's minimum edge belongs and shifts by the
// difference. p is not clamped, so values outside 0 to 1 put the content past its edge.
void ScrollRect::SetNormalizedPosition(Vector2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    const Rect cb = ContentBounds(), vb = ViewBounds();
    Vector2 pos = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = At(cb.size(), axis) - At(vb.size(), axis);
        const float wantMin = At(vb.min(), axis) - At(p, axis) * hidden;
        At(pos, axis) += wantMin - At(cb.min(), axis);
    }
    c->SetAnchoredPosition(pos);
    velocity_ = {};
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, normalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    // A press alone stops coasting content, even if no drag follows.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != InputButton::Left || !isActiveAndEnabled() || !content || !viewRect()) return;
    // Measured in the viewport's space, which does not move with the content during the drag.
    pointerStartLocal_ = viewRect()->ScreenPointToLocal(e.position);
    contentStart_ = content->anchoredPosition();
    prevPosition_ = contentStart_;
    hasPrev_ = true;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != InputButton::Left || !isActiveAndEnabled() || !content) return;
    const Vector2 local = viewRect()->ScreenPointToLocal(e.position);
    // Computed from the start of the drag rather than added up per event, so errors do not build
    // up and returning the finger returns the content.
    Vector2 pos = contentStart_ + (local - pointerStartLocal_);
    const Vector2 offset = CalculateOffset(pos - content->anchoredPosition());
    // Pulls the position fully back to the edge; the elastic branch then lets part of it out
    // again. An offset of -100 in a view of 550 goes back 100 and out about 50.
    pos += offset;
    if (movementType == MovementType::Elastic) {
        const Rect vb = ViewBounds();
        for (int axis = 0; axis < 2; ++axis)
            if (At(offset, axis) != 0) At(pos, axis) -= RubberDelta(At(offset, axis), At(vb.size(), axis));
    }
    SetContentAnchoredPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    // velocity_ is kept, so LateUpdate can coast on it.
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
    elasticSpeed_ = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    // Unscaled time keeps scrolling alive while game time is slowed or paused.
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset({});
    if (!dragging_ && freeMovement_ && dt > 0 && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 pos = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                // elasticSpeed_ carries the spring's speed from frame to frame, since SmoothDamp
                // needs its previous value.
                float& speed = At(elasticSpeed_, axis);
                At(pos, axis) =
                    SmoothDamp(At(pos, axis), At(pos, axis) + At(offset, axis), speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                At(velocity_, axis) = speed;
            } else if (inertia) {
                float& v = At(velocity_, axis);
                // decelerationRate is the fraction of speed left after one second, which makes the
                // decay independent of frame rate: 0.25 over half a second halves the speed.
                v *= std::pow(decelerationRate, dt);
                // Decay alone would only creep towards zero, so speeds below one unit per second
                // count as rest.
                if (std::fabs(v) < 1) v = 0;
                At(pos, axis) += v * dt;
            } else {
                At(velocity_, axis) = 0;
            }
        }
        // The step just computed may cross an edge, so the planned move is corrected before it is
        // applied.
        if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - c->anchoredPosition());
        SetContentAnchoredPosition(pos);
    }
    const Vector2 now = c->anchoredPosition();
    // Measured whatever `inertia` says: PageView reads it to tell a flick.
    if (dragging_ && dt > 0)
        velocity_ = Vector2::Lerp(velocity_, (now - prevPosition_) / dt, std::min(1.0f, dt * 10));
    // With no earlier position to compare, the current one is only recorded and listeners are not
    // called.
    if (!hasPrev_ || now != prevPosition_) {
        if (hasPrev_) onValueChanged.Invoke(normalizedPosition());
        prevPosition_ = now;
        hasPrev_ = true;
    }
}

void ScrollRect::DeclareFields(FieldList<ScrollRect>& f) {
    f.Ref("content", &ScrollRect::content);
    f.Ref("viewport", &ScrollRect::viewport);
}

}  // namespace engine
