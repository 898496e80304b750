#pragma once
// How far a level's art goes: the win sequence's camera flies out over the level, and must never
// show the empty clear colour beside or under it. A level's painted bounds are the largest
// rectangle around its picture that its still scenery covers without a gap: opaque,
// upright rectangles of colour (skies, backdrops, walls drawn behind) on objects without a body
// or a collider, so neither a falling crate nor the floor's slab under the picture counts.
#include <optional>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Rect.h"

namespace Zorvin::RagdollBreak {

// None when the scenery does not even cover `picture` (world units).
std::optional<engine::Rect> PaintedBounds(const engine::GameObject& level, const engine::Rect& picture);

// An orthographic camera's view: where it looks and its half-height.
struct CameraView {
    engine::Vector2 center;
    float size = 0;
};

// `wanted` made no larger and moved no further than keeps it inside `bounds` on a screen of
// `aspect` (width / height), but never smaller than `smallest`; along an axis on which even that
// does not fit, the view is centred on the bounds.
CameraView KeepInside(const engine::Rect& bounds, CameraView wanted, float aspect, float smallest);

}  // namespace Zorvin::RagdollBreak
