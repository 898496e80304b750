#pragma once
// Logs a press on the object's collider: a check that presses reach a placed object.
#include "engine/Component.h"

class TestClick : public engine::Component {
public:
    ENGINE_COMPONENT(TestClick)

    void OnMouseDown() override;
};
