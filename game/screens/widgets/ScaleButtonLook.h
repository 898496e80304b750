#pragma once
// The game's raised button with the press-scaling control: the shared plate look, an icon
// and/or a label on it, and a ButtonScale that shrinks it while held.
#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/Theme.h"
#include "game/screens/widgets/ButtonScale.h"

struct ScaleButtonLook {
    engine::Color face = Zorvin::Theme::Palette::Green;
    engine::Color lip = Zorvin::Theme::Palette::GreenLip;
    Zorvin::Theme::IconKind icon = Zorvin::Theme::IconKind::None;
    std::string label;
    float fontSize = Zorvin::Theme::FontSize::Button;
    float radius = -1;  // negative: a pill (half the height)
    engine::Color ink = Zorvin::Theme::Palette::White;
};

struct ScaleButtonParts {
    ButtonScale* button = nullptr;
    Zorvin::Theme::Plate* plate = nullptr;
    Zorvin::Theme::Icon* icon = nullptr;  // null without an icon
    engine::Text* label = nullptr;        // null without a label
};

// Puts the look and the control on `at` (sized already); onClick runs on each press.
ScaleButtonParts AddScaleButton(engine::RectTransform* at, const ScaleButtonLook& look,
                                std::function<void()> onClick);
