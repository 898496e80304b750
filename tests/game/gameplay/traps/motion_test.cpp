// The moving traps: the shuttle with its facing and endless spin, the car with its motors and
// its wrap round the screen, the sleeping body that wakes when hit, and the shaking bush.
#include "TrapFixture.h"
#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/HingeJoint2D.h"
#include "engine/TransformTweens.h"
#include "game/gameplay/traps/DoShakeTrap.h"
#include "game/gameplay/traps/MoveCarTrap.h"
#include "game/gameplay/traps/MoveTrap.h"
#include "game/gameplay/traps/TrapKinematic.h"

using namespace trap_test;
using Zorvin::RagdollBreak::DoShakeTrap;
using Zorvin::RagdollBreak::MoveCarTrap;
using Zorvin::RagdollBreak::MoveTrap;
using Zorvin::RagdollBreak::TrapKinematic;

namespace {

class Motion : public TrapTest {
protected:
    // Gives each point an object of its own, so the path ends stay put while the saw moves between
    // them.
    static Transform* Point(const std::string& name, Vector2 at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->transform();
    }
    // The mover, the saw and both ends are four separate objects. MoveTrap sits on the mover and
    // drives the saw through trapMove, so the saw outlives the component when a test destroys it.
    static MoveTrap* Shuttle(Vector2 from, Vector2 to, float speed, bool rotate, bool scale,
                             float angle = 0) {
        Transform* saw = Point("saw", from);
        saw->SetLocalEulerZ(angle);
        GameObject* go = GameObject::Create("mover");
        auto* m = go->AddComponent<MoveTrap>();
        m->pos1 = Point("end1", from);
        m->pos2 = Point("end2", to);
        m->trapMove = saw;
        m->speed = speed;
        m->rotate = rotate;
        m->scale = scale;
        return m;
    }
    // Rounds to the nearest whole step, because a float division such as 0.3 / 0.02 can land just
    // under 15 and a plain cast would then lose a step.
    static void Seconds(float s) { Step(static_cast<int>(std::lround(s / Physics2D::kFixedTimeStep))); }
};

}  // namespace

TEST_F(Motion, ShuttleTurnsAtOnceAtItsEndsAndFacesItsWay) {
    MoveTrap* m = Shuttle({0, 0}, {4, 0}, 2, false, true);
    Transform* saw = m->trapMove;
    // The odd size and wrong sign show that facing changes the sign of x alone: the width stays
    // 1.5 in both directions.
    saw->SetLocalScale({-1.5f, 1, 1});
    // The first frame starts it and already moves it by that frame's time.
    Step();
    EXPECT_FLOAT_EQ(saw->localScale().x, 1.5f) << "faces right towards the far end";
    // With the first step this makes 50 frames of 0.02 s, one second, hence 2 units.
    Step(49);
    EXPECT_EQ(m->target.get(), m->pos2.get());
    EXPECT_NEAR(saw->position().x, 2.0f, 1e-4f) << "two units a second";
    Step(50);
    EXPECT_NEAR(saw->position().x, 4.0f, 1e-4f) << "at the end after 2 s";
    EXPECT_EQ(m->target.get(), m->pos1.get()) << "turned back without a pause";
    EXPECT_FLOAT_EQ(saw->localScale().x, -1.5f) << "faces left";
    EXPECT_FLOAT_EQ(saw->localScale().y, 1.0f);
    // Half a second back from 4 at 2 units a second gives 3, so no time was lost at the turn.
    Step(25);
    EXPECT_NEAR(saw->position().x, 3.0f, 1e-4f);

    // The ends are read as it goes: moving one moves the path.
    m->pos1->SetPosition({3, 2});
    // The saw stands at {3, 0} and its target is now {3, 2}, straight above. Half a second at
    // speed 2 lifts it by 1.
    Seconds(0.5f);
    EXPECT_NEAR(saw->position().y, 1.0f, 1e-4f);
}

TEST_F(Motion, VerticalShuttleFacesWithItsYScale) {
    MoveTrap* m = Shuttle({0, 0}, {0, -3}, 3, false, true);
    Step();
    EXPECT_FLOAT_EQ(m->trapMove->localScale().y, -1.0f) << "going down";
    EXPECT_FLOAT_EQ(m->trapMove->localScale().x, 1.0f);
    // 3 units at 0.06 a frame take 50 frames. With the step above this makes 52, just past the
    // turn.
    Seconds(1.02f);
    EXPECT_FLOAT_EQ(m->trapMove->localScale().y, 1.0f) << "coming back up";
}

TEST_F(Motion, SpinTurnsClockwiseForEverAddingTheSameTurnEachLoop) {
    struct Case {
        float startAngle;
        float loopTurn;  // degrees per half second
    };
    // One loop turns by -(360 + start angle), with the start angle taken between 0 and 360. A
    // start of 90 gives -450; a start of -90 counts as 270 and gives -630.
    const Case cases[] = {{0, -360}, {90, -450}, {-90, -630}};
    for (const Case& c : cases) {
        test_support::ResetWorld();
        // Both ends coincide and the speed is 0, so the spin is the sole motion.
        MoveTrap* m = Shuttle({0, 0}, {0, 0}, 0, true, false, c.startAngle);
        Transform* saw = m->trapMove;
        // Brings a negative start into the 0 to 360 range that the loop turn is based on: -90
        // becomes 270.
        const float a0 = c.startAngle < 0 ? c.startAngle + 360 : c.startAngle;
        // The spin starts in the first frame and turns for that frame too.
        Step(13);
        EXPECT_NEAR(saw->localEulerZ(), a0 + c.loopTurn * 0.26f / 0.5f, 0.01f) << c.startAngle;
        Step(62);
        // 13 + 62 frames are 1.5 s, three loops. The angle is not wrapped, so a start of 0 must
        // read -1080; a loop that restarted from the same angle would fall short of that.
        EXPECT_NEAR(saw->localEulerZ(), a0 + c.loopTurn * 1.5f / 0.5f, 0.01f)
            << c.startAngle << ": loops add up";
    }
}

TEST_F(Motion, DestroyedShuttleStopsItsSpinWhereItIs) {
    MoveTrap* m = Shuttle({0, 0}, {0, 0}, 0, true, false);
    Transform* saw = m->trapMove;
    Seconds(0.3f);
    // Destroys the component alone. The saw is another object and lives on, so a spin left running
    // would still turn it.
    Destroy(m);
    Step();
    const float stopped = saw->localEulerZ();
    // 0.3 s of spin is already about -216 degrees, which proves that it was turning before it
    // stopped.
    EXPECT_LT(stopped, -100.0f);
    Seconds(1);
    EXPECT_FLOAT_EQ(saw->localEulerZ(), stopped);
    EXPECT_FALSE(Tweening::IsTweening(saw));
}

namespace {
// A car: a chassis on two wheel bodies that the chassis' hinges turn.
struct Car {
    MoveCarTrap* trap;
    Rigidbody2D* chassis;
    // Index 0 is the wheel at +0.7 and index 1 the one at -0.7. The car drives towards -x, so the
    // second is the front.
    Rigidbody2D* wheels[2];
    GameObject* impact;
};
Car MakeCar(Vector2 at, float speed) {
    Car car{};
    GameObject* body = GameObject::Create("car");
    body->transform()->SetPosition(at);
    car.chassis = body->AddComponent<Rigidbody2D>();
    car.chassis->SetMass(20);
    body->AddComponent<BoxCollider2D>()->SetSize({2, 0.5f});
    car.trap = body->AddComponent<MoveCarTrap>();
    car.trap->speed = speed;
    HingeJoint2D* hinges[2];
    for (int i = 0; i < 2; ++i) {
        GameObject* w = GameObject::Create(i ? "front" : "back", body->transform());
        // This position and the hinge anchor below must name the same spot, one in world and one
        // in chassis coordinates, or the joint would start out strained. For a car at {4, 0.66}
        // the back wheel sits at {4.7, 0.31}, its rim 0.01 above a road whose top is at 0.
        w->transform()->SetPosition({at.x + (i ? -0.7f : 0.7f), at.y - 0.35f});
        w->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
        car.wheels[i] = w->AddComponent<Rigidbody2D>();
        car.wheels[i]->SetMass(2);
        // Both hinges sit on the chassis with the wheel as connected body, so the chassis carries
        // two of them and each motor turns its own wheel.
        hinges[i] = body->AddComponent<HingeJoint2D>();
        hinges[i]->SetAnchor({i ? -0.7f : 0.7f, -0.35f});
        hinges[i]->SetConnectedBody(car.wheels[i]);
    }
    car.trap->afterWheel = hinges[0];
    car.trap->frontWheel = hinges[1];
    // Lists the chassis and both wheels, since the wrap round the screen has to shift and stop all
    // three together.
    car.trap->rbs = {car.chassis, car.wheels[0], car.wheels[1]};
    car.impact = GameObject::Create("crash");
    car.impact->SetActive(false);
    car.trap->impactFx = car.impact;
    return car;
}
}  // namespace

TEST_F(Motion, CarDrivesLeftOnItsMotorsUntilItHitsTheStickman) {
    Physics2D::SetGravity({0, -9.81f});
    Box("road", {0, -0.5f}, {60, 1});
    Car car = MakeCar({4, 0.66f}, 400);
    Step();
    for (HingeJoint2D* h : {car.trap->afterWheel.get(), car.trap->frontWheel.get()}) {
        EXPECT_TRUE(h->useMotor());
        // The motor gets the speed with its sign flipped: a positive trap speed of 400 becomes
        // -400 and drives the car left.
        EXPECT_FLOAT_EQ(h->motor().motorSpeed, -400);
        EXPECT_FLOAT_EQ(h->motor().maxMotorTorque, 10000);
    }
    EXPECT_TRUE(car.trap->isMoving);
    Seconds(1);
    EXPECT_LT(car.chassis->position().x, 3.0f) << "drives towards -x";

    // The stickman stands in its way.
    GameObject* man = Box("man", {-2, 1}, {0.4f, 2});
    // The tag alone marks this box as the stickman; it has no stickman components.
    man->SetTag("Player");
    man->AddComponent<Rigidbody2D>()->SetMass(5);
    ASSERT_TRUE(Loop::RunUntil([&] { return !car.trap->isMoving; }, 500, Physics2D::kFixedTimeStep));
    EXPECT_TRUE(car.impact->activeSelf());
    EXPECT_FALSE(car.trap->afterWheel->useMotor());
    EXPECT_FALSE(car.trap->frontWheel->useMotor());
    // With the motors off the car may still roll, so it gets time to settle before its resting
    // place is noted.
    Seconds(3);
    const float stoppedAt = car.chassis->position().x;
    Seconds(2);
    EXPECT_NEAR(car.chassis->position().x, stoppedAt, 0.05f) << "nothing restarts it";
    EXPECT_FALSE(car.trap->isMoving);
}

TEST_F(Motion, CarLeavingOnTheLeftComesBackOnTheRightAtRest) {
    Car car = MakeCar({-14.31f, 3}, 400);
    car.trap->audio = car.chassis->gameObject()->AddComponent<AudioSource>();
    car.trap->audio->clip = AudioClip::Silent("Sounds/car", 1);
    // Without this the car would fall during the steps, and the check that the wrap keeps its
    // height would fail.
    for (Rigidbody2D* rb : car.trap->rbs) rb->SetGravityScale(0);
    Step();
    const float y = car.chassis->position().y;
    for (Rigidbody2D* rb : car.trap->rbs) EXPECT_EQ(rb->velocity(), (Vector2{0, 0}));
    Step();
    EXPECT_NEAR(car.chassis->position().x, 14.3f, 0.05f);
    EXPECT_NEAR(car.chassis->position().y, y, 1e-4f);
    EXPECT_NEAR(car.wheels[0]->position().x, 14.3f + 0.7f, 0.1f) << "the wheels come along";
    EXPECT_EQ(Plays(), 1) << "the horn";

    // Stopped cars stay where they are, even past the edge; muted cars come back silently.
    test_support::ResetWorld();
    SetSound(false);
    Car quiet = MakeCar({-14.31f, 3}, 400);
    Step(2);
    EXPECT_NEAR(quiet.chassis->position().x, 14.3f, 0.05f);
    EXPECT_EQ(Plays(), 0);
    // The wrap applies to a moving car only, so with the flag cleared the car placed at -15 has to
    // stay there.
    quiet.trap->isMoving = false;
    quiet.chassis->transform()->SetPosition({-15, 3});
    Step(2);
    EXPECT_LT(quiet.chassis->position().x, -14.9f);
}

TEST_F(Motion, SleepingBodyFallsOnceSomethingHitsIt) {
    Physics2D::SetGravity({0, -9.81f});
    GameObject* rock = Box("rock", {0, 0}, {1, 1});
    auto* rb = rock->AddComponent<Rigidbody2D>();
    // A kinematic body ignores gravity, which is what keeps the rock hanging until the trap makes
    // it dynamic.
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    auto* trap = rock->AddComponent<TrapKinematic>();
    Step(20);
    EXPECT_EQ(trap->rb2d.get(), rb) << "its own body";
    EXPECT_FLOAT_EQ(rb->position().y, 0.0f) << "hangs still";
    Part("pebble", {0, 3}, "Untagged");
    // The pebble falls about 2.5 units, roughly 36 steps, which leaves the rock some 24 steps of
    // free fall. It is untagged, so any body can wake the rock.
    Step(60);
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_LT(rb->position().y, -0.2f) << "falls from then on";
}

TEST_F(Motion, BushShakesOnEveryTouchAndComesBackToRest) {
    GameObject* bush = Box("bush", {1, 2}, {1, 1}, true);
    GameObject* leaves = GameObject::Create("leaves");
    leaves->SetActive(false);
    auto* t = bush->AddComponent<DoShakeTrap>();
    t->shake = bush;
    t->vfxLeaf = leaves;
    t->duration = 0.5f;
    t->strength = 0.3f;
    Rigidbody2D* crate = Part("crate", {1, 2}, "Untagged");
    Step(5);
    EXPECT_FALSE(leaves->activeSelf()) << "only the stickman shakes it";
    EXPECT_FALSE(Tweening::IsTweening(bush->transform()));
    // The crate is removed so that the next reaction can come from the hand alone.
    Destroy(crate->gameObject());

    Rigidbody2D* hand = Part("hand", {-2, 2});
    hand->SetVelocity({20, 0});
    ASSERT_TRUE(Loop::RunUntil([&] { return Tweening::IsTweening(bush->transform()); }, 50,
                               Physics2D::kFixedTimeStep));
    EXPECT_TRUE(leaves->activeSelf());
    Step(3);
    EXPECT_GT(Vector3::Distance(bush->transform()->position(), {1, 2, 0}), 0.01f) << "shaking";

    // A second touch mid-shake starts over from the resting place, not from where it was.
    hand->SetVelocity({-20, 0});
    Step(20);
    hand->SetPosition({-2, 2});
    hand->SetVelocity({20, 0});
    Step(10);
    // A full second outlasts the 0.5 s shake, so any shake still running has ended and the bush
    // must be back at its exact starting place.
    Seconds(1);
    EXPECT_FALSE(Tweening::IsTweening(bush->transform()));
    EXPECT_NEAR(bush->transform()->position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(bush->transform()->position().y, 2.0f, 1e-5f);
}
