/*
 * Numbers renderers as they are constructed and keeps them in a map under that number until they
 * are destroyed. DrawOrder filters that map down to the active ones and sorts them by layer, then
 * order, then age.
 */
#include "engine/Renderer.h"

#include <algorithm>

#include "render/Registry.h"

namespace engine {

namespace render {
std::uint64_t NextSequence() {
    static std::uint64_t next = 0;
    return ++next;
}
std::map<std::uint64_t, Camera*>& Cameras() {
    static std::map<std::uint64_t, Camera*> m;
    return m;
}
std::map<std::uint64_t, Renderer*>& Renderers() {
    static std::map<std::uint64_t, Renderer*> m;
    return m;
}
}  // namespace render

Renderer::Renderer() : sequence_(render::NextSequence()) {
    render::Renderers()[sequence_] = this;
}
// A copy takes a number of its own: under a shared one it would replace the original in the map,
// and whichever died first would remove the entry for both.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      sortingLayer(other.sortingLayer),
      sortingOrder(other.sortingOrder),
      sequence_(render::NextSequence()) {
    render::Renderers()[sequence_] = this;
}
Renderer::~Renderer() {
    render::Renderers().erase(sequence_);
}

std::vector<Renderer*> Renderer::DrawOrder() {
    std::vector<Renderer*> out;
    for (auto& [seq, r] : render::Renderers())
        if (r->isActiveAndEnabled()) out.push_back(r);
    // The map is in creation order already; a stable sort keeps it within equal keys.
    std::stable_sort(out.begin(), out.end(), [](const Renderer* a, const Renderer* b) {
        if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
        return a->sortingOrder < b->sortingOrder;
    });
    return out;
}

}  // namespace engine
