// --level N --watch on a temporary level file: each save (written in place, or written beside
// and renamed over, as editors do) makes the level again on the next frame with the camera left
// where it is; a save that does not load keeps the level on screen and shows why, naming the
// file, the object and the field, until a save that loads.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/watch/LevelWatch.h"
#include "game/gameplay/GameplayFixture.h"

namespace gameplay_test {
namespace {

using Zorvin::LevelWatch;

class LevelWatchTest : public GameplayFixture {
protected:
    fs::path LevelPath() const { return assets_ / "levels" / "Level_3.tmj"; }
    // Level 3 with the stickman `px` pixels from the left.
    void Save(int px) { WritePlainLevel(3, true, "basic", nlohmann::json::array(), px); }
    static float StickmanX() { return stickman()->transform()->position().x; }
};

TEST_F(LevelWatchTest, ASaveShowsOnTheNextFrameAndABrokenOneKeepsTheLevelAndSaysWhy) {
    Save(540);
    BuildScene();
    LevelWatch* watch = LevelWatch::Launch(3, true);
    Loop::RunFrames(2);
    ASSERT_TRUE(gameplay()->levelController);
    EXPECT_EQ(gameplay()->levelController->levelName, "Plain 3");
    EXPECT_EQ(watch->file(), LevelPath());
    const float startX = StickmanX();
    // Where the designer has moved the camera stays.
    gameplay()->cam->transform()->SetPosition({1.5f, -2.0f, -10.0f});
    gameplay()->cam->orthographicSize = 7.5f;

    // Written in place.
    Save(300);
    Loop::RunFrames(1);
    EXPECT_EQ(watch->reloads(), 1);
    EXPECT_NEAR(StickmanX(), startX - 2.4f, 0.05f);
    EXPECT_EQ(gameplay()->cam->transform()->position(), (engine::Vector3{1.5f, -2.0f, -10.0f}));
    EXPECT_FLOAT_EQ(gameplay()->cam->orthographicSize, 7.5f);
    EXPECT_EQ(gameplay()->gameplayStatus, Zorvin::GameplayStatus::Playing);

    // Written beside and renamed over.
    WritePlainLevel(4, true, "basic", nlohmann::json::array(), 700);
    fs::rename(assets_ / "levels" / "Level_4.tmj", LevelPath());
    Loop::RunFrames(1);
    EXPECT_EQ(watch->reloads(), 2);
    EXPECT_NEAR(StickmanX(), startX + 1.6f, 0.05f);

    // Broken: the level on screen stays, the overlay says why.
    const engine::Ref<Zorvin::RagdollBreak::LevelController> shown = gameplay()->levelController;
    nlohmann::json broken = nlohmann::json::parse(test_support::ReadFile(LevelPath()));
    broken["layers"][0]["objects"][3]["x"] = "left";
    std::ofstream(LevelPath()) << broken.dump(1);
    Loop::RunFrames(1);
    EXPECT_EQ(watch->reloads(), 2);
    EXPECT_TRUE(watch->overlayShown());
    EXPECT_NE(watch->error().find(LevelPath().string() + ": object 'Stickman' (id 4): field 'x': "),
              std::string::npos)
        << watch->error();
    EXPECT_EQ(gameplay()->levelController.get(), shown.get());
    EXPECT_TRUE(shown->gameObject()->activeInHierarchy());
    EXPECT_NEAR(StickmanX(), startX + 1.6f, 0.05f);

    // Mended.
    Save(540);
    Loop::RunFrames(1);
    EXPECT_EQ(watch->reloads(), 3);
    EXPECT_FALSE(watch->overlayShown());
    EXPECT_EQ(watch->error(), "");
    EXPECT_NEAR(StickmanX(), startX, 0.05f);
}

TEST_F(LevelWatchTest, OtherFilesOfTheFolderAreNotTheLevels) {
    Save(540);
    BuildScene();
    LevelWatch* watch = LevelWatch::Launch(3, true);
    Loop::RunFrames(2);
    WritePlainLevel(5, true, "basic", nlohmann::json::array(), 300);
    std::ofstream(assets_ / "levels" / "Level_3.tmj.notes") << "moved the stickman";
    Loop::RunFrames(2);
    EXPECT_EQ(watch->reloads(), 0);
}

}  // namespace
}  // namespace gameplay_test
