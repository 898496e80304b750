/*
 * Shuttles `trapMove` between two points, with an optional mirror flip and an endless spin. Start
 * picks the first target and starts the spin as a tween, Update does the travel itself and swaps
 * the target on arrival, and OnDestroy ends the tween.
 */
#include "game/gameplay/traps/MoveTrap.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/TransformTweens.h"

namespace Zorvin::RagdollBreak {

void MoveTrap::Start() {
    target = pos2;
    if (scale) Face();
    if (rotate && trapMove) {
        // The spin is measured from the angle as 0..360, so an object authored at -90 turns
        // the same way (and as far per loop) as one authored at 270.
        engine::Transform* t = trapMove;
        // An angle of -90 becomes 270, so the turn to -360 covers 630 degrees per loop; an object
        // at 0 covers 360.
        t->SetLocalEulerZ(engine::Mathf::Repeat(t->localEulerZ(), 360.0f));
        engine::DOLocalRotate(t, kSpinEndAngle, kSpinSeconds, engine::RotateMode::FastBeyond360)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental);
    }
}

void MoveTrap::Update() {
    if (!trapMove || !target) return;
    const engine::Vector3 goal = target->position();
    const engine::Vector3 now =
        engine::Vector3::MoveTowards(trapMove->position(), goal, speed * engine::Time::deltaTime());
    trapMove->SetPosition(now);
    // MoveTowards lands on the goal itself once the step is long enough, so this tiny limit (a
    // distance of 0.00001) is met without overshooting.
    if ((now - goal).SqrMagnitude() < kArrived) {
        target = target.get() == pos1.get() ? pos2 : pos1;
        if (scale) Face();
    }
}

void MoveTrap::Face() {
    if (!trapMove || !target) return;
    const engine::Vector3 from = trapMove->position();
    const engine::Vector3 to = target->position();
    engine::Vector3 s = trapMove->localScale();
    // Only a strictly vertical path flips y. Going from x 3 to x 1 makes the x scale negative,
    // whatever its sign was before.
    if (from.x != to.x)
        s.x = to.x > from.x ? std::fabs(s.x) : -std::fabs(s.x);
    else
        s.y = to.y > from.y ? std::fabs(s.y) : -std::fabs(s.y);
    trapMove->SetLocalScale(s);
}

void MoveTrap::OnDestroy() {
    // The spin has no end of its own, and `trapMove` may be an object that outlives this
    // component.
    if (trapMove) engine::DOKill(trapMove, false);
}

void MoveTrap::DeclareFields(engine::FieldList<MoveTrap>& f) {
    f.Ref("pos1", &MoveTrap::pos1).Required();
    f.Ref("pos2", &MoveTrap::pos2).Required();
    f.Ref("target", &MoveTrap::target).State();
    f.Value("speed", &MoveTrap::speed);
    f.Value("timeDelay", &MoveTrap::timeDelay);
    f.Ref("trapMove", &MoveTrap::trapMove).Required();
    f.Value("rotate", &MoveTrap::rotate);
    f.Value("scale", &MoveTrap::scale);
}

}  // namespace Zorvin::RagdollBreak
