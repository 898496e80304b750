/*
 * Assembles a raised button on an existing rectangle: plate first, then the press control that
 * uses it as its target graphic, then icon and label as one centred row. Sizes derive from the
 * rectangle's size as read at the start, so it must be set before the call, and a later resize
 * does not lay the row out again.
 */
#include "game/screens/widgets/ScaleButtonLook.h"

#include <algorithm>

#include "engine/Graphics.h"

namespace Theme = Zorvin::Theme;
using engine::Vector2;

ScaleButtonParts AddScaleButton(engine::RectTransform* at, const ScaleButtonLook& look,
                                std::function<void()> onClick) {
    ScaleButtonParts parts;
    engine::GameObject* go = at->gameObject();
    const Vector2 size = at->sizeDelta();
    parts.plate = go->AddComponent<Theme::Plate>();
    parts.plate->color = look.face;
    parts.plate->lip = look.lip;
    parts.plate->radius = look.radius < 0 ? size.y / 2 : look.radius;
    // A height of 100 gives a lip of 8 and a shadow offset of 6.4; the lip stays between 6 and 16.
    parts.plate->lipHeight = std::clamp(size.y * 0.08f, 6.0f, 16.0f);
    parts.plate->shadowOffset = parts.plate->lipHeight * 0.8f;
    parts.button = go->AddComponent<ButtonScale>();
    parts.button->targetGraphic = parts.plate;
    if (onClick) parts.button->onClick().AddListener(std::move(onClick));

    // The face sits on the lip, so what is on it is raised by half the lip.
    const float lift = parts.plate->lipHeight / 2;
    const bool hasIcon = look.icon != Theme::IconKind::None;
    const bool hasLabel = !look.label.empty();
    const float iconSize = hasLabel ? size.y * 0.5f : size.y * 0.56f;
    float labelWidth = 0;
    if (hasLabel) {
        engine::TextStyle st;
        st.fontSize = look.fontSize;
        st.fontStyle = engine::FontStyle::Bold;
        // The extra 0.3 of the font size leaves slack around the measured text.
        labelWidth = engine::Graphics::MeasureText(look.label, st).x + look.fontSize * 0.3f;
    }
    const float gap = hasIcon && hasLabel ? size.y * 0.12f : 0;
    const float total = (hasIcon ? iconSize : 0) + gap + labelWidth;
    // x runs along the row's left edge. At height 100 with a label width of 200, the icon is 50
    // and the gap 12, so the row is 262 wide: x starts at -131, the icon centres at -106 and the
    // label at 31.
    float x = -total / 2;
    if (hasIcon) {
        parts.icon = Theme::AddIcon(Theme::NewRect(at->transform(), "Icon", {0.5f, 0.5f},
                                                   {x + iconSize / 2, lift}, {iconSize, iconSize}),
                                    look.icon, look.ink);
        parts.icon->cutout = look.face;
        x += iconSize + gap;
    }
    if (hasLabel) {
        auto* rect = Theme::NewRect(at->transform(), "Label", {0.5f, 0.5f}, {x + labelWidth / 2, lift},
                                    {std::min(labelWidth, size.x - 20), size.y * 0.8f});
        Theme::Caption* c = Theme::AddCaption(rect, look.label, look.fontSize, look.ink);
        c->outlineColor = look.lip;
        c->shadowOffset = 0;
        c->bestFit = true;
        c->maxFontSize = look.fontSize;
        c->minFontSize = look.fontSize * 0.6f;
        parts.label = c;
    }
    return parts;
}
