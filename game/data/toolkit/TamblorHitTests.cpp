/*
 * Tests whether the first touch lies on an object of a given name, on a canvas or in the 2D world.
 * Both tests read only the touch's position, not its phase, so they can stay true for as long as a
 * finger rests there.
 */
#include <cstdio>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/ui/EventSystem.h"
#include "game/data/toolkit/Tamblor.h"

namespace Brisalt {

bool Tamblor::isMouseDownOnObjInCanvas(engine::EventSystem* m_EventSystem, engine::Canvas* m_Raycaster,
                                       const std::string& nameObj) {
    // m_EventSystem is only tested for null; the query itself goes through the static RaycastAll.
    if (!m_EventSystem || engine::Input::touchCount() == 0) return false;
    const engine::Vector2 at = engine::Input::GetTouch(0).position;
    for (const engine::RaycastResult& r : engine::EventSystem::RaycastAll(at)) {
        if (m_Raycaster && r.canvas != m_Raycaster) continue;
        // Elements with other names are passed over, so one lying in front does not block the
        // match.
        if (r.gameObject && r.gameObject->name() == nameObj) {
            engine::Debug::Log("Hit " + nameObj);
            return true;
        }
    }
    return false;
}

bool Tamblor::isMouseDownOnObj(const std::string& name) {
    if (engine::Input::touchCount() == 0) return false;
    const engine::Vector2 at = engine::Input::GetTouch(0).position;
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(at.x), static_cast<double>(at.y));
    engine::Debug::Log(text);
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(at, {0, -1});
    // Only the single hit returned is looked at, so a collider of another name that is hit instead
    // gives false.
    if (hit.collider && hit.collider->gameObject()->name() == name) {
        engine::Debug::Log("Hit " + name);
        return true;
    }
    return false;
}

}  // namespace Brisalt
