#pragma once
// One jointed body part of the stickman: reacts to hazards by tag ("Trap", "Die", "Heo",
// "Fire"), lowers its joint's break force, shows hits and reports every break-like contact
// through OnBreak.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/HingeJoint2D.h"
#include "engine/Physics2D.h"
#include "engine/SpriteRenderer.h"

namespace Zorvin::RagdollBreak {

class StickmanPart : public engine::Component {
    ENGINE_COMPONENT(StickmanPart)
public:
    StickmanPart() = default;
    // A copy gets no listeners: they belong to the stickman of the original.
    StickmanPart(const StickmanPart& other);

    // Both taken from the part's own object on wake when not set.
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::HingeJoint2D> joint;
    engine::Ref<engine::GameObject> blood;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Color damageColor{1.0f, 0.25f, 0.2f, 1.0f};
    engine::Ref<engine::SpriteRenderer> boneSprite;
    // A hit flash or bone flash is running.
    bool isHit = false;
    // Decided at start: false while Immortal is on or during the first ten level starts.
    bool canBreak = false;
    engine::Event<> OnBreak;

    // Sets the joint's break force (newtons) when this part may break.
    void SetBreakForce(float force);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnJointBreak2D(engine::Joint2D* broken) override;
    static void DeclareFields(engine::FieldList<StickmanPart>& f);

private:
    // Shows the bone picture for 0.5 s; endsHit: its end also ends the flash state.
    void FlashBone(bool endsHit);
};

}  // namespace Zorvin::RagdollBreak
