/*
 * Draws shapes given in local units by mapping their points through toScreen_ and handing them to
 * the current painter in pixels. Widths and radii passed straight to the painter are multiplied by
 * scale_, and colours go through Tinted. Filled outlines funnel into Polygon, while rings, lines
 * and curves call the painter themselves. With no current painter the drawing methods do nothing.
 */
#include "engine/Pen.h"

#include <algorithm>
#include <cmath>

#include "render/Painter.h"
#include "render/RenderSystem.h"

namespace engine {

// The scale is taken once here and reused for each width and segment count.
Pen::Pen(const Affine2D& toScreen, Color tint) : toScreen_(toScreen), tint_(tint), scale_(toScreen.scale()) {}

void Pen::Polygon(const std::vector<Vector2>& points, Color c) {
    render::Painter* p = render::CurrentPainter();
    if (!p || points.size() < 3) return;
    std::vector<Vector2> s;
    s.reserve(points.size());
    for (Vector2 q : points) s.push_back(toScreen_.Apply(q));
    p->FillPolygon(s, Tinted(c));
}

// Returns points in local units, with the first not repeated at the end. The segment count follows
// the larger radius in pixels, so a magnified ellipse gets more points. Rotation acts on the
// offsets alone and so turns the shape about its own centre.
std::vector<Vector2> Pen::EllipsePoints(Vector2 centre, float rx, float ry, float rotationDegrees) const {
    const int seg = 4 * render::Painter::QuarterSegments(std::max(rx, ry) * scale_);
    const Affine2D r = Affine2D::Rotate(rotationDegrees);
    std::vector<Vector2> pts;
    pts.reserve(static_cast<size_t>(seg));
    for (int i = 0; i < seg; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(seg);
        pts.push_back(centre + r.ApplyLinear({rx * std::cos(a), ry * std::sin(a)}));
    }
    return pts;
}

void Pen::Ellipse(Vector2 centre, float rx, float ry, Color c, float rotationDegrees) {
    // Polygon checks this too; testing first saves building the points for nothing.
    if (!render::CurrentPainter()) return;
    Polygon(EllipsePoints(centre, rx, ry, rotationDegrees), c);
}

// The radius runs to the middle of the band: radius 10 and width 2 cover 9 to 11. Both outlines
// take the same angle at each index, because FillBand pairs them by index.
void Pen::Ring(Vector2 centre, float radius, float width, Color c) {
    render::Painter* p = render::CurrentPainter();
    if (!p) return;
    const int seg = 4 * render::Painter::QuarterSegments((radius + width) * scale_);
    std::vector<Vector2> outer, inner;
    for (int i = 0; i < seg; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(seg);
        const Vector2 u{std::cos(a), std::sin(a)};
        outer.push_back(toScreen_.Apply(centre + u * (radius + width / 2)));
        inner.push_back(toScreen_.Apply(centre + u * (radius - width / 2)));
    }
    p->FillBand(outer, inner, Tinted(c));
}

void Pen::Line(Vector2 a, Vector2 b, float width, Color c) {
    render::Painter* p = render::CurrentPainter();
    if (!p) return;
    const Vector2 sa = toScreen_.Apply(a), sb = toScreen_.Apply(b);
    const float px = width * scale_;
    p->FillSegment(sa, sb, px, Tinted(c));
    // FillSegment leaves square ends, so circles of the same width round them off. At 2 pixels or
    // less they are left out.
    if (px > 2) {
        p->FillCircle(sa, px / 2, Tinted(c));
        p->FillCircle(sb, px / 2, Tinted(c));
    }
}

// A quadratic Bézier sampled at 11 points. The curve starts at a, ends at b and is only pulled
// towards control: halfway, the weights are 0.25, 0.5 and 0.25.
void Pen::Curve(Vector2 a, Vector2 control, Vector2 b, float width, Color c) {
    render::Painter* p = render::CurrentPainter();
    if (!p) return;
    constexpr int kSteps = 10;
    std::vector<Vector2> s;
    for (int i = 0; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        const Vector2 q = a * ((1 - t) * (1 - t)) + control * (2 * (1 - t) * t) + b * (t * t);
        s.push_back(toScreen_.Apply(q));
    }
    const float px = width * scale_;
    p->StrokePolyline(s, px, Tinted(c), false);
    // The polyline is open and only its joins are round, so the two ends get their own circles.
    if (px > 2) {
        p->FillCircle(s.front(), px / 2, Tinted(c));
        p->FillCircle(s.back(), px / 2, Tinted(c));
    }
}

// Fills the part of an origin-centred circle above or below the line y = cut. Nothing is drawn if
// that line does not cross the circle.
void Pen::CircleCut(float radius, float cut, bool below, Color c) {
    if (std::fabs(cut) >= radius || !render::CurrentPainter()) return;
    constexpr int kSegments = 48;
    // The arc from one end of the chord to the other; the chord closes the shape.
    const float k = std::clamp(cut / radius, -1.0f, 1.0f);
    const float x = radius * std::sqrt(1 - k * k);
    // The ends are ordered so that the counter-clockwise arc covers the wanted side. With radius
    // 10 and cut 6, x is 8: above runs from (8, 6) over the top to (-8, 6), and below swaps the
    // ends.
    const Vector2 from{below ? -x : x, cut}, to{below ? x : -x, cut};
    const float a0 = std::atan2(from.y, from.x);
    float a1 = std::atan2(to.y, to.x);
    // atan2 jumps at 180 degrees. In the example, below goes from 143 to 37 degrees, and adding a
    // full turn makes it 397, so the arc passes through the bottom.
    if (a1 < a0) a1 += 2 * kPi;
    std::vector<Vector2> shape{from};
    for (int i = 1; i < kSegments; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / kSegments;
        shape.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    shape.push_back(to);
    Polygon(shape, c);
}

// Fills the slice of an origin-centred circle between two heights, going up the right edge and
// down the left. Heights outside the circle are clamped, and an empty slice draws nothing.
void Pen::CircleStrip(float radius, float y0, float y1, Color c) {
    y0 = std::max(y0, -radius);
    y1 = std::min(y1, radius);
    if (y1 <= y0 || !render::CurrentPainter()) return;
    constexpr int kSteps = 12;
    std::vector<Vector2> shape;
    for (int i = 0; i <= kSteps; ++i) {
        const float y = y0 + (y1 - y0) * static_cast<float>(i) / kSteps;
        // At height 6 in a circle of radius 10 the half width is 8. The max keeps rounding near
        // the poles from giving sqrt a negative number.
        shape.push_back({std::sqrt(std::max(0.0f, radius * radius - y * y)), y});
    }
    for (int i = kSteps; i >= 0; --i) {
        const float y = y0 + (y1 - y0) * static_cast<float>(i) / kSteps;
        shape.push_back({-std::sqrt(std::max(0.0f, radius * radius - y * y)), y});
    }
    Polygon(shape, c);
}

// Returns ten points 36 degrees apart, tips and notches in turn, starting with a tip; it draws
// nothing. The inner argument is a fraction of the radius: 0.4 of 10 puts the notches at 4.
std::vector<Vector2> Pen::Star(Vector2 centre, float radius, float inner, float rotationDegrees) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 10; ++i) {
        const float a = (rotationDegrees + 36.0f * static_cast<float>(i)) * kDeg2Rad;
        const float rr = i % 2 == 0 ? radius : radius * inner;
        pts.push_back({centre.x + rr * std::cos(a), centre.y + rr * std::sin(a)});
    }
    return pts;
}

}  // namespace engine
