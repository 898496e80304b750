/*
 * Gives one push to the body of the first player collider that enters the trigger, directed from
 * the bomb's position to the body's.
 */
#include "game/gameplay/traps/AddForceBomb.h"

#include "game/gameplay/traps/TrapContact.h"

namespace Zorvin::RagdollBreak {

void AddForceBomb::OnTriggerEnter2D(engine::Collider2D* other) {
    if (bomb || !IsPlayer(other)) return;
    // Set before the body is looked up, so a part without one still spends the bomb.
    bomb = true;
    engine::Rigidbody2D* body = other->attachedRigidbody();
    if (!body) return;
    const engine::Vector2 offset = body->position() - transform()->position().xy();
    const float distance = offset.Magnitude();
    engine::Vector2 direction;
    if (upwardsModifier != 0) {
        const engine::Vector2 lifted{offset.x, offset.y + upwardsModifier};
        const float length = lifted.Magnitude();
        if (length > 0.00001f) direction = lifted / length;
    } else if (distance > 0) {
        direction = offset / distance;
    }
    // Uses the distance before the lift: a body at offset (0.3, 0.4) is 0.5 away and gets half the
    // force, whatever upwardsModifier is.
    const float magnitude = engine::Mathf::Clamp01(1 - distance) * implosionForce;
    body->AddForce(direction * magnitude, engine::ForceMode2D::Force);
}

void AddForceBomb::DeclareFields(engine::FieldList<AddForceBomb>& f) {
    f.Value("implosionForce", &AddForceBomb::implosionForce);
    f.Value("implosionRadius", &AddForceBomb::implosionRadius);
    f.Value("upwardsModifier", &AddForceBomb::upwardsModifier);
}

}  // namespace Zorvin::RagdollBreak
