/*
 * Shrinks a transform while the left button holds the control, and raises one click event for
 * pointer clicks and submits alike. Start, or RefreshSizeCache later, settles the rest and pressed
 * scales; the pointer handlers then just write one of the two. Both click paths go through Press,
 * which refuses when the control is inactive or not interactable.
 */
#include "game/screens/widgets/ButtonScale.h"

#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using engine::InputButton;
using engine::Vector3;

void ButtonScale::DeclareFields(engine::FieldList<ButtonScale>& f) {
    f.Inherit<Selectable>();
    f.Ref("target", &ButtonScale::target);
}

engine::Transform* ButtonScale::Target() const {
    engine::Transform* t = target.get();
    return t ? t : transform();
}

void ButtonScale::Start() {
    transition = Transition::None;
    if (!target) target = transform();
    if (cacheSizeBase == Vector3::zero()) cacheSizeBase = transform()->localScale();
    // Multiplying per axis keeps signs: a rest scale of (-1, 1, 1) with the default size gives
    // (-0.95, 0.95, 0.95).
    sizeDown = Vector3::Scale(cacheSizeBase, size);
}

void ButtonScale::RefreshSizeCache() {
    cacheSizeBase = Target()->localScale();
    sizeDown = Vector3::Scale(cacheSizeBase, size);
}

void ButtonScale::OnPointerDown(engine::PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    Selectable::OnPointerDown(e);
    // The stored scale is absolute, so repeated presses do not shrink the target further.
    Target()->SetLocalScale(sizeDown);
}

void ButtonScale::OnPointerUp(engine::PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    Selectable::OnPointerUp(e);
    Target()->SetLocalScale(cacheSizeBase);
}

void ButtonScale::OnPointerClick(engine::PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    Press();
}

void ButtonScale::Press() {
    if (!IsActive() || !IsInteractable()) return;
    transition = Transition::None;
    m_OnClick.Invoke();
}

void ButtonScale::OnSubmit(engine::BaseEventData&) {
    Press();
    // The press may have switched the control off.
    if (!IsActive() || !IsInteractable()) return;
    DoStateTransition(SelectionState::Pressed, false);
    StartCoroutine(OnFinishSubmit());
}

engine::IEnumerator ButtonScale::OnFinishSubmit() {
    const float fadeTime = colors.fadeDuration;
    float elapsed = 0;
    while (elapsed < fadeTime) {
        // Unscaled time lets the pressed look end even while game time is stopped.
        elapsed += engine::Time::unscaledDeltaTime();
        co_yield nullptr;
    }
    // The state is read after the wait, so a change made during the fade is respected.
    DoStateTransition(currentSelectionState(), false);
}

void ButtonScale::Active_Interactable(bool isActive) {
    SetInteractable(isActive);
    const float alpha = isActive ? 1.0f : 0.5f;
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        group->alpha = alpha;
    } else if (auto* image = GetComponent<engine::Image>()) {
        image->color.a = alpha;
    }
}
