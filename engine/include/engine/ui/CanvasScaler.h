#pragma once
// How a canvas follows the screen size: a constant scale, or a scale that keeps a reference
// resolution's layout on any screen, matching its width, its height, or a mix of the two.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class CanvasScaler final : public Component {
public:
    ENGINE_COMPONENT(CanvasScaler)

    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    // 0 follows the screen's width, 1 its height, between blends them logarithmically.
    float matchWidthOrHeight = 0;
    // Screen pixels per canvas unit in ConstantPixelSize mode.
    float scaleFactor = 1;

    // The scale for a screen of that size in pixels. A reference or constant scale that is not
    // a positive number is reported (naming the field) and counts as 1.
    float ScaleFor(Vector2 screen) const;

    // scale = 2^((1 - m) log2(screen.x / reference.x) + m log2(screen.y / reference.y)),
    // m clamped to 0..1.
    static float ScaleWithScreenSize(Vector2 screen, Vector2 reference, float match);
};

}  // namespace engine
