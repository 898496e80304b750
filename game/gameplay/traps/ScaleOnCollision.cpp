/*
 * Shrinks the touching part of the stickman to zero scale and reports the break to the stickman
 * found through the gameplay and level controllers. There is no latch, so each new contact starts
 * another tween and calls OnBreak again.
 */
#include "game/gameplay/traps/ScaleOnCollision.h"

#include "engine/TransformTweens.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/StickmanController.h"
#include "game/gameplay/traps/TrapContact.h"

namespace Zorvin::RagdollBreak {

void ScaleOnCollision::OnTriggerEnter2D(engine::Collider2D* other) {
    Touched(other);
}

void ScaleOnCollision::OnCollisionEnter2D(const engine::Collision2D& collision) {
    Touched(collision.collider);
}

void ScaleOnCollision::Touched(engine::Collider2D* other) {
    if (!IsPlayer(other)) return;
    engine::DOScale(other->transform(), 0.0f, kShrinkSeconds).SetEase(engine::Ease::Linear);
    // Any link of this chain may be missing; the shrink has been started by then either way.
    GameplayController* gameplay = GameplayController::instance.get();
    LevelController* level = gameplay ? gameplay->levelController.get() : nullptr;
    if (StickmanController* stickman = level ? level->stickman.get() : nullptr) stickman->OnBreak();
}

}  // namespace Zorvin::RagdollBreak
