#pragma once
// A frame-time overlay in the top-left corner: milliseconds per frame and frames per second,
// smoothed over about ten frames, in red.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/GUIBehaviour.h"
#include "engine/ui/Label.h"

class FPSDisplay : public engine::GUIBehaviour {
public:
    ENGINE_COMPONENT(FPSDisplay)

    float deltaTime = 0;  // smoothed frame time, seconds

    // "12.3 ms (81 fps)" for a smoothed frame time in seconds.
    static std::string Caption(float deltaTime);
    // Shows the display on `go` (adding one when it has none) or hides the one it has.
    static void ShowOn(engine::GameObject& go, bool on);

    void Start() override;
    void Update() override;
    void OnGUI() override;
};
