/*
 * Blends shapes into a texture one pixel at a time: a distance becomes coverage, and coverage
 * weights the colour laid over the pixel.
 */
#include "game/screens/widgets/PixelArt.h"

#include <algorithm>

namespace PixelArt {

using engine::Color;
using engine::Vector2;

float Coverage(float d) {
    // An edge through the centre (d = 0) covers half; d = -0.5 covers it fully.
    return engine::Mathf::Clamp01(0.5f - d);
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    // Clamping t keeps the nearest point on the segment, and the small floor avoids dividing by
    // zero when both ends coincide.
    const float t = engine::Mathf::Clamp01(Vector2::Dot(p - a, ab) / std::max(1e-6f, ab.SqrMagnitude()));
    return Vector2::Distance(p, a + ab * t);
}

void Over(engine::Texture2D& tex, int x, int y, Color c, float k) {
    if (k <= 0) return;
    const Color d = tex.GetPixel(x, y);
    const float a = c.a * k;
    const float outA = a + d.a * (1 - a);
    if (outA <= 0) return;
    auto mix = [&](float s, float t) { return (s * a + t * d.a * (1 - a)) / outA; };
    tex.SetPixel(x, y, {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), outA});
}

Vector2 PixelCentre(const engine::Texture2D& tex, int x, int y) {
    return {static_cast<float>(x) + 0.5f, static_cast<float>(tex.height() - y) - 0.5f};
}

}  // namespace PixelArt
