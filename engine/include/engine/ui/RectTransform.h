#pragma once
// The layout rectangle of a user-interface object, placed relative to its parent's rectangle.
//
// Units are canvas units (screen pixels divided by the canvas's scale factor). The anchors are
// fractions of the parent's rectangle: anchorMin and anchorMax equal pin the object to a point,
// apart they stretch it. The pivot is the object's own origin as a fraction of its size;
// anchoredPosition is where the pivot sits relative to the anchors' reference point, and
// sizeDelta is how much bigger the rectangle is than the anchors' span.
//
// The object's Transform carries the result: its local position is the pivot's place in the
// parent (relative to the parent's pivot), and its local scale and rotation apply to drawing and
// hit tests. Moving the Transform (a tween, SetLocalPosition) moves anchoredPosition with it.
// For a screen-space canvas, world coordinates are screen pixels with the origin at the
// bottom-left.
#include <array>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Rect.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform final : public UIBehaviour {
public:
    ENGINE_COMPONENT(RectTransform)
    RectTransform() : UIBehaviour(kRectTransform) {}

    enum class Axis { Horizontal, Vertical };

    // The rectangle transform of `go`, added when it has none.
    static RectTransform* Of(GameObject* go);
    // The rectangle transform of `go`, or null.
    static RectTransform* Find(const GameObject* go) {
        return static_cast<RectTransform*>(FindKind(go, kRectTransform));
    }

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMin(Vector2 a);
    void SetAnchorMax(Vector2 a);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 p);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 s);
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 o);
    void SetOffsetMax(Vector2 o);
    // Makes the rectangle `size` long on one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors at the parent's corners with no offsets: fills the parent.
    void Stretch();

    // The rectangle in the object's own space: (0, 0) is the pivot.
    Rect rect() const;
    // The parent's rectangle in the parent's space (empty at the origin when it has none).
    Rect parentRect() const;
    // Corners in world space (screen pixels under a screen-space canvas): bottom-left,
    // top-left, top-right, bottom-right, with scale and rotation applied.
    std::array<Vector2, 4> GetWorldCorners() const;
    // The axis-aligned box around the world corners.
    Rect WorldBounds() const;
    // A screen point in the object's own space (the space of rect()).
    Vector2 ScreenPointToLocal(Vector2 screen) const;
    bool ContainsScreenPoint(Vector2 screen) const;

    // Brings the Transform up to date with `parentRect` (callers that walk a hierarchy pass the
    // rectangle they already know). Returns this object's rect(). A walk below a canvas passes
    // underCanvas, since nothing there can be a canvas's own rectangle.
    Rect SyncWithParent(const Rect& parentRect, bool underCanvas = false) const;
    // Canvas bookkeeping: keeps `r` as the rectangle of the last layout; true when it differs
    // from the one kept before (so what is below must be laid out again).
    bool TakeLaidOutRect(const Rect& r) const {
        const bool changed = !hasLaidOutRect_ || !(r == laidOutRect_);
        laidOutRect_ = r;
        hasLaidOutRect_ = true;
        return changed;
    }

private:
    Vector2 AnchorReference(const Rect& parent) const;
    Rect RectIn(const Rect& parent) const;
    // Brings every rectangle transform from the root down to this one up to date.
    void SyncChain() const;
    // Moves made to the Transform since the last sync are added to anchoredPosition.
    void Absorb() const;
    // A setting changed: the canvas above must lay out again.
    void Touched() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    mutable Vector2 anchoredPosition_{};
    mutable Vector2 written_{};  // the local x, y this component last gave the Transform
    mutable bool synced_ = false;
    mutable Rect laidOutRect_{};
    mutable bool hasLaidOutRect_ = false;
};

}  // namespace engine
