#pragma once
// Scene objects, their components and transforms, and the lifecycle the loop drives:
//   Awake      when the component's object is created active, or first becomes active;
//   OnEnable   after Awake, and whenever the component or its object is switched back on;
//   Start      once, before the component's first FixedUpdate/Update, after every component
//              created in the same load or instantiate has woken;
//   FixedUpdate / Update / LateUpdate while active and enabled;
//   OnDisable  when the component or its object is switched off (its routines stop);
//   OnDestroy  once the frame's phase in which Destroy was called is over: before the next
//              physics step and before the frame is drawn (see Loop.h).
// Objects are owned by their scene; code holds raw pointers for the moment or Refs to keep.
// Each component class lists its authored fields and its references once, in DeclareFields
// beside the class (engine/Fields.h explains the pattern); copies and loaders read that list.
//
// The loop calls FixedUpdate, Update, LateUpdate and the application notifications only on
// components whose class overrides them (as ENGINE_COMPONENT declares; a class without it gets
// every call), so a component that overrides none costs nothing per frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider2D;
class Joint2D;
struct Collision2D;
class ClassFields;
template <class T>
const ClassFields& FieldsOf();

// Maps objects of a template to their copies while instantiating.
class RefRemapper {
public:
    void Add(const Object* from, Object* to) { map_[from] = to; }
    Object* Find(const Object* from) const {
        auto it = map_.find(from);
        return it == map_.end() ? nullptr : it->second;
    }
    template <class T>
    void operator()(Ref<T>& r) const {
        if (Object* n = Find(r.raw())) r = dynamic_cast<T*>(n);
    }
    template <class T>
    void operator()(std::vector<Ref<T>>& v) const {
        for (auto& r : v) (*this)(r);
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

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

class Transform final : public Component {
public:
    ENGINE_COMPONENT(Transform)

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    float localEulerZ() const { return localRotation_; }  // degrees about the view axis
    void SetLocalEulerZ(float degrees);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    Vector3 position() const { return Pose().position; }
    void SetPosition(Vector3 p);
    float eulerZ() const { return Pose().rotation; }  // world rotation, degrees
    void SetEulerZ(float degrees);
    // World position in the plane and world rotation at once, the depth left as it is: one
    // change for the children and the layout instead of two, and no world pose worked out.
    void SetPlanarPose(Vector2 position, float degrees);
    // Changes at every move here or above after the pose was last read or placed, so a reader
    // that keeps a copy of the pose (taken with the version) can skip reading it while this
    // stays the same.
    std::uint64_t poseVersion() const { return poseVersion_; }
    Vector3 lossyScale() const { return Pose().scale; }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const;  // rotation only

    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    Transform* Find(std::string_view childName) const;  // direct children; "a/b" walks down
    Transform* root() const;
    bool IsChildOf(const Transform* other) const;

    // Set by any change at or below this transform that a layout over it must see: a move, a
    // new parent, a child added, removed or reordered, an object switched on or off, a component
    // added, removed, enabled or disabled. It stays set until the user interface, having laid
    // the branch out again, clears it. MarkChanged sets it here and on the parents up to the
    // first that has it already.
    bool changedBelow() const { return changedBelow_; }
    void MarkChanged();
    void ClearChanged() { changedBelow_ = false; }

private:
    friend class GameObject;
    friend struct World;
    // The world pose from the parent's, kept until this transform or one above it changes; the
    // matrix apart, as only transforming points needs it (a body's pose written back after a
    // step and read again does not).
    struct WorldPose {
        Vector3 position;
        float rotation = 0;  // degrees
        Vector3 scale{1, 1, 1};
    };
    struct WorldMatrix {
        float a = 1, b = 0, c = 0, d = 1;  // rotation and scale as [a b; c d]
    };
    const WorldPose& Pose() const {
        if (poseStale_) RefreshPose();
        return pose_;
    }
    const WorldMatrix& Matrix() const {
        if (matrixStale_) RefreshMatrix();
        return matrix_;
    }
    void RefreshPose() const;
    void RefreshMatrix() const;
    static Vector3 ToLocal(const WorldPose& w, const WorldMatrix& m, Vector3 world);
    // This transform and everything below it must recompute their world pose.
    void Moved();

    Vector3 localPosition_{};
    float localRotation_ = 0;
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // Each flag, when set, is set on every child too.
    mutable WorldPose pose_;
    mutable WorldMatrix matrix_;
    mutable bool poseStale_ = true;
    mutable bool matrixStale_ = true;
    bool changedBelow_ = true;
    std::uint64_t poseVersion_ = 0;
};

class GameObject final : public Object {
public:
    // Creates an object in the active scene, under `parent` when given (then in its scene).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // Creates an object that lives in no scene: a template for Instantiate, never woken.
    static GameObject* CreateTemplate(std::string name = "GameObject");
    // First active object with that name in the loaded scenes, or null.
    static GameObject* Find(std::string_view name);

    ~GameObject() override;

    Transform* transform() const { return transform_; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int l);

    bool activeSelf() const { return activeSelf_; }
    // Active itself, every parent active, and in a loaded scene.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);
    bool isTemplate() const { return isTemplate_; }
    Scene* scene() const { return scene_; }
    bool destroying() const { return destroying_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AddComponent(std::unique_ptr<Component>(std::move(c)));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
        return out;
    }
    // Depth first, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy() && !isTemplate_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Adds a component made elsewhere (a copy, a factory); wakes it as AddComponent<T> would.
    Component* AddComponent(std::unique_ptr<Component> c);

private:
    friend struct World;
    friend class Component;
    friend class Transform;
    friend class Scene;
    GameObject(std::string name, Scene* scene, bool isTemplate);
    // Recomputes activeInHierarchy for this object and, where it changed, everything below.
    void RefreshActive();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy() && !isTemplate_) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_->children())
            child->gameObject()->CollectInChildren(out, includeInactive);
    }

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isTemplate_ = false;
    bool destroying_ = false;
    bool dead_ = false;  // torn down; deleted when its scene's list is next compacted
    Scene* scene_ = nullptr;
};

// A copy of `original` (a template or a live object) and all its children, placed under
// `parent`. References inside the copy that pointed into the original point into the copy.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Vector3 position, Transform* parent = nullptr);
template <class T>
T* Instantiate(const T* originalComponent, Transform* parent = nullptr) {
    GameObject* copy = Instantiate(originalComponent->gameObject(), parent);
    return copy->GetComponent<T>();
}

// Destroys at the end of this frame (or after `delay` seconds of game time).
void Destroy(GameObject* obj, float delay = 0);
void Destroy(Component* component, float delay = 0);
// Moves a root object (and its children) into the scene that survives scene changes.
void DontDestroyOnLoad(GameObject* obj);

inline Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}
inline bool Component::isActiveAndEnabled() const {
    return enabled_ && awoken_ && !destroying_ && gameObject_ && gameObject_->activeInHierarchy();
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr;
}

}  // namespace engine

// The field lists' templates, which every ENGINE_COMPONENT class instantiates.
#include "engine/Fields.h"  // IWYU pragma: export
