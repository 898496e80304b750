#pragma once
// The affine map from an object's local space to screen pixels, taken once per draw so that
// every corner of every glyph does not walk up the hierarchy again.
#include <array>
#include <cmath>
#include <vector>

#include "engine/Math.h"
#include "engine/Rect.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"

namespace engine::uidetail {

using ScreenMap = LocalToScreen;

inline ScreenMap MapOf(const Transform* t) {
    // Long basis vectors: differences of points a pixel apart would lose most of their digits
    // a thousand pixels from the origin.
    constexpr float kSpan = 1024;
    const Vector3 o = t->TransformPoint({0, 0, 0});
    const Vector3 x = t->TransformPoint({kSpan, 0, 0});
    const Vector3 y = t->TransformPoint({0, kSpan, 0});
    return {{o.x, o.y}, Vector2{x.x - o.x, x.y - o.y} / kSpan, Vector2{y.x - o.x, y.y - o.y} / kSpan};
}

// Corners of a local rectangle in Graphics' quad order: bottom-left, bottom-right, top-right,
// top-left.
inline std::array<Vector2, 4> QuadOf(const ScreenMap& m, const Rect& r) {
    return {m({r.xMin(), r.yMin()}), m({r.xMax(), r.yMin()}), m({r.xMax(), r.yMax()}),
            m({r.xMin(), r.yMax()})};
}

inline Rect BoundsOf(const Vector2* p, std::size_t n) {
    float x0 = p[0].x, y0 = p[0].y, x1 = p[0].x, y1 = p[0].y;
    for (std::size_t i = 1; i < n; ++i) {
        x0 = std::min(x0, p[i].x), y0 = std::min(y0, p[i].y);
        x1 = std::max(x1, p[i].x), y1 = std::max(y1, p[i].y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

}  // namespace engine::uidetail
