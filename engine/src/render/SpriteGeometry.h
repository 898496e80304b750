#pragma once
// Sprites as geometry: outlines of the code-drawn shapes and the cutting of a sprite for fills.
#include <vector>

#include "engine/Graphics.h"
#include "engine/Sprite.h"
#include "render/Painter.h"

namespace engine::render {

// Counter-clockwise outline of a rectangle with round corners; `segments` per corner (< 1: by
// the radius). With radius 0 each corner repeats, so outlines of the same count pair up.
std::vector<Vector2> RoundedRectOutline(const Rect& r, float radius, int segments = 0);

// The outline of a shape sprite remade at `size`, in the unit square (0..1 on both axes, the
// sprite's lower-left corner at the origin); `pixelsPerUnit` of size picks the roundness.
std::vector<Vector2> UnitShapeOutline(const Sprite& sprite, Vector2 size, float pixelsPerUnit);

// Draws a sprite whose unit square maps to the screen by `toScreen`; `size` is what the unit
// square stands for (the sprite's world size, or a screen rectangle's pixels).
void DrawSpriteUnit(Painter& painter, const Sprite& sprite, const Affine& toScreen, Vector2 size, Color tint,
                    const ImageFill& fill);

}  // namespace engine::render
