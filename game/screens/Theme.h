#pragma once
// The look every screen shares: one palette, the type sizes, a few graphics drawn by code
// (raised plates, icons, outlined captions, a skeleton head, particles on the canvas) and the
// builders that put them together. Sizes are canvas units of the 1080 x 1920 portrait layout;
// the canvas scaler fits that layout to the window.
//
// Builders only create objects and components; they never wake anything themselves, so they
// work the same inside a scene builder (waking held back) and in a running scene.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ParticleSystem.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Zorvin::Theme {

namespace Palette {
using engine::Color;
inline constexpr Color SkyTop = Color::FromRGB(0x3FA9F5);
inline constexpr Color SkyBottom = Color::FromRGB(0xA8E4FF);
inline constexpr Color Grass = Color::FromRGB(0x7BD35A);
inline constexpr Color GrassDark = Color::FromRGB(0x58AE3C);
inline constexpr Color Cloud = Color::FromRGB(0xFFFFFF, 0.85f);
inline constexpr Color Panel = Color::FromRGB(0xFFFFFF);
inline constexpr Color PanelLip = Color::FromRGB(0xD5DEEB);
inline constexpr Color PanelInset = Color::FromRGB(0xEEF3F9);
inline constexpr Color Ink = Color::FromRGB(0x27354F);
inline constexpr Color InkSoft = Color::FromRGB(0x6B7A94);
inline constexpr Color White = Color::FromRGB(0xFFFFFF);
inline constexpr Color Outline = Color::FromRGB(0x1D2A44);
inline constexpr Color Shadow = Color::FromRGB(0x0B1830, 0.22f);
inline constexpr Color Dim = Color::FromRGB(0x0B1830, 0.62f);
inline constexpr Color Green = Color::FromRGB(0x46C35C);
inline constexpr Color GreenLip = Color::FromRGB(0x2C9142);
inline constexpr Color Orange = Color::FromRGB(0xFF9F1C);
inline constexpr Color OrangeLip = Color::FromRGB(0xCC7406);
inline constexpr Color Blue = Color::FromRGB(0x3D8BFF);
inline constexpr Color BlueLip = Color::FromRGB(0x2961C2);
inline constexpr Color Purple = Color::FromRGB(0x9B5DE5);
inline constexpr Color PurpleLip = Color::FromRGB(0x7038B8);
inline constexpr Color Red = Color::FromRGB(0xFF5A5F);
inline constexpr Color RedLip = Color::FromRGB(0xC93A40);
inline constexpr Color Yellow = Color::FromRGB(0xFFD23F);
inline constexpr Color YellowLip = Color::FromRGB(0xD9A600);
}  // namespace Palette

namespace FontSize {
inline constexpr float Title = 128;
inline constexpr float Heading = 84;
inline constexpr float Button = 60;
inline constexpr float Body = 46;
inline constexpr float Small = 36;
}  // namespace FontSize

// A rounded plate with a darker lip below it and a soft shadow: the face of panels and buttons.
// It draws in its rectangle's screen box, so a press punch or a mirrored scale shows on it.
class Plate : public engine::Graphic {
public:
    ENGINE_COMPONENT(Plate)

    engine::Color lip = Palette::PanelLip;  // the band under the face
    float radius = 40;                      // corner radius; a pill when >= half the height
    float lipHeight = 12;                   // how far the lip shows below the face
    float shadowOffset = 10;                // shadow below the lip; 0 draws none
    engine::Color shadow = Palette::Shadow;
    bool gloss = true;  // a light band on the face's upper half

    void OnDraw(const engine::GraphicDrawArgs& args) override;
};

enum class IconKind {
    None,
    Play,
    Replay,
    Skip,
    Back,
    Home,
    Skin,
    Settings,
    Lock,
    Ad,
    Close,
    Check,
    Star,
    Picture,
    Trophy,
    NoSignal  // the Wi-Fi fan, struck through
};

// An icon drawn by code in the square that fits its rectangle, in `color`.
class Icon : public engine::Graphic {
public:
    ENGINE_COMPONENT(Icon)
    Icon() { raycastTarget = false; }

    IconKind kind = IconKind::None;
    // Drawn under the icon, offset down, so it reads on any background; clear for none.
    engine::Color shadow = engine::Color{0, 0, 0, 0.18f};
    // Holes in the shape (a gear's hub, a keyhole) are painted in this colour; clear: none.
    engine::Color cutout = engine::Color::clear();

    void OnDraw(const engine::GraphicDrawArgs& args) override;
};

// A text drawn with an outline and a drop shadow: captions over the sky and the playfield.
class Caption : public engine::Text {
public:
    ENGINE_COMPONENT(Caption)

    float outlineWidth = 6;
    engine::Color outlineColor = Palette::Outline;
    float shadowOffset = 8;  // 0 draws none

    void OnDraw(const engine::GraphicDrawArgs& args) override;
};

// A skeleton drawn on the canvas (the stickman's head in a widget). It animates on real time,
// so it moves while the game is frozen.
class SkeletonGraphic : public engine::Graphic {
public:
    ENGINE_COMPONENT(SkeletonGraphic)
    SkeletonGraphic() { raycastTarget = false; }

    std::string skeletonDataName = "head";
    engine::Skeleton skeleton;
    engine::AnimationState state;

    void Update() override;
    void OnDraw(const engine::GraphicDrawArgs& args) override;
};

// Draws the particles of the ParticleSystem on the same object inside the canvas and steps it
// on real time. The system itself stays disabled, so no world camera draws it as well;
// particle positions and sizes are canvas units relative to this object.
class CanvasParticles : public engine::Graphic {
public:
    ENGINE_COMPONENT(CanvasParticles)
    CanvasParticles() { raycastTarget = false; }

    void Update() override;
    void OnDraw(const engine::GraphicDrawArgs& args) override;
};

// Shrinks its object while pressed and punches it back on release: every themed button has it.
// The rest scale is read at each press, so a mirrored control stays mirrored.
class PressFeedback : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
public:
    ENGINE_COMPONENT(PressFeedback)

    float pressedFactor = 0.92f;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Vector3 rest_{1, 1, 1};
    bool held_ = false;
};

// Turns its object steadily about the view axis on real time (a sunburst behind a prize).
class Spin : public engine::Component {
public:
    ENGINE_COMPONENT(Spin)

    float degreesPerSecond = 20;

    void Update() override;
};

// A sunburst of `rays` wedges as one polygon, `size` across, for an Image.
engine::SpritePtr SunburstSprite(float size, int rays = 14);

// --- Builders --------------------------------------------------------------------------------
// Objects are made with NewRect or NewFill; the Add* builders put the look on such an object.

// A new object with a rectangle under `parent`, centred on `anchor` (a fraction of the parent's
// rectangle) at `pos` with `size`.
engine::RectTransform* NewRect(engine::Transform* parent, std::string name, engine::Vector2 anchor,
                               engine::Vector2 pos, engine::Vector2 size);
// A new object that fills its parent.
engine::RectTransform* NewFill(engine::Transform* parent, std::string name);

// A vertical gradient picture, top colour to bottom colour (skies and backdrops).
engine::SpritePtr GradientSprite(engine::Color top, engine::Color bottom);
// A backdrop filling `at` that takes every press, so nothing below it reacts.
engine::Image* AddDim(engine::RectTransform* at, engine::Color color = Palette::Dim);
// The sky, hills and clouds behind the menus, filling `at`.
void AddMenuBackdrop(engine::RectTransform* at);

// A panel plate; the contents go under its object.
Plate* AddPanel(engine::RectTransform* at, engine::Color face = Palette::Panel,
                engine::Color lip = Palette::PanelLip, float radius = 56);
engine::Text* AddText(engine::RectTransform* at, std::string text, float fontSize, engine::Color color,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, bool bold = true);
Caption* AddCaption(engine::RectTransform* at, std::string text, float fontSize,
                    engine::Color color = Palette::White);
Icon* AddIcon(engine::RectTransform* at, IconKind kind, engine::Color color = Palette::White);

struct ButtonLook {
    engine::Color face = Palette::Green;
    engine::Color lip = Palette::GreenLip;
    IconKind icon = IconKind::None;
    std::string label;
    float fontSize = FontSize::Button;
    float radius = -1;  // negative: a pill (half the height)
    engine::Color ink = Palette::White;
};

struct ButtonParts {
    engine::GameObject* go = nullptr;
    engine::Button* button = nullptr;
    Plate* plate = nullptr;
    Icon* icon = nullptr;           // null without an icon
    engine::Text* label = nullptr;  // null without a label
};

// The look of a button without its behaviour: chips and ribbons drawn on a larger control,
// which take no presses.
ButtonParts AddButtonFace(engine::RectTransform* at, const ButtonLook& look);
// A raised rounded button on `at`: an icon alone is centred, an icon and a label sit side by
// side. onClick runs on each click. Shrinks while held and punches back on release.
ButtonParts AddButton(engine::RectTransform* at, const ButtonLook& look, std::function<void()> onClick);
// A round icon button (back, replay, settings, close) as wide as `at` is high.
ButtonParts AddRoundButton(engine::RectTransform* at, IconKind icon, engine::Color face, engine::Color lip,
                           std::function<void()> onClick);
// The yellow "AD" badge of controls that cost a rewarded advertisement, on the top-right corner
// of `parent`; the screens show and hide it as their advertisement marker.
engine::GameObject* AddAdBadge(engine::Transform* parent, float scale = 1);

}  // namespace Zorvin::Theme
