#pragma once
// Scene objects: a named, tagged, layered node with a Transform and a list of components,
// owned by its scene; code holds raw pointers for the moment or Refs to keep. Also the
// copying (Instantiate) and the deferred destruction of objects and components.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class Scene;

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
        const detail::Deferred<T, Transform>* self = transform_;
        for (const auto* child : self->children())
            if (T* t = child->gameObject()->template GetComponentInChildren<T>(includeInactive)) return t;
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
        for (const detail::Deferred<T, Transform>* t = transform_; t; t = t->parent())
            if (T* c = t->gameObject()->template GetComponent<T>()) return c;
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
        const detail::Deferred<T, Transform>* self = transform_;
        for (const auto* child : self->children())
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
