#pragma once
// Pictures painted by code into textures: shapes given by signed distances (pixels, negative
// inside), each pixel covered by how much of it lies inside, so edges come out smooth.
#include "engine/Math.h"
#include "engine/Texture2D.h"

namespace PixelArt {

// How much of a pixel a shape covers when its centre is `d` from the shape's edge.
float Coverage(float d);
// Distance from p to the segment a-b.
float SegmentDistance(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b);
// Paints c over the texture pixel (x, y) (row 0 at the top), with coverage k.
void Over(engine::Texture2D& tex, int x, int y, engine::Color c, float k);
// The centre of pixel (x, y) measured with y up from the texture's bottom edge.
engine::Vector2 PixelCentre(const engine::Texture2D& tex, int x, int y);

}  // namespace PixelArt
