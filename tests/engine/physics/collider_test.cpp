// Colliders: shapes and their validation, scaling, compound bodies and static colliders.
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/BoxCollider2D.h"
#include "engine/CapsuleCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/EdgeCollider2D.h"
#include "engine/Log.h"
#include "engine/PolygonCollider2D.h"

using namespace engine;
using namespace engine::testing_physics;

namespace {
// Shoelace formula: sums the cross product of each point with the next and halves it. The result
// is signed, positive for a counterclockwise outline and negative for a clockwise one. The unit
// square (0,0), (1,0), (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2, so 1. The index wraps, so the closing
// edge counts without repeating the first point.
double Area(const std::vector<Vector2>& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2 u = p[i], v = p[(i + 1) % p.size()];
        a += static_cast<double>(u.x) * v.y - static_cast<double>(v.x) * u.y;
    }
    return a / 2;
}
// Takes the cross product at each run of three neighbouring points and fails on a right turn. The
// small negative tolerance lets straight corners and rounding through. A list of fewer than three
// points passes too, so callers check the size separately.
bool ConvexCounterClockwise(const std::vector<Vector2>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < -1e-6f) return false;
    }
    return true;
}
// Points lie on a circle of radius r, counterclockwise from (r, 0), so with r = 1 the corners, not
// the sides, are 1 from the centre.
std::vector<Vector2> RegularPolygon(int n, float r) {
    std::vector<Vector2> p;
    for (int i = 0; i < n; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        p.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return p;
}
// Even points sit on the outer radius and odd ones on the inner, at equal angles. Star(5, 2, 0.8f)
// gives 10 points 36° apart, and its five inner points are the reflex corners that force a split.
std::vector<Vector2> Star(int tips, float outer, float inner) {
    std::vector<Vector2> p;
    for (int i = 0; i < 2 * tips; ++i) {
        const float a = kPi * static_cast<float>(i) / static_cast<float>(tips);
        const float r = i % 2 ? inner : outer;
        p.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return p;
}

class Colliders : public PhysicsTest {};
}  // namespace

// Each outline may be cut in any way that yields convex, counterclockwise pieces of 3 to 8 points
// whose areas add up to the whole. Eight is Box2D's default limit for the vertices of one polygon.
TEST_F(Colliders, OutlinesSplitIntoConvexPiecesThatKeepTheArea) {
    struct Case {
        const char* name;
        std::vector<Vector2> outline;
        size_t minPieces, maxPieces;
    };
    // A 2 by 2 square without its upper right quarter: area 3, and one reflex corner at (1, 1), so
    // a single cut is enough.
    const std::vector<Vector2> lShape{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    // The same shape wound the other way: Area gives -3 for it, yet the pieces must still come out
    // counterclockwise.
    std::vector<Vector2> clockwiseL(lShape.rbegin(), lShape.rend());
    // The 12-gon is already convex but has more than 8 points. One cut adds two shared points, so
    // 14 corners spread over two pieces fit. The point (1, 0) in the last outline lies on a
    // straight side and must not cause a split. The star gets a range, so the test does not depend
    // on one particular way of cutting it.
    const Case cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1},
        {"12-gon", RegularPolygon(12, 1), 2, 2},
        {"L", lShape, 2, 2},
        {"clockwise L", clockwiseL, 2, 2},
        {"5-point star", Star(5, 2, 0.8f), 3, 6},
        {"square with a straight corner", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, 1, 1},
    };
    for (const Case& c : cases) {
        const auto pieces = PolygonCollider2D::Decompose(c.outline);
        EXPECT_GE(pieces.size(), c.minPieces) << c.name;
        EXPECT_LE(pieces.size(), c.maxPieces) << c.name;
        double total = 0;
        for (const auto& piece : pieces) {
            EXPECT_GE(piece.size(), 3u) << c.name;
            EXPECT_LE(piece.size(), 8u) << c.name;
            EXPECT_TRUE(ConvexCounterClockwise(piece)) << c.name;
            total += Area(piece);
        }
        // Counterclockwise pieces have positive areas, while a clockwise outline has a negative
        // one, hence the absolute value. A lost piece or an overlap alone would shift the total.
        EXPECT_NEAR(total, std::fabs(Area(c.outline)), 1e-4) << c.name;
    }
}

// Checks the same bad outline along two paths: Decompose throws, while the component logs an error
// with its own name and the object's and stays without a shape until it gets good points.
TEST_F(Colliders, DegenerateOutlinesAreRejectedWithTheField) {
    struct Case {
        const char* name;
        std::vector<Vector2> outline;
        const char* why;
    };
    // The bow tie encloses a signed area of -1, so a check for zero area alone would let it
    // through. The spike runs up x = 2 to y = 3 and folds back along the same line to y = 2. Point
    // numbers in messages count from 0, so the third point is "point 2".
    const Case cases[] = {
        {"two points", {{0, 0}, {1, 0}}, "at least 3 distinct points, got 2"},
        {"repeated point", {{0, 0}, {1, 1}, {1, 1}, {0, 0}}, "at least 3 distinct points, got 2"},
        {"collinear", {{0, 0}, {1, 1}, {2, 2}}, "no area"},
        {"bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 1}}, "crosses itself"},
        {"spike", {{0, 0}, {2, 0}, {2, 1}, {2, 3}, {2, 2}, {0, 2}}, "crosses itself"},
        {"not a number", {{0, 0}, {1, 0}, {NAN, 1}}, "point 2 is not a finite number"},
    };
    for (const Case& c : cases) {
        test_support::ResetWorld();
        try {
            PolygonCollider2D::Decompose(c.outline);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const std::invalid_argument& e) {
            const std::string what = e.what();
            // With a start position of 0, rfind can match only at the very beginning, so this
            // tests for the prefix.
            EXPECT_EQ(what.rfind("points: ", 0), 0u) << c.name << ": " << what;
            EXPECT_NE(what.find(c.why), std::string::npos) << c.name << ": " << what;
        }
        LogCapture log;
        GameObject* rock = GameObject::Create("rock");
        auto* poly = rock->AddComponent<PolygonCollider2D>();
        // Unlike Decompose, SetPoints must not throw here: nothing catches it, and the failure is
        // looked for in the log.
        poly->SetPoints(c.outline);
        Step();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "PolygonCollider2D on 'rock': points: ")) << c.name;
        EXPECT_FALSE(poly->hasShape()) << c.name;
        // No step lies between this call and the check, so the shape has to be there as soon as
        // the points are good.
        poly->SetPoints({{0, 0}, {1, 0}, {0, 1}});
        EXPECT_TRUE(poly->hasShape()) << c.name << ": a fixed outline builds";
    }
}

// Every case hangs a collider that cannot be built on an object that already has a dynamic body.
// The message must name the component, the object and the cause, and no shape may reach the world.
TEST_F(Colliders, BadSizesNameTheColliderAndField) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> make;
        const char* expected;
    };
    const Case cases[] = {
        {"flat box",
         [](GameObject* g) {
             g->AddComponent<BoxCollider2D>()->SetSize({0, 1});
         },
         "BoxCollider2D on 'part': size: must be positive"},
        {"negative radius", [](GameObject* g) { g->AddComponent<CircleCollider2D>()->SetRadius(-1); },
         "CircleCollider2D on 'part': radius: must be positive"},
        {"one-point edge",
         [](GameObject* g) {
             g->AddComponent<EdgeCollider2D>()->SetPoints({{0, 0}});
         },
         "EdgeCollider2D on 'part': points: an edge needs at least 2 points"},
        {"zero scale",
         [](GameObject* g) {
             // The box keeps its default size here; only the scale flattens it, so the message
             // blames the lossy scale and not the size field.
             g->transform()->SetLocalScale({0, 1, 1});
             g->AddComponent<BoxCollider2D>();
         },
         "BoxCollider2D on 'part': the shape is too thin to collide at the object's lossy scale"},
        {"capsule without width",
         [](GameObject* g) {
             g->AddComponent<CapsuleCollider2D>()->SetSize({-1, 2});
         },
         "CapsuleCollider2D on 'part': size: must be positive"},
    };
    for (const Case& c : cases) {
        test_support::ResetWorld();
        LogCapture log;
        GameObject* part = GameObject::Create("part");
        AddBody(part, RigidbodyType2D::Dynamic);
        c.make(part);
        Step(3);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.expected)) << c.name;
        // Counts all captured lines after three steps, so a repeated error or an extra message
        // from another source fails as well.
        EXPECT_EQ(log.lines.size(), 1u) << c.name << ": reported once, not every step";
        EXPECT_EQ(Physics2D::GetColliderShapes().size(), 0u) << c.name;
    }
}

// Shapes are read back in world coordinates with no step in between, so the query has to see the
// collider's current settings.
TEST_F(Colliders, ShapesTakeTheObjectsScaleRotationAndOffset) {
    GameObject* go = GameObject::Create("plank");
    go->transform()->SetPosition({2, 3});
    go->transform()->SetEulerZ(90);
    go->transform()->SetLocalScale({2, 1, 1});
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize({1, 1});
    // The offset is scaled along with the size: the centre moves to 0.5 * 2 = 1 and the width
    // grows to 2, which gives the local x range from 0 to 2.
    box->SetOffset({0.5f, 0});
    const auto shapes = Physics2D::GetColliderShapes();
    ASSERT_EQ(shapes.size(), 1u);
    ASSERT_EQ(shapes[0].points.size(), 4u);
    // Locally x in [0, 2] and y in [-0.5, 0.5]; turned 90° about (2, 3).
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    // Comparing bounds keeps the test free of the order in which the corners are listed.
    for (Vector2 p : shapes[0].points) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    EXPECT_NEAR(minX, 1.5f, 1e-4f);
    EXPECT_NEAR(maxX, 2.5f, 1e-4f);
    EXPECT_NEAR(minY, 3.0f, 1e-4f);
    EXPECT_NEAR(maxY, 5.0f, 1e-4f);
    // Nothing added a Rigidbody2D, so the collider counts as static.
    EXPECT_EQ(shapes[0].bodyType, RigidbodyType2D::Static);
}

// The radius is half the size across the capsule's direction, and the round ends sit where the
// length leaves room for them. Upright, 1 by 3 gives radius 0.5 and centres at 1.5 - 0.5 = 1 above
// and below the middle.
TEST_F(Colliders, CapsulesAreABoxWithRoundEndsOrACircle) {
    GameObject* go = GameObject::Create("capsule");
    auto* capsule = go->AddComponent<CapsuleCollider2D>();
    capsule->SetSize({1, 3});
    auto pieces = capsule->Shape({1, 1});
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[1].kind, ShapePiece2D::Circle);
    EXPECT_FLOAT_EQ(pieces[1].radius, 0.5f);
    // The absolute value accepts either end as the first circle.
    EXPECT_FLOAT_EQ(std::fabs(pieces[1].center.y), 1.0f);
    // Now 3 is the width across, so the radius is 1.5. The length of 1 is shorter than the
    // diameter, which leaves no straight middle and only one circle.
    capsule->SetDirection(CapsuleDirection2D::Horizontal);
    pieces = capsule->Shape({1, 1});
    ASSERT_EQ(pieces.size(), 1u) << "lying down, it is 1 long and 3 across: a circle";
    EXPECT_FLOAT_EQ(pieces[0].radius, 1.5f);
    EXPECT_TRUE(Physics2D::OverlapPoint({0, 1.4f}));
}

// A collider on a child without a body of its own becomes a fixture of the parent's body, adds to
// its mass and moves with it.
TEST_F(Colliders, ChildCollidersJoinTheNearestBody) {
    GameObject* crate = Box("crate", {0, 5}, {1, 1});
    Rigidbody2D* rb = AddBody(crate, RigidbodyType2D::Dynamic);
    GameObject* handle = Box("handle", {2, 5}, {1, 1}, crate->transform());
    Step();
    EXPECT_EQ(handle->GetComponent<Collider2D>()->attachedRigidbody(), rb);
    EXPECT_EQ(rb->GetAttachedColliders().size(), 2u);
    const auto bodies = Physics2D::GetBodies();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0].fixtureCount, 2);
    // Two equal boxes centred at x = 0 and x = 2 balance at x = 1, away from the crate's own
    // origin.
    EXPECT_NEAR(rb->worldCenterOfMass().x, 1.0f, 1e-4f) << "both boxes count";
    Step(20);
    // Gravity pulls at the centre of mass and so causes no spin. The child therefore keeps its x
    // and stays level with the crate while both fall.
    EXPECT_NEAR(handle->transform()->position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(handle->transform()->position().y, crate->transform()->position().y, 1e-5f);
    EXPECT_LT(handle->transform()->position().y, 5.0f) << "the child falls with its body";
}

// Follows one collider from its own static body to a dynamic one and back, with exactly one body
// in the world at each check.
TEST_F(Colliders, ABodyAddedLaterTakesOverItsColliders) {
    GameObject* crate = Box("crate", {0, 5}, {1, 1});
    Step(5);
    EXPECT_EQ(Physics2D::GetBodies()[0].bodyType, RigidbodyType2D::Static);
    // Five steps without a Rigidbody2D must not move the crate; this is the baseline for the fall
    // checked below.
    EXPECT_FLOAT_EQ(crate->transform()->position().y, 5.0f);
    AddBody(crate, RigidbodyType2D::Dynamic);
    Step(5);
    const auto bodies = Physics2D::GetBodies();
    ASSERT_EQ(bodies.size(), 1u) << "the collider's static body is gone";
    EXPECT_EQ(bodies[0].bodyType, RigidbodyType2D::Dynamic);
    EXPECT_LT(crate->transform()->position().y, 5.0f);
    Destroy(crate->GetComponent<Rigidbody2D>());
    // The removal is checked only after a step, by which time the collider that stays behind must
    // have a static body again.
    Step();
    ASSERT_EQ(Physics2D::GetBodies().size(), 1u);
    EXPECT_EQ(Physics2D::GetBodies()[0].bodyType, RigidbodyType2D::Static) << "static again";
}

TEST_F(Colliders, StaticCollidersFollowTheirObject) {
    GameObject* wall = Box("wall", {0, 0}, {1, 1});
    Step();
    // Proves the wall was really here first, so that the miss after the move means something.
    EXPECT_TRUE(Physics2D::OverlapPoint({0, 0}));
    wall->transform()->SetPosition({10, 0});
    Step();
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
    EXPECT_TRUE(Physics2D::OverlapPoint({10, 0}));
}

// The colliders with a static body of their own are listed once; the list must follow colliders
// that come later, lose their body, or go.
TEST_F(Colliders, StaticCollidersThatComeLaterLoseTheirBodyOrStayFollowTheirObject) {
    GameObject* first = Box("first", {0, 0}, {1, 1});
    GameObject* crate = Box("crate", {0, 20}, {1, 1});
    Rigidbody2D* body = AddBody(crate, RigidbodyType2D::Kinematic);
    // This step comes before `later` exists, so that collider has to join a world that has already
    // run.
    Step();
    GameObject* later = Box("later", {10, 0}, {1, 1});
    Step();
    later->transform()->SetPosition({12, 0});
    // The crate's collider outlives its body and now needs a static one, which has to follow the
    // move to (0, 30) below.
    Destroy(body);
    Step();
    EXPECT_TRUE(Physics2D::OverlapPoint({12, 0})) << "a collider that came later";
    EXPECT_FALSE(Physics2D::OverlapPoint({10, 0}));
    crate->transform()->SetPosition({0, 30});
    Destroy(first);
    Step();
    EXPECT_TRUE(Physics2D::OverlapPoint({0, 30})) << "a collider whose body went";
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0})) << "a collider that went";
    // Moved only after `first` is gone, to show that dropping one collider does not lose track of
    // another.
    later->transform()->SetPosition({14, 0});
    Step();
    EXPECT_TRUE(Physics2D::OverlapPoint({14, 0})) << "one that stayed, after another went";
}

// The ball meets the ledge once from above by falling and once from below, where it needs upward
// speed because gravity pulls it away.
TEST_F(Colliders, EdgesAreSolidFromBothSides) {
    struct Case {
        float startY, speedY;
    };
    for (const Case& c : {Case{2, 0}, Case{-2, 10}}) {
        test_support::ResetWorld();
        GameObject* ledge = GameObject::Create("ledge");
        ledge->AddComponent<EdgeCollider2D>()->SetPoints({{-3, 0}, {0, 0.01f}, {3, 0}});
        Rigidbody2D* ball = AddBody(Ball("ball", {0, c.startY}, 0.25f), RigidbodyType2D::Dynamic);
        ball->SetVelocity({0, c.speedY});
        Step(100);
        // A ball of radius 0.25 resting on the edge has its centre near 0.25; the limit of 0.2
        // leaves room for the solver's small penetration.
        if (c.startY > 0) {
            EXPECT_GT(ball->position().y, 0.2f) << "rests on top";
        } else {
            EXPECT_LT(ball->position().y, -0.2f) << "bounced off the underside";
        }
    }
}

TEST_F(Colliders, BodiesAndShapesLeaveWithTheirObjects) {
    GameObject* crate = Box("crate", {0, 5}, {1, 1});
    AddBody(crate, RigidbodyType2D::Dynamic);
    Box("wall", {5, 0}, {1, 1});
    GameObject* tpl = GameObject::CreateTemplate("template");
    AddBody(tpl, RigidbodyType2D::Dynamic);
    tpl->AddComponent<BoxCollider2D>();
    Step();
    // The wall's static body counts too, so the two are crate and wall; the template has both a
    // body and a collider, yet adds neither.
    EXPECT_EQ(Physics2D::GetBodies().size(), 2u) << "templates have no bodies";
    EXPECT_EQ(Physics2D::GetColliderShapes().size(), 2u);
    Destroy(crate);
    Step();
    ASSERT_EQ(Physics2D::GetBodies().size(), 1u);
    EXPECT_EQ(Physics2D::GetBodies()[0].gameObject->name(), "wall");
}

// The material changes while the contact already exists. Box2D keeps the mixed friction in the
// contact, so a new value must reach contacts that are already touching.
TEST_F(Colliders, AMaterialChangedWhileTouchingActsAtOnce) {
    Floor();
    auto slide = [](bool slippery) {
        // The pucks start 10 apart, and each moves about 2 units at most in the 50 steps, so they
        // never meet. At y = 0.5 a box of height 1 already sits on the floor.
        GameObject* puck = Box(slippery ? "slippery" : "rough", {slippery ? 5.0f : -5.0f, 0.5f}, {1, 1});
        Rigidbody2D* rb = AddBody(puck, RigidbodyType2D::Dynamic);
        return std::make_pair(puck->GetComponent<Collider2D>(), rb);
    };
    auto [roughCollider, rough] = slide(false);
    auto [slipperyCollider, slippery] = slide(true);
    Step(10);  // resting on the floor
    slipperyCollider->SetSharedMaterial({0, 0});
    for (Rigidbody2D* rb : {rough, slippery}) rb->SetVelocity({2, 0});
    Step(50);
    EXPECT_LT(rough->velocity().x, 0.1f) << "friction 0.4 stops it";
    EXPECT_NEAR(slippery->velocity().x, 2.0f, 0.05f) << "the floor's 0.4 mixes with 0 to nothing";
    // Giving one collider a new material must not change the friction of the other.
    EXPECT_FLOAT_EQ(roughCollider->friction(), 0.4f);
}
