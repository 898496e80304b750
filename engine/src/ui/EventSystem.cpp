/*
 * Turns a frame's pointer events into handler calls on interface objects, and keeps the selected
 * object. PumpInput feeds each event to Press, Move, Release or CancelDragPress, which share
 * pointer_ (the data handed to handlers) and pressing_ (whether a press is under way). Press picks
 * the press and drag targets, Move starts and feeds a drag, and Release or a cancel ends both. The
 * same hit test also tells the 2D physics which screen points the interface covers. Several
 * systems can be enabled, but only the first of them pumps input.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {
// Kept in the order of enabling: the front entry is the current system, and the next one takes
// over when it is disabled.
std::vector<EventSystem*>& Enabled() {
    static std::vector<EventSystem*> v;
    return v;
}
constexpr float kDoubleClickSeconds = 0.3f;

// A miss still carries the position, with a null gameObject, so callers test that field.
RaycastResult TopHit(Vector2 p) {
    auto hits = EventSystem::RaycastAll(p);
    if (hits.empty()) return {nullptr, nullptr, nullptr, p, 0};
    return hits.front();
}
}  // namespace

// Selection and the press under way stay with the original; of its own fields a copy takes only
// the drag threshold.
EventSystem::EventSystem(const EventSystem& other)
    : Component(other), Subsystem(other), pixelDragThreshold(other.pixelDragThreshold) {}

EventSystem* EventSystem::current() {
    return Enabled().empty() ? nullptr : Enabled().front();
}

void EventSystem::OnEnable() {
    Enabled().push_back(this);
    Loop::AddSubsystem(this);
    // Presses on controls and pictures stay out of the colliders below them.
    Physics2D::SetPointerBlocked([](Vector2 screen) { return BlocksWorldPointer(screen); });
}

void EventSystem::OnDisable() {
    // Ends the press first, so its targets still get their pointer-up and end-drag calls.
    if (pressing_) CancelDragPress();
    std::erase(Enabled(), this);
    Loop::RemoveSubsystem(this);
    // The blocker serves all systems alike, so it goes only with the last enabled one.
    if (Enabled().empty()) Physics2D::SetPointerBlocked({});
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) {
    std::vector<RaycastResult> all;
    for (Canvas* c : Canvas::CanvasesTopFirst()) {
        auto hits = c->Raycast(screen);
        all.insert(all.end(), hits.begin(), hits.end());
    }
    return all;
}

// Judges the top hit alone. Anything inside a Selectable blocks, even when fully transparent;
// other graphics block only while their effective alpha is above zero.
bool EventSystem::BlocksWorldPointer(Vector2 screen) {
    const RaycastResult top = TopHit(screen);
    GameObject* go = top.gameObject.get();
    if (!go) return false;
    if (go->GetComponentInParent<Selectable>()) return true;
    return top.graphic && top.graphic->EffectiveColor().a > 0;
}

bool EventSystem::IsPointerOverGameObject() const {
    return TopHit(Input::mousePosition()).gameObject != nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selected_.get() == go) return;
    BaseEventData e;
    if (GameObject* old = selected_.get()) {
        e.selectedObject = old;
        ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(e); });
    }
    // OnDeselect has run while selected_ still named the old object; OnSelect runs once it names
    // the new one. Null only clears the selection.
    selected_ = go;
    if (go) {
        BaseEventData s;
        s.selectedObject = go;
        ExecuteEvents::Execute<ISelectHandler>(go, [&](ISelectHandler& h) { h.OnSelect(s); });
    }
}

void EventSystem::PumpInput() {
    if (current() != this) return;
    // A copy: handlers may feed or clear input while we go.
    const std::vector<Input::PointerEvent> events = Input::FramePointerEvents();
    // Screens built or changed since the last frame get their layout before the hit tests.
    if (!events.empty())
        for (Canvas* c : Canvas::CanvasesTopFirst()) c->UpdateLayout();
    for (const Input::PointerEvent& ev : events) {
        switch (ev.kind) {
            case Input::PointerEvent::Down:
                Press(ev.position);
                break;
            case Input::PointerEvent::Move:
                Move(ev.position);
                break;
            case Input::PointerEvent::Up:
                Release(ev.position);
                break;
            case Input::PointerEvent::Cancel:
                if (pressing_) CancelDragPress();
                break;
        }
    }
    // Read after the pointer events, so a press in this same frame that changed the selection
    // decides who gets the submit.
    if (GameObject* sel = selected_.get();
        sel && (Input::GetKeyDown("return") || Input::GetKeyDown("keypad enter"))) {
        BaseEventData e;
        e.selectedObject = sel;
        ExecuteEvents::Execute<ISubmitHandler>(sel, [&](ISubmitHandler& h) { h.OnSubmit(e); });
    }
}

void EventSystem::Press(Vector2 p) {
    if (pressing_) Release(pointer_.position);  // a release we never saw
    PointerEventData& e = pointer_;
    // Release leaves pointerPress set, so it normally names the previous press. It is null when a
    // drag took that press over or the object is gone, and then the older lastPress stands in.
    // These three values must be saved before the reset below wipes them.
    const Ref<GameObject> lastPress = e.pointerPress.get() ? e.pointerPress : e.lastPress;
    const float lastTime = e.clickTime;
    const int lastCount = e.clickCount;
    e = PointerEventData{};
    e.position = e.pressPosition = p;
    e.eligibleForClick = true;
    e.useDragThreshold = true;
    e.pointerCurrentRaycast = e.pointerPressRaycast = TopHit(p);
    pressing_ = true;
    GameObject* hit = e.pointerCurrentRaycast.gameObject.get();

    // Pressing anything that cannot be selected ends the selection.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(hit) != selected_.get())
        SetSelectedGameObject(nullptr);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    // Without a pointer-down handler, the object that would take the click counts as pressed, so
    // Release has something to match.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);

    const float now = Time::unscaledTime();
    // Time runs from press to press. Presses on one object at 1.0 s and 1.2 s count 1, then 2; a
    // third at 1.6 s comes 0.4 s later and starts again at 1.
    e.clickCount =
        (pressed && pressed == lastPress.get() && now - lastTime < kDoubleClickSeconds) ? lastCount + 1 : 1;
    e.clickTime = now;
    e.pointerPress = pressed;
    e.rawPointerPress = hit;
    e.lastPress = lastPress;
    // The drag target is fixed here, so it keeps receiving moves after the pointer has left it.
    e.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    if (GameObject* drag = e.pointerDrag.get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void EventSystem::Move(Vector2 p) {
    if (!pressing_) return;
    PointerEventData& e = pointer_;
    e.delta = p - e.position;
    e.position = p;
    e.pointerCurrentRaycast = TopHit(p);
    GameObject* drag = e.pointerDrag.get();
    if (!drag) return;
    if (!e.dragging) {
        const float threshold = static_cast<float>(pixelDragThreshold);
        // Compares squares of the distance from the press point, not from the last move. With a
        // threshold of 10, an offset of (6, 7) gives 85 < 100 and waits, while (8, 7) gives 113
        // and starts the drag.
        if (e.useDragThreshold && (p - e.pressPosition).SqrMagnitude() < threshold * threshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        e.dragging = true;
    }
    // The drag belongs to another object than the press: the press ends here, without a click.
    if (GameObject* press = e.pointerPress.get(); press && press != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        e.eligibleForClick = false;
        e.pointerPress = nullptr;
        e.rawPointerPress = nullptr;
    }
    // Looked up again because the handlers above may have destroyed the target or cancelled the
    // press.
    if ((drag = e.pointerDrag.get()))
        ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::Release(Vector2 p) {
    if (!pressing_) return;
    PointerEventData& e = pointer_;
    e.delta = p - e.position;
    e.position = p;
    e.pointerCurrentRaycast = TopHit(p);
    // Cleared before any handler runs: one that disables this system would otherwise make
    // OnDisable end the same press a second time.
    pressing_ = false;
    GameObject* press = e.pointerPress.get();
    if (press)
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    GameObject* releasedOver =
        ExecuteEvents::GetEventHandler<IPointerClickHandler>(e.pointerCurrentRaycast.gameObject.get());
    // A click needs the same click handler under the pointer at press and release, and no drag
    // that took the press away. pointerPress is read again since OnPointerUp may have changed it.
    if ((press = e.pointerPress.get()) && press == releasedOver && e.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(press,
                                                     [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    if (GameObject* drag = e.pointerDrag.get(); drag && e.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    // pointerPress, clickTime and clickCount stay as they are, for the next Press to count
    // repeated clicks.
    e.eligibleForClick = false;
    e.dragging = false;
    e.pointerDrag = nullptr;
    e.rawPointerPress = nullptr;
}

// Ends the press without a click. The full reset also forgets the last press, so the next one
// counts from 1.
void EventSystem::CancelDragPress() {
    PointerEventData& e = pointer_;
    pressing_ = false;
    if (GameObject* press = e.pointerPress.get())
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    if (GameObject* drag = e.pointerDrag.get(); drag && e.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    e = PointerEventData{};
}

}  // namespace engine
