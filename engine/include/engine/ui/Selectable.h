#pragma once
// The base of every control the player presses: an interactable flag (and the canvas groups
// above may switch it off too), the control's state, and the colour-tint transition that shows
// it on the target graphic (pressed darker, disabled faded).
//
// The state is Disabled when the control is not interactable, Pressed while the pointer is
// held on it, Selected after it was pressed (until something else is), Normal otherwise.
// Subclasses that handle the pointer call the base handler first.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  // seconds of real time
};

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    ENGINE_COMPONENT(Selectable)
    Selectable() : UIBehaviour(kSelectable) {}

    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // none: the Graphic on this object, found when it wakes

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable, and no canvas group above forbids it.
    bool IsInteractable() const;
    // Active and enabled.
    bool IsActive() const { return isActiveAndEnabled(); }
    SelectionState currentSelectionState() const;
    // Shows a state's look; instant skips the fade.
    virtual void DoStateTransition(SelectionState state, bool instant);
    // Shows the current state's look if it changed (the canvas calls it whenever it lays out,
    // which a canvas group switching interaction off makes it do, so that shows at once).
    void RefreshState(bool instant = false);
    void Select();

    static void DeclareFields(FieldList<Selectable>& f);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

protected:
    bool isPointerDown_ = false;
    bool hasSelection_ = false;

private:
    bool interactable_ = true;
    bool shown_ = false;
    SelectionState shownState_ = SelectionState::Normal;
};

}  // namespace engine
