/*
 * Creates, switches, copies and destroys game objects. A scene owns its objects, while World owns
 * the templates, which never become active. Instantiate builds a switched-off copy inside a batch,
 * remaps its references and then restores the active flags, so components wake only when the whole
 * tree is ready. Active state is cached per object and pushed down the tree by RefreshActive.
 */
#include "engine/GameObject.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/World.h"
#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/RefRemapper.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace engine {

// The Transform is made here and not through AddComponent, so it is the first component and
// transform_ is valid for as long as components_ keeps it.
GameObject::GameObject(std::string name, Scene* scene, bool isTemplate)
    : isTemplate_(isTemplate), scene_(scene) {
    name_ = std::move(name);
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    t->SetName(name_);
    transform_ = t.get();
    components_.push_back(std::move(t));
}
GameObject::~GameObject() = default;

void GameObject::SetLayer(int l) {
    if (l == layer_) return;
    layer_ = l;
    ++World::Get().layerChanges;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    World& w = World::Get();
    // A child of a template is a template too: it has no scene and goes to World's template list.
    if (parent && parent->gameObject()->isTemplate()) {
        auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name), nullptr, true));
        GameObject* raw = go.get();
        w.templates.push_back(std::move(go));
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
        return raw;
    }
    // The parent's scene wins, then the one being built, then the active one; the persistent scene
    // is the last resort.
    Scene* scene = parent ? parent->gameObject()->scene() : (w.building ? w.building : w.activeScene);
    if (!scene) scene = &w.Persistent();
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene, false));
    GameObject* raw = go.get();
    scene->objects_.push_back(std::move(go));
    if (parent) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
        parent->MarkChanged();
    }
    raw->RefreshActive();
    return raw;
}

GameObject* GameObject::CreateTemplate(std::string name) {
    World& w = World::Get();
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name), nullptr, true));
    GameObject* raw = go.get();
    w.templates.push_back(std::move(go));
    return raw;
}

// Returns the first match in scene order. Inactive objects and those being destroyed are passed
// over, and templates are not found, as no scene lists them.
GameObject* GameObject::Find(std::string_view name) {
    for (auto& s : World::Get().scenes)
        for (auto& o : s->objects())
            if (!o->dead_ && o->name() == name && o->activeInHierarchy() && !o->destroying_) return o.get();
    return nullptr;
}

void GameObject::RefreshActive() {
    // A root also needs a loaded scene, and a child needs an active parent. The parent's cached
    // flag is read, so it must be refreshed before its children.
    bool now = activeSelf_ && !isTemplate_ && !dead_;
    if (now) {
        const Transform* parent = transform_->parent_;
        now = parent ? parent->gameObject()->activeInHierarchy_ : scene_ && scene_->isLoaded();
    }
    // Children depend on this object only through this flag, so an unchanged flag ends the walk.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (Transform* child : transform_->children_) child->gameObject()->RefreshActive();
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    const bool was = activeInHierarchy();
    activeSelf_ = on;
    transform_->MarkChanged();
    RefreshActive();
    const bool now = activeInHierarchy();
    // Switching on a child of an inactive parent changes activeSelf_ alone; nothing wakes until
    // the parent becomes active.
    if (was == now) return;
    World& w = World::Get();
    if (now)
        w.ActivateTree(this);
    else
        w.DeactivateTree(this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    if (!raw) return nullptr;
    raw->gameObject_ = this;
    // An unnamed component takes the object's name.
    if (raw->name().empty()) raw->SetName(name_);
    components_.push_back(std::move(c));
    transform_->MarkChanged();
    World& w = World::Get();
    w.Register(raw);
    if (activeInHierarchy()) {
        // Inside a batch the wake is queued, so the component does not run before the rest of its
        // tree exists.
        if (w.batchDepth > 0)
            w.batchWake.emplace_back(raw);
        else
            w.Wake(raw);
    }
    return raw;
}

namespace {
GameObject* CopyTree(const GameObject* src, Transform* parent, RefRemapper& map,
                     std::vector<Component*>& made, GameObject** root) {
    GameObject* dst = GameObject::Create(src->name(), parent);
    // Recorded before anything is added to the root, so that Instantiate can destroy a half-built
    // copy when a later step throws.
    if (!*root) *root = dst;
    dst->SetTag(src->tag());
    dst->SetLayer(src->layer());
    // Off while it is built, so nothing wakes half-made; the caller's batch wakes it whole.
    dst->SetActive(false);
    map.Add(src, dst);
    Transform* st = src->transform();
    Transform* dt = dst->transform();
    map.Add(st, dt);
    dt->SetLocalPosition(st->localPosition());
    dt->SetLocalEulerZ(st->localEulerZ());
    dt->SetLocalScale(st->localScale());
    for (const auto& c : src->components()) {
        // The copy already has its own Transform from the constructor, so only its values are
        // carried over, above.
        if (c.get() == st || c->destroying()) continue;
        std::unique_ptr<Component> copy = c->Clone();
        map.Add(c.get(), copy.get());
        made.push_back(copy.get());
        dst->AddComponent(std::move(copy));
    }
    for (Transform* child : st->children()) CopyTree(child->gameObject(), dt, map, made, root);
    return dst;
}

// Children come first and the root last. While the root is off, switching a child on does not make
// it active in the hierarchy, so the whole tree turns active in one step. Pairing by index relies
// on CopyTree adding children in the source's order.
void RestoreActive(const GameObject* src, GameObject* dst) {
    for (int i = 0; i < src->transform()->childCount(); ++i)
        RestoreActive(src->transform()->GetChild(i)->gameObject(),
                      dst->transform()->GetChild(i)->gameObject());
    dst->SetActive(src->activeSelf());
}
}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original) throw std::invalid_argument("Instantiate: the object to copy is null");
    World& w = World::Get();
    w.BeginBatch();
    RefRemapper map;
    std::vector<Component*> made;
    GameObject* copy = nullptr;
    try {
        CopyTree(original, parent, map, made, &copy);
        // Runs only after the full copy, because a component may refer to an object that is copied
        // later than itself.
        for (Component* c : made) c->Fields().RemapReferences(*c, map);
        RestoreActive(original, copy);
    } catch (...) {
        w.EndBatch();
        if (copy) w.DestroyNow(copy);
        throw;
    }
    w.EndBatch();
    return copy;
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Transform* parent) {
    World& w = World::Get();
    // This outer batch is still open when the inner Instantiate closes its own, so components wake
    // at the given position and not at the original's.
    w.BeginBatch();
    GameObject* copy = nullptr;
    try {
        copy = Instantiate(original, parent);
        copy->transform()->SetPosition(position);
    } catch (...) {
        w.EndBatch();
        throw;
    }
    w.EndBatch();
    return copy;
}

void Destroy(GameObject* obj, float delay) {
    if (!obj) return;
    World& w = World::Get();
    // The delay counts in game time, so it stands still while the app is paused. Zero or less
    // marks the object at once.
    if (delay > 0)
        w.delayedDestroys.push_back({Ref<Object>(obj), static_cast<float>(w.gameTime) + delay});
    else
        w.MarkDestroy(obj);
}

void Destroy(Component* component, float delay) {
    if (!component) return;
    World& w = World::Get();
    if (delay > 0)
        w.delayedDestroys.push_back({Ref<Object>(component), static_cast<float>(w.gameTime) + delay});
    else
        w.MarkDestroy(component);
}

void DontDestroyOnLoad(GameObject* obj) {
    if (!obj || obj->isTemplate()) return;
    // A child lives in its parent's scene, so only a root can move, and it takes its tree along.
    if (obj->transform()->parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects: " + obj->name());
        return;
    }
    Scene* from = obj->scene();
    Scene* to = SceneManager::PersistentScene();
    if (from == to) return;
    World::Get().MoveTree(obj, to);
}

}  // namespace engine
