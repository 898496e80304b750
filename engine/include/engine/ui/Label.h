#pragma once
// Immediate-mode text for overlays such as a frame-time display, drawn from a GUIBehaviour's
// OnGUI (engine/ui/GUIBehaviour.h).
//
// Rectangles here are in GUI coordinates: screen pixels with the origin at the TOP-left and y
// growing downwards, as immediate-mode GUIs measure.
#include <string_view>

#include "engine/Graphics.h"
#include "engine/Rect.h"
#include "engine/TextInfo.h"

namespace engine {

struct LabelStyle {
    float fontSize = 14;  // pixels
    Color color = Color::white();
    TextAnchor alignment = TextAnchor::UpperLeft;
    FontStyle fontStyle = FontStyle::Normal;
    bool wordWrap = false;
};

namespace Label {
// Draws `text` in `guiRect` this frame. Only has an effect while OnGUI runs in a drawn frame.
void Draw(const Rect& guiRect, std::string_view text, const LabelStyle& style = {});
// The glyphs Draw would draw, in screen pixels (origin at the bottom-left).
TextInfo Layout(const Rect& guiRect, std::string_view text, const LabelStyle& style = {});
// A GUI rectangle as a screen rectangle (origin at the bottom-left).
Rect GuiToScreen(const Rect& guiRect);
}  // namespace Label

}  // namespace engine
