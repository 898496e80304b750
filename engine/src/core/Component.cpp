/*
 * Holds what components share: switching on and off, coroutines, delayed calls and the refusal to
 * be copied by default. The work queues belong to World, and entries there carry the component's
 * address, by which the stop and cancel calls find their own. Those calls only mark entries dead.
 */
#include "engine/Component.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

#include "core/World.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

// The copy gets no game object and no awake state from the original; AddComponent attaches it
// later.
Component::Component(const Component& other)
    : Object(other), runsWhileAppPaused(other.runsWhileAppPaused), enabled_(other.enabled_) {}
Component::~Component() = default;

const std::string& Component::tag() const {
    static const std::string none;
    return gameObject_ ? gameObject_->tag() : none;
}
bool Component::CompareTag(std::string_view t) const {
    return gameObject_ && gameObject_->CompareTag(t);
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (gameObject_) gameObject_->transform()->MarkChanged();
    // On an inactive object, or before the component has awoken, only the flag changes and no
    // callback runs.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_) return;
    World& w = World::Get();
    if (on)
        w.CallEnable(this);
    else
        w.CallDisable(this);
}

Coroutine Component::StartCoroutine(IEnumerator routine) {
    if (!routine.Valid()) return {};
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Coroutine couldn't be started because " +
                          (gameObject_ ? gameObject_->name() : name_) + " is inactive or disabled");
        return {};
    }
    World& w = World::Get();
    hasRoutines_ = true;
    auto r = std::make_unique<Routine>();
    r->id = w.nextRoutineId++;
    r->owner = this;
    r->ownerRaw = this;
    r->body = std::move(routine);
    r->startFrame = w.frameCount;
    // The list owns the routine by pointer, so this address holds even if the first run starts
    // other coroutines and the list grows. It is read again after that run.
    Routine* raw = r.get();
    w.routines.push_back(std::move(r));
    w.ResumeRoutine(*raw);  // runs at once up to its first wait
    return Coroutine{raw->id};
}

void Component::StopCoroutine(Coroutine c) {
    // Both id and owner must match, so a handle from another component stops nothing.
    for (auto& r : World::Get().routines)
        if (r->id == c.id && r->ownerRaw == this) r->dead = true;
}

void Component::StopAllCoroutines() {
    for (auto& r : World::Get().routines)
        if (r->ownerRaw == this) r->dead = true;
}

void Component::Invoke(std::function<void()> fn, float seconds) {
    World& w = World::Get();
    hasRoutines_ = true;
    // Due in game time: at 10 s with a delay of 1.5 the call is due at 11.5, however long the app
    // is paused between.
    w.invocations.push_back(
        {Ref<Component>(this), this, static_cast<float>(w.gameTime) + seconds, std::move(fn)});
}

void Component::CancelInvoke() {
    for (auto& i : World::Get().invocations)
        if (i.ownerRaw == this) i.dead = true;
}

const ClassFields& Component::Fields() const {
    return FieldsOf<Component>();
}

std::unique_ptr<Component> Component::Clone() const {
    throw std::logic_error("component " + std::string(typeid(*this).name()) +
                           " cannot be copied; declare it with ENGINE_COMPONENT");
}

}  // namespace engine
