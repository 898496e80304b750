#pragma once
// Components: what a scene object is made of, and the lifecycle the loop drives:
//   Awake      when the component's object is created active, or first becomes active;
//   OnEnable   after Awake, and whenever the component or its object is switched back on;
//   Start      once, before the component's first FixedUpdate/Update, after every component
//              created in the same load or instantiate has woken;
//   FixedUpdate / Update / LateUpdate while active and enabled;
//   OnDisable  when the component or its object is switched off (its routines stop);
//   OnDestroy  once the frame's phase in which Destroy was called is over: before the next
//              physics step and before the frame is drawn (see Loop.h).
// Each component class lists its authored fields and its references once, in DeclareFields
// beside the class (engine/Fields.h explains the pattern); copies and loaders read that list.
//
// The loop calls FixedUpdate, Update, LateUpdate and the application notifications only on
// components whose class overrides them (as ENGINE_COMPONENT declares; a class without it gets
// every call), so a component that overrides none costs nothing per frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/Coroutine.h"
#include "engine/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
class Joint2D;
struct Collision2D;
class ClassFields;
template <class T>
const ClassFields& FieldsOf();

class Component;

namespace detail {
// The per-frame calls a class overrides, one bit each; see Component::OverriddenPasses.
enum Pass : unsigned {
    kFixedUpdatePass = 1u << 0,
    kUpdatePass = 1u << 1,
    kLateUpdatePass = 1u << 2,
    kFocusPass = 1u << 3,
    kPausePass = 1u << 4,
    kQuitPass = 1u << 5,
    kAllPasses = (1u << 6) - 1,
};
// Whether the member named through a class was declared below Component (an override).
template <class C>
constexpr bool Own(void (C::*)()) {
    return !std::is_same_v<C, Component>;
}
template <class C>
constexpr bool Own(void (C::*)(bool)) {
    return !std::is_same_v<C, Component>;
}
constexpr unsigned PassesOf(bool fixed, bool update, bool late, bool focus, bool pause, bool quit) {
    return (fixed ? kFixedUpdatePass : 0u) | (update ? kUpdatePass : 0u) | (late ? kLateUpdatePass : 0u) |
           (focus ? kFocusPass : 0u) | (pause ? kPausePass : 0u) | (quit ? kQuitPass : 0u);
}
// U as a type that depends on T: a template over T that uses U needs U complete only where
// it is instantiated, so that the component, transform and object headers can include each
// other in any order.
template <class T, class U>
struct DeferredType {
    using type = U;
};
template <class T, class U>
using Deferred = typename DeferredType<T, U>::type;
}  // namespace detail

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Set for what is not part of the app though it draws with it (an SDK's own full-screen
    // views, a simulated player): its Start and Update run while the app is paused, on unscaled
    // time. Its routines and other calls stop with the app's.
    bool runsWhileAppPaused = false;

    // The lookups of this component's object (see GameObject).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Routines run until they end, StopCoroutine, or this component is disabled or destroyed.
    Coroutine StartCoroutine(IEnumerator routine);
    void StopCoroutine(Coroutine c);
    void StopAllCoroutines();
    // Calls `fn` after `seconds` of game time unless cancelled or the component goes away.
    void Invoke(std::function<void()> fn, float seconds);
    void CancelInvoke();

    // Copies for Instantiate. Components declared with ENGINE_COMPONENT get a copy made by their
    // copy constructor; the reference fields of their field list that point into the copied
    // hierarchy are then pointed at the copies.
    virtual std::unique_ptr<Component> Clone() const;
    // The class's field list (engine/Fields.h); empty for a class that declares none.
    virtual const ClassFields& Fields() const;
    // The per-frame calls the class `*declaredFor` overrides (detail::Pass bits); declared by
    // ENGINE_COMPONENT. The loop trusts it only when *declaredFor is the object's own class.
    virtual unsigned OverriddenPasses(const std::type_info** declaredFor) const {
        *declaredFor = &typeid(Component);
        return detail::kAllPasses;
    }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*focus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Physics notifications, delivered after the step even to disabled components.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}
    virtual void OnJointBreak2D(Joint2D*) {}
    // A press of the pointer on a collider of this object.
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}

    // Engine bookkeeping.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    bool destroying() const { return destroying_; }

private:
    friend class GameObject;
    friend struct World;
    friend struct PassList;
    GameObject* gameObject_ = nullptr;
    std::uint64_t sequence_ = 0;  // creation order, the order of every pass
    unsigned passes_ = 0;         // detail::Pass bits the class overrides
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroying_ = false;
    bool hasRoutines_ = false;  // started a routine or an Invoke at some point
};

// In the body of every concrete component class: its copy for Instantiate, its field list and
// the per-frame calls it overrides.
#define ENGINE_COMPONENT(Type)                                                                          \
public:                                                                                                 \
    std::unique_ptr<::engine::Component> Clone() const override {                                       \
        return std::make_unique<Type>(*this);                                                           \
    }                                                                                                   \
    const ::engine::ClassFields& Fields() const override {                                              \
        return ::engine::FieldsOf<Type>();                                                              \
    }                                                                                                   \
    unsigned OverriddenPasses(const std::type_info** declaredFor) const override {                      \
        *declaredFor = &typeid(Type);                                                                   \
        return ::engine::detail::PassesOf(                                                              \
            ::engine::detail::Own(&Type::FixedUpdate), ::engine::detail::Own(&Type::Update),            \
            ::engine::detail::Own(&Type::LateUpdate), ::engine::detail::Own(&Type::OnApplicationFocus), \
            ::engine::detail::Own(&Type::OnApplicationPause),                                           \
            ::engine::detail::Own(&Type::OnApplicationQuit));                                           \
    }

}  // namespace engine

// A component's lookups and its transform go through its object, and every ENGINE_COMPONENT
// class instantiates the field lists' templates: both come with the component.
#include "engine/Fields.h"      // IWYU pragma: export
#include "engine/GameObject.h"  // IWYU pragma: export
