#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {
// Walks the enabled groups from `t` upwards until one ignores its parents. Every control asks
// this every frame, so it allocates nothing.
template <class Fn>
void ForGroups(const Transform* t, Fn&& fn) {
    for (; t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            UIBehaviour* u = UIBehaviour::Of(c.get());
            if (!u || !(u->uiKinds() & UIBehaviour::kCanvasGroup) || !u->enabled() || u->destroying())
                continue;
            const auto* g = static_cast<const CanvasGroup*>(u);
            fn(*g);
            if (g->ignoreParentGroups) return;
        }
    }
}
}  // namespace

float CanvasGroup::GroupAlpha(const Transform* t) {
    float a = 1;
    ForGroups(t, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::AllowsInteraction(const Transform* t) {
    bool ok = true;
    ForGroups(t, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const Transform* t) {
    bool ok = true;
    ForGroups(t, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

}  // namespace engine
