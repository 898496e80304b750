// A pointer press on a collider: OnMouseDown on the top-most one's object, and OnMouseUp when the
// release is over the same object.
#include <vector>

#include "engine/Input.h"
#include "engine/Loop.h"
#include "physics/PhysicsWorld.h"

namespace engine {

void PhysicsWorld::PumpInput() {
    const PhysicsSettings& s = Settings2D();
    if (!s.screenToWorld || !world_) return;
    // The paused app hears no press: what is in front of it took the pointer, a press under way
    // included.
    if (Application::isPaused()) {
        pressed_ = nullptr;
        return;
    }
    // A copy: a handler may feed input of its own.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
    const std::vector<Input::PointerEvent> events = Input::FramePointerEvents();
    for (const Input::PointerEvent& ev : events) {
        if (ev.kind == Input::PointerEvent::Down) {
            pressed_ = nullptr;
            if (s.pointerBlocked && s.pointerBlocked(ev.position)) continue;
            PressAt(s.screenToWorld(ev.position));
        } else if (ev.kind == Input::PointerEvent::Cancel) {
            pressed_ = nullptr;  // taken away: no OnMouseUp
        } else if (ev.kind == Input::PointerEvent::Up) {
            ReleaseAt(s.screenToWorld(ev.position));
        }
    }
}

void PhysicsWorld::PressAt(Vector2 world) {
    pressed_ = nullptr;
    const auto under = CollidersAt(world, Physics2D::kAllLayers);
    if (under.empty()) return;
    GameObject* go = under.front()->gameObject();
    pressed_ = go;
    Deliver(go, "OnMouseDown", [](Component* c) { c->OnMouseDown(); });
}

void PhysicsWorld::ReleaseAt(Vector2 world) {
    GameObject* go = pressed_.get();
    pressed_ = nullptr;
    if (!go) return;
    const auto under = CollidersAt(world, Physics2D::kAllLayers);
    if (!under.empty() && under.front()->gameObject() == go)
        Deliver(go, "OnMouseUp", [](Component* c) { c->OnMouseUp(); });
}

}  // namespace engine
