/*
 * Frees a kinematic body on its first collision with anything; after that the kinematic check
 * fails and later hits change nothing.
 */
#include "game/gameplay/traps/TrapKinematic.h"

namespace Zorvin::RagdollBreak {

void TrapKinematic::Awake() {
    if (!rb2d) rb2d = GetComponent<engine::Rigidbody2D>();
}

void TrapKinematic::OnCollisionEnter2D(const engine::Collision2D&) {
    if (rb2d && rb2d->isKinematic()) rb2d->SetBodyType(engine::RigidbodyType2D::Dynamic);
}

void TrapKinematic::DeclareFields(engine::FieldList<TrapKinematic>& f) {
    f.Ref("rb2d", &TrapKinematic::rb2d);
}

}  // namespace Zorvin::RagdollBreak
