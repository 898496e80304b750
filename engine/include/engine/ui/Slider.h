#pragma once
// A value between minValue and maxValue, shown by a fill rectangle that grows from one end and
// a handle at the value's place. Pressing or dragging in the slider sets the value from the
// pointer's place along the handle's slide area (the handle's parent; else the fill's parent).
// Also the progress bar of loaders, set by code with interaction switched off.
// The slider drives the anchors of the fill (0 to the value along its axis; give it a zero
// sizeDelta to fill exactly that) and of the handle (both at the value).
#include "engine/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    ENGINE_COMPONENT(Slider)

    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    Event<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool on);

    float value() const { return value_; }
    // Clamped (and rounded with wholeNumbers); raises onValueChanged when it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    static void DeclareFields(FieldList<Slider>& f);
    void OnEnable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals() const;
    void UpdateDrag(const PointerEventData& e);
    RectTransform* ClickRect() const;
    int AxisIndex() const;
    bool Reversed() const;

    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
    Vector2 offset_{};  // where on the handle the press began, so the handle does not jump
};

}  // namespace engine
