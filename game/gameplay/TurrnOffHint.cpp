/*
 * Collects the object's hinges on wake and disables them when a "Heo" collider enters.
 */
#include "game/gameplay/TurrnOffHint.h"

namespace Zorvin::RagdollBreak {

void TurrnOffHint::Awake() {
    // Emptied first, so that hinges already in the list are not held twice.
    hintJoints.clear();
    for (engine::HingeJoint2D* j : gameObject()->GetComponents<engine::HingeJoint2D>())
        hintJoints.emplace_back(j);
}

void TurrnOffHint::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->CompareTag("Heo")) return;
    for (const auto& j : hintJoints)
        if (j) j->SetEnabled(false);
}

void TurrnOffHint::DeclareFields(engine::FieldList<TurrnOffHint>& f) {
    f.RefList("hintJoints", &TurrnOffHint::hintJoints).State();
}

}  // namespace Zorvin::RagdollBreak
