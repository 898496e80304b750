/*
 * Builds a sheet in three steps: SheetRoot makes the scaled canvas, CentredRect places boxes under
 * a parent transform, and Label adds a text to a box's own object, each returning what it made for
 * the next step.
 */
#include "sdk/sim/SheetParts.h"

#include "engine/Rendering.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"

namespace sdk::sim {

engine::GameObject* SheetRoot(const char* name, int sortingOrder, float match) {
    engine::GameObject* root = engine::GameObject::Create(name);
    engine::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = match;
    // Added only when no event system is current, so one already running is kept.
    if (!engine::EventSystem::current()) root->AddComponent<engine::EventSystem>();
    return root;
}

engine::RectTransform* CentredRect(engine::Transform* parent, const char* name, engine::Vector2 anchor,
                                   engine::Vector2 pos, engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    engine::RectTransform* rt = engine::RectTransform::Of(go);
    // Both anchors at one point keep the box from stretching with its parent, so the size delta is
    // its whole size; the middle pivot makes `pos` the box's centre.
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

engine::Text* Label(engine::RectTransform* at, const std::string& text, float size, engine::Color color,
                    engine::TextAnchor align, engine::FontStyle style) {
    auto* t = at->gameObject()->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = align;
    t->fontStyle = style;
    return t;
}

}  // namespace sdk::sim
