#pragma once
// What the stand-ins' own sheets (the consent form, the review sheet) are built from: a canvas
// above the app's, and centred boxes and texts on it.
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sdk::sim {

// A canvas of its own that outlives scene loads, scaled from a 1080 x 1920 layout, taking presses
// even in a scene without an event system; `match` as the canvas scaler's width-or-height blend.
engine::GameObject* SheetRoot(const char* name, int sortingOrder, float match);

// A box of `size` centred on `pos` from `anchor` of its parent.
engine::RectTransform* CentredRect(engine::Transform* parent, const char* name, engine::Vector2 anchor,
                                   engine::Vector2 pos, engine::Vector2 size);

engine::Text* Label(engine::RectTransform* at, const std::string& text, float size, engine::Color color,
                    engine::TextAnchor align, engine::FontStyle style = engine::FontStyle::Normal);

}  // namespace sdk::sim
