/*
 * Tints a target graphic to match whether the control is disabled, pressed, selected or at rest.
 * The pointer and selection handlers only set flags and call RefreshState, which derives the state
 * from them and starts a colour fade when it differs from the one last shown. While shown_ is
 * false no state counts as shown, so the next refresh applies its colour at once, without a fade.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {
Color Scaled(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a * k};
}
}  // namespace

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    if (!on) {
        // interactable_ is already false here, so a refresh set off by the deselection below finds
        // Disabled.
        isPointerDown_ = false;
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
    }
    RefreshState();
}

// The groups are asked on each call and nothing is cached, so a change in a group shows at the
// next RefreshState.
bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(transform());
}

// The order of the tests is the precedence: a control that is both held and selected looks
// Pressed, and a disabled one looks Disabled whatever its flags say.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    return SelectionState::Normal;
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (transition != Transition::ColorTint) return;
    Graphic* g = targetGraphic.get();
    if (!g) return;
    Color c = colors.normalColor;
    switch (state) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    // The multiplier scales alpha along with the colour channels.
    g->CrossFadeColor(Scaled(c, colors.colorMultiplier), instant ? 0 : colors.fadeDuration, true, true);
}

void Selectable::RefreshState(bool instant) {
    const SelectionState s = currentSelectionState();
    if (shown_ && s == shownState_) return;
    const bool first = !shown_;
    // Recorded before the transition, and even when DoStateTransition finds no graphic to tint.
    shown_ = true;
    shownState_ = s;
    DoStateTransition(s, instant || first);
}

void Selectable::Select() {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void Selectable::DeclareFields(FieldList<Selectable>& f) {
    f.Ref("targetGraphic", &Selectable::targetGraphic);
}

void Selectable::Awake() {
    // A target that was already assigned is kept.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // Without this, a state equal to the last one shown would return early and not be applied.
    shown_ = false;
    RefreshState(true);
}

void Selectable::OnDisable() {
    isPointerDown_ = false;
    hasSelection_ = false;
    // The transition below bypasses RefreshState, so shown_ stays false until the control is
    // enabled again.
    shown_ = false;
    // Back to the resting look, so a control shown again later does not come back pressed.
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    if (IsInteractable()) Select();
    // Set even when the control is not interactable; Disabled outranks it in
    // currentSelectionState.
    isPointerDown_ = true;
    RefreshState();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    // Releasing another button while the left one is held leaves the control pressed.
    if (e.button != InputButton::Left) return;
    isPointerDown_ = false;
    RefreshState();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    RefreshState();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    RefreshState();
}

}  // namespace engine
