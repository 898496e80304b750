#pragma once
// A scroll view: dragging moves the content rectangle inside the viewport, horizontally and/or
// vertically. Clamped keeps the content covering the viewport; Elastic lets it overshoot with
// growing resistance and springs back after the release; Unrestricted does neither. With
// inertia the content coasts after a flick, slowing by decelerationRate per second.
// The viewport (this object when none is set) should carry a RectMask2D so that content outside
// it is neither drawn nor pressed, and a raycast-target graphic so that a press anywhere on it
// starts a drag.
// Times are real time: a scroll view works while the game time is frozen.
#include "engine/Event.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    ENGINE_COMPONENT(ScrollRect)

    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of the speed left after one second
    Event<Vector2> onValueChanged;    // normalizedPosition after each move

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    // 0 shows the content's left (bottom) end, 1 its right (top) end.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);

    RectTransform* viewRect() const;
    // The content's and the viewport's rectangles in the viewport's space.
    Rect ContentBounds() const;
    Rect ViewBounds() const;

    static void DeclareFields(FieldList<ScrollRect>& f);
    void OnDisable() override;
    void LateUpdate() override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

protected:
    // Moves the content to an anchored position (the disabled axes stay where they are).
    void SetContentAnchoredPosition(Vector2 p);
    // How far the content must move to respect the bounds if it moved by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    // Elastic and inertial movement; PageView switches it off while it glides.
    bool freeMovement_ = true;

private:
    Vector2 pointerStartLocal_{};
    Vector2 contentStart_{};
    Vector2 prevPosition_{};
    Vector2 velocity_{};
    Vector2 elasticSpeed_{};
    bool dragging_ = false;
    bool hasPrev_ = false;
};

}  // namespace engine
