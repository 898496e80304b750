/*
 * Draws a sprite or a plain coloured rectangle, whole or partly filled, with optional rounded
 * corners. OnDraw fits the image into its rectangle, maps that to the screen and skips what lies
 * outside the clip. Upright images then go to the screen-rectangle calls, which take the fill as a
 * parameter. Turned or mirrored ones are mostly drawn as quads or as polygons that FillPolygon
 * cuts in local space before mapping.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "ui/UiGeometry.h"

namespace engine {

namespace {
// Pictures measure by their texture region, other shapes by their own size.
Vector2 SpritePixels(const Sprite& s) {
    return s.shape() == SpriteShape::Picture ? s.textureRect().size() : s.size();
}

// The point where a ray from the centre of r at `degrees` leaves r.
Vector2 Boundary(const Rect& r, float degrees) {
    const Vector2 c = r.center();
    const float a = degrees * kDeg2Rad;
    const Vector2 d{std::cos(a), std::sin(a)};
    // The nearer side wins. In a 200 by 100 rectangle at 45 degrees the sides lie at 141.4 and
    // 70.7, so the ray leaves 50 right of and 50 above the centre. A direction almost parallel to
    // a side skips it, which avoids dividing by zero.
    float t = 1e30f;
    if (std::fabs(d.x) > 1e-6f) t = std::min(t, r.width / 2 / std::fabs(d.x));
    if (std::fabs(d.y) > 1e-6f) t = std::min(t, r.height / 2 / std::fabs(d.y));
    return c + d * t;
}

// The part of r that a fill shows, as a polygon in r's space (empty when nothing shows).
std::vector<Vector2> FillPolygon(const Rect& r, FillMethod method, float amount, int origin, bool clockwise) {
    amount = Mathf::Clamp01(amount);
    if (amount <= 0) return {};
    auto box = [](const Rect& b) {
        return std::vector<Vector2>{b.min(), {b.xMax(), b.yMin()}, b.max(), {b.xMin(), b.yMax()}};
    };
    switch (method) {
        case FillMethod::Horizontal: {
            const float w = r.width * amount;
            // Origin 1 fills from the far edge: a quarter of a width of 200 is a strip of 50
            // starting at xMax - 50.
            return box(origin == 1 ? Rect(r.xMax() - w, r.y, w, r.height) : Rect(r.x, r.y, w, r.height));
        }
        case FillMethod::Vertical: {
            const float h = r.height * amount;
            return box(origin == 1 ? Rect(r.x, r.yMax() - h, r.width, h) : Rect(r.x, r.y, r.width, h));
        }
        case FillMethod::Radial360:
            break;
    }
    // At a full turn the start and end rays coincide, so the whole rectangle is returned directly.
    if (amount >= 1) return box(r);
    static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    const float start = kStart[std::clamp(origin, 0, 3)];
    const float sweep = amount * 360;
    const float dir = clockwise ? -1.0f : 1.0f;
    const Vector2 c = r.center();
    // Corners passed on the way, ordered by how far round the sweep they lie.
    std::vector<std::pair<float, Vector2>> corners;
    for (Vector2 k : {r.min(), Vector2{r.xMax(), r.yMin()}, r.max(), Vector2{r.xMin(), r.yMax()}}) {
        const float ang = std::atan2(k.y - c.y, k.x - c.x) * kRad2Deg;
        // Degrees from the start ray in the fill's direction. For a square filled half way from
        // the bottom, counterclockwise, the corners lie at 45, 135, 225 and 315; the sweep of 180
        // keeps the first two.
        const float along = Mathf::Repeat((ang - start) * dir, 360);
        if (along > 0 && along < sweep) corners.push_back({along, k});
    }
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Vector2> poly{c, Boundary(r, start)};
    for (const auto& k : corners) poly.push_back(k.second);
    poly.push_back(Boundary(r, start + dir * sweep));
    return poly;
}

void DrawPolygon(const std::vector<Vector2>& local, const uidetail::ScreenMap& map, Color c) {
    // An empty fill ends here, as fewer than three points enclose no area.
    if (local.size() < 3) return;
    std::vector<Vector2> screen;
    screen.reserve(local.size());
    for (Vector2 p : local) screen.push_back(map(p));
    Graphics::DrawScreenPolygon(screen, c);
}
}  // namespace

void Image::SetNativeSize() {
    if (!sprite) return;
    rectTransform()->SetSizeDelta(SpritePixels(*sprite));
}

Rect Image::DrawingRect() const {
    return FitIn(rectTransform()->rect());
}

Rect Image::FitIn(const Rect& r) const {
    if (!preserveAspect || !sprite) return r;
    const Vector2 px = SpritePixels(*sprite);
    // Without positive sizes there is no usable ratio, and the rectangle stays as it is.
    if (px.x <= 0 || px.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float aspect = px.x / px.y;
    const Vector2 pivot = rectTransform()->pivot();
    Rect out = r;
    // Shrinks the side that is too long and shares the spare room by the pivot. A square sprite in
    // 200 by 100 becomes 100 wide, and with pivot.x at 0.5 it moves right by 50.
    if (r.width / r.height > aspect) {
        out.width = r.height * aspect;
        out.x += (r.width - out.width) * pivot.x;
    } else {
        out.height = r.width / aspect;
        out.y += (r.height - out.height) * pivot.y;
    }
    return out;
}

void Image::OnDraw(const GraphicDrawArgs& args) {
    const Color c = DrawColor(args);
    if (c.a <= 0) return;
    const bool filled = type == Type::Filled;
    if (filled && fillAmount <= 0) return;
    const Rect local = FitIn(args.rect);
    if (local.width <= 0 || local.height <= 0) return;
    const uidetail::ScreenMap& map = args.toScreen;
    const auto quad = uidetail::QuadOf(map, local);
    // The bounds enclose a turned quad, so the clip test may let through an image that is just
    // outside but does not drop a visible one.
    const Rect screen = uidetail::BoundsOf(quad.data(), quad.size());
    if (!screen.Overlaps(args.clip)) return;
    // Types other than Filled get an amount of 1, which makes the remaining fill settings
    // irrelevant.
    const ImageFill fill{fillMethod, filled ? Mathf::Clamp01(fillAmount) : 1.0f, fillOrigin, fillClockwise};
    const bool partial = filled && fill.amount < 1;
    const float radiusPx = cornerRadius * map.scale();

    if (map.upright()) {
        if (sprite) {
            Graphics::DrawScreenSprite(*sprite, screen, c, fill);
        } else if (partial) {
            // The partial fill is applied through the sprite call, so a plain rectangle gets a
            // temporary shape of its screen size.
            const auto shape = radiusPx > 0 ? Sprite::RoundedRectangle(screen.size(), radiusPx)
                                            : Sprite::Rectangle(screen.size());
            Graphics::DrawScreenSprite(*shape, screen, c, fill);
        } else {
            Graphics::DrawScreenRect(screen, c, radiusPx);
        }
        return;
    }
    // Turned or mirrored: quads and polygons in the image's own space.
    const bool picture = sprite && sprite->shape() == SpriteShape::Picture;
    if (sprite && !partial) {
        Graphics::DrawScreenSpriteQuad(*sprite, quad, c);
    } else if (picture && fillMethod != FillMethod::Radial360) {
        // Cut the picture's texture region the way the fill cuts the rectangle.
        const auto part = FillPolygon(local, fillMethod, fill.amount, fillOrigin, fillClockwise);
        const Rect shown = uidetail::BoundsOf(part.data(), part.size());
        const Rect tr = sprite->textureRect();
        // Carries the shown part over to the texture in proportion: 50 of 200 units shown takes 16
        // of 64 texels.
        const Rect sub(tr.x + (shown.x - local.x) / local.width * tr.width,
                       tr.y + (shown.y - local.y) / local.height * tr.height,
                       shown.width / local.width * tr.width, shown.height / local.height * tr.height);
        Graphics::DrawScreenSpriteQuad(*Sprite::Create(sprite->texture(), sub), uidetail::QuadOf(map, shown),
                                       c);
    } else if (picture) {
        // A radial cut of a turned picture has no quad form: drawn upright in its bounds.
        Graphics::DrawScreenSprite(*sprite, screen, c, fill);
    } else if (!partial && radiusPx > 0) {
        // Uses the unscaled radius, since the map scales the points later. The outline lies around
        // the origin and has to be moved to the rectangle's centre.
        const auto outline = Sprite::RoundedRectangle(local.size(), cornerRadius)->Outline();
        std::vector<Vector2> poly;
        poly.reserve(outline.size());
        for (Vector2 p : outline) poly.push_back(p + local.center());
        DrawPolygon(poly, map, c);
    } else {
        DrawPolygon(FillPolygon(local, fillMethod, fill.amount, fillOrigin, fillClockwise), map, c);
    }
}

}  // namespace engine
