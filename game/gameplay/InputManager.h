#pragma once
// The touch surface of the playfield: a full-screen user-interface element under every screen
// that republishes the presses, drags and releases it receives as world points of the gameplay
// camera.
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/ui/EventHandlers.h"

namespace Zorvin {

class InputManager : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IDragHandler {
    ENGINE_COMPONENT(InputManager)
public:
    engine::Ref<engine::Camera> camGameplay;
    engine::Event<engine::Vector2> OnMouseDown;
    engine::Event<engine::Vector2> OnMouseMove;
    engine::Event<engine::Vector2> OnMouseUp;

    // The world point (x, y) under a screen position; the origin without a camera.
    engine::Vector2 ToWorld(engine::Vector2 screen) const;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    static void DeclareFields(engine::FieldList<InputManager>& f) {
        f.Ref("camGameplay", &InputManager::camGameplay);
    }
};

}  // namespace Zorvin
