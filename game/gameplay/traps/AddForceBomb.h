#pragma once
// A bomb that throws the first stickman part entering its trigger away from itself. The push
// fades linearly from `implosionForce` at the bomb's centre to nothing one unit away.
#include "engine/Component.h"
#include "engine/Physics2D.h"

namespace Zorvin::RagdollBreak {

class AddForceBomb : public engine::Component {
    ENGINE_COMPONENT(AddForceBomb)
public:
    static void DeclareFields(engine::FieldList<AddForceBomb>& f);
    float implosionForce = 0;   // newtons at the centre
    float implosionRadius = 0;  // kept for the level files; the fall-off is always one unit
    // Added to the offset's y before it is normalised: lifts the push upwards.
    float upwardsModifier = 0;
    bool bomb = false;  // fired; never re-armed

    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace Zorvin::RagdollBreak
