/*
 * Draws a list of points as a line whose width and colour run from a start to an end value. Draw
 * maps the points to screen pixels, fills one tapered quad per segment through the frame's
 * painter, then covers bends and ends with circles. It draws nothing outside a frame or with fewer
 * than two points.
 */
#include "engine/LineRenderer.h"

#include "engine/Camera.h"
#include "render/RenderSystem.h"

namespace engine {

void LineRenderer::SetPositionCount(int n) {
    // A negative count empties the line; shrinking drops the points at the tail.
    positions_.resize(static_cast<size_t>(std::max(0, n)));
}

Vector3 LineRenderer::GetPosition(int i) const {
    if (i < 0 || i >= positionCount()) return {};
    return positions_[static_cast<size_t>(i)];
}

void LineRenderer::SetPosition(int i, Vector3 p) {
    if (i < 0 || i >= positionCount()) return;
    positions_[static_cast<size_t>(i)] = p;
}

void LineRenderer::Draw(const Camera& camera) {
    render::Painter* p = render::CurrentPainter();
    const size_t n = positions_.size();
    if (!p || n < 2) return;
    render::Affine toScreen = render::WorldToScreen(camera);
    if (!useWorldSpace) toScreen = toScreen * render::LocalToWorld(*transform());
    // Widths are in the points' units, so the object's own scale also thickens the line when
    // useWorldSpace is off.
    const float ppu = toScreen.scale();
    std::vector<Vector2> pts;
    for (const Vector3& q : positions_) pts.push_back(toScreen.Apply({q.x, q.y}));
    const size_t segs = loop ? n : n - 1;
    // Progress goes by point index, not by length: three open points sit at 0, 0.5 and 1 however
    // far apart they are.
    auto at = [&](size_t i) { return static_cast<float>(i) / static_cast<float>(segs); };
    for (size_t i = 0; i < segs; ++i) {
        const float t0 = at(i), t1 = at(i + 1);
        const float w0 = Mathf::LerpUnclamped(startWidth, endWidth, t0) * ppu;
        const float w1 = Mathf::LerpUnclamped(startWidth, endWidth, t1) * ppu;
        const Color c0 = Color::Lerp(startColor, endColor, t0), c1 = Color::Lerp(startColor, endColor, t1);
        // The modulo leads the closing segment of a loop back to point 0.
        p->FillSegment(pts[i], pts[(i + 1) % n], w0, w1, c0, c1);
        // A round join (or cap) hides the notch between two segments of a bent line.
        const bool inner = i + 1 < n || loop;
        // An open line gets no join at its last point, where the cap goes. Up to 2 pixels of width
        // the notch is too small to need one.
        if (inner && (i + 1 < segs || loop) && w1 > 2) p->FillCircle(pts[(i + 1) % n], w1 / 2, c1);
    }
    // A loop has no free ends, so it gets no caps.
    if (roundCaps && !loop) {
        p->FillCircle(pts.front(), startWidth * ppu / 2, startColor);
        p->FillCircle(pts.back(), endWidth * ppu / 2, endColor);
    }
}

void LineRenderer::DeclareFields(FieldList<LineRenderer>& f) {
    f.Value("useWorldSpace", &LineRenderer::useWorldSpace);
    f.Value("loop", &LineRenderer::loop);
    f.Value("startWidth", &LineRenderer::startWidth);
    f.Value("endWidth", &LineRenderer::endWidth);
    f.Value("startColor", &LineRenderer::startColor);
    f.Value("endColor", &LineRenderer::endColor);
    f.Value("roundCaps", &LineRenderer::roundCaps);
    f.Value("sortingOrder", &Renderer::sortingOrder);
}

}  // namespace engine
