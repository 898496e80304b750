// Box2D pairs no two bodies of which neither is dynamic, but triggers still see kinematic bodies:
// the overlaps of kinematic bodies with triggers of static and kinematic bodies (and of kinematic
// triggers with anything fixed) are found here after each step and counted into the same pairs.
//
// Only bodies that are not dynamic take part, and there are few of them, so they are compared
// with each other directly, box against box, instead of asking the broad phase for each fixture.
// An overlap depends only on the two bodies' poses, shapes, triggers and layers: while none of
// those changed since the last pass, the overlaps found then still stand and nothing is looked at.
#include <algorithm>
#include <functional>

#include "core/World.h"
#include "physics/PhysicsWorld.h"

namespace engine {

namespace {
// Boxes are compared with this much room, more than the distance under which Box2D's overlap test
// counts two shapes as overlapping: two boxes apart by more hold no overlapping shapes.
constexpr float kBoxRoom = b2_linearSlop;

b2AABB Grown(b2AABB box) {
    const b2Vec2 room(kBoxRoom, kBoxRoom);
    box.lowerBound -= room;
    box.upperBound += room;
    return box;
}

// A fixture's box as the broad phase last took it: it holds the shape at the body's pose.
b2AABB BoxOf(b2Fixture* f) {
    return Grown(f->GetAABB(0));
}

b2AABB BoxOf(b2Body* b) {
    b2Fixture* f = b->GetFixtureList();
    b2AABB box = f->GetAABB(0);
    for (f = f->GetNext(); f; f = f->GetNext()) box.Combine(f->GetAABB(0));
    return Grown(box);
}

// A point of the shape's core (the shape less its rounded skin).
b2Vec2 CorePoint(const b2Shape* s) {
    switch (s->GetType()) {
        case b2Shape::e_polygon:
            return static_cast<const b2PolygonShape*>(s)->m_centroid;
        case b2Shape::e_circle:
            return static_cast<const b2CircleShape*>(s)->m_p;
        default: {
            const auto* edge = static_cast<const b2EdgeShape*>(s);
            return 0.5f * (edge->m_vertex1 + edge->m_vertex2);
        }
    }
}

// Whether Box2D's overlap test would say yes, seen without running it: a point of the first
// shape's core lies in the second's core (or in its circle). Box2D counts two shapes as
// overlapping when their cores are no farther apart than their two skins together, and the skins
// left over here are far thicker than its arithmetic is off. A shape trapped deep in a trigger
// costs no distance search then; any other pair still takes Box2D's test.
bool SurelyOverlapping(const b2Shape* a, const b2Transform& xa, const b2Shape* b, const b2Transform& xb) {
    const float skins = a->m_radius + (b->GetType() == b2Shape::e_circle ? 0.0f : b->m_radius);
    return skins >= b2_linearSlop && b->TestPoint(xb, b2Mul(xa, CorePoint(a)));
}

bool SamePose(const b2Transform& x, const b2Transform& y) {
    return x.p.x == y.p.x && x.p.y == y.p.y && x.q.s == y.q.s && x.q.c == y.q.c;
}
}  // namespace

void PhysicsWorld::UpdateKinematicOverlaps() {
    // The static and kinematic bodies with shapes, in the world's order, taken again only after
    // a body or shape came, went or changed type.
    bool seen = true;
    if (overlapBodiesStale_) {
        overlapBodiesStale_ = false;
        seen = false;
        fixedBodies_.clear();
        for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
            if (b->GetType() == b2_dynamicBody || !b->GetFixtureList()) continue;
            FixedBody e;
            e.body = b;
            e.kinematic = b->GetType() == b2_kinematicBody;
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
                e.trigger = e.trigger || f->IsSensor();
            e.enabled = b->IsEnabled();
            e.pose = b->GetTransform();
            if (e.enabled) e.box = BoxOf(b);
            fixedBodies_.push_back(e);
        }
        // Which bodies and fixtures may pair does not change until bodies or shapes do (a
        // trigger switched on or off remakes its shapes).
        overlapCandidates_.clear();
        overlapFixtures_.clear();
        for (std::uint32_t ki = 0; ki < fixedBodies_.size(); ++ki) {
            const FixedBody& k = fixedBodies_[ki];
            if (!k.kinematic) continue;
            for (std::uint32_t ei = 0; ei < fixedBodies_.size(); ++ei) {
                const FixedBody& e = fixedBodies_[ei];
                if (ei == ki) continue;
                if (e.kinematic && !std::less<b2Body*>()(k.body, e.body)) continue;  // once per pair
                if (!k.trigger && !e.trigger) continue;
                OverlapCandidate c{ki, ei, static_cast<std::uint32_t>(overlapFixtures_.size()), 0};
                for (b2Fixture* f = k.body->GetFixtureList(); f; f = f->GetNext()) {
                    Collider2D* cf = ColliderOf(f);
                    if (!cf) continue;
                    for (b2Fixture* g = e.body->GetFixtureList(); g; g = g->GetNext()) {
                        if (!f->IsSensor() && !g->IsSensor()) continue;
                        if (Collider2D* cg = ColliderOf(g)) overlapFixtures_.push_back({f, g, cf, cg});
                    }
                }
                c.last = static_cast<std::uint32_t>(overlapFixtures_.size());
                if (c.last > c.first) overlapCandidates_.push_back(c);
            }
        }
    }
    // The layers of any object, or which layers touch, may have changed what may overlap.
    const std::uint64_t layerChanges = World::Get().layerChanges;
    const auto& ignore = Settings2D().ignore;
    if (layerChanges != overlapLayersAt_ || ignore != overlapIgnore_) {
        overlapLayersAt_ = layerChanges;
        overlapIgnore_ = ignore;
        seen = false;
    }
    for (FixedBody& e : fixedBodies_) {
        b2Body* b = e.body;
        const bool enabled = b->IsEnabled();
        if (enabled == e.enabled && SamePose(b->GetTransform(), e.pose)) continue;
        e.enabled = enabled;
        e.pose = b->GetTransform();
        if (enabled) e.box = BoxOf(b);
        seen = false;
    }
    if (seen) return;

    // One entry per overlapping pair of fixtures, counted per pair of colliders below. The
    // buffers are kept from step to step.
    auto& now = overlapsNow_;
    now.clear();
    for (const OverlapCandidate& c : overlapCandidates_) {
        const FixedBody &k = fixedBodies_[c.k], &e = fixedBodies_[c.e];
        if (!k.enabled || !e.enabled || !b2TestOverlap(k.box, e.box)) continue;
        const b2Transform &xf = k.body->GetTransform(), &xg = e.body->GetTransform();
        for (std::uint32_t i = c.first; i < c.last; ++i) {
            const FixturePair& q = overlapFixtures_[i];
            if (!b2TestOverlap(BoxOf(q.f), BoxOf(q.g)) || !ShouldCollide(q.f, q.g)) continue;
            if (!SurelyOverlapping(q.f->GetShape(), xf, q.g->GetShape(), xg) &&
                !b2TestOverlap(q.f->GetShape(), 0, q.g->GetShape(), 0, xf, xg))
                continue;
            now.push_back({KeyOf(q.cf, q.cg), 1, q.cf, q.cg});
        }
    }
    // In creation order of the colliders, as the effectors (see there); changes are queued in
    // that order.
    auto before = [](const Overlap& x, const Overlap& y) {
        return x.key.a != y.key.a ? x.key.a < y.key.a : x.key.b < y.key.b;
    };
    std::sort(now.begin(), now.end(), before);
    std::size_t n = 0;
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (n > 0 && now[n - 1].key == now[i].key) {
            ++now[n - 1].count;
            continue;
        }
        now[n++] = now[i];
    }
    now.resize(n);
    auto changed = [this](const PairKey& key, int count) {
        auto it = pairs_.find(key);
        if (it == pairs_.end()) return;
        it->second.extra = count;
        Queue(key, it->second);
    };
    // A pair that overlapped in the last pass still has its record (its count kept it), so only
    // a new one is looked up and made.
    const auto& old = kinematicOverlaps_;
    std::size_t i = 0, j = 0;
    while (i < now.size() || j < old.size()) {
        if (j == old.size() || (i < now.size() && before(now[i], old[j]))) {
            Pair& p = PairFor(now[i].a, now[i].b);
            p.extra = now[i].count;
            Queue(now[i].key, p);
            ++i;
        } else if (i == now.size() || before(old[j], now[i])) {
            changed(old[j].key, 0);
            ++j;
        } else {
            if (now[i].count != old[j].count) changed(now[i].key, now[i].count);
            ++i;
            ++j;
        }
    }
    std::swap(kinematicOverlaps_, overlapsNow_);
}

}  // namespace engine
