#pragma once
// What pointer and selection events carry to their handlers (engine/ui/EventHandlers.h).
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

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

}  // namespace engine
