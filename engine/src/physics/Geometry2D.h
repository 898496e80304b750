#pragma once
// Outline geometry for colliders: splitting a simple polygon into convex pieces that Box2D
// accepts, and the clean convex hull that Box2D's polygon shape is given.
#include <vector>

#include "engine/Math.h"

namespace engine::geometry2d {

// Box2D's limit on polygon corners.
inline constexpr int kMaxPieceCorners = 8;

// Convex pieces of at most 8 corners, counter-clockwise, that tile the outline. Throws
// std::invalid_argument ("points: ...") when the outline has fewer than 3 distinct points,
// no area, or crosses or doubles back on itself.
std::vector<std::vector<Vector2>> Decompose(const std::vector<Vector2>& outline);

// The counter-clockwise convex hull with points closer than `weld` merged and straight
// corners dropped; empty when fewer than 3 corners remain.
std::vector<Vector2> ConvexHull(const std::vector<Vector2>& points, float weld);

// Positive for counter-clockwise outlines.
double SignedArea(const std::vector<Vector2>& outline);

}  // namespace engine::geometry2d
