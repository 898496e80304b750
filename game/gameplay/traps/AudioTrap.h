#pragma once
// A sound that plays the first time the stickman touches the prop, and never again.
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Physics2D.h"

namespace Zorvin::RagdollBreak {

class AudioTrap : public engine::Component {
    ENGINE_COMPONENT(AudioTrap)
public:
    engine::Ref<engine::AudioSource> audioSource;
    bool played = false;  // set by the first contact, even when sound was off then

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    static void DeclareFields(engine::FieldList<AudioTrap>& f);

private:
    void Touched(const engine::Collider2D* other);
};

}  // namespace Zorvin::RagdollBreak
