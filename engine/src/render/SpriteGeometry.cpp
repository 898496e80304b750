/*
 * Turns a sprite into polygons and hands them to the painter. DrawSpriteUnit starts from an
 * outline in the unit square, either the four corners of a picture with their texture coordinates
 * or the result of UnitShapeOutline. Cut then trims it to the filled part by repeated half-plane
 * clipping, and only the resulting pieces are mapped to the screen. Working in the unit square
 * keeps fills independent of the sprite's size and rotation, while roundness is worked out at the
 * real size first.
 */
#include "render/SpriteGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

struct Point {
    Vector2 p;   // unit square
    Vector2 uv;  // texture coordinates (pictures)
};

// Keeps the side of the line through `o` where Cross(dir, p - o) >= 0 (left of dir).
std::vector<Point> ClipLeftOf(const std::vector<Point>& in, Vector2 o, Vector2 dir) {
    // Walks the edges, keeping corners on the left or on the line and adding a point wherever an
    // edge crosses. An empty input gives an empty result.
    std::vector<Point> out;
    const size_t n = in.size();
    auto side = [&](Vector2 p) { return dir.x * (p.y - o.y) - dir.y * (p.x - o.x); };
    for (size_t i = 0; i < n; ++i) {
        const Point& a = in[i];
        const Point& b = in[(i + 1) % n];
        const float sa = side(a.p), sb = side(b.p);
        if (sa >= 0) out.push_back(a);
        if ((sa >= 0) != (sb >= 0)) {
            // The signs differ here, so the divisor is not zero. Cutting at x = 0.25 on the edge
            // from x = 0 to x = 1 gives sides 0.25 and -0.75, so t = 0.25. The texture coordinates
            // use the same t, so a cut picture is cropped, not squeezed.
            const float t = sa / (sa - sb);
            out.push_back({Vector2::Lerp(a.p, b.p, t), Vector2::Lerp(a.uv, b.uv, t)});
        }
    }
    return out;
}

// The pieces of the unit-square polygon that a fill keeps; each piece is cut by lines only.
std::vector<std::vector<Point>> Cut(const std::vector<Point>& poly, const ImageFill& fill) {
    const float amount = Mathf::Clamp01(fill.amount);
    if (amount >= 1) return {poly};
    if (amount <= 0) return {};
    switch (fill.method) {
        case FillMethod::Horizontal:
            // Origin 1 keeps the right part, x >= 1 - amount; other origins keep the left part, x
            // <= amount. The direction of the line decides which side stays.
            return {fill.origin == 1 ? ClipLeftOf(poly, {1 - amount, 0}, {0, -1})
                                     : ClipLeftOf(poly, {amount, 0}, {0, 1})};
        // As above but upright: origin 1 keeps the top, other origins the bottom.
        case FillMethod::Vertical:
            return {fill.origin == 1 ? ClipLeftOf(poly, {0, 1 - amount}, {1, 0})
                                     : ClipLeftOf(poly, {0, amount}, {-1, 0})};
        case FillMethod::Radial360: {
            // Start direction: bottom, right, top, left; the sweep is cut into wedges of at most
            // a quarter turn, each convex, so two lines through the centre cut it.
            static constexpr float kStart[4] = {-90, 0, 90, 180};
            const float start = kStart[std::clamp(fill.origin, 0, 3)];
            const float sweep = amount * 360 * (fill.clockwise ? -1.0f : 1.0f);
            // An amount of 0.6 sweeps 216 degrees, 2.4 quarters, so 3 wedges of 72 degrees. The
            // small subtraction keeps rounding from adding a wedge when the sweep is an exact
            // number of quarters.
            const int pieces = static_cast<int>(std::ceil(std::fabs(sweep) / 90 - 1e-4f));
            std::vector<std::vector<Point>> out;
            const Vector2 c{0.5f, 0.5f};
            for (int i = 0; i < pieces; ++i) {
                float a0 = start + sweep * static_cast<float>(i) / static_cast<float>(pieces);
                float a1 = start + sweep * static_cast<float>(i + 1) / static_cast<float>(pieces);
                // A clockwise sweep runs backwards; the clipping below needs a0 to be the
                // counter-clockwise start of the wedge.
                if (a1 < a0) std::swap(a0, a1);
                const Vector2 d0{std::cos(a0 * kDeg2Rad), std::sin(a0 * kDeg2Rad)};
                const Vector2 d1{std::cos(a1 * kDeg2Rad), std::sin(a1 * kDeg2Rad)};
                auto piece = ClipLeftOf(poly, c, d0);
                // Left of d0 and right of d1 leaves the wedge between them. For a clockwise
                // quarter from the bottom the angles are -180 and -90, which keeps the lower-left
                // quarter.
                piece = ClipLeftOf(piece, c, -d1);
                // Fewer than three points enclose no area, as when the shape does not reach into
                // this wedge.
                if (piece.size() >= 3) out.push_back(std::move(piece));
            }
            return out;
        }
    }
    return {poly};
}

}  // namespace

std::vector<Vector2> RoundedRectOutline(const Rect& r, float radius, int segments) {
    // At most half the shorter side, so opposite corners can't overlap: a 10x4 rectangle asked for
    // radius 3 gets 2.
    radius = std::clamp(radius, 0.0f, std::min(std::fabs(r.width), std::fabs(r.height)) / 2);
    const int seg = segments >= 1 ? segments : Painter::QuarterSegments(radius);
    std::vector<Vector2> out;
    out.reserve(static_cast<size_t>(4 * (seg + 1)));
    // Bottom right, top right, top left, bottom left, matching arcs that start at -90, 0, 90 and
    // 180 degrees; changing one order without the other breaks the outline.
    const Vector2 centres[4] = {{r.xMax() - radius, r.yMin() + radius},
                                {r.xMax() - radius, r.yMax() - radius},
                                {r.xMin() + radius, r.yMax() - radius},
                                {r.xMin() + radius, r.yMin() + radius}};
    for (int q = 0; q < 4; ++q) {
        const float a0 = -kPi / 2 + static_cast<float>(q) * kPi / 2;
        // Both ends of each arc are included, giving seg + 1 points per corner; the straight sides
        // are simply the gaps between arcs.
        for (int i = 0; i <= seg; ++i) {
            const float a = a0 + (kPi / 2) * static_cast<float>(i) / static_cast<float>(seg);
            out.push_back({centres[q].x + radius * std::cos(a), centres[q].y + radius * std::sin(a)});
        }
    }
    return out;
}

// Round shapes are built at the real size and divided by it at the end, so they look round once
// stretched back. A 4x2 capsule has radius 1, which is 0.25 across but 0.5 up in the unit square.
// A zero width or height gives an empty outline, which also protects those divisions.
std::vector<Vector2> UnitShapeOutline(const Sprite& s, Vector2 size, float ppu) {
    const float w = std::fabs(size.x), h = std::fabs(size.y);
    if (w <= 0 || h <= 0) return {};
    std::vector<Vector2> pts;
    switch (s.shape()) {
        case SpriteShape::Picture:
        case SpriteShape::Rectangle:
            return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        case SpriteShape::RoundedRectangle:
        case SpriteShape::Capsule: {
            const float radius = s.shape() == SpriteShape::Capsule ? std::min(w, h) / 2 : s.cornerRadius();
            const int seg = Painter::QuarterSegments(radius * ppu);
            pts = RoundedRectOutline(Rect(0, 0, w, h), radius, seg);
            break;
        }
        case SpriteShape::Ellipse: {
            const int seg = 4 * Painter::QuarterSegments(std::max(w, h) / 2 * ppu);
            for (int i = 0; i < seg; ++i) {
                const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(seg);
                pts.push_back({w / 2 + w / 2 * std::cos(a), h / 2 + h / 2 * std::sin(a)});
            }
            break;
        }
        case SpriteShape::Polygon: {
            // Points are relative to the pivot; the unit square spans their bounds.
            const Vector2 lo{-s.pivot().x * s.size().x, -s.pivot().y * s.size().y};
            for (Vector2 p : s.points())
                pts.push_back({s.size().x > 0 ? (p.x - lo.x) / s.size().x * w : 0,
                               s.size().y > 0 ? (p.y - lo.y) / s.size().y * h : 0});
            break;
        }
    }
    for (Vector2& p : pts) p = {p.x / w, p.y / h};
    return pts;
}

void DrawSpriteUnit(Painter& painter, const Sprite& sprite, const Affine& toScreen, Vector2 size, Color tint,
                    const ImageFill& fill) {
    if (tint.a <= 0) return;
    // Pixels per unit of `size`, used only to choose how many segments curves get. The geometric
    // mean stands for both axes, 2 for a 4x1 sprite, and the lower bound avoids dividing by zero.
    const float ppu = toScreen.scale() / std::max(1e-6f, std::sqrt(std::fabs(size.x * size.y)));
    std::vector<Point> poly;
    if (sprite.shape() == SpriteShape::Picture) {
        const Texture2D* tex = sprite.texture().get();
        if (!tex || tex->width() == 0 || tex->height() == 0) return;
        const Rect& r = sprite.textureRect();
        const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
        const float u0 = r.xMin() / tw, u1 = r.xMax() / tw;
        // The rectangle is measured from the bottom but v from the top row: in a texture 64 high,
        // rows 0 to 16 give v0 = 1 and v1 = 0.75.
        const float v0 = 1 - r.yMin() / th, v1 = 1 - r.yMax() / th;  // rows run top down
        poly = {{{0, 0}, {u0, v0}}, {{1, 0}, {u1, v0}}, {{1, 1}, {u1, v1}}, {{0, 1}, {u0, v1}}};
        for (const auto& piece : Cut(poly, fill)) {
            std::vector<Vector2> pts, uv;
            for (const Point& p : piece) {
                pts.push_back(toScreen.Apply(p.p));
                uv.push_back(p.uv);
            }
            painter.TexturedPolygon(*tex, pts, uv, tint);
        }
        return;
    }
    for (Vector2 p : UnitShapeOutline(sprite, size, ppu)) poly.push_back({p, {}});
    // Only an uncut shape gets the soft fringe; on the wedges of a radial fill, fading edges would
    // show as seams where two pieces meet.
    const bool whole = fill.amount >= 1;
    for (const auto& piece : Cut(poly, fill)) {
        std::vector<Vector2> pts;
        pts.reserve(piece.size());
        for (const Point& p : piece) pts.push_back(toScreen.Apply(p.p));
        painter.FillPolygon(pts, tint, whole);
    }
}

}  // namespace engine::render
