// The step and the transform exchange around it. Before Box2D steps, bodies and static colliders
// whose transform code moved are placed there, MovePosition/MoveRotation lend their velocities
// and effectors push; after it, joints pulled past their break force are taken out and the
// bodies' poses are written back to their transforms, parents first.
#include <algorithm>
#include <cmath>

#include "core/World.h"
#include "physics/PhysicsWorld.h"

namespace engine {

void PhysicsWorld::FixedStep(float dt) {
    if (!world_) return;
    bodies_.Compact();
    colliders_.Compact();
    joints_.Compact();
    effectors_.Compact();
    Flush();
    SyncBeforeStep(dt);
    world_->SetGravity(ToB2(Settings2D().gravity));
    step(*world_, dt);
    CheckBreaks(dt);
    SyncAfterStep(dt);
    UpdateKinematicOverlaps();
    Dispatch();
}

namespace {
int DepthOf(const Transform* t) {
    int d = 0;
    for (const Transform* p = t->parent(); p; p = p->parent()) ++d;
    return d;
}

// Whether code moved the transform since `live` last synced with it (bodies and static colliders
// keep the same record); if so, the record takes the new pose. An unchanged pose version is an
// unchanged pose, so most transforms are not read at all.
template <class Live>
bool TakeMove(const Transform& t, Live& live) {
    if (t.poseVersion() == live.syncedVersion) return false;
    live.syncedVersion = t.poseVersion();
    const Vector3 p = t.position();
    const float rot = t.eulerZ();
    if (p.x == live.syncedPosition.x && p.y == live.syncedPosition.y && rot == live.syncedRotation)
        return false;
    live.syncedPosition = {p.x, p.y};
    live.syncedRotation = rot;
    return true;
}
}  // namespace

void PhysicsWorld::SyncBeforeStep(float dt) {
    auto wakeAround = [this](b2Body* b) {
        for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) e->other->SetAwake(true);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            QueryFixtures(*world_, f->GetAABB(0), [](b2Fixture* g) {
                if (g->GetBody()->GetType() == b2_dynamicBody) g->GetBody()->SetAwake(true);
                return true;
            });
    };
    for (Rigidbody2D* rb : bodies_.items) {
        auto& live = *rb->live_;
        b2Body* b = live.body;
        if (!b) continue;
        const b2BodyType type = b->GetType();
        if (TakeMove(*rb->transform(), live)) {
            place(*b, ToB2(live.syncedPosition), live.syncedRotation * kDeg2Rad);
            if (type == b2_staticBody)
                wakeAround(b);
            else
                b->SetAwake(true);
            live.frozenPosition = live.syncedPosition;
        }
        if (type == b2_staticBody) {
            live.hasMoveTarget = live.hasRotationTarget = false;
            continue;
        }
        // The lent velocity is what the body must keep over the step: Box2D damps a dynamic
        // body's velocity first (so it is lent grown by the damping), and would cut a longer
        // move short by scaling the whole velocity, which could not be taken back (so it is
        // capped).
        const bool damped = type == b2_dynamicBody;
        if (live.hasMoveTarget) {
            live.hasMoveTarget = false;
            live.lentLinear = true;
            live.ownVelocity = FromB2(b->GetLinearVelocity());
            live.lentVelocity = (live.moveTarget - FromB2(b->GetPosition())) / dt;
            const float speed = live.lentVelocity.Magnitude(), most = b2_maxTranslation / dt;
            if (speed > most) live.lentVelocity *= most / speed;
            const float linearDamping = damped ? b->GetLinearDamping() : 0.0f;
            b->SetLinearVelocity(ToB2(live.lentVelocity * (1 + dt * linearDamping)));
            b->SetAwake(true);
        }
        if (live.hasRotationTarget) {
            live.hasRotationTarget = false;
            live.lentAngular = true;
            live.ownAngularVelocity = b->GetAngularVelocity();
            const float most = b2_maxRotation / dt;
            live.lentAngularVelocity =
                std::clamp((live.rotationTarget * kDeg2Rad - b->GetAngle()) / dt, -most, most);
            const float angularDamping = damped ? b->GetAngularDamping() : 0.0f;
            b->SetAngularVelocity(live.lentAngularVelocity * (1 + dt * angularDamping));
            b->SetAwake(true);
        }
        if (const int frozen = rb->constraints_ & RigidbodyConstraints2D::FreezePosition) {
            b2Vec2 v = b->GetLinearVelocity();
            if (frozen & RigidbodyConstraints2D::FreezePositionX) v.x = 0;
            if (frozen & RigidbodyConstraints2D::FreezePositionY) v.y = 0;
            b->SetLinearVelocity(v);
        }
    }
    // Layers are looked at again only after one changed somewhere: then every collider is
    // walked, refiltered and placed in turn, as Box2D's move buffer keeps that order.
    const std::uint64_t layerChanges = World::Get().layerChanges;
    const bool layersChanged = layerChanges != layersAt_;
    layersAt_ = layerChanges;
    if (ownStaticStale_) {
        ownStaticStale_ = false;
        ownStatic_.clear();
        for (Collider2D* c : colliders_)
            if (c->live_->ownStatic && !c->live_->fixtures.empty()) ownStatic_.push_back(c);
    }
    auto placeOwnStatic = [&](Collider2D* c) {
        auto& live = *c->live_;
        if (!TakeMove(*c->transform(), live)) return;
        place(*live.ownStatic, ToB2(live.syncedPosition), live.syncedRotation * kDeg2Rad);
        wakeAround(live.ownStatic);
    };
    if (layersChanged) {
        for (Collider2D* c : colliders_) {
            auto& live = *c->live_;
            if (live.fixtures.empty()) continue;
            if (c->gameObject()->layer() != live.layer) {
                live.layer = c->gameObject()->layer();
                for (b2Fixture* f : live.fixtures) f->Refilter();
            }
            if (live.ownStatic) placeOwnStatic(c);  // fixtures checked above
        }
    } else {
        for (Collider2D* c : ownStatic_) placeOwnStatic(c);
    }
    ApplyEffectors();
}

void PhysicsWorld::CheckBreaks(float dt) {
    const float inv = 1.0f / dt;
    for (Joint2D* j : joints_.items) {
        b2Joint* joint = j->live_->joint;
        if (!joint) continue;
        const bool byForce = std::isfinite(j->breakForce_), byTorque = std::isfinite(j->breakTorque_);
        if (!byForce && !byTorque) continue;
        const b2Vec2 force = joint->GetReactionForce(inv);
        const float torque = joint->GetReactionTorque(inv);
        if ((byForce && force.Length() > j->breakForce_) ||
            (byTorque && std::fabs(torque) > j->breakTorque_)) {
            j->live_->broken = true;
            j->live_->forceAtBreak = FromB2(force);
            j->live_->torqueAtBreak = torque;
            DestroyJointOf(j);
            brokenJoints_.emplace_back(j);
        }
    }
}

void PhysicsWorld::SyncAfterStep(float dt) {
    // Parents first, so that writing a child's world pose is not undone by its parent's.
    // Depths are taken again after code reparented anything or a body joined.
    const std::uint64_t reparents = World::Get().reparents;
    if (reparents != depthsAt_) {
        depthsAt_ = reparents;
        for (Rigidbody2D* rb : bodies_) rb->live_->depth = DepthOf(rb->transform());
        auto shallower = [](const Rigidbody2D* a, const Rigidbody2D* b) {
            return a->live_->depth < b->live_->depth;
        };
        auto& order = bodies_.items;
        if (!std::is_sorted(order.begin(), order.end(), shallower)) {
            std::stable_sort(order.begin(), order.end(), shallower);
            for (std::size_t i = 0; i < order.size(); ++i) order[i]->live_->slot = i;
        }
    }
    // In this order a body's pose is final once written: only a parent's write could move it
    // again. Each body is settled and written back in one visit.
    for (Rigidbody2D* rb : bodies_.items) {
        auto& live = *rb->live_;
        b2Body* b = live.body;
        if (!b) continue;
        const b2BodyType type = b->GetType();
        // A kinematic body moves only by its velocity, lent or its own: without one it is still
        // where the transform put it, and writing it back would only add rounding.
        live.stood = type == b2_kinematicBody && !live.lentLinear && !live.lentAngular && !live.placed &&
                     b->GetLinearVelocity() == b2Vec2_zero && b->GetAngularVelocity() == 0;
        // Give back the body's own velocity, damped as the step would have. What contacts and
        // joints did to it in this step pushed against the lent velocity only: kept, it would
        // pile up step after step into a spin or speed that a step without a target lets loose.
        const bool damped = type == b2_dynamicBody;
        if (live.lentLinear) {
            live.lentLinear = false;
            const float keep = damped ? 1 / (1 + dt * b->GetLinearDamping()) : 1.0f;
            b->SetLinearVelocity(ToB2(live.ownVelocity * keep));
        }
        if (live.lentAngular) {
            live.lentAngular = false;
            const float keep = damped ? 1 / (1 + dt * b->GetAngularDamping()) : 1.0f;
            b->SetAngularVelocity(live.ownAngularVelocity * keep);
        }
        if (type == b2_staticBody) continue;
        if (const int frozen = rb->constraints_ & RigidbodyConstraints2D::FreezePosition) {
            b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
            if (frozen & RigidbodyConstraints2D::FreezePositionX) {
                p.x = live.frozenPosition.x;
                v.x = 0;
            }
            if (frozen & RigidbodyConstraints2D::FreezePositionY) {
                p.y = live.frozenPosition.y;
                v.y = 0;
            }
            if (p != b->GetPosition()) b->SetTransform(p, b->GetAngle());
            b->SetLinearVelocity(v);
        }
        // A sleeping body did not move (one that code moved was woken before the step).
        if (!b->IsAwake()) continue;
        Transform* t = rb->transform();
        // A still kinematic body is left alone unless a parent's write just moved its transform.
        if (live.stood && t->poseVersion() == live.syncedVersion) continue;
        live.placed = false;
        const b2Vec2 p = b->GetPosition();
        const float degrees = b->GetAngle() * kRad2Deg;
        t->SetPlanarPose({p.x, p.y}, degrees);
        // Not read back: until something moves the transform again its version says it is
        // where the body is.
        live.syncedPosition = {p.x, p.y};
        live.syncedRotation = degrees;
        live.syncedVersion = t->poseVersion();
    }
}

}  // namespace engine
