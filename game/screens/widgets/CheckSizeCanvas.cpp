/*
 * Sets the scaler's match value once, on waking, and does nothing when no scaler is found.
 */
#include "game/screens/widgets/CheckSizeCanvas.h"

#include "engine/Input.h"

float CheckSizeCanvas::MatchFor(float aspect) {
    // A 9:16 screen (0.5625) gives 1, a 9:20 screen (0.45) gives 0.
    return aspect < 0.55f ? 0.0f : 1.0f;
}

void CheckSizeCanvas::DeclareFields(engine::FieldList<CheckSizeCanvas>& f) {
    f.Ref("cam", &CheckSizeCanvas::cam);
    f.Ref("canvasScaler", &CheckSizeCanvas::canvasScaler);
}

void CheckSizeCanvas::Awake() {
    if (!canvasScaler) canvasScaler = GetComponent<engine::CanvasScaler>();
    if (!canvasScaler) return;
    const float aspect =
        cam ? cam->aspect()
            : static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    canvasScaler->matchWidthOrHeight = MatchFor(aspect);
}
