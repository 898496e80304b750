#pragma once
// An on/off switch: a click flips isOn, shows or hides its check graphic and raises
// onValueChanged with the new value.
#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    ENGINE_COMPONENT(Toggle)

    Ref<Graphic> graphic;  // shown while on
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    static void DeclareFields(FieldList<Toggle>& f);
    void OnEnable() override;
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic() const;
    bool isOn_ = true;
};

}  // namespace engine
