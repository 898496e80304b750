/*
 * Derives UI rectangles from anchors, pivot and size delta, and keeps them in step with the plain
 * Transform. Sizes are computed on demand from the parent's rectangle, up to a root canvas, while
 * the position lives both in anchoredPosition_ and in the transform's local position. written_
 * holds the local position last stored, so a difference means other code moved the transform, and
 * that move is folded into anchoredPosition_. World-space queries run SyncChain first.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"
#include "ui/UiGeometry.h"

namespace engine {

namespace {
// The root canvas on this very object, which drives its rectangle instead of a parent.
const Canvas* DrivingCanvas(const RectTransform* rt) {
    const auto* c = static_cast<const Canvas*>(UIBehaviour::FindKind(rt->gameObject(), UIBehaviour::kCanvas));
    return c && c->isRootCanvas() ? c : nullptr;
}
Rect CanvasRect(const Canvas* c) {
    const Vector2 s = c->size();
    return {-s.x / 2, -s.y / 2, s.x, s.y};
}
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
}  // namespace

RectTransform* RectTransform::Of(GameObject* go) {
    if (auto* rt = Find(go)) return rt;
    return go->AddComponent<RectTransform>();
}

// The point that anchoredPosition_ is measured from: the pivot's fraction of the way across the
// anchor box. A parent spanning 0 to 200 with anchors 0.25 and 0.75 and pivot 0.5 gives 100.
Vector2 RectTransform::AnchorReference(const Rect& p) const {
    const Vector2 a = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
    return p.min() + Mul(p.size(), a);
}

// The pivot is the origin. Anchors 0 to 1 in a parent 200 wide with delta -20 give width 180, and
// pivot 0.5 puts the left edge at -90.
Rect RectTransform::RectIn(const Rect& p) const {
    const Vector2 size = Mul(p.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// With no parent, or a parent without a RectTransform, the rectangle is empty and the size comes
// from the delta alone.
Rect RectTransform::parentRect() const {
    const Transform* parent = transform() ? transform()->parent() : nullptr;
    if (!parent) return {};
    if (const auto* prt = Find(parent->gameObject())) return prt->rect();
    return {};
}

Rect RectTransform::rect() const {
    if (const Canvas* c = DrivingCanvas(this)) return CanvasRect(c);
    return RectIn(parentRect());
}

void RectTransform::Absorb() const {
    const Vector3 lp = transform()->localPosition();
    // Before the first sync written_ means nothing, so there is nothing to compare.
    if (!synced_) return;
    if (lp.x != written_.x || lp.y != written_.y) {
        anchoredPosition_ += Vector2{lp.x, lp.y} - written_;
        written_ = {lp.x, lp.y};
    }
}

// Places the object within `parent` and returns its own rectangle, ready to be the parent of the
// next level. underCanvas skips the canvas lookup for a caller that knows the object is not a root
// canvas.
Rect RectTransform::SyncWithParent(const Rect& parent, bool underCanvas) const {
    if (const Canvas* c = underCanvas ? nullptr : DrivingCanvas(this)) {
        c->Refresh();
        return CanvasRect(c);
    }
    Transform* t = transform();
    const Vector3 lp = t->localPosition();
    if (!synced_) {
        // Adopt wherever the object already is.
        anchoredPosition_ = Vector2{lp.x, lp.y} - AnchorReference(parent);
        synced_ = true;
    } else if (lp.x != written_.x || lp.y != written_.y) {
        anchoredPosition_ += Vector2{lp.x, lp.y} - written_;
    }
    // An outside move is already absorbed here, so it survives: a local x pushed from 50 to 58 has
    // added 8 to the anchored position.
    const Vector2 want = AnchorReference(parent) + anchoredPosition_;
    if (want.x != lp.x || want.y != lp.y) t->SetLocalPosition({want.x, want.y, lp.z});
    written_ = want;
    return RectIn(parent);
}

// Goes from the root down, because each rectangle needs its parent's. An ancestor without a
// RectTransform passes an empty one on.
void RectTransform::SyncChain() const {
    std::vector<const Transform*> chain;
    for (const Transform* t = transform(); t; t = t->parent()) chain.push_back(t);
    Rect parent;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const auto* rt = Find((*it)->gameObject());
        parent = rt ? rt->SyncWithParent(parent) : Rect{};
    }
}

Vector2 RectTransform::anchoredPosition() const {
    if (!synced_) SyncWithParent(parentRect());
    Absorb();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    const Rect parent = parentRect();
    // Absorbs any pending outside move under the old value; otherwise the second sync would add
    // that move on top of p.
    SyncWithParent(parent);
    if (p != anchoredPosition_) Touched();
    anchoredPosition_ = p;
    SyncWithParent(parent);
}

void RectTransform::SetAnchorMin(Vector2 a) {
    SetAnchors(a, anchorMax_);
}
void RectTransform::SetAnchorMax(Vector2 a) {
    SetAnchors(anchorMin_, a);
}
// anchoredPosition_ is kept, so the object moves along with its reference point.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    const Rect parent = parentRect();
    SyncWithParent(parent);
    if (min != anchorMin_ || max != anchorMax_) Touched();
    anchorMin_ = min;
    anchorMax_ = max;
    SyncWithParent(parent);
}
void RectTransform::SetPivot(Vector2 p) {
    const Rect parent = parentRect();
    SyncWithParent(parent);
    if (p != pivot_) Touched();
    pivot_ = p;
    SyncWithParent(parent);
}
// The object's own position does not depend on the size delta, so no sync is needed.
void RectTransform::SetSizeDelta(Vector2 s) {
    if (s != sizeDelta_) Touched();
    sizeDelta_ = s;
}

void RectTransform::Touched() const {
    if (Transform* t = transform()) t->MarkChanged();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Mul(sizeDelta_, pivot_);
}
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Mul(sizeDelta_, Vector2{1, 1} - pivot_);
}
// Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5 and d of 10,
// the size drops by 10 and the position rises by 5, so offsetMax is unchanged.
void RectTransform::SetOffsetMin(Vector2 o) {
    const Vector2 d = o - offsetMin();
    if (d != Vector2{}) Touched();
    sizeDelta_ -= d;
    SetAnchoredPosition(anchoredPosition() + Mul(d, Vector2{1, 1} - pivot_));
}
void RectTransform::SetOffsetMax(Vector2 o) {
    const Vector2 d = o - offsetMax();
    if (d != Vector2{}) Touched();
    sizeDelta_ += d;
    SetAnchoredPosition(anchoredPosition() + Mul(d, pivot_));
}

// Solves RectIn for the delta: 300 wide in a parent of 400 with anchors 0.5 apart needs a delta of
// 100.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect p = parentRect();
    Vector2 s = sizeDelta_;
    if (axis == Axis::Horizontal)
        s.x = size - p.width * (anchorMax_.x - anchorMin_.x);
    else
        s.y = size - p.height * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(s);
}

void RectTransform::Stretch() {
    sizeDelta_ = {};
    SetAnchors({0, 0}, {1, 1});
    SetAnchoredPosition({});
}

// The order is lower-left, upper-left, upper-right, lower-right in the object's own axes; code
// that averages corners 0 and 2 to find the centre relies on it.
std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    SyncChain();
    const uidetail::ScreenMap m = uidetail::MapOf(transform());
    const Rect r = rect();
    return {m({r.xMin(), r.yMin()}), m({r.xMin(), r.yMax()}), m({r.xMax(), r.yMax()}),
            m({r.xMax(), r.yMin()})};
}

Rect RectTransform::WorldBounds() const {
    const auto c = GetWorldCorners();
    return uidetail::BoundsOf(c.data(), c.size());
}

Vector2 RectTransform::ScreenPointToLocal(Vector2 screen) const {
    SyncChain();
    const Vector3 p = transform()->InverseTransformPoint({screen.x, screen.y, 0});
    return {p.x, p.y};
}

// Testing in local space accounts for rotation and scale, and points on the edges count as inside.
bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    const Vector2 local = ScreenPointToLocal(screen);
    const Rect r = rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
