#pragma once
// What the traps share: who counts as the stickman, and whether sound is on right now.
#include "engine/Collider2D.h"
#include "engine/Physics2D.h"
#include "game/data/Manager.h"

namespace Zorvin::RagdollBreak {

inline constexpr const char* kPlayerTag = "Player";

inline bool IsPlayer(const engine::Collider2D* other) {
    return other && other->CompareTag(kPlayerTag);
}
inline bool IsPlayer(const engine::Collision2D& collision) {
    return IsPlayer(collision.collider);
}

// The player's sound switch at the moment of asking; without a store the defaults hold (on).
inline bool SoundOn() {
    const Manager* m = Manager::instance.get();
    return !m || !m->isMuteSound();
}

}  // namespace Zorvin::RagdollBreak
