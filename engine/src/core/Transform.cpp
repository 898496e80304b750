#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/World.h"
#include "engine/GameObject.h"

namespace engine {

// World poses are kept per transform and recomputed from the parent's on first use after a
// change here or above. A transform whose pose is stale has every child stale too, so marking
// stops at the first stale one and a chain of moves costs one walk.

namespace {
struct Linear {
    float a = 1, b = 0, c = 0, d = 1;  // [a b; c d]
    Linear operator*(const Linear& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d};
    }
    Vector2 Apply(Vector2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
};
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
    const float det = m.a * m.d - m.b * m.c;
    if (std::fabs(det) < 1e-12f) return {};
    const float dx = world.x - w.position.x, dy = world.y - w.position.y;
    return {(m.d * dx - m.b * dy) / det, (-m.c * dx + m.a * dy) / det, world.z - w.position.z};
}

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

void Transform::RefreshMatrix() const {
    Linear m = Local(localRotation_, localScale_);
    if (parent_) {
        const WorldMatrix& up = parent_->Matrix();
        m = Linear{up.a, up.b, up.c, up.d} * m;
    }
    matrix_ = {m.a, m.b, m.c, m.d};
    matrixStale_ = false;
}

void Transform::Moved() {
    // Stale here means moved since it was last read, and so already a new version.
    if (poseStale_ && matrixStale_) return;
    poseStale_ = matrixStale_ = true;
    ++poseVersion_;
    for (Transform* c : children_) c->Moved();
}

void Transform::MarkChanged() {
    changedBelow_ = true;
    for (Transform* t = parent_; t && !t->changedBelow_; t = t->parent_) t->changedBelow_ = true;
}

void Transform::SetLocalPosition(Vector3 p) {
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
    SetLocalEulerZ(parent_ ? degrees - parent_->eulerZ() : degrees);
}
void Transform::SetPlanarPose(Vector2 p, float degrees) {
    // The parent's pose is looked up once: this is the write-back of every moving body.
    Vector3 position{p.x, p.y, localPosition_.z};
    float rotation = degrees;
    const WorldPose* up = nullptr;
    if (parent_) {
        up = &parent_->Pose();
        const WorldMatrix& m = parent_->Matrix();
        if (m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1) {
            position.x = p.x - up->position.x;
            position.y = p.y - up->position.y;
        } else {
            const Vector3 local = ToLocal(*up, m, {p.x, p.y, 0});
            position.x = local.x;
            position.y = local.y;
        }
        rotation = degrees - up->rotation;
    }
    // Either way the pose is fresh afterwards, so the next move of this transform or one above
    // it gives a new version (a stale one is not marked again).
    if (position == localPosition_ && rotation == localRotation_) {
        if (poseStale_) RefreshPose();
        return;
    }
    localPosition_ = position;
    localRotation_ = rotation;
    // Moved(), less the stale pose that is set below.
    if (!poseStale_ || !matrixStale_) {
        matrixStale_ = true;
        ++poseVersion_;
        for (Transform* c : children_) c->Moved();
    }
    MarkChanged();
    // The world pose is the one asked for, as given, rather than worked out again from it.
    if (up)
        pose_ = {
            {p.x, p.y, up->position.z + localPosition_.z}, degrees, Vector3::Scale(up->scale, localScale_)};
    else
        pose_ = {localPosition_, localRotation_, localScale_};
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
Vector3 Transform::TransformDirection(Vector3 local) const {
    const float r = eulerZ() * kDeg2Rad;
    return {std::cos(r) * local.x - std::sin(r) * local.y, std::sin(r) * local.x + std::cos(r) * local.y,
            local.z};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsChildOf(this)))
        throw std::logic_error("cannot parent " + gameObject()->name() + " under its own child");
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
    if (parent && !go->isTemplate() && parent->gameObject()->scene() != go->scene())
        World::Get().MoveTree(go, parent->gameObject()->scene());
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerZ(worldRot);
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
        SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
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
    index = std::clamp(index, 0, static_cast<int>(ch.size()));
    ch.insert(ch.begin() + index, this);
    parent_->MarkChanged();
}
void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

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
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

}  // namespace engine
