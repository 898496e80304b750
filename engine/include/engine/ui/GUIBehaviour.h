#pragma once
// Immediate-mode overlays such as a frame-time display: a GUIBehaviour's OnGUI runs once per
// drawn frame, after every canvas, and draws what it shows that frame with Label::Draw.
#include "engine/Component.h"

namespace engine {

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
