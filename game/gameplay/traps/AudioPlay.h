#pragma once
// Ambient or impact sound of a prop: either a timed sound that starts with the level (once,
// looping on its own, or repeated with a pause), or a one-shot on every collision.
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Physics2D.h"

namespace Zorvin::RagdollBreak {

class AudioPlay : public engine::Component {
    ENGINE_COMPONENT(AudioPlay)
public:
    engine::Ref<engine::AudioSource> audioSource;
    bool loop = false;
    float delayStart = 0;     // seconds of game time before the first play
    float delayEachLoop = 0;  // seconds between plays; 0 lets the source loop by itself
    bool collide = false;     // true: play on collisions instead of at start

    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnDestroy() override;
    static void DeclareFields(engine::FieldList<AudioPlay>& f);

private:
    engine::IEnumerator PlayRoutine();
};

}  // namespace Zorvin::RagdollBreak
