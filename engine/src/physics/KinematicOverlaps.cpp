// Box2D pairs no two bodies of which neither is dynamic, but triggers still see kinematic bodies:
// the overlaps of kinematic bodies with triggers of static and kinematic bodies (and of kinematic
// triggers with anything fixed) are found here after each step and counted into the same pairs.
#include <algorithm>
#include <functional>

#include "physics/PhysicsWorld.h"

namespace engine {

void PhysicsWorld::UpdateKinematicOverlaps() {
    // Box2D pairs no two bodies of which neither is dynamic; triggers still see kinematic bodies.
    // The kinematic bodies and the static or kinematic ones with a trigger, in the world's
    // order, taken again only after a body or shape came, went or changed type.
    if (overlapBodiesStale_) {
        overlapBodiesStale_ = false;
        kinematicBodies_.clear();
        fixedSensorBodies_.clear();
        for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
            if (b->GetType() == b2_dynamicBody) continue;
            if (b->GetType() == b2_kinematicBody) kinematicBodies_.push_back(b);
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
                if (f->IsSensor()) {
                    fixedSensorBodies_.push_back(b);
                    break;
                }
        }
    }
    // A pair needs a trigger on one side: a solid kinematic fixture only looks for triggers of
    // static and kinematic bodies, when there are any.
    const bool fixedTriggers = std::any_of(fixedSensorBodies_.begin(), fixedSensorBodies_.end(),
                                           [](const b2Body* b) { return b->IsEnabled(); });
    // One entry per overlapping pair of fixtures, counted per pair of colliders below. The
    // buffers are kept from step to step.
    auto& now = overlapsNow_;
    now.clear();
    for (b2Body* b : kinematicBodies_) {
        if (!b->IsEnabled()) continue;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* cf = ColliderOf(f);
            if (!cf || (!f->IsSensor() && !fixedTriggers)) continue;
            QueryFixtures(*world_, f->GetAABB(0), [&](b2Fixture* g) {
                b2Body* o = g->GetBody();
                if (o == b || o->GetType() == b2_dynamicBody || !o->IsEnabled()) return true;
                if (o->GetType() == b2_kinematicBody && !std::less<b2Body*>()(b, o))
                    return true;  // once per pair
                if (!f->IsSensor() && !g->IsSensor()) return true;
                Collider2D* cg = ColliderOf(g);
                if (!cg || !ShouldCollide(f, g)) return true;
                if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, b->GetTransform(), o->GetTransform()))
                    return true;
                now.push_back({KeyOf(cf, cg), 1, cf, cg});
                return true;
            });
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
        PairFor(now[i].a, now[i].b);
        now[n++] = now[i];
    }
    now.resize(n);
    auto changed = [this](const PairKey& key, int count) {
        auto it = pairs_.find(key);
        if (it == pairs_.end()) return;
        it->second.extra = count;
        Queue(key, it->second);
    };
    const auto& old = kinematicOverlaps_;
    std::size_t i = 0, j = 0;
    while (i < now.size() || j < old.size()) {
        if (j == old.size() || (i < now.size() && before(now[i], old[j]))) {
            changed(now[i].key, now[i].count);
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
