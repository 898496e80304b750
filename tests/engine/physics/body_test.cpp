// Rigidbody2D: body types, forces, scripted moves, the transform exchange and mass.
#include <cmath>
#include <functional>

#include "PhysicsFixture.h"
#include "engine/BoxCollider2D.h"
#include "engine/HingeJoint2D.h"

using namespace engine;
using namespace engine::testing_physics;

namespace {
// Nothing here sets the world's gravity, only the scale of single bodies, so the expected falls
// hold only while the default is 9.81 downwards.
constexpr float kG = 9.81f;
constexpr float kDt = Physics2D::kFixedTimeStep;

// Box2D integrates velocity before position, so after n steps from rest a body has fallen
// g·dt²·n(n+1)/2.
float FallAfter(int steps) {
    // For 25 steps this is 9.81 × 0.0004 × 325 = 1.275, while the textbook g·t²/2 over the same
    // 0.5 s gives 1.226. The gap is far wider than the tests' tolerance, so the stepped form is
    // needed.
    return kG * kDt * kDt * static_cast<float>(steps * (steps + 1)) / 2;
}

class Body : public PhysicsTest {};
}  // namespace

TEST_F(Body, KinematicBodyIgnoresGravityUntilMadeDynamic) {
    GameObject* crate = Box("crate", {0, 5}, {1, 1});
    Rigidbody2D* rb = AddBody(crate, RigidbodyType2D::Kinematic);
    Step(20);
    EXPECT_FLOAT_EQ(crate->transform()->position().y, 5.0f);

    rb->SetBodyType(RigidbodyType2D::Dynamic);
    Step(25);
    // The fall is counted from the switch to Dynamic: had the 20 kinematic steps built up any
    // speed, the body would be lower than this.
    EXPECT_NEAR(rb->position().y, 5.0f - FallAfter(25), 1e-3f);
    EXPECT_NEAR(crate->transform()->position().y, rb->position().y, 1e-6f)
        << "the transform follows the body";
    // 25 steps of 0.02 s give 9.81 × 0.5 = 4.9 units per second downwards.
    EXPECT_LT(rb->velocity().y, -4.0f);
}

TEST_F(Body, ForceActsOverOneStepImpulseAtOnce) {
    struct Case {
        ForceMode2D mode;
        float mass;
        // A force is spread over the step and an impulse is not: at mass 2 the force gives 100 ×
        // 0.02 / 2 = 1 unit per second and the impulse 100 / 2 = 50. At mass 0.5 the same force
        // gives 4.
        float expectedSpeed;  // after one step of a 100 N push
    };
    const Case cases[] = {
        {ForceMode2D::Force, 2.0f, 100.0f * kDt / 2.0f},
        {ForceMode2D::Impulse, 2.0f, 100.0f / 2.0f},
        {ForceMode2D::Force, 0.5f, 100.0f * kDt / 0.5f},
    };
    for (const Case& c : cases) {
        // Each case starts in an empty world, or the puck of the case before would be in the way
        // of the new one.
        test_support::ResetWorld();
        Rigidbody2D* rb = AddBody(Ball("puck", {0, 0}), RigidbodyType2D::Dynamic);
        rb->SetGravityScale(0);
        rb->SetMass(c.mass);
        rb->AddForce({100, 0}, c.mode);
        Step();
        EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f) << "mass " << c.mass;
        Step();
        EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f) << "a force lasts one step only";
    }
}

TEST_F(Body, TorqueAndAngularVelocityAreInDegrees) {
    Rigidbody2D* rb = AddBody(Ball("wheel", {0, 0}), RigidbodyType2D::Dynamic);
    rb->SetGravityScale(0);
    // Drag would slow the spin, and the angle would fall short of the full 90° that 50 steps of
    // 0.02 s make at 90° per second.
    rb->SetAngularDrag(0);
    rb->SetAngularVelocity(90);
    Step(50);
    EXPECT_NEAR(rb->rotation(), 90.0f, 1e-2f);
    EXPECT_NEAR(rb->transform()->eulerZ(), 90.0f, 1e-2f);
}

TEST_F(Body, MovePositionArrivesAtTheNextStepAndGivesTheVelocityBack) {
    struct Case {
        RigidbodyType2D type;
        // The last target lies 5 units away, so the move is cut to 2 units along the same line:
        // 2/5 of (-3, -4) is (-1.2, -1.6). The other target, (1, 1.5), is about 1.8 away and is
        // reached in full.
        Vector2 target, reached;
    };
    // One step moves a body by at most 2 units.
    const Case cases[] = {
        {RigidbodyType2D::Kinematic, {1, 1.5f}, {1, 1.5f}},
        {RigidbodyType2D::Dynamic, {1, 1.5f}, {1, 1.5f}},
        {RigidbodyType2D::Dynamic, {-3, -4}, {-1.2f, -1.6f}},
    };
    for (const Case& c : cases) {
        test_support::ResetWorld();
        Rigidbody2D* rb = AddBody(Box("mover", {0, 0}, {1, 1}), c.type);
        rb->SetGravityScale(0);
        rb->SetDrag(0.5f);
        rb->MovePosition(c.target);
        // Set after the move and at odds with it. The body must still arrive at its target, which
        // takes 50 units per second along x for a target 1 unit away, and then come out of the
        // step with this velocity instead.
        rb->SetVelocity({1, 0});
        EXPECT_EQ(rb->position(), (Vector2{0, 0})) << "nothing moves before the step";
        Step();
        EXPECT_NEAR(rb->position().x, c.reached.x, 1e-4f) << c.target.x;
        EXPECT_NEAR(rb->position().y, c.reached.y, 1e-4f) << c.target.x;
        // Box2D damps a dynamic body by 1 / (1 + drag × dt), here 1 / 1.01 = 0.990, and leaves a
        // kinematic one undamped.
        const float damped = c.type == RigidbodyType2D::Dynamic ? 1 / (1 + 0.5f * kDt) : 1.0f;
        EXPECT_NEAR(rb->velocity().x, damped, 1e-4f) << "its own velocity, as the step left it";
        EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-4f);
    }
}

TEST_F(Body, MoveRotationTurnsInOneStepUpToBox2DsCap) {
    struct Case {
        float target, reached;
    };
    // Box2D turns a body by at most 90° per step.
    for (const Case& c : {Case{45, 45}, Case{-30, -30}, Case{120, 90}}) {
        test_support::ResetWorld();
        Rigidbody2D* rb = AddBody(Box("blade", {0, 0}, {2, 0.2f}), RigidbodyType2D::Dynamic);
        rb->SetGravityScale(0);
        rb->MoveRotation(c.target);
        Step();
        EXPECT_NEAR(rb->rotation(), c.reached, 1e-3f) << "target " << c.target;
        EXPECT_NEAR(rb->transform()->eulerZ(), c.reached, 1e-3f);
        // Turning 45° within 0.02 s takes 2250° per second, so even a small part of the lent spin
        // left on the body would show here.
        EXPECT_NEAR(rb->angularVelocity(), 0.0f, 1e-3f) << "the body keeps its own spin";
    }
}

// A joint or contact that holds a driven body back pushes only against the turn or move lent for
// that step: none of it may stay with the body, or a body driven step after step would gather a
// spin (or a speed) that no one gave it and let it loose at the first step without a target.
TEST_F(Body, WhatHoldsADrivenBodyBackIsNotKeptAsItsOwnVelocity) {
    struct Case {
        const char* what;
        bool turn;  // MoveRotation, else MovePosition
    };
    for (const Case& c : {Case{"turned on its pin", true}, Case{"pushed into a wall", false}}) {
        test_support::ResetWorld();
        GameObject* go = Box("rod", {0, 0}, {0.2f, 1});
        Rigidbody2D* rb = AddBody(go, RigidbodyType2D::Dynamic);
        rb->SetGravityScale(0);
        if (c.turn)
            go->AddComponent<HingeJoint2D>()->SetAnchor({0, 0.5f});  // pinned to the world at its top end
        else
            Box("wall", {0.6f, 0}, {0.2f, 4});
        const float angle = 30;
        const Vector2 into{0.3f, 0};
        for (int i = 0; i < 50; ++i) {
            if (c.turn)
                rb->MoveRotation(angle);
            else
                rb->MovePosition(into);
            Step();
        }
        EXPECT_NEAR(rb->angularVelocity(), 0.0f, 1.0f) << c.what;
        EXPECT_NEAR(rb->velocity().Magnitude(), 0.0f, 0.05f) << c.what;
        const float turned = rb->rotation();
        const Vector2 at = rb->position();
        // No target is given in these ten steps, so only velocity that the body kept could move
        // it. Over 0.2 s the limits below allow an average of about 5° and 0.1 units per second.
        Step(10);
        EXPECT_NEAR(rb->rotation(), turned, 1.0f) << c.what << ": left alone, it stays";
        EXPECT_NEAR(Vector2::Distance(rb->position(), at), 0.0f, 0.02f) << c.what;
    }
}

TEST_F(Body, ASetPoseReplacesAMoveAskedBeforeIt) {
    Rigidbody2D* rb = AddBody(Box("crate", {0, 0}, {1, 1}), RigidbodyType2D::Dynamic);
    rb->SetGravityScale(0);
    rb->MoveRotation(40);
    rb->MovePosition({1, 0});
    // Had the earlier requests survived the set pose, the step would end at 40° and x = 1 instead.
    rb->SetRotation(10);
    rb->SetPosition({-1, 0});
    Step();
    EXPECT_NEAR(rb->rotation(), 10.0f, 1e-3f);
    EXPECT_NEAR(rb->position().x, -1.0f, 1e-4f);
}

TEST_F(Body, MovingTheTransformTeleportsTheBody) {
    GameObject* go = Box("crate", {0, 0}, {1, 1});
    Rigidbody2D* rb = AddBody(go, RigidbodyType2D::Dynamic);
    rb->SetGravityScale(0);
    Step();
    // Written to the transform only; the next step has to carry both position and angle over to
    // the body, whose own simulation must not write the old pose back.
    go->transform()->SetPosition({5, -2, 3});
    go->transform()->SetEulerZ(30);
    Step();
    EXPECT_NEAR(rb->position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(rb->position().y, -2.0f, 1e-5f);
    EXPECT_NEAR(rb->rotation(), 30.0f, 1e-4f);
    EXPECT_FLOAT_EQ(go->transform()->position().z, 3.0f) << "depth is the game's, not the physics'";
}

TEST_F(Body, MovingAParentObjectMovesSleepingBodiesAndStaticCollidersBelowIt) {
    GameObject* holder = GameObject::Create("holder");
    GameObject* crate = Box("crate", {0, 0}, {1, 1}, holder->transform());
    Rigidbody2D* rb = AddBody(crate, RigidbodyType2D::Dynamic);
    rb->SetGravityScale(0);
    GameObject* post = Box("post", {3, 0}, {1, 1}, holder->transform());  // no body: static
    Step();
    // Put to sleep first, so that the parent's move has to reach a body that the simulation is no
    // longer moving.
    rb->Sleep();
    Step();
    holder->transform()->SetPosition({0, 10, 0});
    holder->transform()->SetEulerZ(90);
    Step();
    EXPECT_NEAR(rb->position().y, 10.0f, 1e-5f);
    EXPECT_NEAR(rb->rotation(), 90.0f, 1e-4f);
    // The post sits at (3, 0) in its parent. Turned by 90° that becomes (0, 3), and with the
    // parent at (0, 10) it ends at (0, 13); its old place must be empty.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 13}), post->GetComponent<Collider2D>()) << "turned with its parent";
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), nullptr);
    // Moved away and back before the next step: nothing to pass on, and the body sleeps on.
    rb->Sleep();
    holder->transform()->SetPosition({0, 20, 0});
    holder->transform()->SetPosition({0, 10, 0});
    // What counts is the pose at the step, not that the transform was written to: treating each
    // write as a move would wake the body.
    Step();
    EXPECT_TRUE(rb->IsSleeping());
}

TEST_F(Body, AStillKinematicBodyLeavesItsTransformAsSetAndOneMovedThroughTheBodyIsFollowed) {
    struct Case {
        const char* what;
        std::function<void(Rigidbody2D*)> move;
        std::function<void(const Transform*)> check;
    };
    const Case cases[] = {
        {"left alone", [](Rigidbody2D*) {},
         [](const Transform* t) {
             // Compared exactly on purpose: turning a world pose back into the space of a parent
             // at 33° would leave rounding errors that a tolerance would hide.
             EXPECT_EQ(t->localPosition(), (Vector3{0.3f, 0.7f, 0})) << "not rounded by a write-back";
             EXPECT_EQ(t->localEulerZ(), 11.0f);
         }},
        {"placed",
         [](Rigidbody2D* rb) {
             rb->SetPosition({0, 3});
         },
         [](const Transform* t) { EXPECT_NEAR(t->position().y, 3.0f, 1e-4f); }},
        {"turned", [](Rigidbody2D* rb) { rb->SetRotation(45); },
         [](const Transform* t) { EXPECT_NEAR(t->eulerZ(), 45.0f, 1e-3f); }},
        {"driven",
         [](Rigidbody2D* rb) {
             rb->MovePosition({1, 0});
         },
         [](const Transform* t) { EXPECT_NEAR(t->position().x, 1.0f, 1e-4f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Under a turned parent, so that a pose written back would not come out exactly as set.
        GameObject* arm = GameObject::Create("arm");
        arm->transform()->SetLocalEulerZ(33);
        GameObject* paddle = Box("paddle", {0, 0}, {1, 0.2f}, arm->transform());
        paddle->transform()->SetLocalPosition({0.3f, 0.7f, 0});
        paddle->transform()->SetLocalEulerZ(11);
        Rigidbody2D* rb = AddBody(paddle, RigidbodyType2D::Kinematic);
        Step();
        c.move(rb);
        // Two steps, so that the driven case also shows that a target lasts for one step: a move
        // that ran on would carry the paddle past x = 1.
        Step(2);
        c.check(paddle->transform());
        Destroy(arm);
        // Destroy takes effect at the end of a frame. The world is not reset between these cases,
        // so without this step the old paddle would still be there when the next one is made.
        Step();
    }
}

TEST_F(Body, NestedBodiesEachKeepTheirOwnWorldPose) {
    GameObject* torso = Box("torso", {0, 5}, {1, 2});
    Rigidbody2D* torsoBody = AddBody(torso, RigidbodyType2D::Dynamic);
    GameObject* arm = Box("arm", {3, 5}, {1, 0.3f}, torso->transform());
    Rigidbody2D* armBody = AddBody(arm, RigidbodyType2D::Kinematic);
    // 25 steps at 1 unit per second move the arm by 0.5, from 3 to 3.5.
    armBody->SetVelocity({1, 0});
    GameObject* peg = Box("peg", {-3, 5}, {0.3f, 0.3f}, torso->transform());
    AddBody(peg, RigidbodyType2D::Kinematic);  // still
    Step(10);  // the peg is awake: a kinematic body without velocity sleeps after half a second
    // The torso has fallen 0.216 by now, and a child transform would normally go down with it. The
    // peg keeps its height only if its local position is worked out again from its body's world
    // pose.
    EXPECT_NEAR(peg->transform()->position().y, 5.0f, 1e-4f) << "a still one stays where it is too";
    Step(15);
    // The arm's transform is below the falling torso's but is moved by its own body only.
    EXPECT_NEAR(arm->transform()->position().x, 3.5f, 1e-4f);
    EXPECT_NEAR(arm->transform()->position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(torso->transform()->position().y, 5.0f - FallAfter(25), 1e-3f);
    EXPECT_EQ(torsoBody->GetAttachedColliders().size(), 1u) << "the arm's collider is on the arm's body";
}

TEST_F(Body, MassComesFromDensityOnlyWithAutoMass) {
    GameObject* go = Box("plank", {0, 0}, {2, 1});
    go->GetComponent<BoxCollider2D>()->SetDensity(3);
    Rigidbody2D* rb = AddBody(go, RigidbodyType2D::Dynamic);
    rb->SetUseAutoMass(true);
    // The area of 2 × 1 times the density of 3.
    EXPECT_NEAR(rb->mass(), 6.0f, 1e-4f);
    const float autoInertia = rb->inertia();
    rb->SetUseAutoMass(false);
    rb->SetMass(2);
    EXPECT_FLOAT_EQ(rb->mass(), 2.0f);
    // A uniform 2 by 1 box of mass 6 has an inertia of 6 × (4 + 1) / 12 = 2.5 about its centre, so
    // a mass of 2 leaves a third of that, about 0.83.
    EXPECT_NEAR(rb->inertia(), autoInertia * 2.0f / 6.0f, 1e-4f) << "inertia scales with the authored mass";
    // Box2D works out the mass data afresh when a body changes type, and a kinematic body has
    // none, so the authored mass has to be put back on the return to Dynamic.
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(rb->mass(), 2.0f) << "switching type keeps the authored mass";
}

TEST_F(Body, ConstraintsFreezeRotationAndPositionAxes) {
    Rigidbody2D* rb = AddBody(Box("slider", {0, 0}, {1, 1}), RigidbodyType2D::Dynamic);
    rb->SetConstraints(RigidbodyConstraints2D::FreezeRotation | RigidbodyConstraints2D::FreezePositionX);
    rb->AddTorque(50, ForceMode2D::Impulse);
    rb->AddForce({30, 0}, ForceMode2D::Impulse);
    Step(10);
    // EXPECT_FLOAT_EQ allows next to nothing around 0, so a frozen axis must not drift at all
    // under the impulses above.
    EXPECT_FLOAT_EQ(rb->rotation(), 0.0f);
    EXPECT_FLOAT_EQ(rb->position().x, 0.0f);
    EXPECT_NEAR(rb->position().y, -FallAfter(10), 1e-4f) << "the free axis still falls";
}

TEST_F(Body, SleepingAndUnsimulatedBodiesStayPut) {
    Rigidbody2D* sleeper = AddBody(Ball("sleeper", {0, 0}), RigidbodyType2D::Dynamic);
    Rigidbody2D* ghost = AddBody(Ball("ghost", {5, 0}), RigidbodyType2D::Dynamic);
    Step();
    sleeper->Sleep();
    ghost->SetSimulated(false);
    // Both were falling at about 0.2 units per second when they were stopped, so the heights are
    // noted here, after that first step, and not taken from where the balls were placed.
    const float sleeperY = sleeper->position().y, ghostY = ghost->position().y;
    Step(10);
    EXPECT_TRUE(sleeper->IsSleeping());
    EXPECT_FLOAT_EQ(sleeper->position().y, sleeperY);
    EXPECT_FLOAT_EQ(ghost->position().y, ghostY);
    sleeper->WakeUp();
    ghost->SetSimulated(true);
    Step(10);
    EXPECT_LT(sleeper->position().y, sleeperY);
    EXPECT_LT(ghost->position().y, ghostY);
}

TEST_F(Body, ADisabledBodyLeavesTheWorldAndComesBackWithItsVelocity) {
    GameObject* go = Ball("ball", {0, 0});
    Rigidbody2D* rb = AddBody(go, RigidbodyType2D::Dynamic);
    rb->SetGravityScale(0);
    rb->SetVelocity({2, 0});
    Step();
    go->SetActive(false);
    EXPECT_TRUE(Physics2D::GetBodies().empty());
    go->SetActive(true);
    Step();
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-5f);
    // One step before the ball was switched off and one after: 2 × 0.02 × 2 = 0.08. Losing the
    // velocity or the position on the way would give less.
    EXPECT_NEAR(rb->position().x, 0.08f, 1e-5f);
}

TEST_F(Body, APaddleTurnedByItsTransformShovesACrateAsideWithoutFlingingIt) {
    // A kinematic body that code turns (as a tween turns a fan) is placed before each step, not
    // driven: it shoves what it turns into out of its way and gives it no speed of its own, while
    // one turned by its angular velocity bats it away at the speed of its blade.
    struct Result {
        Vector2 crate;
        float speed = 0;
    };
    auto push = [&](bool byTransform) {
        test_support::ResetWorld();
        GameObject* paddle = Box("paddle", {0, 0}, {3, 0.2f});
        Rigidbody2D* paddleBody = AddBody(paddle, RigidbodyType2D::Kinematic);
        // The crate's underside is at 0.25 and the paddle's top at 0.1, so they start apart and
        // only the turning paddle brings them together.
        GameObject* crate = Box("crate", {1.2f, 0.45f}, {0.4f, 0.4f});
        Rigidbody2D* crateBody = AddBody(crate, RigidbodyType2D::Dynamic);
        crateBody->SetGravityScale(0);
        Step();
        constexpr float kDegreesPerStep = 6;
        // 6° per step is 300° per second, so both runs sweep the same 48° in eight steps and
        // differ only in how the paddle is turned.
        if (!byTransform) paddleBody->SetAngularVelocity(kDegreesPerStep / Physics2D::kFixedTimeStep);
        for (int i = 1; i <= 8; ++i) {
            if (byTransform) paddle->transform()->SetEulerZ(kDegreesPerStep * static_cast<float>(i));
            Step();
        }
        // Copied out as plain numbers, because the next run resets the world that these objects
        // belong to.
        return Result{crate->transform()->position().xy(), crateBody->velocity().Magnitude()};
    };
    const Result placed = push(true), driven = push(false);
    EXPECT_LT(placed.speed, 0.01f) << "shoved, not batted";
    // These two figures come out of the contact solver rather than a formula, so a change to the
    // step length or the turn per step can shift them.
    EXPECT_NEAR(placed.crate.x, 0.8045f, 1e-3f) << "pushed up and in along the arm";
    EXPECT_NEAR(placed.crate.y, 1.1275f, 1e-3f);
    // 300° per second is 5.24 radians per second, so a point of the blade 1.2 units from the
    // centre moves at about 6.3 units per second.
    EXPECT_GT(driven.speed, 5.0f) << "a driven paddle hands on the speed of its blade";
}
