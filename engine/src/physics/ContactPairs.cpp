// Contacts are counted per pair of colliders (a collider may have several fixtures), so a
// pair enters once when its first fixtures start touching and exits once when the last stop.
// The count is settled at dispatch: a pair whose fixtures were remade between two steps
// (a collider rebuilt, a body changing type) ends and begins in the same batch and is not
// reported again. Box2D's callbacks only count and record the first touch; the layer matrix
// filters which fixtures may touch at all.
#include "physics/PhysicsWorld.h"

namespace engine {

PhysicsWorld::PairKey PhysicsWorld::KeyOf(const Collider2D* x, const Collider2D* y) {
    const auto a = x->GetInstanceID(), b = y->GetInstanceID();
    return a < b ? PairKey{a, b} : PairKey{b, a};
}

PhysicsWorld::Pair& PhysicsWorld::PairFor(Collider2D* x, Collider2D* y) {
    const PairKey key = KeyOf(x, y);
    auto [it, made] = pairs_.try_emplace(key);
    if (made) {
        const bool xFirst = x->GetInstanceID() < y->GetInstanceID();
        it->second.a = xFirst ? x : y;
        it->second.b = xFirst ? y : x;
        it->second.trigger = x->isTrigger_ || y->isTrigger_;
    }
    return it->second;
}

void PhysicsWorld::Queue(const PairKey& k, Pair& p) {
    if (p.queued) return;
    p.queued = true;
    changed_.push_back(k);
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    if (!ca || !cb) return;
    Pair& p = PairFor(ca, cb);
    ++p.box2d;
    if (!p.hasTouch && !p.reported) {
        p.hasTouch = true;
        const bool flip = p.a.raw() != ca;
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        const b2Vec2 normal = flip ? -wm.normal : wm.normal;
        p.points.clear();
        for (int i = 0; i < contact->GetManifold()->pointCount; ++i)
            p.points.push_back({FromB2(wm.points[i]), FromB2(normal), wm.separations[i]});
        const Vector2 va = FromB2(fa->GetBody()->GetLinearVelocity());
        const Vector2 vb = FromB2(fb->GetBody()->GetLinearVelocity());
        p.velocityA = flip ? vb : va;
        p.velocityB = flip ? va : vb;
    }
    Queue(KeyOf(ca, cb), p);
}

void PhysicsWorld::EndContact(b2Contact* contact) {
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb) return;
    const PairKey key = KeyOf(ca, cb);
    auto it = pairs_.find(key);
    if (it == pairs_.end()) return;
    --it->second.box2d;
    Queue(key, it->second);
}

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    if (!ca || !cb) return true;
    return !Settings2D().Ignored(ca->gameObject()->layer(), cb->gameObject()->layer());
}

void PhysicsWorld::RefilterLayers() {
    for (Collider2D* c : colliders_)
        for (b2Fixture* f : c->live_->fixtures) f->Refilter();
}

}  // namespace engine
