// Effectors push the dynamic bodies inside their colliders while they are enabled.
#include "PhysicsFixture.h"
#include "engine/AreaEffector2D.h"
#include "engine/PointEffector2D.h"
#include "engine/Random.h"

using namespace engine;
using namespace engine::testing_physics;

namespace {
constexpr float kDt = Physics2D::kFixedTimeStep;

class Effectors : public PhysicsTest {
protected:
    // A 4×4 trigger at the origin with an area effector of 10 N.
    AreaEffector2D* Wind(float angle, bool global = true) {
        GameObject* zone = Box("wind", {0, 0}, {4, 4});
        auto* c = zone->GetComponent<Collider2D>();
        c->SetIsTrigger(true);
        c->SetUsedByEffector(true);
        auto* e = zone->AddComponent<AreaEffector2D>();
        e->forceAngle = angle;
        e->forceMagnitude = 10;
        e->useGlobalAngle = global;
        return e;
    }
    static Rigidbody2D* Leaf(Vector2 at, int layer = 0) {
        GameObject* go = Ball("leaf", at, 0.2f);
        go->SetLayer(layer);
        Rigidbody2D* rb = AddBody(go, RigidbodyType2D::Dynamic);
        // Gravity is off, so a leaf moves by the effector's force alone, and at mass 2 a force F
        // held for n steps gives a speed of F * n * kDt / 2. The expected values below rest on
        // both settings.
        rb->SetGravityScale(0);
        rb->SetMass(2);
        return rb;
    }
};
}  // namespace

TEST_F(Effectors, AnAreaEffectorPushesBodiesInsideOnly) {
    Wind(90);
    Rigidbody2D* inside = Leaf({0, 0});
    Rigidbody2D* outside = Leaf({10, 0});
    Step(11);  // the first step finds the overlap, the next ten push
    EXPECT_NEAR(inside->velocity().y, 10 * 10 * kDt / 2, 1e-4f);
    EXPECT_NEAR(inside->velocity().x, 0.0f, 1e-4f);
    EXPECT_EQ(outside->velocity(), (Vector2{0, 0}));
}

TEST_F(Effectors, TheAngleTurnsWithTheObjectUnlessGlobal) {
    struct Case {
        bool global;
        Vector2 direction;
    };
    for (const Case& c : {Case{true, {1, 0}}, Case{false, {0, 1}}}) {
        // Without the reset, the zone of the first case would push the second leaf as well.
        test_support::ResetWorld();
        AreaEffector2D* wind = Wind(0, c.global);
        // The force angle stays 0: taken globally it points along +x, while taken with the zone's
        // turn it comes to 0 + 90 = 90 degrees, along +y.
        wind->transform()->SetEulerZ(90);
        Rigidbody2D* leaf = Leaf({0, 0});
        Step(11);
        const Vector2 v = leaf->velocity() / (10 * 10 * kDt / 2);
        EXPECT_NEAR(v.x, c.direction.x, 1e-3f) << "global " << c.global;
        EXPECT_NEAR(v.y, c.direction.y, 1e-3f) << "global " << c.global;
    }
}

TEST_F(Effectors, SwitchingTheEffectorOnAtRunTimeStartsThePush) {
    AreaEffector2D* wind = Wind(0);
    wind->SetEnabled(false);
    Rigidbody2D* leaf = Leaf({0, 0});
    Step(10);
    EXPECT_EQ(leaf->velocity(), (Vector2{0, 0}));
    wind->SetEnabled(true);
    // Ten steps rather than eleven: the overlap was found while the effector was disabled, so the
    // first step after enabling already pushes.
    Step(10);
    EXPECT_NEAR(leaf->velocity().x, 10 * 10 * kDt / 2, 1e-4f);
}

TEST_F(Effectors, TheColliderMaskPicksWhoIsPushed) {
    AreaEffector2D* wind = Wind(0);
    wind->useColliderMask = true;
    wind->colliderMask = 1 << 8;
    // Both leaves lie within the zone's half width of 2, so the layer decides: 1 << 8 has the bit
    // for layer 8 and lacks the one for 9.
    Rigidbody2D* chosen = Leaf({-1, 0}, 8);
    Rigidbody2D* spared = Leaf({1, 0}, 9);
    Step(11);
    EXPECT_GT(chosen->velocity().x, 0.5f);
    EXPECT_EQ(spared->velocity(), (Vector2{0, 0}));
}

TEST_F(Effectors, VariationDrawsFromTheSeededSource) {
    auto run = [this] {
        test_support::ResetWorld();
        // Seeding inside the run restarts the sequence; otherwise the second run would go on from
        // where the first one left it.
        Random::InitState(7);
        AreaEffector2D* wind = Wind(0);
        wind->forceVariation = 5;
        Rigidbody2D* leaf = Leaf({0, 0});
        Step(11);
        return leaf->velocity().x;
    };
    const float first = run();
    EXPECT_FLOAT_EQ(run(), first) << "the same seed, the same pushes";
    EXPECT_NE(first, 10 * 10 * kDt / 2) << "varied";
    // The tolerance is what 5 N more or less on each of the ten pushes adds up to, half of the
    // unvaried speed.
    EXPECT_NEAR(first, 10 * 10 * kDt / 2, 5 * 10 * kDt / 2);
}

TEST_F(Effectors, APointEffectorRepelsWithDistance) {
    GameObject* blast = Ball("blast", {0, 0}, 3);
    auto* c = blast->GetComponent<Collider2D>();
    c->SetIsTrigger(true);
    c->SetUsedByEffector(true);
    auto* e = blast->AddComponent<PointEffector2D>();
    e->forceMagnitude = 10;
    e->forceMode = EffectorForceMode2D::InverseLinear;
    Rigidbody2D* close = Leaf({1, 0});
    Rigidbody2D* away = Leaf({0, -2});
    // The first step finds the overlaps and the second pushes. Stopping there keeps the distances
    // at 1 and 2, so the forces are 10 N and 5 N; further steps would move the leaves and change
    // them.
    Step(2);  // one push
    EXPECT_NEAR(close->velocity().x, 10 / 1.0f * kDt / 2, 1e-3f);
    EXPECT_NEAR(away->velocity().y, -10 / 2.0f * kDt / 2, 1e-3f);
}
