/*
 * Builds sprites from textures or as code-drawn shapes, and turns the shapes into outlines around
 * their pivot. The factories fix the shape, size, pivot and corner radius, and Outline derives its
 * points from those. Shapes other than polygons share Rectangle as their starting point, while
 * polygons keep their own points.
 */
#include "engine/Sprite.h"

#include <cmath>
#include <stdexcept>

#include "engine/Resources.h"

namespace engine {
namespace {
// A quarter-circle arc from angle a0 (radians) counter-clockwise, without its last point.
void Arc(std::vector<Vector2>& out, Vector2 c, float rx, float ry, float a0, int segments) {
    for (int i = 0; i < segments; ++i) {
        const float a = a0 + (kPi / 2) * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
}
}  // namespace

// Throws if the texture is missing or the scale is not positive. A rect 200 pixels wide at 100
// pixels per unit becomes 2 units wide.
std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    if (!texture) throw std::invalid_argument("Sprite::Create needs a texture");
    if (pixelsPerUnit <= 0) throw std::invalid_argument("Sprite::Create: pixelsPerUnit must be above 0");
    auto s = std::shared_ptr<Sprite>(new Sprite());
    s->shape_ = SpriteShape::Picture;
    // Has to come before the next line, which moves the texture pointer away.
    s->name_ = texture->name();
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    s->ppu_ = pixelsPerUnit;
    s->size_ = {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit};
    return s;
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view resourcePath, float pixelsPerUnit) {
    auto tex = Texture2D::Load(resourcePath);
    const Rect whole(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height()));
    return Create(std::move(tex), whole, {0.5f, 0.5f}, pixelsPerUnit);
}

// Keeps the picture's proportions, with the width deciding. A 200 x 100 texture fitted to a width
// of 4 gets 50 pixels per unit and so measures 4 x 2, whatever size.y says. The height counts only
// if size.x is not positive, and with neither the scale is 100.
std::shared_ptr<Sprite> Sprite::LoadFitted(std::string_view resourcePath, Vector2 size) {
    auto tex = Texture2D::Load(resourcePath);
    const float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
    const float ppu = size.x > 0 ? w / size.x : (size.y > 0 ? h / size.y : 100.0f);
    auto sprite = Create(std::move(tex), Rect(0, 0, w, h), {0.5f, 0.5f}, ppu);
    sprite->SetName(std::string(resourcePath));
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Rectangle(Vector2 size) {
    auto s = std::shared_ptr<Sprite>(new Sprite());
    s->shape_ = SpriteShape::Rectangle;
    s->size_ = size;
    s->name_ = "Rectangle";
    return s;
}
std::shared_ptr<Sprite> Sprite::RoundedRectangle(Vector2 size, float radius) {
    auto s = Rectangle(size);
    s->shape_ = SpriteShape::RoundedRectangle;
    // Half the shorter side is the largest radius whose corners do not overlap: for 4 x 2, a
    // radius of 3 becomes 1. Negative radii become 0.
    s->radius_ = std::max(0.0f, std::min(radius, std::min(std::fabs(size.x), std::fabs(size.y)) / 2));
    s->name_ = "RoundedRectangle";
    return s;
}
std::shared_ptr<Sprite> Sprite::Ellipse(Vector2 size) {
    auto s = Rectangle(size);
    s->shape_ = SpriteShape::Ellipse;
    s->name_ = "Ellipse";
    return s;
}
std::shared_ptr<Sprite> Sprite::Capsule(Vector2 size) {
    auto s = Rectangle(size);
    s->shape_ = SpriteShape::Capsule;
    // Half the shorter side rounds the two short ends completely.
    s->radius_ = std::min(std::fabs(size.x), std::fabs(size.y)) / 2;
    s->name_ = "Capsule";
    return s;
}
// Throws for fewer than three points. The size is that of the points' bounding box.
std::shared_ptr<Sprite> Sprite::Polygon(std::vector<Vector2> points) {
    if (points.size() < 3) throw std::invalid_argument("Sprite::Polygon needs at least 3 points");
    auto s = std::shared_ptr<Sprite>(new Sprite());
    s->shape_ = SpriteShape::Polygon;
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (Vector2 p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    s->size_ = {x1 - x0, y1 - y0};
    // The pivot stays at the points' origin, expressed as a fraction of the bounds.
    s->pivot_ = {s->size_.x > 0 ? -x0 / s->size_.x : 0.5f, s->size_.y > 0 ? -y0 / s->size_.y : 0.5f};
    s->points_ = std::move(points);
    s->name_ = "Polygon";
    return s;
}

// Gives the points counter-clockwise for the built shapes, relative to the pivot; a picture has no
// outline and gives none.
std::vector<Vector2> Sprite::Outline(int segments) const {
    std::vector<Vector2> out;
    segments = std::max(1, segments);
    const float w = size_.x, h = size_.y;
    const Vector2 lo{-pivot_.x * w, -pivot_.y * h};
    const Vector2 hi{lo.x + w, lo.y + h};
    switch (shape_) {
        case SpriteShape::Picture:
            break;
        case SpriteShape::Rectangle:
            out = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
            break;
        case SpriteShape::RoundedRectangle:
        case SpriteShape::Capsule: {
            const float r = radius_;
            // Arcs of radius 0 would only pile up copies of the corners.
            if (r <= 0) {
                out = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
                break;
            }
            Arc(out, {hi.x - r, lo.y + r}, r, r, -kPi / 2, segments);
            Arc(out, {hi.x - r, hi.y - r}, r, r, 0, segments);
            Arc(out, {lo.x + r, hi.y - r}, r, r, kPi / 2, segments);
            Arc(out, {lo.x + r, lo.y + r}, r, r, kPi, segments);
            break;
        }
        case SpriteShape::Ellipse: {
            const Vector2 c{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
            // Each quarter leaves out its end, which is the first point of the next, so the
            // ellipse has 4 * segments points and no duplicates.
            for (int q = 0; q < 4; ++q) Arc(out, c, w / 2, h / 2, q * kPi / 2, segments);
            break;
        }
        case SpriteShape::Polygon:
            // Already relative to the pivot, since Polygon placed the pivot at their origin.
            out = points_;
            break;
    }
    return out;
}

}  // namespace engine
