#pragma once
// Sending an event to the handlers of an object, or of the first object up its parents that
// has one; a handler that throws is logged and the others still get the call.
#include <exception>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"

namespace engine {

namespace ExecuteEvents {
// The enabled components of `go` that implement H.
template <class H>
std::vector<Ref<Component>> HandlersOn(const GameObject* go) {
    std::vector<Ref<Component>> out;
    if (!go || go->destroying() || !go->activeInHierarchy()) return out;
    for (const auto& c : go->components())
        if (!c->destroying() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get()))
            out.emplace_back(c.get());
    return out;
}
// The first object from `go` up through its parents with a handler for H, or null.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
    for (GameObject* o = go; o;
         o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr)
        if (!HandlersOn<H>(o).empty()) return o;
    return nullptr;
}
// Calls `fn` on every handler of `go`; false when it has none.
template <class H, class Fn>
bool Execute(GameObject* go, Fn&& fn) {
    const auto handlers = HandlersOn<H>(go);
    for (const Ref<Component>& c : handlers)
        if (Component* live = c.get(); live && live->isActiveAndEnabled()) {
            // A failing handler is logged, as every other callback is; the game goes on.
            try {
                fn(*dynamic_cast<H*>(live));
            } catch (const std::exception& e) {
                Debug::LogError("pointer handler on " + go->name() + " failed: " + e.what());
            }
        }
    return !handlers.empty();
}
// Execute on the first object up the chain that handles H; returns that object or null.
template <class H, class Fn>
GameObject* ExecuteHierarchy(GameObject* go, Fn&& fn) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, fn);
    return target;
}
}  // namespace ExecuteEvents

}  // namespace engine
