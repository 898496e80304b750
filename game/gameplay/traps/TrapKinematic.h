#pragma once
// A body that hangs still (kinematic: no gravity, no forces) until something first hits it,
// and from then on falls and tumbles under physics.
#include "engine/Component.h"
#include "engine/Physics2D.h"

namespace Zorvin::RagdollBreak {

class TrapKinematic : public engine::Component {
    ENGINE_COMPONENT(TrapKinematic)
public:
    engine::Ref<engine::Rigidbody2D> rb2d;  // the own body when not set

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    static void DeclareFields(engine::FieldList<TrapKinematic>& f);
};

}  // namespace Zorvin::RagdollBreak
