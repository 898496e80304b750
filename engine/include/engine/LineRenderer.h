#pragma once
// A line through two or more points in world space (or in the transform's space when
// useWorldSpace is false), with a width and a colour that run from start to end.
#include <vector>

#include "engine/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
    ENGINE_COMPONENT(LineRenderer)
public:
    // Its points are not fields: they come from code or from a placed shape.
    static void DeclareFields(FieldList<LineRenderer>& f);

    bool useWorldSpace = true;
    bool loop = false;                         // joins the last point to the first
    float startWidth = 0.1f, endWidth = 0.1f;  // world units
    Color startColor = Color::white(), endColor = Color::white();
    bool roundCaps = false;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Grows with points at the origin, or drops points from the end.
    void SetPositionCount(int n);
    Vector3 GetPosition(int index) const;  // out of range: the origin
    // Out of range indices are ignored (the count stays as it is).
    void SetPosition(int index, Vector3 p);
    void SetPositions(std::vector<Vector3> points) { positions_ = std::move(points); }
    const std::vector<Vector3>& positions() const { return positions_; }
    void SetColor(Color c) { startColor = endColor = c; }
    void SetWidth(float w) { startWidth = endWidth = w; }

    void Draw(const Camera& camera) override;

private:
    std::vector<Vector3> positions_{Vector3{0, 0, 0}, Vector3{0, 0, 1}};
};

}  // namespace engine
