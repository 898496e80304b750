#pragma once
// Keeps one body of the stickman upright: every frame it turns the body a share of the way
// towards its upright angle, the shorter way round.
#include "engine/Component.h"
#include "engine/Rigidbody2D.h"

namespace Zorvin::RagdollBreak {

class Balance : public engine::Component {
    ENGINE_COMPONENT(Balance)
public:
    // The upright angle, degrees.
    float targetRotation = 0;
    // Taken from the own object on wake when not set.
    engine::Ref<engine::Rigidbody2D> rb;
    // Share of the remaining angle closed per second.
    float force = 10;
    bool active = true;

    // The turn towards `target` from `current` that closes share `t` of the gap (degrees).
    static float Step(float current, float target, float t);

    void Awake() override;
    void Update() override;
    static void DeclareFields(engine::FieldList<Balance>& f);
};

}  // namespace Zorvin::RagdollBreak
