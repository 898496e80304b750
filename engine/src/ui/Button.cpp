/*
 * Fires onClick on a left click or a submit; a submit also shows the pressed look for one fade
 * time.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    Press();
    // The onClick handlers run by Press may have disabled the button.
    if (!IsActive() || !IsInteractable()) return;
    DoStateTransition(SelectionState::Pressed, false);
    StartCoroutine(FinishSubmit());
}

IEnumerator Button::FinishSubmit() {
    co_yield WaitForSecondsRealtime{colors.fadeDuration};
    DoStateTransition(currentSelectionState(), false);
}

}  // namespace engine
