/*
 * Turns the contacts of one body part into break reports, weaker joints and hit effects. canBreak,
 * settled in Start, picks the path: when false, touching a hazard reports the break at once and
 * the joint keeps its force; when true, the contact lowers the joint's force and the report
 * follows from OnJointBreak2D once the hinge tears. Fire reports on either path. The colour flash
 * and the bone flash share isHit, so that one does not start over the other on a new hit.
 */
#include "game/gameplay/StickmanPart.h"

#include "engine/Resources.h"
#include "engine/Tween.h"
#include "game/data/AudioController.h"
#include "game/data/Manager.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/StickmanController.h"
#include "game/gameplay/replay/Replays.h"
#include "game/services/bridge/BridgeController.h"

namespace Zorvin::RagdollBreak {
namespace {

using Brisalt::Bridge::BridgeController;

// Impulse per unit of offset that throws a part off a hazard it may not break on.
constexpr float kKnockBack = 250.0f;
// The hit effect removes itself after this long.
constexpr float kHitEffectLife = 0.6f;

bool ShowBlood() {
    return BridgeController::instance && BridgeController::instance->ShowBlood();
}

// The default is the opposite of ShowBlood's: with no controller hits are shown, with no bridge
// blood stays hidden.
bool CanShowHit() {
    return !GameplayController::instance || GameplayController::instance->canShowHit;
}

void ShakeCamera() {
    if (GameplayController::instance) GameplayController::instance->ShakeCamera();
}

// The renderer is both checked on each step and set as the tween's target, which is how OnDestroy
// finds the tween to kill it.
engine::Tween FadeColor(const engine::Ref<engine::SpriteRenderer>& renderer, engine::Color to,
                        float duration) {
    return engine::Tweening::To<engine::Color>(
               [renderer] { return renderer ? renderer->color : engine::Color::clear(); },
               [renderer](engine::Color c) {
                   if (renderer) renderer->color = c;
               },
               to, duration)
        .SetTarget(renderer.get());
}

}  // namespace

// Members are copied by hand to leave OnBreak out; a new field has to be added here or copies lose
// its value.
StickmanPart::StickmanPart(const StickmanPart& other)
    : Component(other),
      rb(other.rb),
      joint(other.joint),
      blood(other.blood),
      spriteRenderer(other.spriteRenderer),
      damageColor(other.damageColor),
      boneSprite(other.boneSprite),
      isHit(other.isHit),
      canBreak(other.canBreak) {}

void StickmanPart::Awake() {
    if (!rb) rb = GetComponent<engine::Rigidbody2D>();
    if (!joint) joint = GetComponent<engine::HingeJoint2D>();
}

// Without a Manager the count is 0, so the part cannot break. From the 11th start the level
// decides, and a part outside a level may break.
void StickmanPart::Start() {
    const int starts = Manager::instance ? Manager::instance->CountInitLevel() : 0;
    if (StickmanController::Immortal() || starts <= 10) {
        canBreak = false;
        return;
    }
    const LevelController* level = GetComponentInParent<LevelController>();
    canBreak = level ? level->canBreak : true;
}

void StickmanPart::SetBreakForce(float force) {
    if (canBreak && joint) joint->SetBreakForce(force);
}

void StickmanPart::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.collider) return;
    const engine::Collider2D& other = *collision.collider;
    const bool trap = other.CompareTag("Trap"), die = other.CompareTag("Die"), heo = other.CompareTag("Heo");

    if (!canBreak && (trap || die || heo)) {
        const StickmanController* stickman = GetComponentInParent<StickmanController>();
        // Once the stickman is broken, the push and the effect stop, but the report below still
        // goes out and the controller ignores it.
        if (!stickman || !stickman->isBreak) {
            const int level = Manager::instance ? Manager::instance->Level() : 0;
            // Level 1 gets no push, though the hit effect still appears.
            if (level != 1 && rb) {
                const engine::Vector2 away =
                    transform()->position().xy() - other.transform()->position().xy();
                // The offset is not normalised, so the push grows with the distance between the
                // two centres: (0.2, 0) gives an impulse of (50, 0).
                rb->AddForce(away * kKnockBack, engine::ForceMode2D::Impulse);
            }
            if (collision.contactCount() > 0) {
                const engine::Prefab effect = engine::Resources::LoadPrefab("Effects/Hit");
                const engine::Vector2 at = collision.GetContact(0).point;
                engine::GameObject* fx = engine::Instantiate(effect.get(), {at.x, at.y, 0}, transform());
                fx->transform()->SetEulerZ(0);
                engine::Destroy(fx, kHitEffectLife);
            }
        }
        OnBreak.Invoke();
        if (ShowBlood() && blood) blood->SetActive(true);
        ShakeCamera();
    }

    if (trap || die) {
        // Does nothing while canBreak is false; the flash and sound below run on both paths.
        if (joint) SetBreakForce(trap ? 1000.0f : 800.0f);
        if (spriteRenderer && !isHit) {
            isHit = true;
            // Read before the damage colour goes on, as the fade ends on it. A second flash
            // started midway would take a reddish colour for the normal one, which isHit prevents.
            const engine::Color present = spriteRenderer->color;
            if (CanShowHit()) spriteRenderer->color = damageColor;
            engine::Ref<StickmanPart> self = this;
            // With hits hidden this fades a colour to itself, yet it still holds isHit for a
            // second and so spaces out the hit sound.
            FadeColor(spriteRenderer, present, 1.0f).SetEase(engine::Ease::Linear).OnComplete([self] {
                if (self) self->isHit = false;
            });
            if (AudioController::instance) AudioController::instance->PlaySFX(AudioController::instance->hit);
        }
    }

    if (heo && joint) SetBreakForce(0.0f);
}

void StickmanPart::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    if (other->CompareTag("Fire")) {
        if (boneSprite && !isHit) {
            isHit = true;
            if (CanShowHit()) FlashBone(true);
        }
        OnBreak.Invoke();
    }
    const bool heo = other->CompareTag("Heo");
    // A part that may break reports later, when its joint tears.
    if (!canBreak && heo) {
        OnBreak.Invoke();
        if (ShowBlood() && blood) blood->SetActive(true);
    }
    if (heo && joint) SetBreakForce(0.0f);
}

void StickmanPart::OnJointBreak2D(engine::Joint2D* /*broken*/) {
    // Noted before OnBreak, whose listener may win the level.
    Replays::JointTorn(gameObject()->name());
    if (CanShowHit()) {
        if (ShowBlood() && blood) blood->SetActive(true);
        if (boneSprite) FlashBone(false);
    }
    OnBreak.Invoke();
    ShakeCamera();
    if (AudioController::instance) AudioController::instance->PlayBoneBreak();
}

// Callers check boneSprite first. endsHit is false for a torn joint, which did not set isHit and
// must not end another flash's hold on it.
void StickmanPart::FlashBone(bool endsHit) {
    boneSprite->gameObject()->SetActive(true);
    // Opaque again, in case an earlier flash faded it out.
    engine::Color c = boneSprite->color;
    c.a = 1;
    boneSprite->color = c;
    c.a = 0;
    engine::Ref<StickmanPart> self = this;
    FadeColor(boneSprite, c, 0.001f).SetDelay(0.5f).OnComplete([self, endsHit] {
        if (self && endsHit) self->isHit = false;
    });
}

void StickmanPart::OnDestroy() {
    if (spriteRenderer) engine::Tweening::Kill(spriteRenderer.get());
    if (boneSprite) engine::Tweening::Kill(boneSprite.get());
}

// isHit and canBreak are left out: they are worked out while the level runs.
void StickmanPart::DeclareFields(engine::FieldList<StickmanPart>& f) {
    f.Ref("rb", &StickmanPart::rb);
    f.Ref("joint", &StickmanPart::joint);
    f.Ref("blood", &StickmanPart::blood);
    f.Ref("spriteRenderer", &StickmanPart::spriteRenderer);
    f.Value("damageColor", &StickmanPart::damageColor);
    f.Ref("boneSprite", &StickmanPart::boneSprite);
}

}  // namespace Zorvin::RagdollBreak
