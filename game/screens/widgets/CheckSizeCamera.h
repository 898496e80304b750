#pragma once
// Sizes the game camera for the screen's shape: on screens narrower than 9:16 it shows more
// height, so the visible width stays that of a 9:16 screen.
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Object.h"

class CheckSizeCamera : public engine::Component {
public:
    ENGINE_COMPONENT(CheckSizeCamera)

    engine::Ref<engine::Camera> cam;  // the camera on this object when unset
    float defaultSize = 9.6f;         // orthographic size on a 9:16 screen or a wider one

    // The orthographic size for a screen of that aspect (width / height).
    static float SizeFor(float aspect, float defaultSize);

    static void DeclareFields(engine::FieldList<CheckSizeCamera>& f);
    void Awake() override;
};
