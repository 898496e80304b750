#pragma once
// What a screen's builder is given, and the pieces several builders share. A builder makes its
// screen under `root` as the next child of the controller's object: the screen's component on
// an object that stays active (ScreenObject) and a panel child that it shows and hides
// (HiddenPanel). It wires buttons to the screen's handlers with Call, so a press after the
// screen is gone does nothing.
#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/Theme.h"

namespace Zorvin {

class UIController;

struct ScreenContext {
    engine::Canvas* canvas = nullptr;
    engine::Transform* root = nullptr;  // the controller's object; fills the canvas
    UIController* controller = nullptr;
};

namespace ScreenParts {

// The names every builder uses, with `using namespace ScreenParts`.
namespace P = Theme::Palette;
using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
using Theme::IconKind;
using Theme::NewFill;
using Theme::NewRect;

// Anchors (and pivots) by name.
inline constexpr engine::Vector2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vector2 kTop{0.5f, 1};
inline constexpr engine::Vector2 kBottom{0.5f, 0};
inline constexpr engine::Vector2 kTopLeft{0, 1};
inline constexpr engine::Vector2 kTopRight{1, 1};

// The screen's own object (always active, fills the canvas) with its component.
template <class T>
T* ScreenObject(ScreenContext& ctx, const char* name) {
    return Theme::NewFill(ctx.root, name)->gameObject()->AddComponent<T>();
}

// A panel child that fills its screen and starts hidden.
engine::RectTransform* HiddenPanel(engine::Component* screen, const char* name);

// Calls a screen's handler through a reference, so a button outliving its screen is harmless.
template <class T>
std::function<void()> Call(T* screen, void (T::*handler)()) {
    engine::Ref<T> ref = screen;
    return [ref, handler] {
        if (T* s = ref.get()) (s->*handler)();
    };
}

// A picture that takes no presses: `sprite`, or an ellipse filling `size`.
engine::Image* Shape(engine::Transform* parent, const char* name, engine::Vector2 anchor, engine::Vector2 pos,
                     engine::Vector2 size, engine::Color c, engine::SpritePtr sprite = nullptr);

// A level's preview in a rounded frame, with the picture drawn when the level has none.
void AddPreview(engine::Transform* parent, engine::Vector2 anchor, engine::Vector2 pos, float side,
                engine::Ref<engine::Image>& image, engine::Ref<engine::GameObject>& placeholder);

// A chip drawn on a card: the card itself takes the press.
engine::GameObject* AddChip(engine::Transform* parent, const char* name, engine::Vector2 anchor,
                            engine::Vector2 pos, engine::Vector2 size, engine::Color face, engine::Color lip,
                            Theme::IconKind icon, const char* label);

// A card-shaped button whose press the given component handles itself.
Theme::Plate* CardPlate(engine::RectTransform* at);

// The "HOME" button at the bottom of a menu screen, "btnBack", above the room a bottom banner takes.
void AddHomeButton(engine::Transform* parent, std::function<void()> onClick);

// The big caption at the top of a menu screen.
Theme::Caption* ScreenTitle(engine::Transform* parent, const char* text);

}  // namespace ScreenParts
}  // namespace Zorvin
