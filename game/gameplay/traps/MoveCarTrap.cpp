/*
 * Drives a car through its two wheel motors and wraps it from left to right until it hits the
 * stickman. Start sets up the motors and gets it moving, Update watches for the wrap, and a hit
 * ends both for good, as only Start calls Move.
 */
#include "game/gameplay/traps/MoveCarTrap.h"

#include "game/gameplay/traps/TrapContact.h"

namespace Zorvin::RagdollBreak {

void MoveCarTrap::Start() {
    // Turns the wheels for travel towards -x: a speed of 300 gives a motor speed of -300.
    motor.motorSpeed = -speed;
    motor.maxMotorTorque = kMotorTorque;
    if (afterWheel) afterWheel->SetMotor(motor);
    if (frontWheel) frontWheel->SetMotor(motor);
    Move();
}

void MoveCarTrap::Update() {
    if (!isMoving) return;
    engine::Vector3 p = transform()->position();
    if (p.x > kWrapLeft) return;
    // Cleared so that the listed bodies do not carry their speed across the jump; the motors are
    // still on and build it up again.
    for (const auto& rb : rbs)
        if (rb) rb->SetVelocity({0, 0});
    p.x = kWrapRight;
    transform()->SetPosition(p);
    if (SoundOn() && audio) audio->Play();
}

void MoveCarTrap::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!IsPlayer(collision)) return;
    Stop();
    if (impactFx) impactFx->SetActive(true);
}

void MoveCarTrap::Move() {
    SetMotors(true);
    isMoving = true;
}

void MoveCarTrap::Stop() {
    // Only the drive ends here. Velocities are left alone, so the car may roll on a little.
    SetMotors(false);
    isMoving = false;
}

void MoveCarTrap::SetMotors(bool on) {
    if (afterWheel) afterWheel->SetUseMotor(on);
    if (frontWheel) frontWheel->SetUseMotor(on);
}

void MoveCarTrap::DeclareFields(engine::FieldList<MoveCarTrap>& f) {
    f.Value("speed", &MoveCarTrap::speed);
    f.Ref("afterWheel", &MoveCarTrap::afterWheel).Required();
    f.Ref("frontWheel", &MoveCarTrap::frontWheel).Required();
    f.RefList("rbs", &MoveCarTrap::rbs);
    f.Ref("impactFx", &MoveCarTrap::impactFx).Required();
    f.Ref("audio", &MoveCarTrap::audio);
    // Written "speed,torque" (degrees per second, N·m).
    f.Value<engine::Vector2>("motor", [](MoveCarTrap& t, engine::Vector2 m) { t.motor = {m.x, m.y}; });
}

}  // namespace Zorvin::RagdollBreak
