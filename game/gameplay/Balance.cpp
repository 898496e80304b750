/*
 * While active and with a body to turn, passes the body's angle through Step each frame and hands
 * the result to MoveRotation.
 */
#include "game/gameplay/Balance.h"

#include <cmath>

#include "engine/Time.h"

namespace Zorvin::RagdollBreak {

float Balance::Step(float current, float target, float t) {
    // Wraps the gap into 0 to 360, then sends gaps over 180 the other way: from 350 to 10 the raw
    // gap -340 becomes 20, from 10 to 350 it becomes -20.
    const float g = target - current;
    float d = engine::Mathf::Clamp(g - 360.0f * std::floor(g / 360.0f), 0.0f, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return current + d * t;
}

void Balance::Awake() {
    if (!rb) rb = GetComponent<engine::Rigidbody2D>();
}

void Balance::Update() {
    if (!active) return;
    engine::Rigidbody2D* body = rb.get();  // one look at the handle a frame
    if (!body) return;
    const float t = engine::Mathf::Clamp01(force * engine::Time::deltaTime());
    body->MoveRotation(Step(body->rotation(), targetRotation, t));
}

void Balance::DeclareFields(engine::FieldList<Balance>& f) {
    f.Value("targetRotation", &Balance::targetRotation);
    f.Ref("rb", &Balance::rb);
    f.Value("force", &Balance::force);
    f.Value("active", &Balance::active);
}

}  // namespace Zorvin::RagdollBreak
