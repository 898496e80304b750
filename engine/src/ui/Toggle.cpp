/*
 * Holds an on/off value on top of Selectable and shows it through the alpha of a graphic. A click
 * or submit flips it through Set(), which ignores a value already held, then updates the graphic
 * before notifying.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    isOn_ = on;
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() const {
    if (Graphic* g = graphic.get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, 0, true);
}

void Toggle::DeclareFields(FieldList<Toggle>& f) {
    f.Inherit<Selectable>();
    f.Ref("graphic", &Toggle::graphic);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Set() skips unchanged values, so the starting state has to be shown here.
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnSubmit(BaseEventData&) {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace engine
