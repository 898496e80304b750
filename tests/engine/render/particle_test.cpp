/*
 * Checks how a particle system emits, ages, moves and draws its particles. The tests set the
 * fields of a stopped system, start it with Play or feed it with Emit, then step it by hand with
 * Simulate, so the counts follow from chosen times. The fixture seeds the random generator before
 * each of its tests, because emission draws from it. The last test uses the rendering fixture
 * instead and compares pixels.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "support/WorldTest.h"

namespace engine::testing_render {
namespace {

class ParticleTest : public test_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Random::InitState(99);
    }
    // Returns a stopped, empty system, so a test can set the fields before the first particle is
    // born.
    ParticleSystem* Make() {
        auto* p = GameObject::Create("fx")->AddComponent<ParticleSystem>();
        p->playOnAwake = false;
        p->Stop(true);  // it started when it was added, as a new system does
        return p;
    }
};

TEST_F(ParticleTest, BurstsAndRateEmitOverOneShotCycleThenStop) {
    ParticleSystem* p = Make();
    p->loop = false;
    p->duration = 1;
    p->rateOverTime = 10;
    p->bursts = {{0.0f, 30}, {0.5f, 5}};
    p->startLifetime = 0.3f;
    p->Play();
    p->Simulate(0.1f);
    EXPECT_EQ(p->particleCount(), 31);  // the burst at 0 and one from the rate
    // At 0.4 s only rate particles are left: 10 per second living 0.3 s makes about 3, well below
    // 6.
    p->Simulate(0.3f);                  // the burst's particles die at 0.3 s
    EXPECT_LT(p->particleCount(), 6);
    p->Simulate(0.2f);  // passes 0.5 s: the second burst
    EXPECT_GE(p->particleCount(), 5);
    // The clock is now at 1.1 s. Particles born just before the cycle ended at 1.0 s live until
    // about 1.3 s, so the system still plays; the next step, to 1.41 s, outlasts them.
    p->Simulate(0.5f);  // the cycle ends: no more emission
    EXPECT_FALSE(p->isEmitting());
    EXPECT_TRUE(p->isPlaying());  // until the last particle dies
    p->Simulate(0.31f);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleTest, LoopingSystemRepeatsItsBurstsUntilStopped) {
    ParticleSystem* p = Make();
    p->loop = true;
    p->duration = 0.5f;
    p->rateOverTime = 0;
    p->bursts = {{0.1f, 4}};
    p->startLifetime = 10;
    p->Play();
    // The burst falls due at 0.1 s and again at 0.6 s, giving 2 x 4 = 8. The lifetime of 10 s
    // keeps deaths out of the count.
    for (int i = 0; i < 20; ++i) p->Simulate(0.05f);  // 1 s: two cycles
    EXPECT_EQ(p->particleCount(), 8);
    p->Stop();
    // Another burst would fall due in this half second. Stop() holds it back but leaves the living
    // particles, while Stop(true) removes them too.
    p->Simulate(0.5f);
    EXPECT_EQ(p->particleCount(), 8);
    p->Stop(true);
    EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(ParticleTest, SameSeedSameParticles) {
    auto run = [&] {
        Random::InitState(1234);
        ParticleSystem* p = Make();
        p->shape = EmitShape::Circle;
        p->startSpeed = {1, 5};
        p->startSize = {0.1f, 0.3f};
        p->Emit(20);
        p->Simulate(0.25f);
        // A copy is needed here, since the system is destroyed before the two runs are compared.
        auto out = p->particles();
        Destroy(p->gameObject());
        return out;
    };
    const auto a = run(), b = run();
    ASSERT_EQ(a.size(), 20u);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].size, b[i].size);
    }
}

TEST_F(ParticleTest, ShapesAimTheStartAndGravityPullsDown) {
    struct Case {
        EmitShape shape;
        float angle;
    };
    for (const Case c : {Case{EmitShape::Cone, 20}, Case{EmitShape::Circle, 0}}) {
        ParticleSystem* p = Make();
        p->shape = c.shape;
        p->angle = c.angle;
        p->radius = 0.5f;
        p->startSpeed = 4;
        p->Emit(200);
        for (const auto& q : p->particles()) {
            EXPECT_NEAR(q.velocity.Magnitude(), 4, 1e-3f);
            if (c.shape == EmitShape::Cone) {
                // Within 20 degrees of up, from a segment across the emitter.
                EXPECT_GE(q.velocity.y, 4 * std::cos(20 * kDeg2Rad) - 1e-3f);
                EXPECT_NEAR(q.position.y, 0, 1e-5f);
                EXPECT_LE(std::fabs(q.position.x), 0.5f);
            } else {
                // Outwards from the centre, from inside the disc.
                EXPECT_LE(q.position.Magnitude(), 0.5f + 1e-5f);
                // Close to the centre the outward direction is lost in rounding, so such particles
                // are not checked for it.
                if (q.position.Magnitude() > 1e-3f) {
                    EXPECT_GT(Vector2::Dot(q.position.Normalized(), q.velocity.Normalized()), 0.999f);
                }
            }
        }
        Destroy(p->gameObject());
    }
    ParticleSystem* p = Make();
    p->startSpeed = 0;
    p->startLifetime = 5;
    p->gravityModifier = 1;
    p->Emit(1);
    p->Simulate(1);
    EXPECT_NEAR(p->particles()[0].velocity.y, -9.81f, 1e-3f);
}

TEST_F(ParticleTest, WorldSpaceParticlesStayWhereTheyWereBorn) {
    ParticleSystem* p = Make();
    p->simulationSpace = SimulationSpace::World;
    p->startSpeed = 0;
    p->radius = 0;
    p->transform()->SetPosition({3, 4, 0});
    p->Emit(1);
    // The emitter moves after the birth; a particle that followed it would end at (-3, 0).
    p->transform()->SetPosition({-3, 0, 0});
    p->Simulate(0.1f);
    EXPECT_EQ(p->particles()[0].position, (Vector2{3, 4}));
}

TEST_F(RenderTest, ParticlesAreDrawnAndFadeWithAge) {
    auto* p = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    p->Stop(true);
    p->startSpeed = 0;
    p->radius = 0;
    p->startSize = 0.5f;
    p->startLifetime = 1;
    p->startColor = p->startColor2 = Color(0, 1, 0, 1);
    p->Emit(1);
    Render();
    EXPECT_TRUE(Near(AtWorld(0, 0), {0, 1, 0, 1}, 0.1f));
    // Half of the 1 s lifetime has passed, so green is blended half and half with the background.
    // The particle reaches 0.25 from its centre, which leaves (0.5, 0.5) uncovered.
    p->Simulate(0.5f);
    Render();
    EXPECT_TRUE(Near(AtWorld(0, 0), Color::Lerp(kBackground, {0, 1, 0, 1}, 0.5f), 0.1f));
    EXPECT_TRUE(Near(AtWorld(0.5f, 0.5f), kBackground));
}

}  // namespace
}  // namespace engine::testing_render
