#pragma once
// What a sprite renderer or a screen image draws: a region of a texture, or a shape drawn by code
// (rectangle, rounded rectangle, ellipse, capsule, polygon) that needs no picture at all.
// World size = pixel size / pixelsPerUnit (100 by default). The pivot is the point of the sprite
// that sits on its transform, as a fraction of the size: (0.5, 0.5) is the centre.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Rect.h"
#include "engine/Texture2D.h"

namespace engine {

enum class SpriteShape { Picture, Rectangle, RoundedRectangle, Ellipse, Capsule, Polygon };

class Sprite {
public:
    // A region of a texture; `rect` in texture pixels with y up from the texture's bottom row.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
    // The whole picture of a resource ("Pictures/arm"); throws ResourceError naming the path.
    static std::shared_ptr<Sprite> Load(std::string_view resourcePath, float pixelsPerUnit = 100);
    // The whole picture of a resource as wide as `size.x` world units (as high as `size.y` when
    // the width is 0, at 100 pixels per unit when both are), keeping its proportions; named
    // after the path. Throws ResourceError naming the path.
    static std::shared_ptr<Sprite> LoadFitted(std::string_view resourcePath, Vector2 size);

    // Shapes, sized in world units (which are also the pixels of a screen image's rectangle).
    static std::shared_ptr<Sprite> Rectangle(Vector2 size);
    // radius: of the corners, clamped to half the shorter side.
    static std::shared_ptr<Sprite> RoundedRectangle(Vector2 size, float radius);
    static std::shared_ptr<Sprite> Ellipse(Vector2 size);
    static std::shared_ptr<Sprite> Circle(float diameter) { return Ellipse({diameter, diameter}); }
    // A rectangle with semicircular ends on its shorter sides (a limb, a pill).
    static std::shared_ptr<Sprite> Capsule(Vector2 size);
    // A simple polygon (no self-crossing, any winding), points relative to the pivot.
    static std::shared_ptr<Sprite> Polygon(std::vector<Vector2> points);

    SpriteShape shape() const { return shape_; }
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const Rect& textureRect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return ppu_; }
    // Size in world units.
    Vector2 size() const { return size_; }
    float cornerRadius() const { return radius_; }
    const std::vector<Vector2>& points() const { return points_; }  // Polygon: relative to the pivot
    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    // The outline of a shape as a polygon in sprite units with the pivot at (0, 0), counter-
    // clockwise; `segments` per quarter circle for the round parts. Empty for pictures.
    std::vector<Vector2> Outline(int segments = 8) const;

private:
    Sprite() = default;
    SpriteShape shape_ = SpriteShape::Picture;
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float ppu_ = 100;
    Vector2 size_;
    float radius_ = 0;
    std::vector<Vector2> points_;
    std::string name_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
