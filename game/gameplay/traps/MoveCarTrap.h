#pragma once
// A car on two motorised wheels that drives towards -x until it hits the stickman. It leaves
// the screen on the left and comes back on the right.
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/HingeJoint2D.h"
#include "engine/Joint2D.h"
#include "engine/Physics2D.h"

namespace Zorvin::RagdollBreak {

class MoveCarTrap : public engine::Component {
    ENGINE_COMPONENT(MoveCarTrap)
public:
    // Where the car wraps: at x <= kWrapLeft it is put back at kWrapRight.
    static constexpr float kWrapLeft = -14.3f;
    static constexpr float kWrapRight = 14.3f;
    static constexpr float kMotorTorque = 10000.0f;

    float speed = 0;  // wheel speed, degrees per second
    engine::Ref<engine::HingeJoint2D> afterWheel;
    engine::Ref<engine::HingeJoint2D> frontWheel;
    std::vector<engine::Ref<engine::Rigidbody2D>> rbs;  // stopped when the car wraps
    engine::Ref<engine::GameObject> impactFx;
    engine::Ref<engine::AudioSource> audio;  // the horn when it comes back
    engine::JointMotor2D motor;
    bool isMoving = false;

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    static void DeclareFields(engine::FieldList<MoveCarTrap>& f);

private:
    void Move();
    void Stop();
    void SetMotors(bool on);
};

}  // namespace Zorvin::RagdollBreak
