#pragma once
// A toilet bowl (or any water prop): it splashes whenever the stickman touches it.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"

namespace Zorvin::RagdollBreak {

class TrapBonCau : public engine::Component {
    ENGINE_COMPONENT(TrapBonCau)
public:
    engine::Ref<engine::GameObject> waterFx;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    static void DeclareFields(engine::FieldList<TrapBonCau>& f);

private:
    void Touched(const engine::Collider2D* other);
};

}  // namespace Zorvin::RagdollBreak
