// Joints: breaking, motors and limits, the drag spring, copies and broken links.
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/FixedJoint2D.h"
#include "engine/HingeJoint2D.h"
#include "engine/Log.h"
#include "engine/SpringJoint2D.h"
#include "engine/Time.h"

using namespace engine;
using namespace engine::testing_physics;

namespace {
class Joints : public PhysicsTest {
protected:
    // A 1 kg rod hanging from a world pin at its top end, (0, 0.5).
    static HingeJoint2D* HangingRod(const std::string& name = "arm", Vector2 at = {0, 0}) {
        GameObject* go = Box(name, at, {0.2f, 1});
        AddBody(go, RigidbodyType2D::Dynamic)->SetMass(1);
        auto* hinge = go->AddComponent<HingeJoint2D>();
        hinge->SetAnchor({0, 0.5f});
        return hinge;
    }
};

// Lowers its part's joint to a break force of 0 on its first contact with a "Heo" collider.
struct HeoContact : Component {
    ENGINE_COMPONENT(HeoContact)
    int touchedFrame = -1;
    void OnCollisionEnter2D(const Collision2D& c) override {
        // The frame guard keeps the first contact's frame and also stops a later contact from
        // looking up the hinge after it has broken and been removed.
        if (!c.gameObject->CompareTag("Heo") || touchedFrame >= 0) return;
        touchedFrame = Time::frameCount();
        // With a limit of 0 the rod's own weight is enough to break the hinge once its reaction is
        // next compared with the limit.
        GetComponent<HingeJoint2D>()->SetBreakForce(0);
    }
};
struct BreakFrame : Component {
    ENGINE_COMPONENT(BreakFrame)
    int frame = -1;
    Vector2 force;
    // The reaction is copied out during the notification, so the test can read it after the joint
    // itself is gone.
    void OnJointBreak2D(Joint2D* j) override {
        frame = Time::frameCount();
        force = j->reactionForce();
    }
};
}  // namespace

TEST_F(Joints, AHingeHoldsUntilItsReactionPassesTheBreakForce) {
    struct Case {
        float pull;  // newtons down for one step, on top of gravity
        bool breaks;
    };
    // The reaction is roughly the pull plus the 9.81 N weight: about 10 and 510 N stay under the
    // limit of 1000, about 2010 N passes it.
    for (const Case& c : {Case{0, false}, Case{500, false}, Case{2000, true}}) {
        test_support::ResetWorld();
        HingeJoint2D* hinge = HangingRod();
        hinge->SetBreakForce(1000);
        GameObject* arm = hinge->gameObject();
        auto* ear = arm->AddComponent<Recorder>();
        Step(50);
        EXPECT_NEAR(hinge->reactionForce().Magnitude(), 9.81f, 0.05f) << "it carries the rod's weight";
        // The force lasts for the single step that follows, so a hinge that survives that step is
        // back to carrying the plain weight.
        arm->GetComponent<Rigidbody2D>()->AddForce({0, -c.pull});
        Step();
        EXPECT_EQ(ear->Count("break"), c.breaks ? 1 : 0) << "pull " << c.pull;
        Step(10);
        EXPECT_EQ(ear->Count("break"), c.breaks ? 1 : 0) << "pull " << c.pull << ": a joint breaks once";
        if (c.breaks) {
            // From here the branch asks the arm for its hinge and leaves the old pointer alone,
            // since the component it pointed to has been removed.
            EXPECT_EQ(arm->GetComponent<HingeJoint2D>(), nullptr) << "the broken joint is removed";
            // Ten steps of 0.02 s are 0.2 s of free fall, about 0.2 units, which clears the 0.15
            // asked for here.
            EXPECT_LT(arm->transform()->position().y, -0.15f) << "and the rod falls";
        } else {
            EXPECT_TRUE(hinge->isLinked());
            EXPECT_NEAR(arm->transform()->position().y, 0.0f, 0.01f);
        }
    }
}

TEST_F(Joints, ABreakForceLoweredByAContactSnapsAtTheNextStep) {
    HingeJoint2D* hinge = HangingRod();
    GameObject* arm = hinge->gameObject();
    auto* contact = arm->AddComponent<HeoContact>();
    auto* broke = arm->AddComponent<BreakFrame>();
    // The saw's lower edge starts at 2.7 and the arm's top is at 0.5. Falling those 2.2 units
    // takes about 0.67 s, or 34 steps, well within the 100 that are run.
    GameObject* saw = Ball("saw", {0, 3}, 0.3f);
    saw->SetTag("Heo");
    AddBody(saw, RigidbodyType2D::Dynamic);
    Step(100);
    ASSERT_GE(contact->touchedFrame, 0) << "the saw reached the arm";
    // The limit is lowered in a contact callback, after that step's joints were solved, so the
    // break belongs to the following step. Comparing frame counts works because each step here
    // runs in a frame of its own.
    EXPECT_EQ(broke->frame, contact->touchedFrame + 1);
    EXPECT_GT(broke->force.Magnitude(), 0.0f) << "what broke it is kept on the broken joint";
}

TEST_F(Joints, AMotorTurnsAWheelAtItsSpeedInDegrees) {
    for (float speed : {180.0f, -90.0f}) {
        test_support::ResetWorld();
        GameObject* wheel = Ball("wheel", {0, 0}, 0.5f);
        Rigidbody2D* rb = AddBody(wheel, RigidbodyType2D::Dynamic);
        auto* hinge = wheel->AddComponent<HingeJoint2D>();
        hinge->SetUseMotor(true);
        hinge->SetMotor({speed, 1000});
        Step(50);
        EXPECT_NEAR(rb->angularVelocity(), speed, 0.5f);
        EXPECT_NEAR(hinge->jointSpeed(), speed, 0.5f);
        // Fifty steps make one second, so the angle turned equals the speed in number: 180
        // degrees, give or take 9 for the start from rest.
        EXPECT_NEAR(rb->rotation(), speed, std::fabs(speed) * 0.05f) << "one second at that speed";
        hinge->SetMotor({0, 1000});
        Step();
        EXPECT_NEAR(rb->angularVelocity(), 0.0f, 0.5f) << "the motor brakes it to its new speed";
    }
}

TEST_F(Joints, LimitsHoldTheHingeBetweenAnglesInDegrees) {
    GameObject* door = Box("door", {0.5f, 0}, {1, 0.1f});
    // The door is turned before the hinge is added because the hinge takes its reference angle
    // from the pose it finds. A joint angle of 45 then means 10 + 45 = 55 degrees in the world.
    door->transform()->SetEulerZ(10);
    AddBody(door, RigidbodyType2D::Dynamic);
    auto* hinge = door->AddComponent<HingeJoint2D>();
    hinge->SetAnchor({-0.5f, 0});
    hinge->SetUseLimits(true);
    hinge->SetLimits({-20, 45});
    hinge->SetUseMotor(true);
    hinge->SetMotor({90, 1000});
    // Two seconds at 90 degrees per second would turn the door by 180, so it is the limit that
    // stops it at 45. The way back to -20 is 65 degrees and fits in the same time.
    Step(100);
    EXPECT_NEAR(hinge->referenceAngle(), 10.0f, 1e-4f);
    EXPECT_NEAR(hinge->jointAngle(), 45.0f, 0.5f);
    EXPECT_NEAR(door->transform()->eulerZ(), 55.0f, 0.5f) << "limits count from the angle it was made at";
    hinge->SetMotor({-90, 1000});
    Step(100);
    EXPECT_NEAR(hinge->jointAngle(), -20.0f, 0.5f);
}

TEST_F(Joints, ASpringPullsItsBodyAfterTheAnchorThatCodeMoves) {
    GameObject* anchor = GameObject::Create("finger");
    // A kinematic body is placed by code and does not give way to the spring, so the part does all
    // the moving.
    AddBody(anchor, RigidbodyType2D::Kinematic);
    auto* spring = anchor->AddComponent<SpringJoint2D>();
    // Both automatic settings go off before a body is connected. Otherwise the distance could be
    // measured from the part's position at that moment instead of staying at the 0 set below.
    spring->SetAutoConfigureConnectedAnchor(false);
    spring->SetAutoConfigureDistance(false);
    spring->SetDistance(0);
    spring->SetFrequency(5);
    spring->SetDampingRatio(1);
    Rigidbody2D* part = AddBody(Ball("part", {0, 0}, 0.25f), RigidbodyType2D::Dynamic);
    part->SetDrag(2);  // the spring damps only along its line; this calms the swing across it
    Step();
    EXPECT_FALSE(spring->isLinked()) << "no connected body, nothing is pulled";

    spring->SetConnectedBody(part);
    EXPECT_TRUE(spring->isLinked());
    // The anchor glides to (3, 2) during the first 50 steps, for example to (1.5, 1) at i = 25. It
    // then rests for 100 steps so the part can settle before it is measured.
    for (int i = 1; i <= 150; ++i) {
        const float t = std::min(1.0f, static_cast<float>(i) / 50.0f);
        anchor->transform()->SetPosition({3 * t, 2 * t});
        Step();
    }
    // A spring of frequency f has stiffness m * (2 * pi * f)^2, so the mass cancels and the sag
    // under gravity is g / (2 * pi * f)^2. At 5 Hz that is 9.81 / 987, about 0.01 units.
    const float sag = 9.81f / std::pow(2 * kPi * 5, 2.0f);
    EXPECT_NEAR(part->position().x, 3.0f, 0.01f);
    EXPECT_NEAR(part->position().y, 2.0f - sag, 0.01f);

    spring->SetConnectedBody(nullptr);
    EXPECT_FALSE(spring->isLinked());
    // Half a second of free fall would give 4.9 units per second; the drag of 2 cuts that to about
    // 3.1, still beyond the bound of 2.5.
    Step(25);
    EXPECT_LT(part->velocity().y, -2.5f) << "let go, it falls";

    spring->SetConnectedBody(part);
    Step(150);
    EXPECT_NEAR(part->position().y, 2.0f - sag, 0.01f) << "grabbed again";
}

TEST_F(Joints, ASpringStretchesUnderLoadUnlessItHasNoFrequency) {
    struct Case {
        float frequency, length;
    };
    // At 2 Hz the stretch is 9.81 / 157.9, about 0.062, so the weight hangs at 1.062. With
    // frequency 0 the joint acts as a rigid link and the length stays 1.
    const float stretch = 9.81f / std::pow(2 * kPi * 2, 2.0f);
    for (const Case& c : {Case{2, 1 + stretch}, Case{0, 1}}) {
        test_support::ResetWorld();
        GameObject* hook = GameObject::Create("hook");
        AddBody(hook, RigidbodyType2D::Kinematic);
        Rigidbody2D* weight = AddBody(Ball("weight", {0, -1}, 0.2f), RigidbodyType2D::Dynamic);
        auto* spring = hook->AddComponent<SpringJoint2D>();
        // Automatic distance stays on in this test: the weight is 1 unit below the hook when it is
        // connected, and that becomes the rest length.
        spring->SetAutoConfigureConnectedAnchor(false);
        spring->SetFrequency(c.frequency);
        spring->SetDampingRatio(1);
        spring->SetConnectedBody(weight);
        Step(200);
        EXPECT_NEAR(spring->distance(), 1.0f, 1e-5f) << "the distance was taken when it was made";
        EXPECT_NEAR(-weight->position().y, c.length, 2e-3f) << "frequency " << c.frequency;
    }
}

TEST_F(Joints, CopiesOfAJointedTemplateAreIndependent) {
    GameObject* tpl = GameObject::CreateTemplate("pendulum");
    GameObject* bob = Box("bob", {1, 0}, {0.3f, 0.3f}, tpl->transform());
    Rigidbody2D* bobBody = AddBody(bob, RigidbodyType2D::Dynamic);
    bob->AddComponent<HingeJoint2D>()->SetAnchor({-1, 0});  // pinned to the world at the root
    GameObject* tail = Box("tail", {2, 0}, {0.3f, 0.3f}, tpl->transform());
    AddBody(tail, RigidbodyType2D::Dynamic);
    auto* tailHinge = tail->AddComponent<HingeJoint2D>();
    // The link lies at x = 1.5, half a unit from the centres of both tail and bob. While it holds,
    // those centres can be at most 1 unit apart.
    tailHinge->SetAnchor({-0.5f, 0});
    tailHinge->SetConnectedBody(bobBody);

    GameObject* a = Instantiate(tpl, Vector3{0, 0, 0});
    GameObject* b = Instantiate(tpl, Vector3{10, 0, 0});
    GameObject* aTail = a->transform()->Find("tail")->gameObject();
    GameObject* bTail = b->transform()->Find("tail")->gameObject();
    GameObject* aBob = a->transform()->Find("bob")->gameObject();
    // The template's hinge refers to the template's bob. In a copy that reference must lead to the
    // copy's own bob, or the two pendulums would be tied together.
    EXPECT_EQ(aTail->GetComponent<HingeJoint2D>()->connectedBody(), aBob->GetComponent<Rigidbody2D>());
    EXPECT_EQ(Physics2D::GetBodies().size(), 4u) << "the template has none";

    Step(40);
    // The roots carry no body and stay where they were placed, so subtracting them leaves pure
    // swing, which must be equal for both copies although they start 10 units apart.
    const Vector3 aOffset = aTail->transform()->position() - a->transform()->position();
    const Vector3 bOffset = bTail->transform()->position() - b->transform()->position();
    EXPECT_NEAR(aOffset.x, bOffset.x, 1e-4f);
    EXPECT_NEAR(aOffset.y, bOffset.y, 1e-4f);
    EXPECT_LT(aOffset.y, -0.5f) << "they swing";
    EXPECT_FALSE(tailHinge->isLinked());
    EXPECT_EQ(tail->transform()->position(), (Vector3{2, 0, 0})) << "the template stays put";

    bTail->GetComponent<HingeJoint2D>()->SetBreakForce(0);
    GameObject* c = Instantiate(a, Vector3{-10, 0, 0});  // a copy of a live, swinging object
    Step(40);
    EXPECT_EQ(bTail->GetComponent<HingeJoint2D>(), nullptr);
    EXPECT_TRUE(aTail->GetComponent<HingeJoint2D>()->isLinked());
    GameObject* cTail = c->transform()->Find("tail")->gameObject();
    EXPECT_EQ(cTail->GetComponent<HingeJoint2D>()->connectedBody(),
              c->transform()->Find("bob")->gameObject()->GetComponent<Rigidbody2D>());
    EXPECT_LT(Vector3::Distance(aTail->transform()->position(), aBob->transform()->position()), 1.01f)
        << "a's tail still hangs on its bob";
    // A linked tail cannot get further than 1 unit from its bob, so 1.5 shows a real separation
    // and not a wide swing.
    EXPECT_GT(Vector3::Distance(bTail->transform()->position(), b->transform()->Find("bob")->position()),
              1.5f)
        << "b's tail came off";
}

TEST_F(Joints, AJointThatCannotBeMadeSaysWhyOnce) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> make;
        const char* expected;
    };
    const Case cases[] = {
        {"no body", [](GameObject* g) { g->AddComponent<HingeJoint2D>(); },
         "HingeJoint2D on 'pin': needs a Rigidbody2D on the same object"},
        {"own body",
         [](GameObject* g) {
             Rigidbody2D* rb = g->AddComponent<Rigidbody2D>();
             // The body handed over is the one on the joint's own object, which the joint must
             // refuse to link to.
             g->AddComponent<SpringJoint2D>()->SetConnectedBody(rb);
         },
         "SpringJoint2D on 'pin': connectedBody: is the joint's own body"},
    };
    for (const Case& c : cases) {
        test_support::ResetWorld();
        // The capture is made anew for each case and after the reset, so it holds the messages of
        // this joint alone.
        LogCapture log;
        GameObject* pin = GameObject::Create("pin");
        c.make(pin);
        // Several steps give a joint that reports on each attempt the chance to log again, which
        // the count of one line would reveal.
        Step(3);
        ASSERT_EQ(log.lines.size(), 1u) << c.name;
        EXPECT_EQ(log.lines[0].text, c.expected);
    }
}

TEST_F(Joints, ADisabledJointLetsGoAndHoldsAgainWhenEnabled) {
    HingeJoint2D* hinge = HangingRod();
    GameObject* arm = hinge->gameObject();
    Step(10);
    hinge->SetEnabled(false);
    Step(10);
    const float released = arm->transform()->position().y;
    EXPECT_LT(released, -0.15f);
    hinge->SetEnabled(true);
    // A rod left free for this second would drop by about 5 units more, so staying within 0.01 of
    // the release height, or above it, means the pin holds again.
    Step(50);
    EXPECT_GT(arm->transform()->position().y, released - 0.01f) << "pinned where it was re-enabled";
}

TEST_F(Joints, AJointWhoseConnectedBodyIsDestroyedLetsGo) {
    HingeJoint2D* top = HangingRod("top");
    GameObject* bottom = Box("bottom", {0, -1}, {0.2f, 1});
    Rigidbody2D* bottomBody = AddBody(bottom, RigidbodyType2D::Dynamic);
    auto* link = bottom->AddComponent<HingeJoint2D>();
    // The anchor is the bottom rod's upper end, at y = -0.5, where the top rod ends.
    link->SetAnchor({0, 0.5f});
    link->SetConnectedBody(top->GetComponent<Rigidbody2D>());
    Step(10);
    EXPECT_NEAR(bottom->transform()->position().y, -1.0f, 0.01f);
    Destroy(top->gameObject());
    // Twenty steps are 0.4 s, in which a free body reaches about 3.9 units per second. The bound
    // of 3 thus tells falling from still hanging.
    Step(20);
    EXPECT_FALSE(link->isLinked()) << "not pinned to the world instead";
    EXPECT_LT(bottomBody->velocity().y, -3.0f);
}

TEST_F(Joints, ABreakTorqueLimitsWhatALockedHingeCarries) {
    struct Case {
        float breakTorque;
        bool breaks;
    };
    // A 1 kg rod held level by a locked hinge at its end carries m·g·L/2 ≈ 4.9 N·m.
    for (const Case& c : {Case{10, false}, Case{3, true}}) {
        test_support::ResetWorld();
        GameObject* rod = Box("rod", {0.5f, 0}, {1, 0.1f});
        // The mass stays at its default here, and the 4.9 N·m figure takes that to be 1 kg.
        AddBody(rod, RigidbodyType2D::Dynamic);
        auto* hinge = rod->AddComponent<HingeJoint2D>();
        hinge->SetAnchor({-0.5f, 0});
        hinge->SetUseLimits(true);
        // Equal limits leave the hinge no angle to turn through, so it must carry the rod's
        // torque: 4.9 is under a break torque of 10 and over one of 3.
        hinge->SetLimits({0, 0});
        hinge->SetBreakTorque(c.breakTorque);
        auto* ear = rod->AddComponent<Recorder>();
        Step(30);
        EXPECT_EQ(ear->Count("break"), c.breaks ? 1 : 0) << "break torque " << c.breakTorque;
        if (!c.breaks) {
            EXPECT_NEAR(std::fabs(hinge->reactionTorque()), 4.9f, 0.1f);
        }
    }
}

TEST_F(Joints, AFixedJointKeepsTheRelativePose) {
    GameObject* a = Box("a", {0, 5}, {1, 1});
    Rigidbody2D* ra = AddBody(a, RigidbodyType2D::Dynamic);
    GameObject* b = Box("b", {1.5f, 5.5f}, {0.5f, 0.5f});
    AddBody(b, RigidbodyType2D::Dynamic);
    // The turn has to come before the joint is added, as the joint keeps the relative pose it
    // finds: an offset of (1.5, 0.5) and 30 degrees.
    b->transform()->SetEulerZ(30);
    b->AddComponent<FixedJoint2D>()->SetConnectedBody(ra);
    // Only one of the two bodies is spun, so the other can follow only through the joint.
    ra->SetAngularVelocity(600);
    Step(40);  // falls and tumbles together
    EXPECT_GT(std::fabs(a->transform()->eulerZ()), 30.0f);
    // Expressing b's position in a's own space takes out the shared fall and tumble and leaves the
    // offset the joint has to keep.
    const Vector3 local = a->transform()->InverseTransformPoint(b->transform()->position());
    EXPECT_NEAR(local.x, 1.5f, 0.01f);
    EXPECT_NEAR(local.y, 0.5f, 0.01f);
    EXPECT_NEAR(b->transform()->eulerZ() - a->transform()->eulerZ(), 30.0f, 0.5f);
}
