#pragma once
// Moves an object back and forth between two points at a steady speed, with no pause at the
// ends. Optionally it mirrors itself to face the way it goes (`scale`) and spins clockwise
// for ever, one turn every half second (`rotate`). The end points are read every frame, so
// moving them moves the path.
#include "engine/Component.h"
#include "engine/Transform.h"
#include "engine/Tween.h"

namespace Zorvin::RagdollBreak {

class MoveTrap : public engine::Component {
    ENGINE_COMPONENT(MoveTrap)
public:
    static constexpr float kSpinSeconds = 0.5f;
    static constexpr float kSpinEndAngle = -360.0f;
    // Squared distance under which the mover counts as arrived.
    static constexpr float kArrived = 1e-10f;

    engine::Ref<engine::Transform> pos1;
    engine::Ref<engine::Transform> pos2;
    engine::Ref<engine::Transform> target;  // the end it travels to now
    float speed = 0;                        // units per second
    float timeDelay = 0;                    // kept for the level files; there is no pause
    engine::Ref<engine::Transform> trapMove;
    bool rotate = false;
    bool scale = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void DeclareFields(engine::FieldList<MoveTrap>& f);

private:
    void Face();
};

}  // namespace Zorvin::RagdollBreak
