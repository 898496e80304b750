// Contact and trigger notifications: who hears them, how often, and what they carry.
#include <algorithm>
#include <functional>
#include <string>

#include "PhysicsFixture.h"
#include "engine/BoxCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/EdgeCollider2D.h"
#include "engine/PolygonCollider2D.h"

using namespace engine;
using namespace engine::testing_physics;

namespace {
// Shares a body made of two colliders, with a Recorder on each object, so tests can tell what the
// body's object hears from what its child hears. The pointers stay null until MakeCrate runs.
class Contacts : public PhysicsTest {
protected:
    // A body of two boxes tagged "Player": `crate` and its child `lid`, 1.5 above the floor.
    void MakeCrate() {
        crate = Box("crate", {0, 2}, {1, 1});
        crate->SetTag("Player");
        crateBody = AddBody(crate, RigidbodyType2D::Dynamic);
        crateEar = crate->AddComponent<Recorder>();
        // The lid gets no body of its own and so joins the crate's. It spans x from 1 to 2, half a
        // unit clear of the crate, which lets a test tell its contact points from the crate's.
        lid = Box("lid", {1.5f, 2}, {1, 1}, crate->transform());
        lid->SetTag("Player");
        lidEar = lid->AddComponent<Recorder>();
    }
    GameObject* crate = nullptr;
    GameObject* lid = nullptr;
    Rigidbody2D* crateBody = nullptr;
    Recorder* crateEar = nullptr;
    Recorder* lidEar = nullptr;
};

// Counts into a number that outlives it.
struct Tally : Component {
    ENGINE_COMPONENT(Tally)
    int* heard = nullptr;
    // `heard` must be set before the first collision, since it is dereferenced unchecked. Enters
    // and exits go into the same number, so a total of 0 rules out both.
    void OnCollisionEnter2D(const Collision2D&) override { ++*heard; }
    void OnCollisionExit2D(const Collision2D&) override { ++*heard; }
};

// Destroys one object and switches another off at its first collision.
struct Reaper : Component {
    ENGINE_COMPONENT(Reaper)
    Ref<GameObject> destroy, deactivate;
    // Runs for every collision that begins, so it may be called again with the same two targets. A
    // reference that was not set is skipped.
    void OnCollisionEnter2D(const Collision2D&) override {
        if (destroy) Destroy(destroy.get());
        if (deactivate) deactivate->SetActive(false);
    }
    static void DeclareFields(FieldList<Reaper>& f) {
        f.Ref("destroy", &Reaper::destroy);
        f.Ref("deactivate", &Reaper::deactivate);
    }
};
}  // namespace

// Follows one landing and one lift-off as heard by three listeners: the floor, the child
// collider's object and the object that owns the body.
TEST_F(Contacts, EnterComesOncePerPairToBothObjectsAndTheBodysObject) {
    GameObject* floor = Floor("Trap");
    auto* floorEar = floor->AddComponent<Recorder>();
    MakeCrate();
    Step(100);  // lands and rests

    // An assertion and not an expectation, because the next lines index the first two notes.
    ASSERT_EQ(floorEar->Count("enter"), 2) << "one per pair: floor-crate and floor-lid";
    std::vector<std::string> names{floorEar->notes[0].otherName, floorEar->notes[1].otherName};
    // Both boxes land together, so the order of the two pairs is left open.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"crate", "lid"}));
    EXPECT_EQ(floorEar->notes[0].otherTag, "Player");
    // In a Collision2D, `rigidbody` and `gameObject` describe the other side, while the members
    // starting with "other" describe the listener's own. Heard by the floor, the crate's body is
    // therefore `rigidbody`.
    EXPECT_EQ(floorEar->notes[0].collision.rigidbody, crateBody);
    EXPECT_EQ(floorEar->notes[0].collision.otherRigidbody, nullptr) << "the floor is static";

    EXPECT_EQ(lidEar->Count("enter"), 1);
    // One enter for the crate's own pair and one for the lid's; the lid itself hears only its own.
    EXPECT_EQ(crateEar->Count("enter"), 2) << "the body's object also hears its child collider";
    EXPECT_EQ(crateEar->Count("exit") + floorEar->Count("exit"), 0);

    const Collision2D& hit = lidEar->First("enter")->collision;
    EXPECT_EQ(lidEar->First("enter")->otherTag, "Trap");
    EXPECT_EQ(hit.gameObject, floor);
    EXPECT_EQ(hit.otherCollider, lid->GetComponent<Collider2D>());
    ASSERT_EQ(hit.contactCount(), 2) << "a box flat on a box touches at two corners";
    for (const ContactPoint2D& p : hit.contacts) {
        EXPECT_NEAR(p.point.y, 0.0f, 0.03f);
        // The lid's lower corners are at x = 1 and x = 2; the bounds allow 0.01 of drift on either
        // side.
        EXPECT_GE(p.point.x, 0.99f);
        EXPECT_LE(p.point.x, 2.01f);
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-4f) << "from the floor towards the lid";
    }
    // The other side's velocity minus the listener's own: with the floor at rest and the lid
    // falling at -5, this would be 0 - (-5) = 5. It has to be the speed from before the impact,
    // since the lid is at rest afterwards.
    EXPECT_GT(hit.relativeVelocity.y, 4.0f) << "the floor, seen from the falling lid, comes up";
    EXPECT_TRUE(lid->GetComponent<Collider2D>()->IsTouching(floor->GetComponent<Collider2D>()));

    // A jump of the transform leaves no time for a gradual separation, yet the next step has to
    // end both pairs and tell the same listeners that heard them begin.
    crate->transform()->SetPosition({0, 10});  // lifted away by code
    Step();
    EXPECT_EQ(floorEar->Count("exit"), 2);
    EXPECT_EQ(crateEar->Count("exit"), 2);
    EXPECT_EQ(lidEar->Count("exit"), 1);
    // Nothing touches any more when an exit is delivered, so it carries no contact points.
    EXPECT_TRUE(lidEar->notes.back().collision.contacts.empty());
}

// Pairs are counted by collider and not by fixture, so a shape cut into pieces still begins a
// collision only once.
TEST_F(Contacts, APolygonsConvexPiecesMakeOnePair) {
    GameObject* floor = Floor();
    auto* floorEar = floor->AddComponent<Recorder>();
    GameObject* bracket = GameObject::Create("bracket");
    bracket->transform()->SetPosition({0, 1});
    // The foot is 3 wide and the centre of mass lies at x = (3 * 1.5 + 1 * 0.5) / 4 = 1.25, well
    // inside it, so the bracket lands flat and does not tip over.
    bracket->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 2}, {0, 2}});
    AddBody(bracket, RigidbodyType2D::Dynamic);
    Step(100);
    for (const PhysicsBody2D& b : Physics2D::GetBodies()) {
        // The floor's static body has no Rigidbody2D, so this picks out the bracket.
        if (b.rigidbody) {
            EXPECT_EQ(b.fixtureCount, 2) << "an L is two convex pieces";
        }
    }
    EXPECT_EQ(floorEar->Count("enter"), 1);
}

// There is no floor below, so the ball falls in at the top of the fire and out at the bottom. Both
// sides hear the overlap, and neither hears a collision.
TEST_F(Contacts, TriggersReportOverlapsButNoCollisions) {
    GameObject* fire = Box("fire", {0, 0}, {2, 1});
    fire->SetTag("Fire");
    fire->GetComponent<Collider2D>()->SetIsTrigger(true);
    auto* fireEar = fire->AddComponent<Recorder>();
    GameObject* ball = Ball("ball", {0, 3}, 0.25f);
    ball->SetTag("Player");
    AddBody(ball, RigidbodyType2D::Dynamic);
    auto* ballEar = ball->AddComponent<Recorder>();
    Step(100);  // falls through

    EXPECT_EQ(ballEar->Count("trigger-enter"), 1);
    EXPECT_EQ(ballEar->Count("trigger-exit"), 1);
    EXPECT_EQ(ballEar->First("trigger-enter")->otherTag, "Fire");
    EXPECT_EQ(fireEar->Count("trigger-enter"), 1);
    EXPECT_EQ(fireEar->First("trigger-enter")->otherTag, "Player");
    EXPECT_EQ(ballEar->Count("enter") + fireEar->Count("enter"), 0);
    // The fire ends at y = -0.5, so a ball of radius 0.25 below -1 has fully left it.
    EXPECT_LT(ball->transform()->position().y, -1.0f);
}

TEST_F(Contacts, DisabledComponentsStillHear) {
    Floor();
    GameObject* ball = Ball("ball", {0, 1});
    AddBody(ball, RigidbodyType2D::Dynamic);
    auto* ear = ball->AddComponent<Recorder>();
    // Switched off before the landing, so the enter can only have reached a disabled component.
    // Switching off the whole object is different: then nothing is heard, as the next test shows.
    ear->SetEnabled(false);
    Step(60);
    EXPECT_EQ(ear->Count("enter"), 1);
}

// Notifications of one step are delivered one after another, so an early listener can end objects
// that still have theirs to come. Delivery has to check that each receiver is still there and
// active.
TEST_F(Contacts, ObjectsDestroyedOrSwitchedOffByAnEarlierNotificationHearNothing) {
    GameObject* floor = Floor();
    auto* floorEar = floor->AddComponent<Recorder>();
    auto* reaper = floor->AddComponent<Reaper>();
    // Both balls start at the same height so that they land together; otherwise the second would
    // be gone before it ever touched the floor.
    GameObject* doomed = Ball("doomed", {-2, 1});
    GameObject* sleeper = Ball("sleeper", {2, 1});
    for (GameObject* b : {doomed, sleeper}) AddBody(b, RigidbodyType2D::Dynamic);
    // Lives in the test and not in the components, because one of them is destroyed before the
    // count is read.
    int heard = 0;
    doomed->AddComponent<Tally>()->heard = &heard;
    sleeper->AddComponent<Tally>()->heard = &heard;
    reaper->destroy = doomed;
    reaper->deactivate = sleeper;
    Step(60);  // both land in the same step

    // The floor still gets both enters, although its first one already ended both balls.
    EXPECT_EQ(floorEar->Count("enter"), 2);
    EXPECT_EQ(heard, 0) << "the floor hears first and ends both";
    EXPECT_EQ(floorEar->Count("exit"), 1) << "the switched-off ball left; the destroyed one is gone";
}

// Box2D makes no contacts between two bodies that are not dynamic. Overlaps with a trigger must be
// reported all the same, while two solid colliders pass through each other in silence.
TEST_F(Contacts, KinematicBodiesMeetStaticAndKinematicOnesOnlyThroughTriggers) {
    struct Case {
        const char* name;
        RigidbodyType2D zoneType;  // Static: a collider without a body
        bool zoneTrigger, sliderTrigger;
        int triggerEnters;
    };
    const Case cases[] = {
        {"static trigger", RigidbodyType2D::Static, true, false, 1},
        {"kinematic trigger through a static box", RigidbodyType2D::Static, false, true, 1},
        {"kinematic trigger on a kinematic box", RigidbodyType2D::Kinematic, false, true, 1},
        {"two solid boxes", RigidbodyType2D::Static, false, false, 0},
        {"solid kinematic boxes", RigidbodyType2D::Kinematic, false, false, 0},
    };
    for (const Case& c : cases) {
        test_support::ResetWorld();
        GameObject* zone = Box("zone", {0, 0}, {1, 1});
        zone->GetComponent<Collider2D>()->SetIsTrigger(c.zoneTrigger);
        // A static zone gets no Rigidbody2D at all; its collider then belongs to a static body of
        // its own.
        if (c.zoneType != RigidbodyType2D::Static) AddBody(zone, c.zoneType);
        auto* zoneEar = zone->AddComponent<Recorder>();
        GameObject* slider = Box("slider", {-3, 0}, {1, 1});
        slider->GetComponent<Collider2D>()->SetIsTrigger(c.sliderTrigger);
        // At 5 units a second and 0.02 seconds a step, 60 steps carry the slider from x = -3 to x
        // = 3. The boxes are 1 wide, so they overlap while its x lies between -1 and 1.
        AddBody(slider, RigidbodyType2D::Kinematic)->SetVelocity({5, 0});
        auto* sliderEar = slider->AddComponent<Recorder>();
        Step(60);  // 6 units: in and out again

        EXPECT_EQ(sliderEar->Count("trigger-enter"), c.triggerEnters) << c.name;
        EXPECT_EQ(sliderEar->Count("trigger-exit"), c.triggerEnters) << c.name;
        EXPECT_EQ(zoneEar->Count("trigger-enter"), c.triggerEnters) << c.name;
        EXPECT_EQ(sliderEar->Count("enter") + zoneEar->Count("enter"), 0) << c.name;
        // Ending at exactly 3 shows that neither a trigger nor a solid box slowed the slider.
        EXPECT_NEAR(slider->transform()->position().x, 3.0f, 1e-3f) << c.name << ": nothing stops it";
    }
}

// The body starts dynamic and changes type after its first step, so the overlap must be found for
// a body that was not kinematic when it was made.
TEST_F(Contacts, ABodyMadeKinematicLaterStillMeetsAStaticTrigger) {
    GameObject* zone = Box("zone", {0, 0}, {1, 1});
    zone->GetComponent<Collider2D>()->SetIsTrigger(true);
    auto* zoneEar = zone->AddComponent<Recorder>();
    GameObject* slider = Box("slider", {-3, 0}, {1, 1});
    Rigidbody2D* rb = AddBody(slider, RigidbodyType2D::Dynamic);
    // Without gravity the slider stays at y = 0 during its one dynamic step, in line with the
    // zone.
    rb->SetGravityScale(0);
    Step();
    rb->SetBodyType(RigidbodyType2D::Kinematic);  // out of Box2D's own pairs with static bodies
    rb->SetVelocity({5, 0});
    Step(60);
    EXPECT_EQ(zoneEar->Count("trigger-enter"), 1);
    EXPECT_EQ(zoneEar->Count("trigger-exit"), 1);
}

// Each case runs in three stages: apart and silent, then one enter on both sides, then one exit on
// both sides.
TEST_F(Contacts, KinematicOverlapsFollowEveryChangeThatStartsOrEndsThem) {
    // A still kinematic box and a trigger that does not move either: Box2D pairs neither, so the
    // overlap comes and goes only through what code changes between steps.
    struct Case {
        const char* name;
        RigidbodyType2D zoneType;  // Static: a trigger collider without a body
        bool sliderTrigger;        // else the zone is the trigger
        // What starts the overlap, then what ends it.
        std::function<void(GameObject*zone, GameObject*slider)> in, out;
    };
    // Two ways to place an object: through its transform or through its Rigidbody2D. Either must
    // be noticed without any velocity.
    auto move = [](GameObject* go, Vector2 to) { go->transform()->SetPosition(to); };
    auto viaBody = [](GameObject* go, Vector2 to) { go->GetComponent<Rigidbody2D>()->SetPosition(to); };
    const Case cases[] = {
        {"the trigger moved onto the kinematic box and away", RigidbodyType2D::Static, false,
         [&](GameObject* z, GameObject*) {
             // Here the collider without a Rigidbody2D is the one that moves, onto the slider
             // waiting at x = -3, and then back to 3 units away.
             move(z, {-3, 0});
         },
         [&](GameObject* z, GameObject*) {
             move(z, {0, 0});
         }},
        {"the kinematic box moved into the trigger and out", RigidbodyType2D::Static, false,
         [&](GameObject*, GameObject* s) {
             move(s, {0, 0.5f});
         },
         [&](GameObject*, GameObject* s) {
             move(s, {-3, 0});
         }},
        {"a kinematic trigger placed through its body on a kinematic box", RigidbodyType2D::Kinematic, true,
         [&](GameObject*, GameObject* s) {
             viaBody(s, {0.5f, 0});
         },
         [&](GameObject*, GameObject* s) {
             viaBody(s, {-3, 0});
         }},
        {"a kinematic box turned into a static trigger and back", RigidbodyType2D::Static, false,
         [&](GameObject*, GameObject* s) {
             // Unrotated, the slider reaches x = -1.2 + 0.5 = -0.7 and misses the zone, which
             // starts at -0.5. Turned by 45° its corner reaches -1.2 + 0.707 = -0.493, just
             // inside. Only the angle starts and ends this overlap.
             move(s, {-1.2f, 0});
             s->transform()->SetEulerZ(45);
         },
         [&](GameObject*, GameObject* s) { s->transform()->SetEulerZ(0); }},
        {"the layer matrix made to ignore the pair's layers", RigidbodyType2D::Static, false,
         [&](GameObject* z, GameObject* s) {
             // Layers 8 and 9 still meet at this point, so the overlap begins. It ends later
             // through the matrix alone, with both boxes staying where they are.
             z->SetLayer(9);
             s->SetLayer(8);
             move(s, {0, 0});
         },
         [&](GameObject*, GameObject*) { Physics2D::IgnoreLayerCollision(8, 9); }},
        {"the kinematic box's layer changed to an ignored one", RigidbodyType2D::Static, false,
         [&](GameObject* z, GameObject* s) {
             // The reverse of the case before: the matrix already ignores 8 and 9, but the slider
             // still has its old layer and so meets the zone until it changes to 8.
             Physics2D::IgnoreLayerCollision(8, 9);
             z->SetLayer(9);
             move(s, {0, 0});
         },
         [&](GameObject*, GameObject* s) { s->SetLayer(8); }},
        {"the kinematic body's simulation switched off", RigidbodyType2D::Static, false,
         [&](GameObject*, GameObject* s) {
             move(s, {0, 0});
         },
         [&](GameObject*, GameObject* s) { s->GetComponent<Rigidbody2D>()->SetSimulated(false); }},
        {"the trigger made a plain collider", RigidbodyType2D::Static, false,
         [&](GameObject*, GameObject* s) {
             move(s, {0, 0});
         },
         [&](GameObject* z, GameObject*) { z->GetComponent<Collider2D>()->SetIsTrigger(false); }},
        {"the kinematic trigger made a plain collider", RigidbodyType2D::Kinematic, true,
         [&](GameObject*, GameObject* s) {
             viaBody(s, {0.5f, 0});
         },
         [&](GameObject*, GameObject* s) { s->GetComponent<Collider2D>()->SetIsTrigger(false); }},
    };
    for (const Case& c : cases) {
        test_support::ResetWorld();
        GameObject* zone = Box("zone", {0, 0}, {1, 1});
        zone->GetComponent<Collider2D>()->SetIsTrigger(!c.sliderTrigger);
        if (c.zoneType != RigidbodyType2D::Static) AddBody(zone, c.zoneType);
        auto* zoneEar = zone->AddComponent<Recorder>();
        GameObject* slider = Box("slider", {-3, 0}, {1, 1});
        slider->GetComponent<Collider2D>()->SetIsTrigger(c.sliderTrigger);
        AddBody(slider, RigidbodyType2D::Kinematic);
        auto* sliderEar = slider->AddComponent<Recorder>();
        Step(3);
        // Any earlier note would make the counts below meaningless, so the case stops here.
        ASSERT_EQ(zoneEar->notes.size() + sliderEar->notes.size(), 0u) << c.name;

        c.in(zone, slider);
        // More than the one step needed, so that an enter repeated while the overlap lasts would
        // show up in the count.
        Step(3);
        EXPECT_EQ(zoneEar->Count("trigger-enter"), 1) << c.name;
        EXPECT_EQ(sliderEar->Count("trigger-enter"), 1) << c.name;
        EXPECT_EQ(zoneEar->Count("trigger-exit"), 0) << c.name;

        c.out(zone, slider);
        Step(3);
        EXPECT_EQ(zoneEar->Count("trigger-exit"), 1) << c.name;
        EXPECT_EQ(sliderEar->Count("trigger-exit"), 1) << c.name;
        EXPECT_EQ(zoneEar->Count("trigger-enter"), 1) << c.name << ": nothing comes back";
    }
}

TEST_F(Contacts, AKinematicTriggerMeetsShapesOfEveryKindOnceOnItsWayThrough) {
    // Through each shape and out again, so it touches the edges and lies deep inside on the way.
    enum Kind { Box, Ball, Segment };
    // Box and Ball now name values of the enum and hide the fixture's helpers, which is why those
    // are called with PhysicsTest:: below. A segment serves only as the zone.
    for (const Kind zoneKind : {Box, Ball, Segment})
        for (const Kind sliderKind : {Box, Ball}) {
            SCOPED_TRACE(std::to_string(zoneKind) + " crossed by " + std::to_string(sliderKind));
            test_support::ResetWorld();
            GameObject* zone = GameObject::Create("zone");
            if (zoneKind == Box) zone->AddComponent<BoxCollider2D>()->SetSize({2, 2});
            if (zoneKind == Ball) zone->AddComponent<CircleCollider2D>()->SetRadius(1);
            // The thinnest target. A slider 0.5 wide moves 0.1 a step, so it still touches the
            // line for about five steps and cannot jump over it.
            if (zoneKind == Segment) zone->AddComponent<EdgeCollider2D>()->SetPoints({{0, -1}, {0, 1}});
            auto* zoneEar = zone->AddComponent<Recorder>();
            GameObject* slider = sliderKind == Box ? PhysicsTest::Box("slider", {-3, 0}, {0.5f, 0.5f})
                                                   : PhysicsTest::Ball("slider", {-3, 0}, 0.25f);
            slider->GetComponent<Collider2D>()->SetIsTrigger(true);
            AddBody(slider, RigidbodyType2D::Kinematic)->SetVelocity({5, 0});
            Step(60);  // 6 units: in and out again
            EXPECT_EQ(zoneEar->Count("trigger-enter"), 1);
            EXPECT_EQ(zoneEar->Count("trigger-exit"), 1);
        }
}

// The matrix is changed while the pair is touching, so it has to end an existing contact and not
// just prevent new ones.
TEST_F(Contacts, IgnoredLayersPassThroughEachOther) {
    GameObject* floor = Floor();
    floor->SetLayer(9);
    auto* floorEar = floor->AddComponent<Recorder>();
    GameObject* ball = Ball("ball", {0, 1});
    ball->SetLayer(8);
    AddBody(ball, RigidbodyType2D::Dynamic);
    Step(60);
    // Establishes that the layers met at first; without this contact the exit below would prove
    // nothing.
    ASSERT_EQ(floorEar->Count("enter"), 1);
    EXPECT_GT(ball->transform()->position().y, 0.4f);

    Physics2D::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8)) << "the matrix is symmetric";
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 8));
    Step(60);
    EXPECT_EQ(floorEar->Count("exit"), 1) << "a touching pair ends when its layers stop meeting";
    EXPECT_LT(ball->transform()->position().y, -1.0f);

    // The third argument lifts the ignore again.
    Physics2D::IgnoreLayerCollision(8, 9, false);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 9));
    try {
        // 32 is the first value out of range; the message names the parameter at fault and the
        // value it was given.
        Physics2D::IgnoreLayerCollision(8, 32);
        ADD_FAILURE() << "layer 32 was accepted";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "IgnoreLayerCollision: layerB is 32; layers are 0..31");
    }
}

// The counterpart of the test before: the matrix stays as it is, and the object's layer changes
// during the contact.
TEST_F(Contacts, ChangingAnObjectsLayerRefiltersItsPairs) {
    Floor()->SetLayer(9);
    GameObject* ball = Ball("ball", {0, 1});
    AddBody(ball, RigidbodyType2D::Dynamic);
    Physics2D::IgnoreLayerCollision(8, 9);
    Step(60);
    EXPECT_GT(ball->transform()->position().y, 0.4f) << "layer 0 still meets layer 9";
    // The ball is resting on the floor at this point, so its existing pair has to be filtered
    // again for it to fall.
    ball->SetLayer(8);
    Step(60);
    EXPECT_LT(ball->transform()->position().y, -1.0f);
}

// It is the floor's collider that is switched off, but the ball has to hear the exit, and then it
// falls through where the floor was.
TEST_F(Contacts, DisablingAColliderEndsItsContacts) {
    GameObject* floor = Floor();
    GameObject* ball = Ball("ball", {0, 1});
    AddBody(ball, RigidbodyType2D::Dynamic);
    auto* ear = ball->AddComponent<Recorder>();
    Step(60);
    ASSERT_EQ(ear->Count("enter"), 1);
    floor->GetComponent<Collider2D>()->SetEnabled(false);
    Step(30);
    EXPECT_EQ(ear->Count("exit"), 1);
    EXPECT_LT(ball->transform()->position().y, 0.0f);
}
