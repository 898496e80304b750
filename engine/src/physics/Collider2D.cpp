/*
 * The common part of all colliders: registration with the physics world, shared settings and
 * queries. Changes that affect the shape go through MarkChanged, which only flags the collider;
 * the world rebuilds its fixtures at the next Flush. Queries that need fixtures trigger that flush
 * themselves through hasShape.
 */
#include "engine/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Rigidbody2D.h"
#include "physics/PhysicsWorld.h"

namespace engine {

void Collider2D::OnEnable() {
    PhysicsWorld::Ensure().Add(this);
}
void Collider2D::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Remove(this);
}
void Collider2D::OnDestroy() {
    OnDisable();
}

void Collider2D::MarkChanged() {
    // Cleared even while unregistered, since a new value gives a previously rejected shape another
    // chance.
    live_->failed = false;
    if (!live_->registered) return;
    live_->dirty = true;
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->MarkDirty();
}

void Collider2D::SetIsTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    MarkChanged();
}
void Collider2D::SetDensity(float d) {
    // A non-finite density keeps the old value and a negative one becomes 0.
    density_ = std::isfinite(d) ? std::max(d, 0.0f) : density_;
    MarkChanged();
}
void Collider2D::SetSharedMaterial(PhysicsMaterial2D m) {
    // Written straight to the existing fixtures instead of through MarkChanged, so no rebuild
    // happens and current contacts survive. The stored copy serves fixtures built later.
    material_ = m;
    for (b2Fixture* f : live_->fixtures) {
        f->SetFriction(m.friction);
        f->SetRestitution(m.bounciness);
        // Contacts mix the two materials when they begin; touching ones mix again now.
        for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
            b2Contact* c = e->contact;
            // The list holds the contacts of the whole body, which may carry other fixtures as
            // well.
            if (c->GetFixtureA() != f && c->GetFixtureB() != f) continue;
            c->ResetFriction();
            c->ResetRestitution();
        }
    }
}
void Collider2D::SetOffset(Vector2 o) {
    offset_ = o;
    MarkChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // Built fixtures answer with the body they are actually on; without any, the body they would
    // join is looked up.
    if (!live_->fixtures.empty()) return live_->rigidbody;
    Rigidbody2D* rb = GetComponentInParent<Rigidbody2D>();
    return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

bool Collider2D::hasShape() const {
    // Pending changes are built first, so the answer reflects the latest field values.
    if (live_->registered && live_->dirty)
        if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Flush();
    return !live_->fixtures.empty();
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    if (!hasShape()) return false;
    for (b2Fixture* f : live_->fixtures)
        if (f->TestPoint(ToB2(worldPoint))) return true;
    return false;
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    PhysicsWorld* w = PhysicsWorld::Instance();
    return w && w->Touching(this, other);
}

void Collider2D::DeclareFields(FieldList<Collider2D>& f) {
    f.Value("isTrigger", &Collider2D::SetIsTrigger);
    f.Value("density", &Collider2D::SetDensity);
    // Friction and bounciness share one material, so each field copies it, changes its own half
    // and stores it back.
    f.Value<float>("friction", [](Collider2D& c, float v) {
        PhysicsMaterial2D m = c.sharedMaterial();
        m.friction = v;
        c.SetSharedMaterial(m);
    });
    f.Value<float>("bounciness", [](Collider2D& c, float v) {
        PhysicsMaterial2D m = c.sharedMaterial();
        m.bounciness = v;
        c.SetSharedMaterial(m);
    });
    f.Value("offset", &Collider2D::SetOffset);
    f.Value("usedByEffector", &Collider2D::SetUsedByEffector);
}

}  // namespace engine
