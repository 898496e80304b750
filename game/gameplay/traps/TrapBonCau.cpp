/*
 * Turns on the water effect when the stickman touches the prop, by trigger or by collision;
 * nothing here turns it off, so later touches just set it active again.
 */
#include "game/gameplay/traps/TrapBonCau.h"

#include "game/gameplay/traps/TrapContact.h"

namespace Zorvin::RagdollBreak {

void TrapBonCau::OnTriggerEnter2D(engine::Collider2D* other) {
    Touched(other);
}

void TrapBonCau::OnCollisionEnter2D(const engine::Collision2D& collision) {
    Touched(collision.collider);
}

void TrapBonCau::Touched(const engine::Collider2D* other) {
    if (IsPlayer(other) && waterFx) waterFx->SetActive(true);
}

void TrapBonCau::DeclareFields(engine::FieldList<TrapBonCau>& f) {
    f.Ref("waterFx", &TrapBonCau::waterFx).Required();
}

}  // namespace Zorvin::RagdollBreak
