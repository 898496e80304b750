// The two scenes as the program builds them (the loading scene takes a few seconds before it
// opens the game scene), played end to end with injected input.
#include "engine/Scene.h"

#include "GameplayFixture.h"
#include "game/gameplay/InputManager.h"

namespace gameplay_test {
namespace {

// The registry is reached through static calls and so outlives a test object. Clearing it after
// each test keeps one test's scenes from being loadable in the next, whatever settings they were
// registered with.
class SceneTest : public GameplayFixture {
protected:
    // The override replaces the fixture's own teardown, so it has to call that itself once the
    // registry is empty.
    void TearDown() override {
        SceneManager::ClearRegistry();
        GameplayFixture::TearDown();
    }
};

TEST_F(SceneTest, TheLoadingSceneLeadsToTheGameSceneWithLevelOne) {
    Zorvin::RegisterScenes({.testAds = true});
    SceneManager::LoadScene(Zorvin::kLoadingSceneIndex);
    // gameplay() is tested first because it is null until the game scene has been built. The
    // ASSERT stops the test here, since the lines below dereference both pointers.
    ASSERT_TRUE(Loop::RunUntil([] { return gameplay() && gameplay()->levelController; }, 900));
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), Zorvin::kGameSceneIndex);
    EXPECT_TRUE(BridgeController::instance->testGame);
    EXPECT_TRUE(Manager::instance);
    EXPECT_EQ(Manager::instance->Level(), 1);
    EXPECT_EQ(gameplay()->levelController->levelName, "First Throw");

    Camera* cam = gameplay()->cam.get();
    ASSERT_TRUE(cam);
    EXPECT_EQ(Camera::main(), cam);
    EXPECT_TRUE(cam->orthographic);
    EXPECT_EQ(cam->transform()->parent(), gameplay()->camShake.get());
    EXPECT_EQ(gameplay()->springJoint2D->attachedRigidbody()->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FALSE(gameplay()->line->enabled());
    EXPECT_FALSE(gameplay()->hand->enabled());
    const GameObject* surface = GameObject::Find("InputManager");
    ASSERT_TRUE(surface);
    // The touch surface has to use the very camera that gameplay uses, or the two would disagree
    // about where a finger is in the world.
    EXPECT_EQ(surface->GetComponent<Zorvin::InputManager>()->camGameplay.get(), cam);
}

TEST_F(SceneTest, ThrowingTheStickmanOntoTheSpikesWinsLevelOne) {
    Zorvin::RegisterScenes({});
    SceneManager::LoadScene(Zorvin::kLoadingSceneIndex);
    ASSERT_TRUE(Loop::RunUntil([] { return gameplay() && gameplay()->levelController; }, 900));
    Loop::RunFrames(10);
    // Read only after the ten frames above, so that the press lands where the torso is by then and
    // not where the level placed it.
    const Vector2 torso = part(Torso)->transform()->position().xy();
    // Carry him over the floor spikes and let go: the screens above the playfield let the
    // press through to the touch surface.
    InputInjector::Drag(NextFrame(), ScreenOf(torso), ScreenOf({3.2f, -3.0f}), 30, true);
    // Five frames into a thirty-frame drag the finger is still down, so the joint must be holding
    // a body. After the release this check would come too late.
    Loop::RunFrames(5);
    EXPECT_TRUE(gameplay()->springJoint2D->connectedBody()) << "the press reached the touch surface";
    ASSERT_TRUE(
        Loop::RunUntil([] { return gameplay()->gameplayStatus == Zorvin::GameplayStatus::Win; }, 300));
    EXPECT_TRUE(stickman()->isBreak);
    // The ad call and the played-level record are looked at 2.2 s after the win rather than in the
    // winning frame, and the ad must have been shown exactly once.
    Loop::RunSeconds(2.2);
    EXPECT_EQ(Count("ShowInterstitial:win"), 1);
    EXPECT_EQ(Manager::instance->PlayedLevels(), std::vector<int>{1});
}

TEST_F(SceneTest, AFingerAloneThrowsTheStickmanAndWinsLevelOne) {
    Zorvin::RegisterScenes({});
    SceneManager::LoadScene(Zorvin::kLoadingSceneIndex);
    ASSERT_TRUE(Loop::RunUntil([] { return gameplay() && gameplay()->levelController; }, 900));
    Loop::RunFrames(10);
    const Vector2 torso = part(Torso)->transform()->position().xy();
    // Touch-screen events only: a tap on the sky, then a finger that carries him over the floor
    // spikes while a second finger rests on the sky (it must not pull him back), lifted there.
    const int start = NextFrame();
    InputInjector::Finger(start, 4, TouchPhase::Began, ScreenOf({-3.0f, 6.0f}));
    InputInjector::Finger(start + 2, 4, TouchPhase::Ended, ScreenOf({-3.0f, 6.0f}));
    InputInjector::FingerDrag(start + 4, 1, ScreenOf(torso), ScreenOf({3.2f, -3.0f}), 30, false);
    InputInjector::Finger(start + 6, 2, TouchPhase::Began, ScreenOf({-3.0f, 6.0f}));  // a second finger
    InputInjector::Finger(start + 34, 1, TouchPhase::Ended, ScreenOf({3.2f, -3.0f}));
    InputInjector::Finger(start + 36, 2, TouchPhase::Ended, ScreenOf({-3.0f, 6.0f}));
    Loop::RunFrames(12);
    EXPECT_TRUE(gameplay()->springJoint2D->connectedBody()) << "the finger took the stickman";
    ASSERT_TRUE(
        Loop::RunUntil([] { return gameplay()->gameplayStatus == Zorvin::GameplayStatus::Win; }, 300));
    EXPECT_TRUE(stickman()->isBreak);
    Loop::RunSeconds(2.2);
    EXPECT_EQ(Manager::instance->PlayedLevels(), std::vector<int>{1});
}

TEST_F(SceneTest, TheRagdollPlaygroundStandsAStickmanAmongTheToys) {
    Zorvin::BuildRagdollDemo();
    Loop::RunSeconds(2);
    GameObject* go = GameObject::Find("Stickman");
    ASSERT_TRUE(go);
    auto* s = go->GetComponent<StickmanController>();
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->stickmanParts[Torso]->rb->rotation(), 0, 5);
    const Vector2 torso = s->stickmanParts[Torso]->transform()->position().xy();
    // A press with no release: the joint must still hold the torso two frames later, which shows
    // that grabbing works here without a level having been started.
    InputInjector::Press(NextFrame(), ScreenOf(torso));
    Loop::RunFrames(2);
    EXPECT_EQ(gameplay()->springJoint2D->connectedBody(), s->stickmanParts[Torso]->rb.get());
}

}  // namespace
}  // namespace gameplay_test
