// Ray casts, overlap tests and presses on colliders.
#include "PhysicsFixture.h"

using namespace engine;
using namespace engine::testing_physics;

namespace {
class Queries : public PhysicsTest {
protected:
    // Boxes of size 1 at x = 0 (layer 8) and x = 3 (layer 9) on the x axis.
    void MakeRow() {
        near_ = Box("near", {0, 0}, {1, 1});
        near_->SetLayer(8);
        // The near box gets a body and the far one none, so the same row serves to check a hit
        // that reports a rigidbody and a collider that has none attached.
        AddBody(near_, RigidbodyType2D::Kinematic);
        far_ = Box("far", {3, 0}, {1, 1});
        far_->SetLayer(9);
    }
    GameObject* near_ = nullptr;
    GameObject* far_ = nullptr;
};

// Press and Release put events in the feed's queue, and nothing reaches a collider until Step runs
// the loop. A press and a release queued together are both handled by one step.
class Presses : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // Registered before any physics object, as a window backend is at start-up.
        Loop::AddSubsystem(&feed);
        // A hundred pixels make one world unit and the two origins coincide, so a press at (80,
        // 80) lands at (0.8, 0.8).
        Physics2D::SetScreenToWorld([](Vector2 s) { return s / 100.0f; });
    }
    void TearDown() override {
        // The loop was given the address of a member, so it must let go of it before the fixture
        // is destroyed.
        Loop::RemoveSubsystem(&feed);
        PhysicsTest::TearDown();
    }
    void Press(Vector2 screen) { feed.queued.push_back({Input::PointerEvent::Down, screen}); }
    void Release(Vector2 screen) { feed.queued.push_back({Input::PointerEvent::Up, screen}); }
    PointerFeed feed;
};
}  // namespace

TEST_F(Queries, RaycastHonoursTheLayerMask) {
    MakeRow();
    struct Case {
        int mask;
        const char* hit;  // nullptr: nothing
    };
    // Bit n of the mask stands for layer n. With 1 << 9 the ray passes through the near box, which
    // is on layer 8, and reports the far one; bit 0 matches neither box.
    const Case cases[] = {
        {Physics2D::kAllLayers, "near"},
        {1 << 9, "far"},
        {(1 << 8) | (1 << 9), "near"},
        {1 << 0, nullptr},
        {0, nullptr},
    };
    for (const Case& c : cases) {
        const RaycastHit2D hit = Physics2D::Raycast({-5, 0}, {1, 0}, Physics2D::kInfinity, c.mask);
        if (!c.hit) {
            EXPECT_FALSE(hit) << "mask " << c.mask;
            continue;
        }
        ASSERT_TRUE(hit) << "mask " << c.mask;
        EXPECT_EQ(hit.collider->gameObject()->name(), c.hit) << "mask " << c.mask;
    }
}

TEST_F(Queries, RaycastReportsTheClosestHitWithinTheDistance) {
    MakeRow();
    // The direction has length 2, yet the distance is in world units: from x = -5 to the left face
    // at -0.5 is 4.5. The fraction is taken of the given reach, 4.5 / 10 = 0.45.
    const RaycastHit2D hit = Physics2D::Raycast({-5, 0}, {2, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.x, -0.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.fraction, 0.45f, 1e-5f);
    EXPECT_EQ(hit.rigidbody.get(), near_->GetComponent<Rigidbody2D>());
    EXPECT_EQ(hit.transform.get(), near_->transform());
    // A reach of 4 ends at x = -1, half a unit short of the box.
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}, 4)) << "out of reach";
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {-1, 0})) << "the other way";
    EXPECT_FALSE(far_->GetComponent<Collider2D>()->attachedRigidbody());
}

TEST_F(Queries, ARayFromInsideOrWithoutDirectionReturnsTheColliderAtItsOrigin) {
    MakeRow();
    struct Case {
        Vector2 origin, direction;
        int mask;
        const char* hit;
    };
    const Case cases[] = {
        {{0.2f, 0.1f}, {0, 0}, Physics2D::kAllLayers, "near"},  // the press of an orthographic camera
        {{0.2f, 0.1f}, {0, 0}, 1 << 9, nullptr},                // under the finger, but masked out
        {{1.5f, 0}, {0, 0}, Physics2D::kAllLayers, nullptr},    // between the boxes
        {{0.2f, 0.1f}, {1, 0}, Physics2D::kAllLayers, "near"},  // starts inside: that one, not "far"
        {{0.2f, 0.1f}, {1, 0}, 1 << 9, "far"},
    };
    for (const Case& c : cases) {
        // A zero direction turns the cast into a test of the single point at the origin, even with
        // an infinite reach.
        const RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, Physics2D::kInfinity, c.mask);
        if (!c.hit) {
            EXPECT_FALSE(hit) << c.origin.x;
            continue;
        }
        ASSERT_TRUE(hit) << c.origin.x;
        EXPECT_EQ(hit.collider->gameObject()->name(), c.hit);
        // These values belong to a cast that starts inside its collider. The far box is met from
        // outside, at its left face x = 2.5, so its point and distance differ.
        if (std::string(c.hit) == "near") {
            EXPECT_EQ(hit.point, c.origin);
            EXPECT_FLOAT_EQ(hit.distance, 0.0f);
            // No face is crossed, so the normal is the direction reversed: (-1, 0) for a ray to
            // the right, zero for a zero direction.
            EXPECT_EQ(hit.normal, -c.direction);
        }
    }
}

TEST_F(Queries, TriggersCanBeLeftOutOfQueries) {
    GameObject* zone = Box("zone", {0, 0}, {2, 2});
    zone->GetComponent<Collider2D>()->SetIsTrigger(true);
    EXPECT_TRUE(Physics2D::Raycast({-5, 0}, {1, 0}));
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}));
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
}

TEST_F(Queries, OverlapsListTheTopMostFirst) {
    GameObject* back = Box("back", {0, 0}, {2, 2});
    GameObject* front = Ball("front", {0.5f, 0}, 1);
    front->transform()->SetPosition({0.5f, 0, -1});
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0})->gameObject(), front) << "nearer the camera";
    EXPECT_EQ(Physics2D::OverlapPointAll({0.2f, 0}).size(), 2u);
    EXPECT_EQ(Physics2D::OverlapPoint({-0.8f, 0.8f})->gameObject(), back);
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0}, 1 << 3), nullptr);
    // The back box has its left edge at x = -1. A radius of 0.6 reaches from -1.5 to -0.9 and
    // overlaps it; 0.4 stops at -1.1.
    EXPECT_EQ(Physics2D::OverlapCircle({-1.5f, 0}, 0.6f)->gameObject(), back);
    EXPECT_EQ(Physics2D::OverlapCircle({-1.5f, 0}, 0.4f), nullptr);
    // The circle reaches left to x = 1.4, which takes in the ball, whose right edge is at 1.5, but
    // not the box, which ends at 1.
    EXPECT_EQ(Physics2D::OverlapCircleAll({3, 0}, 1.6f).size(), 1u);
}

TEST_F(Presses, APressReachesTheTopMostColliderAndItsReleaseTheSameObject) {
    GameObject* trap = Box("trap", {0, 0}, {2, 2});
    auto* trapEar = trap->AddComponent<Recorder>();
    GameObject* button = Box("button", {0, 0}, {1, 1});
    button->transform()->SetPosition({0, 0, -1});
    auto* buttonEar = button->AddComponent<Recorder>();

    Press({10, 10});  // world (0.1, 0.1): both are there, the button is on top
    Release({20, 20});
    Step();
    EXPECT_EQ(buttonEar->Count("down"), 1);
    EXPECT_EQ(buttonEar->Count("up"), 1);
    EXPECT_TRUE(trapEar->notes.empty());

    Press({80, 80});  // the trap only
    Step();
    Release({300, 300});  // off every collider
    Step();
    EXPECT_EQ(trapEar->Count("down"), 1);
    EXPECT_EQ(trapEar->Count("up"), 0) << "released elsewhere";
    EXPECT_EQ(buttonEar->Count("down"), 1);
}

TEST_F(Presses, PressesThatTheInterfaceTakesOrThatMissDoNothing) {
    GameObject* trap = Box("trap", {0, 0}, {2, 2});
    auto* ear = trap->AddComponent<Recorder>();
    // The blocker is asked in screen pixels, not world units. The press at x = 10 is swallowed
    // although the trap lies under it, while x = 60 gets through.
    Physics2D::SetPointerBlocked([](Vector2 s) { return s.x < 50; });
    Press({10, 10});
    Release({10, 10});
    Press({500, 500});
    Step();
    EXPECT_TRUE(ear->notes.empty());
    Press({60, 60});
    Release({60, 60});
    Step();
    EXPECT_EQ(ear->Count("down"), 1);
    EXPECT_EQ(ear->Count("up"), 1);

    Physics2D::SetScreenToWorld(nullptr);
    Press({60, 60});
    Step();
    EXPECT_EQ(ear->Count("down"), 1) << "no camera, no world point";
}

TEST_F(Queries, LayerNamesMakeMasks) {
    LayerMask::SetLayerName(8, "Player");
    LayerMask::SetLayerName(9, "Trap");
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Player"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Nobody"), -1);
    EXPECT_EQ(LayerMask::LayerToName(9), "Trap");
    EXPECT_EQ(LayerMask::GetMask("Player"), 1 << 8);
    // A name without a layer adds no bit: 256 for Player and 1 for Default give 257.
    EXPECT_EQ(LayerMask::GetMask("Player", "Default", "Nobody"), (1 << 8) | 1);
    EXPECT_THROW(LayerMask::SetLayerName(32, "Too far"), std::out_of_range);

    MakeRow();
    const LayerMask playerLayer = LayerMask::GetMask("Trap");
    EXPECT_EQ(Physics2D::Raycast({-5, 0}, {1, 0}, Physics2D::kInfinity, playerLayer).collider->gameObject(),
              far_);
    LayerMask::SetLayerName(8, "");
    LayerMask::SetLayerName(9, "");
}
