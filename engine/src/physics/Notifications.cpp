// After the step, when the world is unlocked: the pairs that began or stopped touching are
// reported (triggers first, then collisions) to the objects of both colliders and of their
// bodies, then the broken joints, whose components are destroyed after their notification.
#include <functional>
#include <utility>
#include <vector>

#include "core/World.h"
#include "physics/PhysicsWorld.h"

namespace engine {

namespace {
// A null object counts as undeliverable, so callers can pass what they have. Deliver asks this
// again before each component, since a handler may have deactivated or destroyed the object in the
// meantime.
bool Deliverable(const GameObject* go) {
    return go && go->activeInHierarchy() && !go->destroying();
}

// The collider's object, and its body's object when that is another one.
std::vector<GameObject*> ReceiversOf(const Collider2D* c) {
    // A collider on a child of the body's object reaches two receivers, its own object first.
    // Without a body, or with both on one object, the list holds a single entry, so nobody is told
    // twice.
    std::vector<GameObject*> out{c->gameObject()};
    if (Rigidbody2D* rb = c->attachedRigidbody(); rb && rb->gameObject() != c->gameObject())
        out.push_back(rb->gameObject());
    return out;
}
}  // namespace

// What Dispatch copies out of a Pair before any handler runs, so the pair's record may change or
// vanish during delivery. The colliders are held by Ref because an earlier handler may destroy
// them.
struct PhysicsWorld::ContactEvent {
    Ref<Collider2D> a, b;
    bool enter = false;
    std::vector<ContactPoint2D> points;  // normals from a towards b
    Vector2 velocityA, velocityB;
};

// Calls `call` on the awoken components of one object, each through SafeCall under the name
// `what`.
void PhysicsWorld::Deliver(GameObject* go, const char* what, const std::function<void(Component*)>& call) {
    if (!Deliverable(go)) return;
    // The components are listed up front because a handler may add or remove some during the walk.
    // One added meanwhile is not called for this event, and one destroyed meanwhile is skipped
    // below.
    std::vector<Ref<Component>> list;
    for (const auto& c : go->components()) list.emplace_back(c.get());
    for (auto& r : list) {
        Component* c = r.get();
        if (!c || c->destroying() || !c->awoken() || !Deliverable(go)) continue;
        SafeCall(c, what, [&] { call(c); });
    }
}

void PhysicsWorld::DeliverTrigger(const ContactEvent& e) {
    const char* what = e.enter ? "OnTriggerEnter2D" : "OnTriggerExit2D";
    auto side = [&](const Ref<Collider2D>& self, const Ref<Collider2D>& other) {
        if (!self || !other) return;
        for (GameObject* go : ReceiversOf(self.get()))
            Deliver(go, what, [&](Component* c) {
                // An earlier component's handler may have destroyed the other collider, so it is
                // checked right before each call and not just once per side.
                if (!other) return;
                if (e.enter)
                    c->OnTriggerEnter2D(other.get());
                else
                    c->OnTriggerExit2D(other.get());
            });
    };
    side(e.a, e.b);
    side(e.b, e.a);
}

void PhysicsWorld::DeliverCollision(const ContactEvent& e) {
    const char* what = e.enter ? "OnCollisionEnter2D" : "OnCollisionExit2D";
    auto side = [&](const Ref<Collider2D>& self, const Ref<Collider2D>& other, bool selfIsA) {
        if (!self || !other) return;
        Collision2D col;
        col.collider = other.get();
        col.otherCollider = self.get();
        col.rigidbody = other->attachedRigidbody();
        col.otherRigidbody = self->attachedRigidbody();
        col.gameObject = other->gameObject();
        col.transform = other->transform();
        // Each point is taken by copy, so e.points stays as stored for the other side. With a left
        // of b and a stored normal of (1, 0), a's receivers get (-1, 0) and b's get (1, 0).
        for (ContactPoint2D cp : e.points) {
            // Stored from a towards b; the receiver wants it pointing at itself.
            if (selfIsA) cp.normal = -cp.normal;
            col.contacts.push_back(cp);
        }
        // Other minus self in both branches. On enter the velocities are those recorded with the
        // pair: with a at 3 and b at -1 along x, a's side sees -4 and b's side sees 4. On exit
        // they are read from the bodies now, and a collider without a Rigidbody2D counts as
        // standing still.
        if (e.enter) {
            col.relativeVelocity = selfIsA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
        } else {
            const Vector2 vo = col.rigidbody ? col.rigidbody->velocity() : Vector2{};
            const Vector2 vs = col.otherRigidbody ? col.otherRigidbody->velocity() : Vector2{};
            col.relativeVelocity = vo - vs;
        }
        for (GameObject* go : ReceiversOf(self.get()))
            Deliver(go, what, [&](Component* c) {
                // col carries plain pointers to both colliders, so both must still exist at each
                // call, where a trigger handler is only given the other one.
                if (!self || !other) return;
                if (e.enter)
                    c->OnCollisionEnter2D(col);
                else
                    c->OnCollisionExit2D(col);
            });
    };
    side(e.a, e.b, true);
    side(e.b, e.a, false);
}

// Works in two phases: the queued pairs are first settled into events, with no game code running,
// and only then are the handlers called. That lets the first loop hold iterators into pairs_ and
// erase from it.
void PhysicsWorld::Dispatch() {
    if (changed_.empty() && brokenJoints_.empty()) return;
    // The list is taken over whole, so changes that handlers cause are gathered in changed_ for a
    // later Dispatch and do not disturb this walk.
    std::vector<PairKey> changed = std::move(changed_);
    changed_.clear();
    std::vector<ContactEvent> triggers, collisions;
    for (const PairKey& key : changed) {
        auto it = pairs_.find(key);
        if (it == pairs_.end()) continue;
        Pair& p = it->second;
        p.queued = false;
        // Only the net result of the batch counts. A pair that went from 0 to 1 contacts and back
        // to 0 compares false with false and is dropped silently, and one going from 2 to 1 is
        // still touching, so no exit is sent.
        const bool touching = p.box2d + p.extra > 0;
        if (touching != p.reported) {
            p.reported = touching;
            ContactEvent e{p.a, p.b, touching, std::move(p.points), p.velocityA, p.velocityB};
            (p.trigger ? triggers : collisions).push_back(std::move(e));
        }
        p.hasTouch = false;
        p.points.clear();
        // A record lives only while its pair touches. UpdateKinematicOverlaps relies on this when
        // it expects the pairs of its last pass to still be here.
        if (!touching) pairs_.erase(it);
    }
    for (const ContactEvent& e : triggers) DeliverTrigger(e);
    for (const ContactEvent& e : collisions) DeliverCollision(e);

    std::vector<Ref<Joint2D>> broken = std::move(brokenJoints_);
    brokenJoints_.clear();
    for (Ref<Joint2D>& r : broken) {
        Joint2D* j = r.get();
        if (!j) continue;
        Deliver(j->gameObject(), "OnJointBreak2D", [&](Component* c) {
            if (Joint2D* still = r.get()) c->OnJointBreak2D(still);
        });
        // The handler may already have destroyed the joint, so the reference is read again before
        // the component is destroyed.
        if (Joint2D* still = r.get()) Destroy(still);
    }
}

}  // namespace engine
