#pragma once
// Shapes drawn by code into the frame being drawn. A pen works in a drawing's own units: its map
// takes them to the screen (pixels, origin at the bottom-left, y up) and every colour is
// multiplied by its tint. Outside a frame, and in the null render mode, a pen draws nothing.
// Round shapes get as many segments as look round at their size on the screen.
#include <vector>

#include "engine/Affine2D.h"
#include "engine/Math.h"

namespace engine {

class Pen {
public:
    explicit Pen(const Affine2D& toScreen, Color tint = Color::white());

    const Affine2D& toScreen() const { return toScreen_; }
    Color tint() const { return tint_; }
    // The same pen for a part drawn in its own frame: `local` is applied first.
    Pen Through(const Affine2D& local) const { return Pen(toScreen_ * local, tint_); }
    Color Tinted(Color c) const { return {c.r * tint_.r, c.g * tint_.g, c.b * tint_.b, c.a * tint_.a}; }

    // A simple polygon (no self-crossing), either winding.
    void Polygon(const std::vector<Vector2>& points, Color c);
    void Ellipse(Vector2 centre, float rx, float ry, Color c, float rotationDegrees = 0);
    void Circle(Vector2 centre, float radius, Color c) { Ellipse(centre, radius, radius, c); }
    // A band `width` wide centred on the circle.
    void Ring(Vector2 centre, float radius, float width, Color c);
    // A stroke `width` wide; round ends once it is more than two pixels wide on the screen.
    void Line(Vector2 a, Vector2 b, float width, Color c);
    // A stroke along the quadratic curve from a to b pulled towards `control`.
    void Curve(Vector2 a, Vector2 control, Vector2 b, float width, Color c);
    // The part of the circle of `radius` around the origin below (or above) the line y = cut.
    void CircleCut(float radius, float cut, bool below, Color c);
    // The part of the circle of `radius` around the origin between the lines y = y0 and y = y1.
    void CircleStrip(float radius, float y0, float y1, Color c);

    // Outlines to fill with Polygon.
    std::vector<Vector2> EllipsePoints(Vector2 centre, float rx, float ry, float rotationDegrees = 0) const;
    // A five-pointed star; `inner` is the inner radius as a share of `radius`.
    static std::vector<Vector2> Star(Vector2 centre, float radius, float inner, float rotationDegrees = 90);

private:
    Affine2D toScreen_;
    Color tint_;
    float scale_;
};

}  // namespace engine
