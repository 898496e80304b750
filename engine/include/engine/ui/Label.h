#pragma once
// Immediate-mode drawing for overlays such as a frame-time display: a GUIBehaviour's OnGUI runs
// once per drawn frame, after every canvas, and calls Label::Draw for what it shows that frame.
//
// Rectangles here are in GUI coordinates: screen pixels with the origin at the TOP-left and y
// growing downwards, as immediate-mode GUIs measure.
#include <string_view>

#include "engine/Component.h"
#include "engine/Graphics.h"
#include "engine/Rect.h"
#include "engine/ui/TextInfo.h"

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

// A component with an OnGUI hook, called in every drawn frame while it is active and enabled.
class GUIBehaviour : public Component {
public:
    GUIBehaviour();
    GUIBehaviour(const GUIBehaviour& other);
    ~GUIBehaviour() override;
    virtual void OnGUI() {}

    // Runs every live OnGUI once (the GUI overlay pass does this each drawn frame).
    static void DispatchAll();
};

}  // namespace engine
