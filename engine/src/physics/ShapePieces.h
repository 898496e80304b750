#pragma once
// What the collider shapes share when they turn their fields into outline pieces: checks that
// name the field at fault, and the boxes and circles they are made of.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/Math.h"
#include "engine/Physics2DTypes.h"

namespace engine::shapes {

inline std::string Text(Vector2 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")";
}
inline bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
inline Vector2 Scaled(Vector2 v, Vector2 s) {
    return {v.x * s.x, v.y * s.y};
}
inline float Widest(Vector2 s) {
    return std::max(std::fabs(s.x), std::fabs(s.y));
}
inline void RequireOffset(Vector2 offset) {
    if (!Finite(offset)) throw std::invalid_argument("offset: must be finite, got " + Text(offset));
}
inline ShapePiece2D Box(Vector2 center, Vector2 half) {
    ShapePiece2D p;
    p.kind = ShapePiece2D::Polygon;
    p.points = {center + Vector2{-half.x, -half.y}, center + Vector2{half.x, -half.y},
                center + Vector2{half.x, half.y}, center + Vector2{-half.x, half.y}};
    return p;
}
inline ShapePiece2D Circle(Vector2 center, float radius) {
    ShapePiece2D p;
    p.kind = ShapePiece2D::Circle;
    p.center = center;
    p.radius = radius;
    return p;
}

}  // namespace engine::shapes
