/*
 * Builds the tree of game objects: each object owns its components, transforms link objects as
 * parents and children, and World holds the routines, timed calls and templates. A move marks
 * poses stale downwards and change flags upwards, and the world pose is worked out when it is next
 * read. Active state flows down from the scene through each parent; once it has settled, World is
 * told to activate or deactivate the tree. Instantiate copies a tree switched off, redirects its
 * references, then restores the active flags, all inside one batch.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

#include "core/World.h"
#include "engine/Fields.h"
#include "engine/Log.h"

namespace engine {

// --- Object ---------------------------------------------------------------------------

namespace {
// Counts up from 1, so the first object does not get 0.
std::uint64_t NextId() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

Object::Object() : id_(NextId()), token_(std::make_shared<const Object*>(this)) {}
// A copy shares only the name: its own id and a token holding its own address keep it distinct
// from the original.
Object::Object(const Object& other)
    : name_(other.name_), id_(NextId()), token_(std::make_shared<const Object*>(this)) {}
Object::~Object() = default;

// --- Component ------------------------------------------------------------------------

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
Component::~Component() = default;

const std::string& Component::tag() const {
    // The tag is returned by reference, so the empty answer for a detached component has to
    // outlive the call.
    static const std::string none;
    return gameObject_ ? gameObject_->tag() : none;
}
bool Component::CompareTag(std::string_view t) const {
    return gameObject_ && gameObject_->CompareTag(t);
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Marked before the checks below, so a switch on an inactive object is noted as well.
    if (gameObject_) gameObject_->transform()->MarkChanged();
    // A component that has not awoken, or whose object is inactive, only records the flag and gets
    // no callback.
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
    // The routine lives on the heap, so this pointer stays good if its first steps start more
    // routines and the list grows.
    Routine* raw = r.get();
    w.routines.push_back(std::move(r));
    w.ResumeRoutine(*raw);  // runs at once up to its first wait
    return Coroutine{raw->id};
}

// Marks the routine dead instead of erasing it, so the list does not shift under code that is
// walking it. A handle of another component's routine matches nothing here.
void Component::StopCoroutine(Coroutine c) {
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
    // The due moment is in game time: called at 10 with 2 seconds it is 12, and a time scale of 0
    // holds it back.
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

// Reached when a class has no Clone of its own. Thrown in the middle of Instantiate, it makes the
// half-built copy be destroyed.
std::unique_ptr<Component> Component::Clone() const {
    throw std::logic_error("component " + std::string(typeid(*this).name()) +
                           " cannot be copied; declare it with ENGINE_COMPONENT");
}

// --- Transform ------------------------------------------------------------------------
//
// World poses are kept per transform and recomputed from the parent's on first use after a
// change here or above. A transform whose pose is stale has every child stale too, so marking
// stops at the first stale one and a chain of moves costs one walk.

namespace {
// The turn and scale of a transform in the plane. In a product the right-hand side is applied
// first, so the parent's matrix goes on the left.
struct Linear {
    float a = 1, b = 0, c = 0, d = 1;  // [a b; c d]
    Linear operator*(const Linear& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d};
    }
    Vector2 Apply(Vector2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
};
// Scales first, then turns: at 90 degrees with scale (2, 1) the matrix is [0 -1; 2 0], which takes
// (1, 0) to (0, 2).
Linear Local(float degrees, Vector3 s) {
    const float r = degrees * kDeg2Rad;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, -sn * s.y, sn * s.x, cs * s.y};
}
}  // namespace

// A world point in the frame of a transform with world pose `w` and matrix `m`.
Vector3 Transform::ToLocal(const WorldPose& w, const WorldMatrix& m, Vector3 world) {
    // Most parents neither turn nor scale (a folder of parts): the same result, no division.
    if (m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1)
        return {world.x - w.position.x, world.y - w.position.y, world.z - w.position.z};
    // Inverts the matrix by hand. With a scale of 2 both ways det is 4, and a point 6 to the right
    // comes out at 2 * 6 / 4 = 3.
    const float det = m.a * m.d - m.b * m.c;
    // A parent scaled flat has no inverse, so every point maps to the local origin instead of
    // dividing by nearly zero.
    if (std::fabs(det) < 1e-12f) return {};
    const float dx = world.x - w.position.x, dy = world.y - w.position.y;
    return {(m.d * dx - m.b * dy) / det, (-m.c * dx + m.a * dy) / det, world.z - w.position.z};
}

// Position goes through the parent's matrix: under a parent at (10, 0) turned by 90 degrees, local
// (2, 0) lands at (10, 2). Rotation is simply added and scale multiplied per axis, so the skew of
// a turned child under an uneven scale is not in the pose; only the matrix carries it.
void Transform::RefreshPose() const {
    if (!parent_) {
        pose_ = {localPosition_, localRotation_, localScale_};
    } else {
        const WorldPose& p = parent_->Pose();
        const WorldMatrix& m = parent_->Matrix();
        const Vector2 v = Linear{m.a, m.b, m.c, m.d}.Apply({localPosition_.x, localPosition_.y});
        pose_.position = {p.position.x + v.x, p.position.y + v.y, p.position.z + localPosition_.z};
        pose_.rotation = p.rotation + localRotation_;
        pose_.scale = Vector3::Scale(p.scale, localScale_);
    }
    poseStale_ = false;
}

// Multiplies whole matrices up the chain, which keeps skew that a rotation and a scale cannot
// express.
void Transform::RefreshMatrix() const {
    Linear m = Local(localRotation_, localScale_);
    if (parent_) {
        const WorldMatrix& up = parent_->Matrix();
        m = Linear{up.a, up.b, up.c, up.d} * m;
    }
    matrix_ = {m.a, m.b, m.c, m.d};
    matrixStale_ = false;
}

// Both flags must be set before the walk may stop. Reading just the pose or just the matrix clears
// one of them, and the next move must then count as a new version and reach the children again.
void Transform::Moved() {
    // Stale here means moved since it was last read, and so already a new version.
    if (poseStale_ && matrixStale_) return;
    poseStale_ = matrixStale_ = true;
    ++poseVersion_;
    for (Transform* c : children_) c->Moved();
}

// Flags this transform and its ancestors, stopping at the first ancestor already flagged because
// those above it are taken to be flagged too. Code that clears the flags must not leave one set
// below a cleared ancestor, or later changes stop short of the root.
void Transform::MarkChanged() {
    changedBelow_ = true;
    for (Transform* t = parent_; t && !t->changedBelow_; t = t->parent_) t->changedBelow_ = true;
}

void Transform::SetLocalPosition(Vector3 p) {
    // An equal value returns early, so versions and change flags move only for real changes; the
    // other two local setters do the same.
    if (p == localPosition_) return;
    localPosition_ = p;
    Moved();
    MarkChanged();
}
void Transform::SetLocalEulerZ(float degrees) {
    if (degrees == localRotation_) return;
    localRotation_ = degrees;
    Moved();
    MarkChanged();
}
void Transform::SetLocalScale(Vector3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    Moved();
    MarkChanged();
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
void Transform::SetEulerZ(float degrees) {
    // A world angle of 90 under a parent at 30 is stored as 60.
    SetLocalEulerZ(parent_ ? degrees - parent_->eulerZ() : degrees);
}
// Sets position and rotation in one step, so together they cost one walk over the children. Local
// z and scale are kept.
void Transform::SetPlanarPose(Vector2 p, float degrees) {
    // The parent's pose is looked up once: this is the write-back of every moving body.
    const WorldPose* up = parent_ ? &parent_->Pose() : nullptr;
    Vector3 position{p.x, p.y, localPosition_.z};
    float rotation = degrees;
    if (up) {
        const Vector3 local = ToLocal(*up, parent_->Matrix(), {p.x, p.y, 0});
        position.x = local.x;
        position.y = local.y;
        rotation = degrees - up->rotation;
    }
    // Either way the pose is fresh afterwards, so the next move of this transform or one above
    // it gives a new version (a stale one is not marked again).
    if (position == localPosition_ && rotation == localRotation_) {
        (void)Pose();
        return;
    }
    localPosition_ = position;
    localRotation_ = rotation;
    // Has to come before the pose is written, since it marks that pose stale.
    Moved();
    MarkChanged();
    // The world pose is the one asked for, as given, rather than worked out again from it.
    if (up)
        pose_ = {
            {p.x, p.y, up->position.z + localPosition_.z}, degrees, Vector3::Scale(up->scale, localScale_)};
    else
        pose_ = {localPosition_, localRotation_, localScale_};
    // Only the pose is known here; the matrix stays stale and is rebuilt when next read.
    poseStale_ = false;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const WorldPose& w = Pose();
    const WorldMatrix& m = Matrix();
    const Vector2 v = Linear{m.a, m.b, m.c, m.d}.Apply({local.x, local.y});
    return {w.position.x + v.x, w.position.y + v.y, w.position.z + local.z};
}
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return ToLocal(Pose(), Matrix(), world);
}
// Turns by the world angle alone: position and scale have no part in it, so the length is kept.
Vector3 Transform::TransformDirection(Vector3 local) const {
    const float r = eulerZ() * kDeg2Rad;
    return {std::cos(r) * local.x - std::sin(r) * local.y, std::sin(r) * local.x + std::cos(r) * local.y,
            local.z};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A loop in the tree would make every walk towards the root endless.
    if (parent && (parent == this || parent->IsChildOf(this)))
        throw std::logic_error("cannot parent " + gameObject()->name() + " under its own child");
    // Read before the links change, because afterwards these would be worked out from the new
    // parent.
    const Vector3 worldPos = position();
    const float worldRot = eulerZ();
    const Vector3 worldScale = lossyScale();
    GameObject* go = gameObject();
    const bool wasActive = go->activeInHierarchy();
    if (parent_) {
        parent_->MarkChanged();
        std::erase(parent_->children_, this);
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    ++World::Get().reparents;
    Moved();
    MarkChanged();
    // An object and everything below it must be in its parent's scene. With a null parent it stays
    // in the scene it was in, and templates have none to move between.
    if (parent && !go->isTemplate() && parent->gameObject()->scene() != go->scene())
        World::Get().MoveTree(go, parent->gameObject()->scene());
    // Works out new local values that give the old world ones: world scale 2 under a parent of
    // scale 4 becomes 0.5. Without this the local values stay and the object shifts with its new
    // parent.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerZ(worldRot);
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // A parent axis of zero scale cannot be divided out, so the world value is used as it is.
        auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
        SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    // Comes after the relinking and the scene move, since it reads the new parent and scene. World
    // is called last, so its callbacks find tree and pose settled.
    go->RefreshActive();
    const bool nowActive = go->activeInHierarchy();
    World& w = World::Get();
    if (wasActive != nowActive) {
        if (nowActive)
            w.ActivateTree(go);
        else
            w.DeactivateTree(go);
    }
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& ch = parent_->children_;
    return static_cast<int>(std::find(ch.begin(), ch.end(), this) - ch.begin());
}
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& ch = parent_->children_;
    std::erase(ch, this);
    // Clamped after this child is taken out, so the index counts the others: among three children
    // the highest is 2, which is last. Larger values also mean last, and SetAsLastSibling relies
    // on that.
    index = std::clamp(index, 0, static_cast<int>(ch.size()));
    ch.insert(ch.begin() + index, this);
    parent_->MarkChanged();
}
void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

// Goes down one level per part, as in "Arm/Hand", taking the first child of that name without
// trying a later namesake. Inactive children count, an empty path gives this transform, and a
// missing part gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}
Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}
// A transform counts as a child of itself here.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// --- GameObject -----------------------------------------------------------------------

GameObject::GameObject(std::string name, Scene* scene, bool isTemplate)
    : isTemplate_(isTemplate), scene_(scene) {
    name_ = std::move(name);
    // Placed directly rather than through AddComponent, so the Transform comes first and is
    // neither registered nor woken.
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

// The returned pointer does not own the object: its scene does, or World's template list. A child
// made under a template becomes a template too, with no scene, and so stays inactive.
GameObject* GameObject::Create(std::string name, Transform* parent) {
    World& w = World::Get();
    if (parent && parent->gameObject()->isTemplate()) {
        auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name), nullptr, true));
        GameObject* raw = go.get();
        w.templates.push_back(std::move(go));
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
        return raw;
    }
    // Without a parent the scene being built is preferred, then the active one, then the
    // persistent one.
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
    // Needs the parent link above, since the state is taken from the parent.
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

// Gives the first match in scene order. Templates are in no scene and so are not found.
GameObject* GameObject::Find(std::string_view name) {
    for (auto& s : World::Get().scenes)
        for (auto& o : s->objects())
            if (!o->dead_ && o->name() == name && o->activeInHierarchy() && !o->destroying_) return o.get();
    return nullptr;
}

// Works out the state from this object's own flag and its parent, or its scene for a root, and
// goes on to the children only if it changed. It runs no callbacks: callers compare the state
// before and after and tell World.
void GameObject::RefreshActive() {
    bool now = activeSelf_ && !isTemplate_ && !dead_;
    if (now) {
        const Transform* parent = transform_->parent_;
        now = parent ? parent->gameObject()->activeInHierarchy_ : scene_ && scene_->isLoaded();
    }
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
    // Under an inactive parent only the own flag changes, and it takes effect once the parent is
    // active.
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
    if (raw->name().empty()) raw->SetName(name_);
    components_.push_back(std::move(c));
    transform_->MarkChanged();
    World& w = World::Get();
    // Registered even while inactive; only waking depends on the active state.
    w.Register(raw);
    if (activeInHierarchy()) {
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
    // Handed out before anything can throw further down, so the caller can destroy a partly built
    // tree.
    if (!*root) *root = dst;
    dst->SetTag(src->tag());
    dst->SetLayer(src->layer());
    // Off while it is built, so nothing wakes half-made; the caller's batch wakes it whole.
    dst->SetActive(false);
    // Object and transform are both mapped, as a reference may point to either.
    map.Add(src, dst);
    Transform* st = src->transform();
    Transform* dt = dst->transform();
    map.Add(st, dt);
    dt->SetLocalPosition(st->localPosition());
    dt->SetLocalEulerZ(st->localEulerZ());
    dt->SetLocalScale(st->localScale());
    for (const auto& c : src->components()) {
        // Create has already made the Transform, and components on their way out are not copied.
        if (c.get() == st || c->destroying()) continue;
        std::unique_ptr<Component> copy = c->Clone();
        map.Add(c.get(), copy.get());
        made.push_back(copy.get());
        dst->AddComponent(std::move(copy));
    }
    // Children are all copied in order, so both trees match index by index, which RestoreActive
    // needs.
    for (Transform* child : st->children()) CopyTree(child->gameObject(), dt, map, made, root);
    return dst;
}

// Sets children before their parent. They change while the copy's root is still off, so switching
// the root on last activates the whole tree once.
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
        // Waits until the whole tree is copied, because a component may refer to an object that
        // comes later in it.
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
    // This outer batch is still open when the inner Instantiate closes its own, so the components
    // wake with the position already set.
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
    // Delays count in game time, and the entry is held as a Ref rather than a bare pointer. Zero
    // or less marks the object at once.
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
