#include "gameplay/traps/TrapRegistration.h"

#include "engine/Effector2D.h"
#include "gameplay/traps/AddForceBomb.h"
#include "gameplay/traps/AudioPlay.h"
#include "gameplay/traps/AudioTrap.h"
#include "gameplay/traps/ChangeTagTrap.h"
#include "gameplay/traps/DoShakeTrap.h"
#include "gameplay/traps/MoveCarTrap.h"
#include "gameplay/traps/MoveTrap.h"
#include "gameplay/traps/ScaleOnCollision.h"
#include "gameplay/traps/TrapBonCau.h"
#include "gameplay/traps/TrapBoom.h"
#include "gameplay/traps/TrapKinematic.h"
#include "level/ComponentRegistry.h"

namespace Zorvin::Levels {
// A hinge motor is written "speed,torque" (degrees per second, N·m).
template <>
struct FieldTraits<engine::JointMotor2D> {
    static void Set(engine::JointMotor2D& f, const PropertyValue& v, const FieldSource& s, Deferred&) {
        const engine::Vector2 m = convert::ToVector2(v, s);
        f.motorSpeed = m.x;
        f.maxMotorTorque = m.y;
    }
};
}  // namespace Zorvin::Levels

namespace Zorvin::RagdollBreak {

// The fired and moving flags are state, not authored, so level files cannot set them.
void RegisterTraps() {
    auto& r = Levels::ComponentRegistry::Get();
    r.Class<AddForceBomb>("AddForceBomb")
        .Field("implosionForce", &AddForceBomb::implosionForce)
        .Field("implosionRadius", &AddForceBomb::implosionRadius)
        .Field("upwardsModifier", &AddForceBomb::upwardsModifier);
    r.Class<AudioPlay>("AudioPlay")
        .Field("audioSource", &AudioPlay::audioSource)
        .Field("loop", &AudioPlay::loop)
        .Field("delayStart", &AudioPlay::delayStart)
        .Field("delayEachLoop", &AudioPlay::delayEachLoop)
        .Field("collide", &AudioPlay::collide);
    r.Class<AudioTrap>("AudioTrap").Field("audioSource", &AudioTrap::audioSource);
    r.Class<ChangeTagTrap>("ChangeTagTrap")
        .Field("targetTag", &ChangeTagTrap::targetTag)
        .Field("effector", &ChangeTagTrap::effector);
    r.Class<DoShakeTrap>("DoShakeTrap")
        .Field("vfxLeaf", &DoShakeTrap::vfxLeaf)
        .Field("shake", &DoShakeTrap::shake)
        .Field("duration", &DoShakeTrap::duration)
        .Field("strength", &DoShakeTrap::strength);
    r.Class<MoveCarTrap>("MoveCarTrap")
        .Field("speed", &MoveCarTrap::speed)
        .Field("afterWheel", &MoveCarTrap::afterWheel)
        .Field("frontWheel", &MoveCarTrap::frontWheel)
        .List("rbs", &MoveCarTrap::rbs)
        .Field("impactFx", &MoveCarTrap::impactFx)
        .Field("audio", &MoveCarTrap::audio)
        .Field("motor", &MoveCarTrap::motor);
    r.Class<MoveTrap>("MoveTrap")
        .Field("pos1", &MoveTrap::pos1)
        .Field("pos2", &MoveTrap::pos2)
        .Field("speed", &MoveTrap::speed)
        .Field("timeDelay", &MoveTrap::timeDelay)
        .Field("trapMove", &MoveTrap::trapMove)
        .Field("rotate", &MoveTrap::rotate)
        .Field("scale", &MoveTrap::scale);
    r.Class<ScaleOnCollision>("ScaleOnCollision");
    r.Class<TrapBonCau>("TrapBonCau").Field("waterFx", &TrapBonCau::waterFx);
    r.Class<TrapBoom>("TrapBoom")
        .Field("spriteRenderer", &TrapBoom::spriteRenderer)
        .List("vfxShow", &TrapBoom::vfxShow)
        .List("vfxHide", &TrapBoom::vfxHide)
        .Field("anim", &TrapBoom::anim)
        .Field("animOld", &TrapBoom::animOld)
        .Field("animNew", &TrapBoom::animNew)
        .Field("audioSource", &TrapBoom::audioSource);
    r.Class<TrapKinematic>("TrapKinematic").Field("rb2d", &TrapKinematic::rb2d);

    // ChangeTagTrap switches its effector on, so a level must be able to place one switched off.
    auto enabled = [](engine::Effector2D& e, bool on) { e.SetEnabled(on); };
    r.Class<engine::PointEffector2D>("PointEffector2D").Setter<bool>("enabled", enabled);
    r.Class<engine::AreaEffector2D>("AreaEffector2D").Setter<bool>("enabled", enabled);
}

}  // namespace Zorvin::RagdollBreak
