#pragma once
// Pointer events for user-interface objects.
//
// In the input phase of each frame the event system reads engine::Input::FramePointerEvents()
// and, for each event in order:
//   press    finds the top-most raycast target under the pointer (higher canvases first, then
//            later-drawn graphics) and sends OnPointerDown to the first object, from the hit one
//            up through its parents, that handles it (when none does, the first that handles
//            clicks counts as pressed). The first drag handler up the chain is noted.
//   move     once the pointer has moved pixelDragThreshold from the press, OnBeginDrag and then
//            OnDrag go to the noted drag handler. When that is not the pressed object, the
//            pressed object gets OnPointerUp at once and no click (a drag in a scroll view
//            cancels the button under the finger).
//   release  OnPointerUp to the pressed object; OnPointerClick when the release is over the
//            same object that was pressed; OnEndDrag to a dragged handler.
// Handlers are interfaces that components implement (engine/ui/EventHandlers.h); every enabled
// component of the handling object gets the call. The return key sends OnSubmit to the selected object.
//
// A press that lands on a control (an object under a Selectable) or on a visible graphic does
// not reach the physics colliders below; a transparent full-screen surface lets it through.
#include <vector>

#include "engine/Component.h"
#include "engine/Loop.h"
#include "engine/Math.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class EventSystem final : public Component, public Subsystem {
public:
    ENGINE_COMPONENT(EventSystem)
    static void DeclareFields(FieldList<EventSystem>& f) {
        f.Ref("selected", &EventSystem::selected_).State();
    }
    EventSystem() = default;
    EventSystem(const EventSystem& other);

    // The enabled event system that handles input (the first one enabled), or null.
    static EventSystem* current();

    int pixelDragThreshold = 10;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Deselects the old object and selects the new one (null selects nothing).
    void SetSelectedGameObject(GameObject* go);
    // Whether the pointer's current position is over a raycast target.
    bool IsPointerOverGameObject() const;
    // Whether the primary pointer is held on something (a press is in progress).
    bool isPressing() const { return pressing_; }

    // Every raycast target under a screen point, over all canvases, the top-most first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screen);
    // Whether a press at this point should stay out of the world below: it hits a control or a
    // graphic that draws something.
    static bool BlocksWorldPointer(Vector2 screen);

    void OnEnable() override;
    void OnDisable() override;
    void PumpInput() override;

private:
    void Press(Vector2 p);
    void Move(Vector2 p);
    void Release(Vector2 p);
    void CancelDragPress();

    PointerEventData pointer_;
    bool pressing_ = false;
    Ref<GameObject> selected_;
};

}  // namespace engine
