#pragma once
// A pressable control: a click (press and release over it with the primary button) or a submit
// raises onClick while it is active and interactable.
#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    ENGINE_COMPONENT(Button)

    Event<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Raises onClick and shows the pressed look for the fade duration.
    void OnSubmit(BaseEventData& e) override;

private:
    void Press();
    IEnumerator FinishSubmit();
};

}  // namespace engine
