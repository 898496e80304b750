/*
 * Turns a screen size and the scaler's settings into one canvas scale. Unusable settings are
 * logged with the owner's name and give a scale of 1.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>
#include <string>

#include "engine/Log.h"

namespace engine {

namespace {
bool Positive(float v) {
    return std::isfinite(v) && v > 0;
}
}  // namespace

float CanvasScaler::ScaleWithScreenSize(Vector2 screen, Vector2 reference, float match) {
    // In double: the canvas edges are this scale times a couple of thousand units.
    const double m = Mathf::Clamp01(std::isfinite(match) ? match : 0.0f);
    // Blending logarithms gives a weighted geometric mean, so doubling one axis and halving the
    // other cancel out: ratios 2 and 0.5 at match 0.5 have logs 1 and -1, hence scale 1, where a
    // plain average would give 1.25.
    const double logW = std::log2(static_cast<double>(screen.x) / reference.x);
    const double logH = std::log2(static_cast<double>(screen.y) / reference.y);
    return static_cast<float>(std::exp2((1 - m) * logW + m * logH));
}

float CanvasScaler::ScaleFor(Vector2 screen) const {
    const std::string owner = gameObject() ? gameObject()->name() : std::string("?");
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        if (Positive(scaleFactor)) return scaleFactor;
        Debug::LogError("CanvasScaler on '" + owner + "': scaleFactor must be a positive number; using 1");
        return 1;
    }
    if (!Positive(referenceResolution.x) || !Positive(referenceResolution.y)) {
        Debug::LogError("CanvasScaler on '" + owner +
                        "': referenceResolution must be positive in both axes; using a scale of 1");
        return 1;
    }
    // A screen without size is no settings error, so nothing is logged; the check keeps zero away
    // from the logarithms.
    if (!Positive(screen.x) || !Positive(screen.y)) return 1;
    return ScaleWithScreenSize(screen, referenceResolution, matchWidthOrHeight);
}

}  // namespace engine
