/*
 * Turns collider fields into the convex pieces and segments the physics world simulates. Setters
 * store a value and call MarkChanged, which flags the shared state in live_ and the world instead
 * of rebuilding at once, while a material change is written straight into the existing fixtures.
 * The Shape overrides check the fields, throw std::invalid_argument naming the bad one, and return
 * pieces with the scale already applied. Queries that depend on fixtures go through hasShape
 * first, because it flushes pending changes.
 */
#include "engine/Collider2D.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/Rigidbody2D.h"
#include "physics/Geometry2D.h"
#include "physics/PhysicsWorld.h"

namespace engine {

namespace {
std::string Text(Vector2 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")";
}
bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
Vector2 Scaled(Vector2 v, Vector2 s) {
    return {v.x * s.x, v.y * s.y};
}
// A round shape has one radius, so under uneven scale it takes the larger axis: scale (2, -3)
// gives 3.
float Widest(Vector2 s) {
    return std::max(std::fabs(s.x), std::fabs(s.y));
}
void RequireOffset(Vector2 offset) {
    if (!Finite(offset)) throw std::invalid_argument("offset: must be finite, got " + Text(offset));
}
// With positive half extents the corners run counterclockwise from the lower left. A single
// negative extent would reverse that order, so callers pass absolute sizes.
ShapePiece2D Box(Vector2 center, Vector2 half) {
    ShapePiece2D p;
    p.kind = ShapePiece2D::Polygon;
    p.points = {center + Vector2{-half.x, -half.y}, center + Vector2{half.x, -half.y},
                center + Vector2{half.x, half.y}, center + Vector2{-half.x, half.y}};
    return p;
}
ShapePiece2D Circle(Vector2 center, float radius) {
    ShapePiece2D p;
    p.kind = ShapePiece2D::Circle;
    p.center = center;
    p.radius = radius;
    return p;
}
}  // namespace

// --- Collider2D ---------------------------------------------------------------------------

void Collider2D::OnEnable() {
    PhysicsWorld::Ensure().Add(this);
}
void Collider2D::OnDisable() {
    // Uses Instance rather than Ensure, so disabling a collider during shutdown does nothing when
    // the world is already gone.
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Remove(this);
}
void Collider2D::OnDestroy() {
    // Repeats the removal, so a collider destroyed without being disabled first does not leave its
    // pointer in the world.
    OnDisable();
}

// Clears the failed flag before the registration test, so a new value drops an earlier failure
// even while the collider is outside the world. The dirty flag is set only for registered
// colliders.
void Collider2D::MarkChanged() {
    live_->failed = false;
    if (!live_->registered) return;
    live_->dirty = true;
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->MarkDirty();
}

void Collider2D::SetIsTrigger(bool on) {
    // Setting the same value again must not cost a rebuild.
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    MarkChanged();
}
void Collider2D::SetDensity(float d) {
    // NaN and infinity keep the old density, and negative values become zero: -2 stores 0.
    density_ = std::isfinite(d) ? std::max(d, 0.0f) : density_;
    MarkChanged();
}
// Updates fixtures in place and skips MarkChanged, since friction and bounciness do not alter the
// geometry. Without fixtures only the stored material changes.
void Collider2D::SetSharedMaterial(PhysicsMaterial2D m) {
    material_ = m;
    for (b2Fixture* f : live_->fixtures) {
        f->SetFriction(m.friction);
        f->SetRestitution(m.bounciness);
        // Contacts mix the two materials when they begin; touching ones mix again now.
        for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
            b2Contact* c = e->contact;
            // The contact list belongs to the body, so it also holds contacts of other colliders
            // on that body; those are passed over.
            if (c->GetFixtureA() != f && c->GetFixtureB() != f) continue;
            // Box2D mixes the values of both fixtures here, so the new friction and restitution
            // must already be set on f.
            c->ResetFriction();
            c->ResetRestitution();
        }
    }
}
void Collider2D::SetOffset(Vector2 o) {
    offset_ = o;
    MarkChanged();
}

// While fixtures exist, the body recorded with them is the answer, even if the hierarchy has
// changed since. Otherwise the parents are searched, and a disabled or inactive body counts as
// none.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (!live_->fixtures.empty()) return live_->rigidbody;
    Rigidbody2D* rb = GetComponentInParent<Rigidbody2D>();
    return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

// Although const, this can make the world rebuild: a pending change is flushed first, so a query
// right after a setter sees the new shape. It returns false if no fixtures result.
bool Collider2D::hasShape() const {
    if (live_->registered && live_->dirty)
        if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Flush();
    return !live_->fixtures.empty();
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    // Must come before the loop, because the flush inside hasShape may replace the fixture list.
    if (!hasShape()) return false;
    for (b2Fixture* f : live_->fixtures)
        if (f->TestPoint(ToB2(worldPoint))) return true;
    return false;
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    PhysicsWorld* w = PhysicsWorld::Instance();
    return w && w->Touching(this, other);
}

// --- shapes -------------------------------------------------------------------------------

void BoxCollider2D::SetSize(Vector2 s) {
    size_ = s;
    MarkChanged();
}
void BoxCollider2D::SetEdgeRadius(float r) {
    edgeRadius_ = r;
    MarkChanged();
}
std::vector<ShapePiece2D> BoxCollider2D::Shape(Vector2 scale) const {
    if (!Finite(size_) || !(size_.x > 0) || !(size_.y > 0))
        throw std::invalid_argument("size: must be positive, got " + Text(size_));
    if (!std::isfinite(edgeRadius_) || edgeRadius_ < 0)
        throw std::invalid_argument("edgeRadius: must be zero or more, got " + std::to_string(edgeRadius_));
    RequireOffset(offset());
    // The centre takes the signed scale, so a mirrored object moves its offset to the other side,
    // while the size takes the absolute one. Offset (1, 0), size (1, 1) and scale (-2, 1) give
    // centre (-2, 0) and half size (1, 0.5).
    const Vector2 s{std::fabs(scale.x), std::fabs(scale.y)};
    ShapePiece2D box = Box(Scaled(offset(), scale), Scaled(size_ / 2, s));
    box.radius = edgeRadius_ * Widest(scale);
    return {box};
}

void CircleCollider2D::SetRadius(float r) {
    radius_ = r;
    MarkChanged();
}
std::vector<ShapePiece2D> CircleCollider2D::Shape(Vector2 scale) const {
    if (!std::isfinite(radius_) || !(radius_ > 0))
        throw std::invalid_argument("radius: must be positive, got " + std::to_string(radius_));
    RequireOffset(offset());
    // Uneven scale never makes an ellipse: radius 0.5 under scale (2, -3) becomes 1.5.
    return {Circle(Scaled(offset(), scale), radius_ * Widest(scale))};
}

void CapsuleCollider2D::SetSize(Vector2 s) {
    size_ = s;
    MarkChanged();
}
void CapsuleCollider2D::SetDirection(CapsuleDirection2D d) {
    direction_ = d;
    MarkChanged();
}
// Builds a capsule from a box and two circles. The size is scaled before it is split into across
// and along, so the ends stay round under uneven scale. A vertical size (1, 3) at scale 1 gives r
// 0.5 and straight 2: a box with half size (0.5, 1) and circles one unit above and below the
// centre.
std::vector<ShapePiece2D> CapsuleCollider2D::Shape(Vector2 scale) const {
    if (!Finite(size_) || !(size_.x > 0) || !(size_.y > 0))
        throw std::invalid_argument("size: must be positive, got " + Text(size_));
    RequireOffset(offset());
    const Vector2 c = Scaled(offset(), scale);
    const Vector2 s = Scaled(size_, {std::fabs(scale.x), std::fabs(scale.y)});
    const bool vertical = direction_ == CapsuleDirection2D::Vertical;
    const float across = vertical ? s.x : s.y;
    const float along = vertical ? s.y : s.x;
    const float r = across / 2;
    const float straight = along - across;  // length of the box between the round ends
    // A capsule no longer than it is wide has no straight part, and a sliver of a box would be
    // degenerate, so one circle replaces it. Vertical size (2, 1) gives straight -1 and a circle
    // of radius 1.
    if (straight <= b2_linearSlop) return {Circle(c, r)};
    const Vector2 axis = vertical ? Vector2{0, straight / 2} : Vector2{straight / 2, 0};
    const Vector2 half = vertical ? Vector2{r, straight / 2} : Vector2{straight / 2, r};
    return {Box(c, half), Circle(c + axis, r), Circle(c - axis, r)};
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    MarkChanged();
}
std::vector<std::vector<Vector2>> PolygonCollider2D::Decompose(const std::vector<Vector2>& outline) {
    return geometry2d::Decompose(outline);
}
std::vector<ShapePiece2D> PolygonCollider2D::Shape(Vector2 scale) const {
    RequireOffset(offset());
    std::vector<ShapePiece2D> out;
    // The split runs on the unscaled points, so its tolerances do not depend on the object's
    // scale, and it throws for an unusable outline. Offset and scale come afterwards; they keep
    // each piece convex, though a scale with one negative axis reverses the corner order.
    for (const auto& piece : Decompose(points_)) {
        ShapePiece2D p;
        p.kind = ShapePiece2D::Polygon;
        for (Vector2 v : piece) p.points.push_back(Scaled(v + offset(), scale));
        out.push_back(std::move(p));
    }
    return out;
}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    MarkChanged();
}
std::vector<ShapePiece2D> EdgeCollider2D::Shape(Vector2 scale) const {
    RequireOffset(offset());
    if (points_.size() < 2)
        throw std::invalid_argument("points: an edge needs at least 2 points, got " +
                                    std::to_string(points_.size()));
    // Runs before the distance test below, since a NaN distance compares false and would slip
    // through it.
    for (size_t i = 0; i < points_.size(); ++i)
        if (!Finite(points_[i]))
            throw std::invalid_argument("points: point " + std::to_string(i) + " is not a finite number");
    std::vector<ShapePiece2D> out;
    // The path stays open: three points give two segments, with none from last to first. Only
    // neighbours are compared, so a path may return to an earlier point.
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        if (Vector2::Distance(points_[i], points_[i + 1]) < 1e-6f)
            throw std::invalid_argument("points: points " + std::to_string(i) + " and " +
                                        std::to_string(i + 1) + " are the same");
        ShapePiece2D p;
        p.kind = ShapePiece2D::Segment;
        p.points = {Scaled(points_[i] + offset(), scale), Scaled(points_[i + 1] + offset(), scale)};
        out.push_back(std::move(p));
    }
    return out;
}

void Collider2D::DeclareFields(FieldList<Collider2D>& f) {
    f.Value("isTrigger", &Collider2D::SetIsTrigger);
    f.Value("density", &Collider2D::SetDensity);
    // Friction and bounciness share one material, so each of these setters copies it, changes one
    // value and writes it back, keeping the other.
    f.Value<float>("friction", [](Collider2D& c, float v) {
        PhysicsMaterial2D m = c.sharedMaterial();
        m.friction = v;
        c.SetSharedMaterial(m);
    });
    f.Value<float>("bounciness", [](Collider2D& c, float v) {
        PhysicsMaterial2D m = c.sharedMaterial();
        m.bounciness = v;
        c.SetSharedMaterial(m);
    });
    f.Value("offset", &Collider2D::SetOffset);
    f.Value("usedByEffector", &Collider2D::SetUsedByEffector);
}

void BoxCollider2D::DeclareFields(FieldList<BoxCollider2D>& f) {
    f.Inherit<Collider2D>();
    f.Value("size", &BoxCollider2D::SetSize);
    f.Value("edgeRadius", &BoxCollider2D::SetEdgeRadius);
}

void CircleCollider2D::DeclareFields(FieldList<CircleCollider2D>& f) {
    f.Inherit<Collider2D>();
    f.Value("radius", &CircleCollider2D::SetRadius);
}

void CapsuleCollider2D::DeclareFields(FieldList<CapsuleCollider2D>& f) {
    f.Inherit<Collider2D>();
    f.Value("size", &CapsuleCollider2D::SetSize);
    f.Enum("direction", &CapsuleCollider2D::SetDirection,
           {{"Vertical", CapsuleDirection2D::Vertical}, {"Horizontal", CapsuleDirection2D::Horizontal}});
}

// Their outline comes from the placed shape, not from a field.
void PolygonCollider2D::DeclareFields(FieldList<PolygonCollider2D>& f) {
    f.Inherit<Collider2D>();
}

void EdgeCollider2D::DeclareFields(FieldList<EdgeCollider2D>& f) {
    f.Inherit<Collider2D>();
}

}  // namespace engine
