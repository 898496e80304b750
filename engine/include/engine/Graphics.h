#pragma once
// Screen-space drawing for what is drawn over the world: the user interface's panels, pictures,
// texts and scroll views. Coordinates are screen pixels with the origin at the BOTTOM-left and
// y up, as in engine::Input and engine::Screen.
//
// Draw calls draw at once into the frame being rendered, so make them from an overlay pass
// (AddOverlayPass) or a drawable's Draw; outside a frame, and in the "null" render mode, they do
// nothing. Passes run every frame after every camera has drawn the world.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Rect.h"
#include "engine/Sprite.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class FontStyle { Normal, Bold };

struct TextStyle {
    float fontSize = 36;  // pixels: the font's em size; a line is about 1.17 of it
    Color color = Color::white();
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = false;       // break lines at word ends to fit the rectangle's width
    float lineSpacing = 1;   // multiple of the font's line height
    float minFontSize = 0;   // > 0: shrink (not below this) until the text fits the rectangle
    float outlineWidth = 0;  // pixels of outline around the glyphs, drawn in outlineColor
    Color outlineColor = Color::black();
};

// Cuts a picture like a progress bar or a cooldown dial (`fillAmount` 0 draws nothing, 1 all).
enum class FillMethod { Horizontal, Vertical, Radial360 };
struct ImageFill {
    FillMethod method = FillMethod::Horizontal;
    float amount = 1;
    // Horizontal: 0 from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the top.
    // Radial360: the start direction, 0 bottom, 1 right, 2 top, 3 left.
    int origin = 0;
    bool clockwise = true;  // Radial360 only
};

namespace Graphics {

// Solid shapes. cornerRadius in pixels, clamped to half the shorter side.
void DrawScreenRect(const Rect& r, Color c, float cornerRadius = 0);
void DrawScreenRectOutline(const Rect& r, Color c, float thickness, float cornerRadius = 0);
void DrawScreenCircle(Vector2 centre, float radius, Color c);
// A simple polygon (no self-crossing), either winding.
void DrawScreenPolygon(const std::vector<Vector2>& points, Color c);
// A segment of `width` pixels with square ends.
void DrawScreenLine(Vector2 a, Vector2 b, float width, Color c);

// A sprite stretched over r, tinted (multiplied) by `tint`. A shape sprite is made again at the
// rectangle's size, so a rounded rectangle keeps round corners. `fill` cuts it.
void DrawScreenSprite(const Sprite& sprite, const Rect& r, Color tint = Color::white(),
                      const ImageFill& fill = {});
// A sprite over any quad, for rotated, scaled or mirrored widgets: corners are where the
// sprite's bottom-left, bottom-right, top-right and top-left go.
void DrawScreenSpriteQuad(const Sprite& sprite, const std::array<Vector2, 4>& corners,
                          Color tint = Color::white());

// Text laid out in r by style.alignment (several lines with '\n', or with style.wrap). The
// fonts are DejaVu Sans and DejaVu Sans Bold.
void DrawScreenText(std::string_view text, const Rect& r, const TextStyle& style);
// Width and height in pixels that DrawScreenText would cover; wrapWidth > 0 wraps as style.wrap
// does in a rectangle that wide. Works outside a frame and in the null mode too.
Vector2 MeasureText(std::string_view text, const TextStyle& style, float wrapWidth = 0);

// Clips every draw to r (within the current clip) until the matching PopClip; clips nest.
void PushClip(const Rect& r);
void PopClip();
// The current clip (the whole screen when none is pushed).
Rect CurrentClip();

// Runs `pass` every frame after the world: lower `order` first, then in the order added.
// Returns an id for RemoveOverlayPass. A pass that throws is logged and skipped for that frame.
// Loop::Reset removes every pass (it tears down whatever registered them).
int AddOverlayPass(std::function<void()> pass, int order = 0);
void RemoveOverlayPass(int id);

// True while a frame is being drawn by a backend that draws (not the null mode).
bool IsDrawing();

}  // namespace Graphics
}  // namespace engine
