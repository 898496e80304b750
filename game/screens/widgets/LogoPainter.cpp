// The logo, pixel by pixel. This runs when the game is built (paint-logo) and in its tests, not
// when it starts: each pixel measures its distance to every part of the drawing.
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "game/screens/Theme.h"
#include "game/screens/widgets/LogoPicture.h"
#include "game/screens/widgets/PixelArt.h"

using engine::Color;
using engine::Vector2;
namespace Palette = Zorvin::Theme::Palette;

std::shared_ptr<engine::Texture2D> PaintLogo(int pixels) {
    const int n = std::max(64, pixels);
    auto tex = std::make_shared<engine::Texture2D>(n, n);
    const float u = static_cast<float>(n) / 512.0f;  // the drawing is laid out on 512 units
    const Vector2 centre{256 * u, 256 * u};
    const float badge = 236 * u;
    const float lip = 14 * u;

    // The stickman in mid-flight: head, torso, two arms and two legs, each bent at a joint.
    using Bone = std::pair<Vector2, Vector2>;
    const Vector2 neck{250, 262}, hip{268, 160}, shoulder{252, 240};
    const std::vector<Bone> bones = {
        {neck, hip},
        {shoulder, {178, 282}},
        {{178, 282}, {126, 352}},
        {shoulder, {330, 268}},
        {{330, 268}, {388, 326}},
        {hip, {212, 104}},
        {{212, 104}, {160, 76}},
        {hip, {330, 110}},
        {{330, 110}, {352, 48}},
    };
    const Vector2 head{236, 334};
    const float headR = 58, limb = 15, outline = 11;
    auto Body = [&](Vector2 q) {
        float d = Vector2::Distance(q, head) - headR;
        for (const Bone& b : bones) d = std::min(d, PixelArt::SegmentDistance(q, b.first, b.second) - limb);
        return d;
    };

    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const Vector2 p = PixelArt::PixelCentre(*tex, x, y);
            const float toCentre = Vector2::Distance(p, centre);
            PixelArt::Over(*tex, x, y, Palette::Shadow,
                           PixelArt::Coverage(Vector2::Distance(p, centre - Vector2{0, lip * 1.6f}) - badge));
            PixelArt::Over(*tex, x, y, Palette::OrangeLip,
                           PixelArt::Coverage(Vector2::Distance(p, centre - Vector2{0, lip}) - badge));
            PixelArt::Over(*tex, x, y, Palette::Orange, PixelArt::Coverage(toCentre - badge));
            // A lighter disc in the upper half and a thin white ring inside the rim.
            PixelArt::Over(*tex, x, y, Color(1, 1, 1, 0.14f),
                           PixelArt::Coverage(Vector2::Distance(p, centre + Vector2{0, 70 * u}) - 170 * u) *
                               PixelArt::Coverage(toCentre - badge + 8 * u));
            PixelArt::Over(*tex, x, y, Color(1, 1, 1, 0.85f),
                           PixelArt::Coverage(std::fabs(toCentre - (badge - 22 * u)) - 4 * u));

            const Vector2 q = p / u;  // back on the 512-unit layout
            // A soft shadow down and to the right, kept on the badge.
            PixelArt::Over(*tex, x, y, Color(0, 0, 0, 0.2f),
                           PixelArt::Coverage((Body(q + Vector2{-8, 10}) - outline) * u) *
                               PixelArt::Coverage(toCentre - badge));
            const float body = Body(q);
            PixelArt::Over(*tex, x, y, Palette::Outline, PixelArt::Coverage((body - outline) * u));
            PixelArt::Over(*tex, x, y, Color::white(), PixelArt::Coverage(body * u));
            // Eyes: two crosses, the broken look of a won level.
            for (float ex : {-20.0f, 20.0f}) {
                const Vector2 e = head + Vector2{ex, 6};
                const float cross =
                    std::min(PixelArt::SegmentDistance(q, e + Vector2{-9, -9}, e + Vector2{9, 9}),
                             PixelArt::SegmentDistance(q, e + Vector2{-9, 9}, e + Vector2{9, -9})) -
                    3.5f;
                PixelArt::Over(*tex, x, y, Palette::Outline, PixelArt::Coverage(cross * u));
            }
        }
    }
    tex->Apply();
    tex->SetName("logo");
    return tex;
}
