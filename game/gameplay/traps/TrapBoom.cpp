/*
 * Sets off a one-time blast on the stickman's first touch. Both contact callbacks lead to Explode
 * and differ only in whether the body's spin is stopped; the `boom` flag lets the first one
 * through and holds off the rest.
 */
#include "game/gameplay/traps/TrapBoom.h"

#include "engine/Rigidbody2D.h"
#include "game/gameplay/traps/TrapContact.h"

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
        // The body is looked up on this object and frozen only when a sprite renderer is set, as
        // both share this block.
        if (auto* rb = GetComponent<engine::Rigidbody2D>()) {
            rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
            rb->SetVelocity({0, 0});
            // A trigger leaves the spin alone; a hit stops it.
            if (collision) rb->SetAngularVelocity(0);
        }
    }
    // Uses track 0 like the idle loop, so the blast replaces it.
    if (anim) anim->state.SetAnimation(0, animNew, false);
    // Showing comes before hiding, so an object in both lists ends up hidden.
    for (const auto& go : vfxShow)
        if (go) go->SetActive(true);
    for (const auto& go : vfxHide)
        if (go) go->SetActive(false);
    if (audioSource) audioSource->Play();
}

void TrapBoom::DeclareFields(engine::FieldList<TrapBoom>& f) {
    f.Ref("spriteRenderer", &TrapBoom::spriteRenderer);
    f.RefList("vfxShow", &TrapBoom::vfxShow);
    f.RefList("vfxHide", &TrapBoom::vfxHide);
    f.Ref("anim", &TrapBoom::anim);
    f.Value("animOld", &TrapBoom::animOld);
    f.Value("animNew", &TrapBoom::animNew);
    f.Ref("audioSource", &TrapBoom::audioSource).Required();
}

}  // namespace Zorvin::RagdollBreak
