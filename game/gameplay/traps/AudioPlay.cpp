/*
 * Plays a sound either by itself after a delay, once or repeatedly, or on collisions; `collide`
 * picks which, and both ask SoundOn first.
 */
#include "game/gameplay/traps/AudioPlay.h"

#include "game/gameplay/traps/TrapContact.h"

namespace Zorvin::RagdollBreak {

void AudioPlay::Start() {
    // The switch is read once: a running loop outlives a later mute, as players expect of
    // ambience that is already going.
    if (!collide && SoundOn()) StartCoroutine(PlayRoutine());
}

engine::IEnumerator AudioPlay::PlayRoutine() {
    co_yield engine::WaitForSeconds{delayStart};
    if (!audioSource) co_return;
    if (!loop) {
        audioSource->Play();
        co_return;
    }
    // No gap means the source loops by itself, so the timed loop below never has to wait zero
    // seconds.
    if (delayEachLoop == 0) {
        audioSource->loop = true;
        audioSource->Play();
        co_return;
    }
    for (;;) {
        // Checked again on every round, since the source may have gone during the wait.
        if (!audioSource) co_return;
        audioSource->Play();
        // Counted from the start of play, so 5 starts the clip every five seconds whatever its
        // length.
        co_yield engine::WaitForSeconds{delayEachLoop};
    }
}

void AudioPlay::OnCollisionEnter2D(const engine::Collision2D&) {
    if (collide && SoundOn() && audioSource) audioSource->PlayOneShot(audioSource->clip);
}

void AudioPlay::OnDestroy() {
    StopAllCoroutines();
}

void AudioPlay::DeclareFields(engine::FieldList<AudioPlay>& f) {
    f.Ref("audioSource", &AudioPlay::audioSource).Required();
    f.Value("loop", &AudioPlay::loop);
    f.Value("delayStart", &AudioPlay::delayStart);
    f.Value("delayEachLoop", &AudioPlay::delayEachLoop);
    f.Value("collide", &AudioPlay::collide);
}

}  // namespace Zorvin::RagdollBreak
