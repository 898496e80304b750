#pragma once
// A barrel or mine that explodes the first time the stickman touches it: its picture goes, its
// body freezes in place, the explosion animation, effects and sound play. It never re-arms.
// The blast sound plays even with sound off: it is part of what the player must notice.
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SpriteRenderer.h"

namespace Zorvin::RagdollBreak {

class TrapBoom : public engine::Component {
    ENGINE_COMPONENT(TrapBoom)
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;  // may be none
    std::vector<engine::Ref<engine::GameObject>> vfxShow;
    std::vector<engine::Ref<engine::GameObject>> vfxHide;
    engine::Ref<engine::SkeletonAnimation> anim;  // may be none
    std::string animOld;                          // looped until the blast
    std::string animNew;                          // played once at the blast
    engine::Ref<engine::AudioSource> audioSource;
    bool boom = false;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    static void DeclareFields(engine::FieldList<TrapBoom>& f);

private:
    void Explode(bool collision);
};

}  // namespace Zorvin::RagdollBreak
