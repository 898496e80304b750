/*
 * Turns the geometry of a level object into components, in two independent halves. MakeLevelShape
 * first sees to the collider, refitting one already on the object through FitCollider or adding a
 * matching one through AddCollider. Then it sees to the picture, a line for a polyline and a
 * sprite for the rest. Renderers already on the object are reused as well, so settings not written
 * here survive.
 */
#include "game/gameplay/LevelShapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/BoxCollider2D.h"
#include "engine/CapsuleCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/EdgeCollider2D.h"
#include "engine/LineRenderer.h"
#include "engine/Physics2D.h"
#include "engine/PolygonCollider2D.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"

namespace Zorvin::RagdollBreak {

using namespace engine;
using Levels::ObjectLook;
using Levels::ObjectShape;

namespace {

// The tolerance scales with the longer side: at 100 units a difference of 0.01 still counts as
// round, at 1 unit only 0.0001 does.
bool IsRound(Vector2 size) {
    return std::fabs(size.x - size.y) <= 1e-4f * std::max(size.x, size.y);
}

// Counter-clockwise from the bottom left, centred on the object's origin: 4 x 2 gives (-2, -1),
// (2, -1), (2, 1), (-2, 1).
std::vector<Vector2> RectangleCorners(Vector2 size) {
    const Vector2 h = size / 2;
    return {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
}

// Fits a collider the object's classes already declared to its geometry.
void FitCollider(Collider2D& c, const ObjectShape& shape) {
    // The box, circle and capsule branches work from the size alone. For a polygon, polyline or
    // point they are passed over, and such a collider keeps the geometry it was declared with.
    const bool sized = shape.kind == ObjectShape::Rectangle || shape.kind == ObjectShape::Ellipse;
    if (auto* box = dynamic_cast<BoxCollider2D*>(&c); box && sized) {
        box->SetSize(shape.size);
    } else if (auto* circle = dynamic_cast<CircleCollider2D*>(&c); circle && sized) {
        // A circle cannot follow unequal sides, so the longer one decides: 4 x 2 gives radius 2.
        circle->SetRadius(std::max(shape.size.x, shape.size.y) / 2);
    } else if (auto* capsule = dynamic_cast<CapsuleCollider2D*>(&c); capsule && sized) {
        capsule->SetSize(shape.size);
        capsule->SetDirection(shape.size.x > shape.size.y ? CapsuleDirection2D::Horizontal
                                                          : CapsuleDirection2D::Vertical);
    } else if (auto* polygon = dynamic_cast<PolygonCollider2D*>(&c)) {
        // For an ellipse or a polyline neither test holds, and the declared points stay.
        if (shape.kind == ObjectShape::Polygon) polygon->SetPoints(shape.points);
        if (shape.kind == ObjectShape::Rectangle) polygon->SetPoints(RectangleCorners(shape.size));
    } else if (auto* edge = dynamic_cast<EdgeCollider2D*>(&c)) {
        if (shape.kind == ObjectShape::Polyline || shape.kind == ObjectShape::Polygon)
            edge->SetPoints(shape.points);
    }
}

void AddCollider(GameObject& go, const ObjectShape& shape) {
    switch (shape.kind) {
        case ObjectShape::Rectangle:
            go.AddComponent<BoxCollider2D>()->SetSize(shape.size);
            break;
        case ObjectShape::Ellipse:
            // An ellipse with unequal sides becomes a capsule along its longer side, so 2 x 1 lies
            // horizontally. ShapeSprite makes the same choice with IsRound, which keeps the
            // picture and the collider alike; change both together.
            if (IsRound(shape.size)) {
                go.AddComponent<CircleCollider2D>()->SetRadius(shape.size.x / 2);
            } else {
                auto* capsule = go.AddComponent<CapsuleCollider2D>();
                capsule->SetSize(shape.size);
                capsule->SetDirection(shape.size.x > shape.size.y ? CapsuleDirection2D::Horizontal
                                                                  : CapsuleDirection2D::Vertical);
            }
            break;
        case ObjectShape::Polygon:
            go.AddComponent<PolygonCollider2D>()->SetPoints(shape.points);
            break;
        case ObjectShape::Polyline:
            go.AddComponent<EdgeCollider2D>()->SetPoints(shape.points);
            break;
        case ObjectShape::Point:
            break;
    }
}

// The code-drawn picture of a shape; null for a point.
SpritePtr ShapeSprite(const ObjectShape& shape) {
    switch (shape.kind) {
        case ObjectShape::Rectangle:
            return Sprite::Rectangle(shape.size);
        case ObjectShape::Ellipse:
            return IsRound(shape.size) ? Sprite::Ellipse(shape.size) : Sprite::Capsule(shape.size);
        case ObjectShape::Polygon:
            return Sprite::Polygon(shape.points);
        // A polyline would end here too, but MakeLevelShape draws it as a line before asking for a
        // sprite.
        default:
            return nullptr;
    }
}

}  // namespace

void MakeLevelShape(GameObject& go, const ObjectShape& shape, const ObjectLook& look,
                    const Levels::FieldSource& where) {
    // The collider comes before the early return below, so an object without a colour or picture
    // can still be solid.
    if (look.collider && shape.kind != ObjectShape::Point) {
        if (Collider2D* declared = go.GetComponent<Collider2D>())
            FitCollider(*declared, shape);
        else
            AddCollider(go, shape);
    }
    // A renderer the object already has is left untouched in this case.
    if (!look.hasColor && look.sprite.empty()) return;
    const Color color = look.hasColor ? look.color : Color::white();
    if (shape.kind == ObjectShape::Polyline) {
        // An open line is drawn as a line in its colour.
        auto* line = go.GetComponent<LineRenderer>() ? go.GetComponent<LineRenderer>()
                                                     : go.AddComponent<LineRenderer>();
        std::vector<Vector3> points;
        for (Vector2 p : shape.points) points.emplace_back(p.x, p.y, 0);
        // The points are relative to the object, as they are for its collider, so the line must be
        // drawn in local space to move with it.
        line->useWorldSpace = false;
        line->SetPositions(std::move(points));
        line->SetColor(color);
        line->SetWidth(0.08f);
        line->roundCaps = true;
        line->sortingOrder = look.sortingOrder;
        // Leaving here means a picture named for a polyline is not loaded.
        return;
    }
    auto* renderer = go.GetComponent<SpriteRenderer>();
    if (!renderer) renderer = go.AddComponent<SpriteRenderer>();
    try {
        renderer->sprite =
            look.sprite.empty() ? ShapeSprite(shape) : Sprite::LoadFitted(look.sprite, shape.size);
    } catch (const ResourceError& e) {
        // The source is copied because it is const here; setting its field to "sprite" makes the
        // report point at the picture's name and not at the object in general.
        Levels::FieldSource s = where;
        s.field = "sprite";
        s.Fail(e.what());
    }
    renderer->color = color;
    renderer->sortingOrder = look.sortingOrder;
}

}  // namespace Zorvin::RagdollBreak
