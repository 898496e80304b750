/*
 * Calls OnGUI on the active behaviours from a single overlay pass. Constructors and the destructor
 * keep the shared list up to date; the first entry registers the pass and the last to leave
 * removes it.
 */
#include "engine/ui/GUIBehaviour.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Graphics.h"

namespace engine {

namespace {
struct GuiRegistry {
    std::vector<GUIBehaviour*> all;
    // Zero while no pass is registered.
    int passId = 0;
};
GuiRegistry& Gui() {
    static GuiRegistry r;
    return r;
}

void Add(GUIBehaviour* b) {
    GuiRegistry& r = Gui();
    r.all.push_back(b);
    // After every canvas: immediate-mode overlays sit on top of the screens.
    if (!r.passId) r.passId = Graphics::AddOverlayPass([] { GUIBehaviour::DispatchAll(); }, INT_MAX);
}

void Remove(GUIBehaviour* b) {
    GuiRegistry& r = Gui();
    std::erase(r.all, b);
    if (r.all.empty() && r.passId) {
        Graphics::RemoveOverlayPass(r.passId);
        r.passId = 0;
    }
}
}  // namespace

GUIBehaviour::GUIBehaviour() {
    Add(this);
}

GUIBehaviour::GUIBehaviour(const GUIBehaviour& other) : Component(other) {
    Add(this);
}

GUIBehaviour::~GUIBehaviour() {
    Remove(this);
}

void GUIBehaviour::DispatchAll() {
    // Walks a copy of the list, since OnGUI may create or destroy behaviours; a Ref to one
    // destroyed meanwhile gives null.
    std::vector<Ref<GUIBehaviour>> live;
    for (GUIBehaviour* b : Gui().all) live.emplace_back(b);
    for (const Ref<GUIBehaviour>& r : live) {
        GUIBehaviour* b = r.get();
        if (!b || b->destroying() || !b->isActiveAndEnabled()) continue;
        b->OnGUI();
    }
}

}  // namespace engine
