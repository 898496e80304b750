// Which level the game starts with, what every level start does, and the camera sizes.
#include <set>
#include <utility>
#include <vector>

#include "GameplayFixture.h"
#include "engine/Log.h"

namespace gameplay_test {
namespace {

// One row of the start table: the progress put into the store before the scene is built, and the
// level that must be running after it. An empty played list is a first launch, and levelInProgress
// 0 means that no level was left open.
struct StartCase {
    const char* name;
    std::vector<int> played;
    int levelInProgress;
    int expectedLevel;  // 0: the home screen and no level
};

class GameStartTest : public GameplayFixture, public testing::WithParamInterface<StartCase> {};

// The store is filled before BuildScene because the level is picked during the scene's first
// frame, so progress written after that frame would come too late for the choice.
TEST_P(GameStartTest, ChoosesTheFirstLevelFromTheProgress) {
    const StartCase& c = GetParam();
    Manager* store = Store();
    store->SetPlayedLevels(c.played);
    store->SetLevel(c.levelInProgress);
    BuildScene();
    Loop::RunFrames(1);

    // This case returns early: without a level there is no controller, stickman or music clip for
    // the checks below to read. It also proves that showing the home screen counts no level start.
    if (c.expectedLevel == 0) {
        EXPECT_FALSE(gameplay()->levelController);
        EXPECT_TRUE(home->pnlHome->activeSelf());
        EXPECT_EQ(gameplay()->gameplayStatus, Zorvin::GameplayStatus::Idle);
        EXPECT_EQ(store->CountInitLevel(), 0);
        EXPECT_EQ(Count("HideBannerCollapsible"), 0);
        return;
    }
    ASSERT_TRUE(gameplay()->levelController);
    EXPECT_EQ(store->Level(), c.expectedLevel);
    EXPECT_EQ(gameplay()->gameplayStatus, Zorvin::GameplayStatus::Playing);
    EXPECT_FALSE(home->pnlHome->activeSelf());
    // The level is a child of the controller and carries its stickman.
    EXPECT_EQ(gameplay()->levelController->transform()->parent(), gameplay()->transform());
    EXPECT_TRUE(stickman());
    // In-game music was started.
    ASSERT_TRUE(audio->musicSource->clip);
    EXPECT_EQ(audio->musicSource->clip->name(), "ingame");
    // The banner request has to be the very first one the hub receives, hence front() and not just
    // a count.
    EXPECT_EQ(hub->requests().front(), "HideBannerCollapsible");
    // The parameter is 1 in every row, though the level started is 1, 2 or 3: it follows the
    // number of wins and not the level number. With the win value set to 3, the next test expects
    // 4.
    EXPECT_EQ(Count("LogLevelStartWithParameter:1"), 1);
}

// A stored level is not always used: with only level 1 played, the stored 7 is ignored and level 2
// starts. With {5} played, a stored 3 is resumed, while a stored 0 leads to the home screen.
INSTANTIATE_TEST_SUITE_P(Progress, GameStartTest,
                         testing::Values(StartCase{"FirstLaunch", {}, 0, 1},
                                         StartCase{"OnlyLevelOneDone", {1}, 7, 2},
                                         StartCase{"UnfinishedLevelResumed", {5}, 3, 3},
                                         StartCase{"NothingInProgress", {5}, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameplayFixture, FirstLaunchSetsTheLevelPropertyOnlyBeforeTheFirstWin) {
    BuildScene();
    Loop::RunFrames(1);
    EXPECT_EQ(Count("SetPropertyLevel:1"), 1);

    // The second half needs a clean engine, so the gameplay is registered again and the win value
    // is stored before the new scene is built. The property count must come out as 0 here, so the
    // request from the first half must not carry over.
    Loop::Reset();
    Zorvin::RagdollBreak::RegisterGameplay();
    Store()->SetLevelWin(3);
    BuildScene();
    Loop::RunFrames(1);
    EXPECT_EQ(Count("SetPropertyLevel:1"), 0);
    EXPECT_EQ(Count("LogLevelStartWithParameter:4"), 1);
}

// Init has to load the new level before it removes the old one or writes to the store. If it did
// either first, a failed load would leave no level on screen, or a stored level and start count
// for a level that never ran.
TEST_F(GameplayFixture, ALevelWithoutAFileChangesNothing) {
    BuildScene();
    Loop::RunFrames(1);
    Manager* store = Store();
    const LevelController* current = gameplay()->levelController.get();
    ASSERT_TRUE(current);
    EXPECT_THROW(gameplay()->Init(99), engine::ResourceError);
    Loop::RunFrames(1);
    EXPECT_EQ(gameplay()->levelController.get(), current) << "the level on screen stays";
    EXPECT_EQ(store->Level(), 1);
    EXPECT_EQ(store->CountInitLevel(), 1);
}

TEST_F(GameplayFixture, AnUnloadableLevelInProgressFallsBackToTheHomeScreen) {
    Manager* store = Store();
    store->SetPlayedLevels({5});
    store->SetLevel(99);
    // The capture has to exist before the scene is built, as the error is logged while the first
    // frame picks the level.
    engine::LogCapture log;
    BuildScene();
    Loop::RunFrames(1);
    EXPECT_FALSE(gameplay()->levelController);
    EXPECT_TRUE(home->pnlHome->activeSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot resume level 99"));
    EXPECT_EQ(store->Level(), 99) << "the progress is left for a build that has the level";
}

TEST_F(GameplayFixture, TheNextLevelNeverMeetsTheHazardsOfTheOneItReplaces) {
    // Level 3 has spikes where level 2's stickman stands; its own stickman stands clear of them.
    const nlohmann::json spikes = {
        {"id", 9},
        {"name", "Spikes"},
        {"type", ""},
        {"x", 500},
        {"y", 1560},
        {"width", 80},
        {"height", 100},
        {"properties", nlohmann::json::array({{{"name", "tag"}, {"type", "string"}, {"value", "Trap"}}})}};
    WritePlainLevel(3, true, "basic", nlohmann::json::array({spikes}), 200);
    StartLevel(3);  // a first start: any hazard contact wins at once
    ASSERT_EQ(gameplay()->gameplayStatus, Zorvin::GameplayStatus::Playing);
    // Init follows with no frame in between, so level 3 is replaced at the moment its spikes still
    // exist. If they lived on into a physics step, they would touch the new stickman and end the
    // level within these 30 frames.
    gameplay()->Init(2);
    Loop::RunFrames(30);
    EXPECT_EQ(gameplay()->gameplayStatus, Zorvin::GameplayStatus::Playing);
    EXPECT_FALSE(stickman()->isBreak);
}

TEST_F(GameplayFixture, EveryInitReplacesTheLevelAndCountsTheStart) {
    BuildScene();
    Loop::RunFrames(1);
    Manager* store = Store();
    ASSERT_EQ(store->CountInitLevel(), 1);
    const LevelController* first = gameplay()->levelController.get();

    // Starting the level that is already running counts like any other start, so the counter goes
    // from 1 to 2 here and to 3 with level 4.
    gameplay()->Init(1);  // a replay
    EXPECT_EQ(store->CountInitLevel(), 2);
    gameplay()->Init(4);
    EXPECT_EQ(store->CountInitLevel(), 3);
    EXPECT_EQ(store->Level(), 4);
    Loop::RunFrames(1);
    EXPECT_EQ(gameplay()->levelController->levelName, "Plain 4");
    // Only the last level is left under the controller.
    EXPECT_EQ(gameplay()->transform()->childCount(), 1);
    // The first controller has been replaced by now, so its pointer may only be compared and must
    // not be followed.
    EXPECT_NE(gameplay()->levelController.get(), first);
}

TEST_F(GameplayFixture, ALevelStartedDuringInputStepsAloneFromTheFirstStep) {
    // Init from input handling, as a button does; then what the next physics step holds.
    struct StartFromInput : Subsystem {
        int level = 0;
        void PumpInput() override {
            // The exchange hands the level to Init and leaves 0 behind, so the start happens once
            // even if input is pumped again.
            if (level) gameplay()->Init(std::exchange(level, 0));
        }
    };
    // Notes which objects have a body in each physics step. It keeps ids and not pointers, because
    // objects of the replaced level may be gone when the lists are compared.
    struct StepWatch : Subsystem {
        std::vector<std::vector<std::uint64_t>> steps;  // instance ids of the bodies' objects
        void FixedStep(float) override {
            std::vector<std::uint64_t> ids;
            for (const PhysicsBody2D& b : Physics2D::GetBodies())
                if (b.gameObject) ids.push_back(b.gameObject->GetInstanceID());
            steps.push_back(std::move(ids));
        }
    };
    StartLevel(2);
    std::set<std::uint64_t> oldLevel;
    for (const Transform* t :
         gameplay()->levelController->gameObject()->GetComponentsInChildren<Transform>(true))
        oldLevel.insert(t->gameObject()->GetInstanceID());
    StartFromInput start;
    start.level = 3;
    StepWatch watch;
    Loop::AddSubsystem(&start);
    Loop::AddSubsystem(&watch);
    // A frame of exactly one fixed time step gives one physics step, which the size check below
    // relies on. Input is pumped before that step, so the step must already see level 3.
    Loop::Frame(Physics2D::kFixedTimeStep);
    // Both watchers live on this test's stack, so they are taken out of the loop before the first
    // ASSERT, which could leave the function early.
    Loop::RemoveSubsystem(&start);
    Loop::RemoveSubsystem(&watch);
    ASSERT_EQ(gameplay()->levelController->levelName, "Plain 3");
    ASSERT_EQ(watch.steps.size(), 1u);
    int parts = 0;
    for (const std::uint64_t id : watch.steps[0]) {
        EXPECT_EQ(oldLevel.count(id), 0u) << "a body of the replaced level took part in the step";
        // Adds 1 for each part whose object is in the step. The sum equals the number of parts
        // only if the whole new stickman was simulated.
        for (const StickmanPart* p : stickman()->stickmanParts)
            parts += p->gameObject()->GetInstanceID() == id;
    }
    EXPECT_EQ(parts, static_cast<int>(stickman()->stickmanParts.size())) << "the new stickman steps";
}

TEST_F(GameplayFixture, InitPutsTheCameraBackAndRestartsTime) {
    BuildScene();
    Loop::RunFrames(1);
    Camera* cam = gameplay()->cam.get();
    cam->transform()->SetPosition({3, -4, -10});
    cam->orthographicSize = 20;
    // A time scale of 0 is a stopped game. The checks follow Init without a frame in between, so
    // camera and time must be restored by the call itself.
    Time::SetTimeScale(0);
    gameplay()->Init(2);
    EXPECT_EQ(cam->transform()->position(), Vector3(0, 0, -10));
    EXPECT_FLOAT_EQ(cam->orthographicSize, 9.6f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GameplayFixture, AMissingLevelFailsWithItsPath) {
    BuildScene();
    Loop::RunFrames(1);
    try {
        gameplay()->Init(77);
        // Reached only when Init throws nothing; a quiet return would otherwise pass the test.
        FAIL() << "level 77 has no file";
    } catch (const ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("levels/Level_77"), std::string::npos) << e.what();
    }
}

// A screen in pixels and the orthographic size, which is half the view's height in units, expected
// during play and after the win flight.
struct CameraCase {
    int width, height;
    float playing, afterWin;
};

class CameraSizeTest : public GameplayFixture, public testing::WithParamInterface<CameraCase> {};

namespace {
// A backdrop far wider and taller than any win flight: the flight is the game's own.
nlohmann::json WideBackdrop() {
    // Covers x from -4000 to 5080 and y from -4000 to 5920 in map pixels. The collider is turned
    // off so that the backdrop cannot touch the stickman.
    return nlohmann::json::array(
        {{{"id", 90},
          {"name", "Backdrop"},
          {"type", ""},
          {"x", -4000},
          {"y", -4000},
          {"width", 9080},
          {"height", 9920},
          {"properties",
           nlohmann::json::array({{{"name", "color"}, {"type", "color"}, {"value", "#ff90caf9"}},
                                  {{"name", "collider"}, {"type", "bool"}, {"value", false}}})}}});
}
}  // namespace

TEST_P(CameraSizeTest, KeepsTheWidthOfANineBySixteenScreen) {
    const CameraCase& c = GetParam();
    Screen::SetSize(c.width, c.height);
    WritePlainLevel(2, true, "basic", WideBackdrop());
    StartLevel(2);
    EXPECT_NEAR(gameplay()->cam->orthographicSize, c.playing, 1e-4);
    // The flight also zooms out, and 1.2 s is enough for it to end. QuitGame must then bring the
    // playing size back at once, as no frame runs before the last check.
    gameplay()->MoveCamera(nullptr);
    Loop::RunSeconds(1.2);
    EXPECT_NEAR(gameplay()->cam->orthographicSize, c.afterWin, 1e-4);
    gameplay()->QuitGame();
    EXPECT_NEAR(gameplay()->cam->orthographicSize, c.playing, 1e-4);
}

// The visible width is 2 * size * aspect. At 1080 x 2400 that is 2 * 12 * 0.45 = 10.8 units, the
// same as 2 * 9.6 * 0.5625 at 1080 x 1920. The wider 1536 x 2048 keeps 9.6 and simply shows more
// at the sides.
INSTANTIATE_TEST_SUITE_P(Screens, CameraSizeTest,
                         testing::Values(CameraCase{1080, 2400, 12.0f, 16.875f},
                                         CameraCase{1080, 1920, 9.6f, 13.5f},
                                         CameraCase{1536, 2048, 9.6f, 13.5f}));

TEST_F(GameplayFixture, MoveCameraGoesToTheEndPointOrBelowTheFirstPart) {
    WritePlainLevel(2, true, "basic", WideBackdrop());
    StartLevel(2);
    Camera* cam = gameplay()->cam.get();
    const Vector3 torso = part(Torso)->transform()->position();
    gameplay()->MoveCamera(nullptr);
    Loop::RunSeconds(1.1);
    EXPECT_NEAR(cam->transform()->position().x, torso.x, 0.05);
    EXPECT_NEAR(cam->transform()->position().y, torso.y - 5, 0.05);
    EXPECT_FLOAT_EQ(cam->transform()->position().z, -10);

    GameObject* end = GameObject::Create("End");
    end->transform()->SetPosition({2, 7, 0});
    // With an end point the camera takes its x and y exactly, without the 5 units downwards, and
    // keeps its own z of -10.
    gameplay()->MoveCamera(end->transform());
    Loop::RunSeconds(1.1);
    EXPECT_EQ(cam->transform()->position(), Vector3(2, 7, -10));
}

TEST_F(GameplayFixture, QuitGameLetsGoAndRemovesTheLevelButKeepsThePlayState) {
    StartLevel(2);
    // The body is hung on the spring directly, without a press, to put QuitGame in the middle of a
    // drag.
    gameplay()->springJoint2D->SetConnectedBody(part(Torso)->rb);
    gameplay()->QuitGame();
    EXPECT_FALSE(gameplay()->springJoint2D->connectedBody());
    EXPECT_FALSE(gameplay()->line->enabled());
    EXPECT_FALSE(gameplay()->levelController);
    EXPECT_EQ(gameplay()->gameplayStatus, Zorvin::GameplayStatus::Playing);
    // The controller reference is cleared at once, but the level's object is only looked for after
    // a frame, when its removal has taken effect.
    Loop::RunFrames(1);
    EXPECT_EQ(gameplay()->transform()->childCount(), 0);
}

}  // namespace
}  // namespace gameplay_test
