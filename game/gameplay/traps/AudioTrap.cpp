/*
 * Plays a sound on the stickman's first touch; trigger and collision contacts share one latch, so
 * whichever arrives first uses it up.
 */
#include "game/gameplay/traps/AudioTrap.h"

#include "game/gameplay/traps/TrapContact.h"

namespace Zorvin::RagdollBreak {

void AudioTrap::OnTriggerEnter2D(engine::Collider2D* other) {
    Touched(other);
}

void AudioTrap::OnCollisionEnter2D(const engine::Collision2D& collision) {
    Touched(collision.collider);
}

void AudioTrap::Touched(const engine::Collider2D* other) {
    // IsPlayer also turns away a null collider.
    if (played || !IsPlayer(other)) return;
    played = true;
    if (SoundOn() && audioSource) audioSource->Play();
}

void AudioTrap::DeclareFields(engine::FieldList<AudioTrap>& f) {
    f.Ref("audioSource", &AudioTrap::audioSource).Required();
}

}  // namespace Zorvin::RagdollBreak
