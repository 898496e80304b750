// Grabbing a body of the player layer with an injected press, dragging it on the spring, and
// the balance switching of the stickman that is held.
#include "GameplayFixture.h"
#include "engine/BoxCollider2D.h"

namespace gameplay_test {
namespace {

// Drives the real input path: each press or release is queued for the next frame and that frame is
// run, so its effect can be checked as soon as the helper returns.
class DragTest : public GameplayFixture {
protected:
    // A floating box; on the player layer when asked.
    static Rigidbody2D* FloatingBox(Vector2 at, RigidbodyType2D type, bool playerLayer) {
        GameObject* go = GameObject::Create("Box");
        go->transform()->SetPosition(at);
        // The layer is what decides whether a press can pick the body up; the two box tests differ
        // in it.
        if (playerLayer) go->SetLayer(Zorvin::RagdollBreak::kPlayerLayer);
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetBodyType(type);
        // Without gravity the box stays where the test aims its press, even once a grab has made
        // it dynamic.
        rb->SetGravityScale(0);
        // A box at (3, 4) covers x 2.5 to 3.5 and y 3.5 to 4.5, so the off-centre press at (3.2,
        // 4.1) still lands on it.
        go->AddComponent<BoxCollider2D>()->SetSize({1, 1});
        return rb;
    }
    void PressAt(Vector2 world) {
        InputInjector::Press(NextFrame(), ScreenOf(world));
        Loop::RunFrames(1);
    }
    void ReleaseAt(Vector2 world) {
        InputInjector::Release(NextFrame(), ScreenOf(world));
        Loop::RunFrames(1);
    }
    // Not the opposite of the check below: with some balances on and some off this is true and the
    // other false. Limp therefore means that this one returns false.
    bool AnyBalanceActive() const {
        for (const auto& b : stickman()->balances)
            if (b->active) return true;
        return false;
    }
    bool AllBalancesActive() const {
        for (const auto& b : stickman()->balances)
            if (!b->active) return false;
        // An empty list must not count as balanced, or a stickman that lost its balances would
        // pass.
        return !stickman()->balances.empty();
    }
    Vector2 TorsoAt() const { return part(Torso)->transform()->position().xy(); }
};

TEST_F(DragTest, APressOutsideThePlayerLayerGrabsNothing) {
    StartLevel(2);
    FloatingBox({3, 4}, RigidbodyType2D::Dynamic, false);
    Loop::RunFrames(1);
    // The first point hits the box on the wrong layer, the second hits empty space.
    for (Vector2 at : {Vector2{3, 4}, Vector2{-3, 6}}) {
        PressAt(at);
        EXPECT_FALSE(gameplay()->springJoint2D->connectedBody()) << at.x << "," << at.y;
        EXPECT_FALSE(gameplay()->line->enabled());
        EXPECT_FALSE(gameplay()->hand->enabled());
        // Ends the press so that the next point starts with a new one and not with a drag.
        ReleaseAt(at);
    }
    EXPECT_TRUE(AllBalancesActive());
}

TEST_F(DragTest, AKinematicBodyOfThePlayerLayerTurnsDynamicWhenGrabbed) {
    StartLevel(2);
    Rigidbody2D* box = FloatingBox({3, 4}, RigidbodyType2D::Kinematic, true);
    Loop::RunFrames(1);
    PressAt({3.2f, 4.1f});
    EXPECT_EQ(gameplay()->springJoint2D->connectedBody(), box);
    EXPECT_EQ(box->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_TRUE(gameplay()->line->enabled());
    EXPECT_TRUE(gameplay()->hand->enabled());
    // The pick is kept for inspection.
    EXPECT_EQ(gameplay()->hit.rigidbody.get(), box);
    // Not a stickman: the stickman's balance is untouched.
    EXPECT_TRUE(AllBalancesActive());
}

TEST_F(DragTest, APressWithinAFingersReachOfAPartTakesTheNearestOneTheHitTestFirst) {
    StartLevel(2);
    // Two boxes of the player layer, their facing edges 0.3 units apart: A from -0.5 to 0.5 and
    // B from 0.8 to 1.8, both 1 unit high around y = 4 (clear of the stickman).
    Rigidbody2D* a = FloatingBox({0, 4}, RigidbodyType2D::Dynamic, true);
    Rigidbody2D* b = FloatingBox({1.3f, 4}, RigidbodyType2D::Dynamic, true);
    Loop::RunFrames(1);
    // World units of `px` pixels of a screen 1080 wide, as the reach is measured.
    const float perPx = 2 * gameplay()->cam->orthographicSize * gameplay()->cam->aspect() / 1080;
    const struct {
        const char* what;
        Vector2 at;
        Rigidbody2D* grabbed;
    } cases[] = {
        {"on A, 10 px from B: the hit test takes A", {0.5f - 2 * perPx, 4}, a},
        {"20 px left of A", {-0.5f - 20 * perPx, 4}, a},
        {"20 px above A", {0, 4.5f + 20 * perPx}, a},
        {"between them, nearer B", {0.8f - 6 * perPx, 4}, b},
        {"between them, nearer A", {0.5f + 6 * perPx, 4}, a},
        {"30 px left of A: out of reach", {-0.5f - 30 * perPx, 4}, nullptr},
        {"far from both", {-3, 6}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PressAt(c.at);
        EXPECT_EQ(gameplay()->springJoint2D->connectedBody(), c.grabbed);
        EXPECT_EQ(gameplay()->line->enabled(), c.grabbed != nullptr);
        if (c.grabbed) {
            EXPECT_EQ(gameplay()->hit.rigidbody.get(), c.grabbed);
        }
        ReleaseAt(c.at);
        // Put the boxes back where they were for the next press.
        a->transform()->SetPosition({0, 4});
        b->transform()->SetPosition({1.3f, 4});
        a->SetVelocity({0, 0});
        b->SetVelocity({0, 0});
        Loop::RunFrames(1);
    }
}

TEST_F(DragTest, APressJustAboveTheStickmansHeadGrabsItAndMakesHimLimp) {
    StartLevel(2);
    const float perPx = 2 * gameplay()->cam->orthographicSize * gameplay()->cam->aspect() / 1080;
    // Over the top of his head: find where the head ends, then press 20 px above it.
    const Vector2 head = part(Head)->transform()->position().xy();
    float top = head.y;
    while (engine::Physics2D::OverlapPoint({head.x, top + 0.01f}, gameplay()->playerLayer)) top += 0.01f;
    const Vector2 above{head.x, top + 20 * perPx};
    ASSERT_EQ(engine::Physics2D::OverlapPoint(above, gameplay()->playerLayer), nullptr);
    PressAt(above);
    EXPECT_EQ(gameplay()->springJoint2D->connectedBody(), part(Head)->rb.get());
    EXPECT_FALSE(AnyBalanceActive());
}

TEST_F(DragTest, GrabbingTheStickmanMakesItLimpAndHidesTheTutorialForGood) {
    StartLevel(1);
    // Kept from the start, so the same object can be checked after the grab and again after the
    // release.
    const Ref<GameObject> tutorial = gameplay()->levelController->tutorial;
    ASSERT_TRUE(tutorial);
    ASSERT_TRUE(tutorial->activeSelf());
    PressAt(TorsoAt());
    EXPECT_EQ(gameplay()->springJoint2D->connectedBody(), part(Torso)->rb.get());
    EXPECT_FALSE(AnyBalanceActive());
    EXPECT_FALSE(tutorial->activeSelf());
    ReleaseAt(TorsoAt());
    // Runs past the two seconds after which balance returns, to show that the tutorial does not
    // come back with it.
    Loop::RunSeconds(2.5);
    EXPECT_FALSE(tutorial->activeSelf());
    EXPECT_TRUE(AllBalancesActive());
}

TEST_F(DragTest, TheAnchorLineAndHandFollowThePointerAndTheSpringPulls) {
    StartLevel(2);
    const Vector2 start = TorsoAt();
    const Vector2 goal{start.x + 2.5f, start.y + 5.0f};
    InputInjector::Drag(NextFrame(), ScreenOf(start), ScreenOf(goal), 10, false);
    // One frame for the press and one for each of the 10 moves, so the pointer has arrived at the
    // goal.
    Loop::RunFrames(11);
    ASSERT_EQ(gameplay()->springJoint2D->connectedBody(), part(Torso)->rb.get());
    const Vector3 anchor = gameplay()->springJoint2D->transform()->position();
    EXPECT_NEAR(anchor.x, goal.x, 1e-3);
    EXPECT_NEAR(anchor.y, goal.y, 1e-3);
    EXPECT_NEAR(gameplay()->line->GetPosition(0).x, goal.x, 1e-3);
    EXPECT_NEAR(gameplay()->hand->transform()->position().y, goal.y, 1e-3);
    const Vector2 held = part(Torso)->rb->position();
    // The line's far end follows a body in motion, so it gets a wider tolerance than the end at
    // the pointer.
    EXPECT_NEAR(gameplay()->line->GetPosition(1).x, held.x, 0.05);
    EXPECT_NEAR(gameplay()->line->GetPosition(1).y, held.y, 0.05);

    const float before = Vector2::Distance(held, goal);
    Loop::RunSeconds(0.5);
    // The limit is relative to the distance just measured: with 5 units left, fewer than 3 may
    // remain after half a second.
    EXPECT_LT(Vector2::Distance(part(Torso)->rb->position(), goal), before * 0.6f);
}

TEST_F(DragTest, BalanceComesBackTwoSecondsAfterTheLastRelease) {
    StartLevel(2);
    PressAt(TorsoAt());
    ReleaseAt(TorsoAt());
    Loop::RunSeconds(1.0);
    EXPECT_FALSE(AnyBalanceActive());

    // Grabbed again within the 2 s: balance stays off while held, however long.
    PressAt(TorsoAt());
    // By now 3.5 s have passed since the first release, so a wait that the second grab failed to
    // cancel would have switched balance on.
    Loop::RunSeconds(2.5);
    EXPECT_FALSE(AnyBalanceActive());

    // Released again: a fresh 2 s wait.
    ReleaseAt(TorsoAt());
    // The wait is bracketed again: still limp at 1.9 s, standing at 2.1 s, counted from this
    // release and not the first.
    Loop::RunSeconds(1.9);
    EXPECT_FALSE(AnyBalanceActive());
    Loop::RunSeconds(0.2);
    EXPECT_TRUE(AllBalancesActive());
    EXPECT_FALSE(gameplay()->springJoint2D->connectedBody());
    EXPECT_FALSE(gameplay()->line->enabled());
    EXPECT_FALSE(gameplay()->hand->enabled());
}

TEST_F(DragTest, TheStickmanStandsUpAgainAfterBeingDropped) {
    StartLevel(2);
    const Vector2 start = TorsoAt();
    // Lift it high, swing it and let go.
    InputInjector::Drag(NextFrame(), ScreenOf(start), ScreenOf({start.x + 2, start.y + 6}), 20, true);
    // Has to cover the fall, the two seconds without balance and the time it takes to straighten
    // up.
    Loop::RunSeconds(6);
    EXPECT_NEAR(part(Torso)->rb->rotation(), 0, 5);
    EXPECT_NEAR(part(Head)->rb->rotation(), 0, 5);
    // On its feet: the head above the torso above the lower legs.
    EXPECT_GT(part(Head)->rb->position().y, part(Torso)->rb->position().y + 0.6f);
    // The angles alone would also fit a body that is upright but folded, so the heights are
    // checked as well.
    EXPECT_GT(part(Torso)->rb->position().y, part(LowerLegL)->rb->position().y + 1.0f);
}

}  // namespace
}  // namespace gameplay_test
