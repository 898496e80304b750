/*
 * Converts pointer events from screen to world points and passes them on at once, keeping no state
 * between them.
 */
#include "game/gameplay/InputManager.h"

namespace Zorvin {

engine::Vector2 InputManager::ToWorld(engine::Vector2 screen) const {
    // Listeners are still called without a camera, so a press is not lost.
    if (!camGameplay) return {};
    return camGameplay->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
}

void InputManager::OnPointerDown(engine::PointerEventData& e) {
    OnMouseDown.Invoke(ToWorld(e.position));
}

void InputManager::OnPointerUp(engine::PointerEventData& e) {
    OnMouseUp.Invoke(ToWorld(e.position));
}

void InputManager::OnDrag(engine::PointerEventData& e) {
    OnMouseMove.Invoke(ToWorld(e.position));
}

}  // namespace Zorvin
