#pragma once
// A pressable control that shrinks while it is held: the game's button. It takes part in the
// toolkit's pointer and submit events like the toolkit's own button, but shows its state by
// scale instead of by colour: `target` goes to `sizeDown` while the primary button is held and
// back to `cacheSizeBase` when it is released.
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"

class ButtonScale : public engine::Selectable,
                    public engine::IPointerClickHandler,
                    public engine::ISubmitHandler {
public:
    ENGINE_COMPONENT(ButtonScale)

    using ButtonClickedEvent = engine::Event<>;

    engine::Ref<engine::Transform> target;      // what shrinks; the own transform when unset
    engine::Vector3 size{0.95f, 0.95f, 0.95f};  // pressed scale, as a factor of the rest scale per axis
    engine::Vector3 cacheSizeBase{};            // rest scale; zero: the own scale, taken at start
    engine::Vector3 sizeDown{};                 // pressed scale = cacheSizeBase × size

    ButtonClickedEvent& onClick() { return m_OnClick; }

    // Raises onClick when the control is active and interactable.
    void Press();
    // Switches interaction and shows it: alpha 1 when active, 0.5 when not (on the object's
    // canvas group, else on its image).
    void Active_Interactable(bool isActive);
    // After code has set target's scale itself (a mirrored bubble): that scale becomes the rest
    // scale, and the pressed scale follows it, so a mirrored control stays mirrored when held.
    void RefreshSizeCache();

    static void DeclareFields(engine::FieldList<ButtonScale>& f);
    void Start() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnSubmit(engine::BaseEventData& e) override;

private:
    engine::IEnumerator OnFinishSubmit();
    engine::Transform* Target() const;

    ButtonClickedEvent m_OnClick;
};
