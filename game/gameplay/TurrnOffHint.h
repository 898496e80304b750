#pragma once
// A hinged prop that a "Heo" collider sets loose: its hinges all go slack on the first overlap
// with a collider tagged "Heo" and stay slack.
#include <vector>

#include "engine/Component.h"
#include "engine/HingeJoint2D.h"
#include "engine/Physics2D.h"

namespace Zorvin::RagdollBreak {

class TurrnOffHint : public engine::Component {
    ENGINE_COMPONENT(TurrnOffHint)
public:
    // Every hinge on the prop's own object, collected on wake.
    std::vector<engine::Ref<engine::HingeJoint2D>> hintJoints;

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    static void DeclareFields(engine::FieldList<TurrnOffHint>& f);
};

}  // namespace Zorvin::RagdollBreak
