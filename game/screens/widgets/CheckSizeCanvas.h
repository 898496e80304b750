#pragma once
// Chooses how the screen canvas follows the screen: very narrow screens (aspect below 0.55)
// match the reference width, so nothing is cut at the sides; the others match its height.
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/CanvasScaler.h"

class CheckSizeCanvas : public engine::Component {
public:
    ENGINE_COMPONENT(CheckSizeCanvas)

    engine::Ref<engine::Camera> cam;                 // whose aspect decides; the screen's when unset
    engine::Ref<engine::CanvasScaler> canvasScaler;  // the scaler on this object when unset

    // 0 (match width) below an aspect of 0.55, else 1 (match height).
    static float MatchFor(float aspect);

    static void DeclareFields(engine::FieldList<CheckSizeCanvas>& f);
    void Awake() override;
};
