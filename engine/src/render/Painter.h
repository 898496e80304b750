#pragma once
// Turns shapes into triangles for a backend. Every point is in screen pixels with the origin at
// the bottom-left (y up); the painter flips to the backend's top-down rows when it emits.
// Solid shapes get a one-pixel fringe that fades to transparent, so edges look smooth on any
// backend without multisampling. Consecutive triangles of the same texture are sent together.
#include <span>
#include <vector>

#include "engine/Affine2D.h"
#include "engine/Math.h"
#include "engine/Rect.h"
#include "render/Backend.h"

namespace engine::render {

using Affine = Affine2D;

class Painter {
public:
    explicit Painter(Backend& backend);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    void Clear(Color c);
    // A simple polygon, either winding, convex or not.
    void FillPolygon(std::span<const Vector2> points, Color c, bool antialias = true);
    // The same with a colour per point (gradients).
    void FillPolygon(std::span<const Vector2> points, std::span<const Color> colors, bool antialias = true);
    // The band between two closed outlines with the same number of points, paired by index
    // (an outline, a ring); both edges are smoothed.
    void FillBand(std::span<const Vector2> outer, std::span<const Vector2> inner, Color c);
    void StrokeCircle(Vector2 centre, float radius, float width, Color c);
    void FillCircle(Vector2 centre, float radius, Color c);
    void FillEllipse(Vector2 centre, float rx, float ry, Color c, float rotationDegrees = 0);
    // A segment with square ends; widths and colours may differ at the two ends.
    void FillSegment(Vector2 a, Vector2 b, float widthA, float widthB, Color ca, Color cb);
    void FillSegment(Vector2 a, Vector2 b, float width, Color c) { FillSegment(a, b, width, width, c, c); }
    // An open or closed polyline of constant width with round joins.
    void StrokePolyline(std::span<const Vector2> points, float width, Color c, bool closed);
    // A convex polygon of a texture; uv per point (0..1, v = 0 at the texture's top row).
    void TexturedPolygon(const Texture2D& texture, std::span<const Vector2> points,
                         std::span<const Vector2> uv, Color tint);

    // Segments per quarter circle that look round at this radius in pixels.
    static int QuarterSegments(float radiusPixels);

    void PushClip(const Rect& r);
    void PopClip();
    Rect CurrentClip() const;
    size_t clipDepth() const { return clips_.size(); }

    // Sends what is batched. Called before clip changes and at the end of the frame.
    void Flush();

    // Triangles sent since construction (statistics).
    long triangles() const { return triangles_; }

private:
    void Emit(const Texture2D* texture, std::span<const Vector2> pts, std::span<const Color> colors,
              std::span<const Vector2> uv, std::span<const int> indices);
    void ApplyClip();

    Backend& backend_;
    int width_, height_;
    const Texture2D* batchTexture_ = nullptr;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Rect> clips_;
    long triangles_ = 0;
};

// Triangulates a simple counter-clockwise polygon (ear clipping; a fan when convex).
std::vector<int> Triangulate(std::span<const Vector2> points);
// Twice the signed area: positive for counter-clockwise points (y up).
float SignedArea2(std::span<const Vector2> points);

}  // namespace engine::render
