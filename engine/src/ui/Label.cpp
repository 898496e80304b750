/*
 * Draws text straight into rectangles whose y grows downwards from the top of the screen, and
 * drives the components that do so. Label flips each rectangle to bottom-up coordinates, lays the
 * text out and draws its glyphs in one call. GUIBehaviour objects join a shared registry when
 * constructed and leave it when destroyed; while it has members, a single overlay pass calls OnGUI
 * on the active ones.
 */
#include "engine/ui/Label.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/Input.h"
#include "ui/TextLayout.h"

namespace engine {

namespace {
uidetail::LayoutSettings SettingsOf(const LabelStyle& s) {
    uidetail::LayoutSettings out;
    out.fontSize = s.fontSize;
    out.style = s.fontStyle;
    out.alignment = s.alignment;
    out.wrap = s.wordWrap;
    return out;
}

struct GuiRegistry {
    std::vector<GUIBehaviour*> all;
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

// The pass goes away with the last object, and clearing passId lets a later Add register it again.
void Remove(GUIBehaviour* b) {
    GuiRegistry& r = Gui();
    std::erase(r.all, b);
    if (r.all.empty() && r.passId) {
        Graphics::RemoveOverlayPass(r.passId);
        r.passId = 0;
    }
}
}  // namespace

namespace Label {

// The bottom edge becomes y: on a screen 600 high, y 10 with height 20 gives 570.
Rect GuiToScreen(const Rect& g) {
    return {g.x, static_cast<float>(Screen::height()) - g.y - g.height, g.width, g.height};
}

TextInfo Layout(const Rect& guiRect, std::string_view text, const LabelStyle& style) {
    return uidetail::LayoutText(text, GuiToScreen(guiRect), SettingsOf(style));
}

void Draw(const Rect& guiRect, std::string_view text, const LabelStyle& style) {
    if (!Graphics::IsDrawing() || text.empty() || style.color.a <= 0) return;
    const TextInfo info = Layout(guiRect, text, style);
    uidetail::DrawGlyphs(info, style.fontStyle, {}, style.color, 1);
}

}  // namespace Label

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
    // OnGUI may create or destroy objects and so change the registry, hence the snapshot of
    // references, each checked just before its call.
    std::vector<Ref<GUIBehaviour>> live;
    for (GUIBehaviour* b : Gui().all) live.emplace_back(b);
    for (const Ref<GUIBehaviour>& r : live) {
        GUIBehaviour* b = r.get();
        if (!b || b->destroying() || !b->isActiveAndEnabled()) continue;
        b->OnGUI();
    }
}

}  // namespace engine
