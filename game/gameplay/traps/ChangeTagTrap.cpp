/*
 * Passes a tag on by contact: a collider that carries the tag gives it to this object, which can
 * then hand it to other props of this kind.
 */
#include "game/gameplay/traps/ChangeTagTrap.h"

namespace Zorvin::RagdollBreak {

void ChangeTagTrap::OnTriggerEnter2D(engine::Collider2D* other) {
    Touched(other);
}

void ChangeTagTrap::OnCollisionEnter2D(const engine::Collision2D& collision) {
    Touched(collision.collider);
}

void ChangeTagTrap::Touched(const engine::Collider2D* other) {
    // Later touches repeat the same settings, so no latch is needed.
    if (!other || !other->CompareTag(targetTag)) return;
    gameObject()->SetTag(targetTag);
    if (effector) effector->SetEnabled(true);
}

void ChangeTagTrap::DeclareFields(engine::FieldList<ChangeTagTrap>& f) {
    f.Value("targetTag", &ChangeTagTrap::targetTag);
    f.Ref("effector", &ChangeTagTrap::effector);
}

}  // namespace Zorvin::RagdollBreak
