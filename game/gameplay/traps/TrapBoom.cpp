#include "gameplay/traps/TrapBoom.h"

#include "engine/Rigidbody2D.h"
#include "gameplay/traps/TrapContact.h"

namespace Zorvin::RagdollBreak {

void TrapBoom::Start() {
    boom = false;
    if (anim) anim->state.SetAnimation(0, animOld, true);
}

void TrapBoom::OnTriggerEnter2D(engine::Collider2D* other) {
    if (IsPlayer(other)) Explode(false);
}

void TrapBoom::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (IsPlayer(collision)) Explode(true);
}

void TrapBoom::Explode(bool collision) {
    if (boom) return;
    boom = true;
    if (spriteRenderer) {
        spriteRenderer->SetEnabled(false);
        if (auto* rb = GetComponent<engine::Rigidbody2D>()) {
            rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
            rb->SetVelocity({0, 0});
            // A trigger leaves the spin alone; a hit stops it.
            if (collision) rb->SetAngularVelocity(0);
        }
    }
    if (anim) anim->state.SetAnimation(0, animNew, false);
    for (const auto& go : vfxShow)
        if (go) go->SetActive(true);
    for (const auto& go : vfxHide)
        if (go) go->SetActive(false);
    if (audioSource) audioSource->Play();
}

void TrapBoom::RemapReferences(const engine::RefRemapper& map) {
    map(spriteRenderer);
    map(vfxShow);
    map(vfxHide);
    map(anim);
    map(audioSource);
}

}  // namespace Zorvin::RagdollBreak
