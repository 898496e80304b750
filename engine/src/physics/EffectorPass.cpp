// Effectors push the dynamic bodies touching their colliders, once a body per effector and step,
// before the step.
#include <algorithm>

#include "physics/PhysicsWorld.h"

namespace engine {

void PhysicsWorld::ApplyEffectors() {
    if (effectors_.empty()) return;
    // In creation order of the colliders, not hash order, so that a replay pushes (and draws
    // random variations) in the same order even though instance ids differ between runs.
    auto& touching = touchingScratch_;  // kept from step to step
    touching.clear();
    for (const auto& [key, p] : pairs_)
        if (p.box2d + p.extra > 0) touching.emplace_back(key, &p);
    std::sort(touching.begin(), touching.end(), [](const auto& x, const auto& y) {
        return x.first.a != y.first.a ? x.first.a < y.first.a : x.first.b < y.first.b;
    });
    for (Effector2D* e : effectors_) {
        if (!e->isActiveAndEnabled()) continue;
        const GameObject* go = e->gameObject();
        std::vector<b2Body*> pushed;
        for (const auto& [key, p] : touching) {
            Collider2D* a = p->a.get();
            Collider2D* b = p->b.get();
            if (!a || !b) continue;
            Collider2D* other = nullptr;
            if (a->gameObject() == go && a->usedByEffector_)
                other = b;
            else if (b->gameObject() == go && b->usedByEffector_)
                other = a;
            if (!other || other->live_->fixtures.empty()) continue;
            if (e->useColliderMask &&
                !((static_cast<unsigned>(e->colliderMask) >> (other->gameObject()->layer() & 31)) & 1u))
                continue;
            b2Body* body = other->live_->body;
            if (body->GetType() != b2_dynamicBody || !body->IsEnabled()) continue;
            if (std::find(pushed.begin(), pushed.end(), body) != pushed.end()) continue;
            pushed.push_back(body);
            b2AABB box = other->live_->fixtures.front()->GetAABB(0);
            for (b2Fixture* f : other->live_->fixtures) box.Combine(f->GetAABB(0));
            e->Apply(body, FromB2(box.GetCenter()));
        }
    }
}

}  // namespace engine
