/*
 * Answers each touch by the stickman, trigger or collision alike, by turning on the leaf effect
 * and starting a fresh position shake on the object set as `shake`.
 */
#include "game/gameplay/traps/DoShakeTrap.h"

#include "engine/TransformTweens.h"
#include "game/gameplay/traps/TrapContact.h"

namespace Zorvin::RagdollBreak {

void DoShakeTrap::OnTriggerEnter2D(engine::Collider2D* other) {
    Touched(other);
}

void DoShakeTrap::OnCollisionEnter2D(const engine::Collision2D& collision) {
    Touched(collision.collider);
}

void DoShakeTrap::Touched(const engine::Collider2D* other) {
    if (!IsPlayer(other)) return;
    // Switched on before the check below, so the leaves show even when there is nothing to shake;
    // this class does not turn them off again.
    if (vfxLeaf) vfxLeaf->SetActive(true);
    if (!shake) return;
    engine::Transform* t = shake->transform();
    // Completing the running shake first puts the object back where it rests.
    engine::DOKill(t, true);
    engine::DOShakePosition(t, duration, strength, 10, 90, false, true);
}

void DoShakeTrap::DeclareFields(engine::FieldList<DoShakeTrap>& f) {
    f.Ref("vfxLeaf", &DoShakeTrap::vfxLeaf);
    f.Ref("shake", &DoShakeTrap::shake).Required();
    f.Value("duration", &DoShakeTrap::duration);
    f.Value("strength", &DoShakeTrap::strength);
}

}  // namespace Zorvin::RagdollBreak
