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
// Handlers are interfaces that components implement; every enabled component of the handling
// object gets the call. The return key sends OnSubmit to the selected object.
//
// A press that lands on a control (an object under a Selectable) or on a visible graphic does
// not reach the physics colliders below; a transparent full-screen surface lets it through.
#include <exception>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Math.h"
#include "engine/Transform.h"

namespace engine {

class Canvas;
class Graphic;

enum class InputButton { Left, Right, Middle };

struct RaycastResult {
    Ref<GameObject> gameObject;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Vector2 screenPosition;
    int depth = 0;  // draw order inside its canvas; higher is on top
};

struct BaseEventData {
    Ref<GameObject> selectedObject;
    bool used = false;
    void Use() { used = true; }
};

// Transient: handlers must not keep a reference to it.
struct PointerEventData : BaseEventData {
    Vector2 position;       // screen pixels, origin at the bottom-left
    Vector2 pressPosition;  // where the press began
    Vector2 delta;          // movement since the previous event
    InputButton button = InputButton::Left;
    int clickCount = 0;
    float clickTime = 0;  // unscaled time of the last press
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;     // a potential-drag handler may switch it off
    Ref<GameObject> pointerPress;     // the object that took the press
    Ref<GameObject> rawPointerPress;  // the object hit by the press
    Ref<GameObject> pointerDrag;      // the object that takes the drag
    Ref<GameObject> lastPress;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct ISelectHandler {
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(BaseEventData& e) = 0;
};
struct IDeselectHandler {
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& e) = 0;
};
struct ISubmitHandler {
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit(BaseEventData& e) = 0;
};

namespace ExecuteEvents {
// The enabled components of `go` that implement H.
template <class H>
std::vector<Ref<Component>> HandlersOn(const GameObject* go) {
    std::vector<Ref<Component>> out;
    if (!go || go->destroying() || !go->activeInHierarchy()) return out;
    for (const auto& c : go->components())
        if (!c->destroying() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get()))
            out.emplace_back(c.get());
    return out;
}
// The first object from `go` up through its parents with a handler for H, or null.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
    for (GameObject* o = go; o;
         o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr)
        if (!HandlersOn<H>(o).empty()) return o;
    return nullptr;
}
// Calls `fn` on every handler of `go`; false when it has none.
template <class H, class Fn>
bool Execute(GameObject* go, Fn&& fn) {
    const auto handlers = HandlersOn<H>(go);
    for (const Ref<Component>& c : handlers)
        if (Component* live = c.get(); live && live->isActiveAndEnabled()) {
            // A failing handler is logged, as every other callback is; the game goes on.
            try {
                fn(*dynamic_cast<H*>(live));
            } catch (const std::exception& e) {
                Debug::LogError("pointer handler on " + go->name() + " failed: " + e.what());
            }
        }
    return !handlers.empty();
}
// Execute on the first object up the chain that handles H; returns that object or null.
template <class H, class Fn>
GameObject* ExecuteHierarchy(GameObject* go, Fn&& fn) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, fn);
    return target;
}
}  // namespace ExecuteEvents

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
