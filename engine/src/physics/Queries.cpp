// Questions asked of the world between steps: colliders under a point or in a circle, the closest
// hit of a ray, and what the tools draw and list (shapes, bodies).
#include <algorithm>
#include <cmath>

#include "physics/PhysicsWorld.h"

namespace engine {

namespace {
// The filter shared by the point, circle and ray queries. A null collider is accepted as input and
// counts as not visible.
bool Visible(const Collider2D* c, int layerMask) {
    if (!c || c->destroying() || !c->gameObject() || !c->gameObject()->activeInHierarchy()) return false;
    if (c->isTrigger() && !Settings2D().queriesHitTriggers) return false;
    // Bit n of the mask stands for layer n: layer 5 passes when the mask holds 32. The & 31 keeps
    // the shift within the mask's 32 bits.
    return (static_cast<unsigned>(layerMask) >> (c->gameObject()->layer() & 31)) & 1u;
}
// Top-most first: nearer the camera (smaller z), then the newer collider.
void SortTopMost(std::vector<Collider2D*>& list) {
    std::stable_sort(list.begin(), list.end(), [](const Collider2D* a, const Collider2D* b) {
        const float za = a->transform()->position().z, zb = b->transform()->position().z;
        if (za != zb) return za < zb;
        return a->GetInstanceID() > b->GetInstanceID();
    });
}
}  // namespace

// Returns an empty list without a world or for a non-finite point. CastRay relies on the order of
// the result, taking the front entry as its hit.
std::vector<Collider2D*> PhysicsWorld::CollidersAt(Vector2 point, int layerMask) {
    std::vector<Collider2D*> out;
    if (!world_ || !std::isfinite(point.x) || !std::isfinite(point.y)) return out;
    Flush();
    const b2Vec2 p = ToB2(point);
    b2AABB box;
    // The tiny box only gathers candidates; TestPoint below decides with the exact point.
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    QueryFixtures(*world_, box, [&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        // A collider can own several fixtures, and the point may lie in more than one of them, so
        // a collider already listed is not added again.
        if (Visible(c, layerMask) && f->TestPoint(p) && std::find(out.begin(), out.end(), c) == out.end())
            out.push_back(c);
        return true;
    });
    SortTopMost(out);
    return out;
}

std::vector<Collider2D*> PhysicsWorld::CollidersInCircle(Vector2 center, float radius, int layerMask) {
    std::vector<Collider2D*> out;
    if (!world_ || !std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(radius)) return out;
    Flush();
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    // A negative radius counts as 0, which asks about the centre point alone.
    circle.m_radius = std::max(radius, 0.0f);
    // The circle's centre is already in world space, so its own transform stays the identity.
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    circle.ComputeAABB(&box, identity, 0);
    QueryFixtures(*world_, box, [&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        // The box reaches past the circle at its corners, so the real shapes are tested as well.
        // That test comes last, after the cheaper checks. Index 0 is the sole child of a polygon,
        // circle or edge shape.
        if (Visible(c, layerMask) && std::find(out.begin(), out.end(), c) == out.end() &&
            b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
            out.push_back(c);
        return true;
    });
    SortTopMost(out);
    return out;
}

// Finds the closest visible collider along the ray. A start inside a collider is answered first,
// through CollidersAt; only then is Box2D's ray cast run. A miss returns the hit as
// default-constructed.
RaycastHit2D PhysicsWorld::CastRay(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    RaycastHit2D hit;
    if (!world_ || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return hit;
    const float length = direction.Magnitude();
    // Normalised so that distance is in world units whatever the length of direction. A zero or
    // non-finite direction becomes the zero vector, and then only a collider holding the origin
    // can be hit.
    const Vector2 dir = length > 1e-6f && std::isfinite(length) ? direction / length : Vector2{};
    auto fill = [&](Collider2D* c) {
        hit.collider = c;
        hit.rigidbody = c->attachedRigidbody();
        hit.transform = c->transform();
    };
    // Box2D does not report a shape that holds the ray's start.
    const auto inside = CollidersAt(origin, layerMask);
    if (!inside.empty()) {
        fill(inside.front());
        hit.point = origin;
        // There is no surface crossing to take a normal from, so it faces back along the ray.
        // Fraction and distance keep their defaults.
        hit.normal = -dir;
        return hit;
    }
    if (dir == Vector2{}) return hit;
    // An infinite distance is cut to kUnlimitedRayLength, as the end point must be finite. NaN
    // becomes 0, which the check below turns into a miss, as it does a negative distance.
    const float reach = std::isnan(distance) ? 0.0f : std::min(distance, Physics2D::kUnlimitedRayLength);
    const b2Vec2 p1 = ToB2(origin);
    const b2Vec2 p2 = ToB2(origin + dir * reach);
    // Box2D needs a ray of positive length. Far from the world's origin a short reach can be lost
    // to rounding, leaving p2 equal to p1, hence the second test.
    if (!(reach > 0) || (p2 - p1).LengthSquared() <= 0) return hit;

    struct Closest final : b2RayCastCallback {
        int mask = 0;
        b2Fixture* fixture = nullptr;
        b2Vec2 point, normal;
        float fraction = 1;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float frac) override {
            // -1 tells Box2D to ignore this fixture and carry on with the ray unclipped.
            if (!Visible(ColliderOf(f), mask)) return -1;
            fixture = f;
            point = p;
            normal = n;
            fraction = frac;
            // Returning the fraction clips the ray there, so later reports can only be nearer.
            // Box2D reports in no fixed order: after hits at 0.6 and then 0.3, the one at 0.3 is
            // kept.
            return frac;
        }
    } cb;
    cb.mask = layerMask;
    world_->RayCast(&cb, p1, p2);
    if (!cb.fixture) return hit;
    fill(ColliderOf(cb.fixture));
    hit.point = FromB2(cb.point);
    hit.normal = FromB2(cb.normal);
    hit.fraction = cb.fraction;
    // The fraction is relative to p1 to p2, which is reach long: 0.3 of a reach of 10 is a
    // distance of 3.
    hit.distance = cb.fraction * reach;
    return hit;
}

// A recorded pair is not enough: it counts as touching only once its reported flag is set.
bool PhysicsWorld::Touching(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b) return false;
    auto it = pairs_.find(KeyOf(a, b));
    return it != pairs_.end() && it->second.reported;
}

// Colliders without fixtures are left out. A null rb selects those whose record has no rigidbody.
std::vector<Collider2D*> PhysicsWorld::CollidersOf(const Rigidbody2D* rb) const {
    std::vector<Collider2D*> out;
    for (Collider2D* c : colliders_)
        if (c->live_->rigidbody == rb && !c->live_->fixtures.empty()) out.push_back(c);
    return out;
}

// Gives one entry per fixture, so a collider made of several pieces appears several times. Points
// and centres are moved from body space to world space by the body's transform.
std::vector<ColliderShape2D> PhysicsWorld::Shapes() const {
    std::vector<ColliderShape2D> out;
    for (const Collider2D* c : colliders_) {
        for (const b2Fixture* f : c->live_->fixtures) {
            const b2Body* body = f->GetBody();
            const b2Transform& xf = body->GetTransform();
            ColliderShape2D s;
            s.collider = c;
            s.isTrigger = f->IsSensor();
            s.bodyType = FromB2(body->GetType());
            s.awake = body->IsAwake();
            const b2Shape* shape = f->GetShape();
            switch (shape->GetType()) {
                case b2Shape::e_polygon: {
                    const auto* poly = static_cast<const b2PolygonShape*>(shape);
                    s.kind = ShapePiece2D::Polygon;
                    for (int i = 0; i < poly->m_count; ++i)
                        s.points.push_back(FromB2(b2Mul(xf, poly->m_vertices[i])));
                    s.center = FromB2(b2Mul(xf, poly->m_centroid));
                    s.radius = poly->m_radius;
                    break;
                }
                case b2Shape::e_circle: {
                    const auto* circle = static_cast<const b2CircleShape*>(shape);
                    s.kind = ShapePiece2D::Circle;
                    s.center = FromB2(b2Mul(xf, circle->m_p));
                    s.radius = circle->m_radius;
                    break;
                }
                // Whatever is neither polygon nor circle is read as an edge, so a new kind of
                // shape needs its own case before this one.
                default: {
                    const auto* edge = static_cast<const b2EdgeShape*>(shape);
                    s.kind = ShapePiece2D::Segment;
                    s.points = {FromB2(b2Mul(xf, edge->m_vertex1)), FromB2(b2Mul(xf, edge->m_vertex2))};
                    break;
                }
            }
            out.push_back(std::move(s));
        }
    }
    return out;
}

std::vector<PhysicsBody2D> PhysicsWorld::Bodies() const {
    std::vector<PhysicsBody2D> out;
    for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        if (b == ground_) continue;
        PhysicsBody2D info;
        info.rigidbody = RigidbodyOf(b);
        if (info.rigidbody)
            info.gameObject = info.rigidbody->gameObject();
        else if (b->GetFixtureList())
            info.gameObject = ColliderOf(b->GetFixtureList())->gameObject();
        info.bodyType = FromB2(b->GetType());
        info.position = FromB2(b->GetPosition());
        // Box2D's angle is in radians and is not wrapped, so a body turned one and a half times
        // reads 540 degrees.
        info.rotation = b->GetAngle() * kRad2Deg;
        info.awake = b->IsAwake();
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++info.fixtureCount;
        out.push_back(info);
    }
    return out;
}

}  // namespace engine
