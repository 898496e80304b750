/*
 * Turns filled and stroked shapes into triangles and batches them for the backend. Shapes arrive
 * in pixels with y up; FillPolygon and FillBand soften their edges with a thin strip that fades to
 * clear, and the strokes, circles and segments are built on those two. Triangles end up in Emit,
 * which flips y and appends to a batch that holds one texture at a time. Flush sends that batch,
 * and it must run before the backend's clip or contents change, since queued triangles belong to
 * the old state.
 */
#include "render/Painter.h"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {
constexpr float kFringe = 1.0f;  // pixels of the fading edge

SDL_Color ToSdl(Color c) {
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): v is clamped to 0..1, so a half rounds it
    auto b = [](float v) { return static_cast<Uint8>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}
// Twice the area of triangle o, a, b; positive when it turns counter-clockwise with y up, so (0,
// 0), (1, 0), (0, 1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
// For counter-clockwise triangles. Points on an edge count as inside, so Triangulate does not cut
// an ear that another corner touches.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}
// Drops repeated points (and a closing copy of the first) that would make zero-length edges.
void Clean(std::span<const Vector2> in, std::span<const Color> cin, std::vector<Vector2>& out,
           std::vector<Color>& cout) {
    out.clear();
    cout.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        if (!std::isfinite(in[i].x) || !std::isfinite(in[i].y)) continue;
        // The limit is on the squared distance, so points closer than 0.001 pixel merge. A colour
        // is kept or dropped with its point.
        if (!out.empty() && (in[i] - out.back()).SqrMagnitude() < 1e-6f) continue;
        out.push_back(in[i]);
        cout.push_back(cin[i]);
    }
    while (out.size() > 1 && (out.front() - out.back()).SqrMagnitude() < 1e-6f) {
        out.pop_back();
        cout.pop_back();
    }
}
}  // namespace

// Twice the enclosed area, positive for counter-clockwise order with y up: the unit square gives
// 2, or -2 when reversed.
float SignedArea2(std::span<const Vector2> p) {
    float s = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vector2 a = p[i], b = p[(i + 1) % n];
        s += a.x * b.y - b.x * a.y;
    }
    return s;
}

// Expects counter-clockwise points and returns index triples. Convex shapes become a fan from
// point 0; others lose one ear at a time, a convex corner whose triangle holds no other remaining
// point.
std::vector<int> Triangulate(std::span<const Vector2> p) {
    const int n = static_cast<int>(p.size());
    std::vector<int> out;
    if (n < 3) return out;
    bool convex = true;
    for (int i = 0; i < n && convex; ++i)
        if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < -1e-4f) convex = false;
    if (convex) {
        for (int i = 1; i + 1 < n; ++i) out.insert(out.end(), {0, i, i + 1});
        return out;
    }
    std::vector<int> idx(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) idx[static_cast<size_t>(i)] = i;
    int guard = n * n;
    while (idx.size() > 3 && guard-- > 0) {
        bool clipped = false;
        const size_t m = idx.size();
        for (size_t i = 0; i < m; ++i) {
            const int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
            if (Cross(p[ia], p[ib], p[ic]) <= 0) continue;  // reflex or flat
            bool empty = true;
            for (int j : idx) {
                if (j == ia || j == ib || j == ic) continue;
                if (InTriangle(p[j], p[ia], p[ib], p[ic])) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            out.insert(out.end(), {ia, ib, ic});
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            // The neighbours of the removed corner now have new angles, so the search starts again
            // from the beginning.
            break;
        }
        if (!clipped) break;  // not simple: fill what is left as a fan rather than nothing
    }
    // When the cutting went through, three points are left and this adds the last triangle.
    for (size_t i = 1; i + 1 < idx.size(); ++i) out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
    return out;
}

Painter::Painter(Backend& backend) : backend_(backend), width_(backend.width()), height_(backend.height()) {}

Painter::~Painter() {
    Flush();
}

int Painter::QuarterSegments(float r) {
    // Grows with the square root of the radius: 50 gives 7.07 * 1.6 = 11.3, so 12, and large radii
    // stop at 24.
    return std::clamp(static_cast<int>(std::ceil(std::sqrt(std::max(0.0f, r)) * 1.6f)), 2, 24);
}

void Painter::Clear(Color c) {
    // Queued triangles go out first, or they would be drawn over the cleared picture later.
    Flush();
    backend_.Clear(c);
}

void Painter::Emit(const Texture2D* texture, std::span<const Vector2> pts, std::span<const Color> colors,
                   std::span<const Vector2> uv, std::span<const int> indices) {
    // Checked before appending, so the points of one call stay in one batch, though a batch can
    // pass 60000 by the size of its last addition.
    if (texture != batchTexture_ || vertices_.size() > 60000) Flush();
    // Held as a bare pointer, so the texture must live until the next Flush.
    batchTexture_ = texture;
    const int base = static_cast<int>(vertices_.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        Vertex v{};
        // With a height of 600, y = 10 becomes 590.
        v.position = {pts[i].x, static_cast<float>(height_) - pts[i].y};
        v.color = ToSdl(colors[i]);
        if (!uv.empty()) v.tex_coord = {uv[i].x, uv[i].y};
        vertices_.push_back(v);
    }
    for (int i : indices) indices_.push_back(base + i);
    triangles_ += static_cast<long>(indices.size() / 3);
}

void Painter::Flush() {
    if (!vertices_.empty()) backend_.Triangles(batchTexture_, vertices_, indices_);
    vertices_.clear();
    indices_.clear();
}

void Painter::FillPolygon(std::span<const Vector2> points, Color c, bool antialias) {
    std::vector<Color> colors(points.size(), c);
    FillPolygon(points, colors, antialias);
}

void Painter::FillPolygon(std::span<const Vector2> points, std::span<const Color> colors, bool antialias) {
    std::vector<Vector2> p;
    std::vector<Color> col;
    Clean(points, colors, p, col);
    const size_t n = p.size();
    if (n < 3) return;
    const float area2 = SignedArea2(p);
    if (std::fabs(area2) < 1e-6f) return;
    // Colours are reversed with the points so each stays on its own corner; the normals and
    // Triangulate below need counter-clockwise order.
    if (area2 < 0) {
        std::reverse(p.begin(), p.end());
        std::reverse(col.begin(), col.end());
    }
    if (!antialias) {
        Emit(nullptr, p, col, {}, Triangulate(p));
        return;
    }
    // Outward unit normals of the edges (counter-clockwise, y up: the right-hand side).
    std::vector<Vector2> en(n);
    for (size_t i = 0; i < n; ++i) {
        const Vector2 e = p[(i + 1) % n] - p[i];
        en[i] = Vector2{e.y, -e.x}.Normalized();
    }
    std::vector<Vector2> inner(n), outer(n);
    std::vector<Color> outerCol(n);
    for (size_t i = 0; i < n; ++i) {
        const Vector2 n0 = en[(i + n - 1) % n], n1 = en[i];
        Vector2 m = n0 + n1;
        // Dividing the sum by d gives an offset that moves both edges out by one unit: normals (0,
        // -1) and (1, 0) have sum (1, -1) and d = 1, so the corner moves by (1, -1).
        const float d = 1 + Vector2::Dot(n0, n1);
        // The miter offset, limited where the corner is very sharp.
        m = d > 1e-3f ? m / d : n1;
        if (m.SqrMagnitude() > 16) m = m.Normalized() * 4;
        inner[i] = p[i] - m * (kFringe / 2);
        outer[i] = p[i] + m * (kFringe / 2);
        // Only alpha goes to 0; keeping the colour avoids a dark tint in the fade.
        outerCol[i] = {col[i].r, col[i].g, col[i].b, 0};
    }
    // A shape thinner than the fringe would turn inside out: draw it without the inner part.
    if (SignedArea2(inner) > 0) Emit(nullptr, inner, col, {}, Triangulate(inner));
    std::vector<Vector2> ring;
    std::vector<Color> ringCol;
    std::vector<int> idx;
    ring.reserve(2 * n);
    for (size_t i = 0; i < n; ++i) {
        ring.push_back(inner[i]);
        ring.push_back(outer[i]);
        ringCol.push_back(col[i]);
        ringCol.push_back(outerCol[i]);
        // Inner points sit at even indices and outer ones at odd; the modulo joins the last pair
        // to the first, closing the ring.
        const int a = static_cast<int>(2 * i), b = static_cast<int>(2 * ((i + 1) % n));
        idx.insert(idx.end(), {a, b, b + 1, a, b + 1, a + 1});
    }
    Emit(nullptr, ring, ringCol, {}, idx);
}

void Painter::FillBand(std::span<const Vector2> outer, std::span<const Vector2> inner, Color c) {
    const size_t n = outer.size();
    if (n < 3 || inner.size() != n) return;
    // Offsets along the pairing direction: the solid band shrinks by half a fringe on each side.
    std::vector<Vector2> pts;
    std::vector<Color> cols;
    std::vector<int> idx;
    pts.reserve(4 * n);
    const Color clear{c.r, c.g, c.b, 0};
    for (size_t i = 0; i < n; ++i) {
        Vector2 d = outer[i] - inner[i];
        const float len = d.Magnitude();
        d = len > 1e-4f ? d / len : Vector2{};
        // In a band thinner than the fringe the solid edges meet midway instead of crossing: a
        // width of 0.6 gives f = 0.3.
        const float f = std::min(kFringe / 2, len / 2);
        pts.push_back(outer[i] + d * (kFringe / 2));  // 4i: outer, clear
        pts.push_back(outer[i] - d * f);              // 4i+1: outer, solid
        pts.push_back(inner[i] + d * f);              // 4i+2: inner, solid
        pts.push_back(inner[i] - d * (kFringe / 2));  // 4i+3: inner, clear
        cols.insert(cols.end(), {clear, c, c, clear});
        // Four points per step make three strips towards the next step: fade, solid, fade.
        const int a = static_cast<int>(4 * i), b = static_cast<int>(4 * ((i + 1) % n));
        for (int k = 0; k < 3; ++k)
            idx.insert(idx.end(), {a + k, b + k, b + k + 1, a + k, b + k + 1, a + k + 1});
    }
    Emit(nullptr, pts, cols, {}, idx);
}

void Painter::StrokeCircle(Vector2 centre, float radius, float width, Color c) {
    if (radius <= 0 || width <= 0) return;
    // The stroke is centred on the radius: 10 with width 4 spans 8 to 12. A width of twice the
    // radius or more closes the hole.
    const float ro = radius + width / 2, ri = std::max(0.0f, radius - width / 2);
    const int seg = 4 * QuarterSegments(ro);
    std::vector<Vector2> outer(static_cast<size_t>(seg)), inner(static_cast<size_t>(seg));
    for (int i = 0; i < seg; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(seg);
        const Vector2 u{std::cos(a), std::sin(a)};
        outer[static_cast<size_t>(i)] = centre + u * ro;
        inner[static_cast<size_t>(i)] = centre + u * ri;
    }
    FillBand(outer, inner, c);
}

void Painter::FillEllipse(Vector2 centre, float rx, float ry, Color c, float rotationDegrees) {
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    if (rx <= 0 || ry <= 0) return;
    const int seg = 4 * QuarterSegments(std::max(rx, ry));
    const Affine rot = Affine::Rotate(rotationDegrees);
    std::vector<Vector2> pts(static_cast<size_t>(seg));
    for (int i = 0; i < seg; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(seg);
        pts[static_cast<size_t>(i)] = centre + rot.ApplyLinear({rx * std::cos(a), ry * std::sin(a)});
    }
    FillPolygon(pts, c);
}

void Painter::FillCircle(Vector2 centre, float radius, Color c) {
    FillEllipse(centre, radius, radius, c);
}

void Painter::FillSegment(Vector2 a, Vector2 b, float wa, float wb, Color ca, Color cb) {
    const Vector2 dir = (b - a).Normalized();
    if (dir.SqrMagnitude() == 0) return;
    const Vector2 n{-dir.y, dir.x};
    // Counter-clockwise from a's right side; cols follows the same order, so width and colour run
    // from a's values to b's.
    const Vector2 pts[4] = {a - n * (wa / 2), b - n * (wb / 2), b + n * (wb / 2), a + n * (wa / 2)};
    const Color cols[4] = {ca, cb, cb, ca};
    FillPolygon(pts, cols);
}

void Painter::StrokePolyline(std::span<const Vector2> points, float width, Color c, bool closed) {
    const size_t n = points.size();
    if (n < 2 || width <= 0) return;
    // Four open points give three segments and, for wide lines, joins at points 1 and 2, leaving
    // the ends flat; closed, they give four of each.
    const size_t segs = closed ? n : n - 1;
    for (size_t i = 0; i < segs; ++i) FillSegment(points[i], points[(i + 1) % n], width, c);
    // Round joins fill the notches between segments.
    if (width > 2)
        for (size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i) FillCircle(points[i], width / 2, c);
}

void Painter::TexturedPolygon(const Texture2D& texture, std::span<const Vector2> points,
                              std::span<const Vector2> uv, Color tint) {
    const size_t n = points.size();
    if (n < 3 || uv.size() != n) return;
    std::vector<Color> col(n, tint);
    std::vector<int> idx;
    // A fan from point 0, which suits convex outlines; the points go out as given, without a faded
    // edge.
    for (int i = 1; i + 1 < static_cast<int>(n); ++i) idx.insert(idx.end(), {0, i, i + 1});
    Emit(&texture, points, col, uv, idx);
}

void Painter::PushClip(const Rect& r) {
    // Intersecting with the current clip means a nested one can shrink the area but not widen it.
    const Rect next = clips_.empty() ? r : Rect::Intersect(clips_.back(), r);
    Flush();
    clips_.push_back(next);
    ApplyClip();
}

void Painter::PopClip() {
    if (clips_.empty()) return;
    Flush();
    clips_.pop_back();
    ApplyClip();
}

Rect Painter::CurrentClip() const {
    return clips_.empty() ? Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_))
                          : clips_.back();
}

void Painter::ApplyClip() {
    if (clips_.empty()) {
        backend_.SetClip(std::nullopt);
        return;
    }
    const Rect& r = clips_.back();
    // Rounded outwards so partly covered pixels stay in: 1.2 to 3.5 becomes 1 to 4.
    const int x0 = static_cast<int>(std::floor(r.xMin())), x1 = static_cast<int>(std::ceil(r.xMax()));
    const int y0 = static_cast<int>(std::floor(r.yMin())), y1 = static_cast<int>(std::ceil(r.yMax()));
    // The clip's top edge y1 becomes the first row after the flip: height 100 with y from 10 to 30
    // gives row 70, 20 rows tall.
    SDL_Rect s{x0, height_ - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    // SDL treats an empty clip rectangle as no clip at all; clip to a pixel off screen instead.
    if (s.w == 0 || s.h == 0) s = {-10, -10, 1, 1};
    backend_.SetClip(s);
}

}  // namespace engine::render
