// The quality-check component: key chords for window sizes, their lock-out, and the data wipe.
#include "game/screens/qc/QC.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "UiDataFixture.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace {

// Each test starts with one QC component in qc_ that has already been through a frame, so a
// component added later in a test is certain to be the second.
class QCTest : public ui_test::UiDataFixture {
protected:
    void SetUp() override {
        UiDataFixture::SetUp();
        qc_ = engine::GameObject::Create("QC")->AddComponent<QC>();
        engine::Loop::RunFrames(1);
    }
    // Holds the keys down from the next frame on.
    static void Hold(const std::vector<std::string>& keys) {
        // All events are queued for the same coming frame, and the single frame run afterwards
        // delivers them together. The order of the keys in the list therefore does not matter.
        for (const auto& k : keys) engine::InputInjector::Key(engine::Time::frameCount() + 1, k, true);
        engine::Loop::RunFrames(1);
    }
    static void Let(const std::vector<std::string>& keys) {
        // Only the named keys go up. A key left out stays held and can complete the next chord,
        // which the lock-out test relies on.
        for (const auto& k : keys) engine::InputInjector::Key(engine::Time::frameCount() + 1, k, false);
        engine::Loop::RunFrames(1);
    }
    static int ScreenChanges(const engine::LogCapture& log) {
        int n = 0;
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test.
        for (const auto& l : log.lines)
            if (l.text.rfind("QC: screen", 0) == 0) ++n;
        return n;
    }

    QC* qc_ = nullptr;
};

TEST_F(QCTest, EachChordGivesItsSizeAndCtrlMakesItFullScreen) {
    struct Case {
        std::vector<std::string> keys;
        int width, height;
        bool fullScreen;
    };
    const Case cases[] = {
        {{"left ctrl", "left shift", "f"}, 1920, 1080, true},
        {{"right ctrl", "left shift", "g"}, 1080, 1920, true},
        {{"left ctrl", "right shift", "v"}, 1080, 1080, true},
        {{"left ctrl", "left shift", "n"}, 1350, 1080, true},
        {{"right ctrl", "right shift", "b"}, 1080, 1350, true},
        {{"left shift", "f"}, 1920, 1080, false},
        {{"right shift", "g"}, 1080, 1920, false},
        {{"left shift", "v"}, 1080, 1080, false},
        {{"left shift", "n"}, 1350, 1080, false},
        {{"left shift", "b"}, 1080, 1350, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.back() + (c.fullScreen ? " full" : " windowed"));
        // lastResolution is static and outlives each case. Zeroing it makes an ignored chord fail
        // here instead of passing on what the previous case left behind.
        QC::lastResolution = {0, 0, false};
        Hold(c.keys);
        EXPECT_EQ(QC::lastResolution.width, c.width);
        EXPECT_EQ(QC::lastResolution.height, c.height);
        EXPECT_EQ(QC::lastResolution.fullScreen, c.fullScreen);
        EXPECT_EQ(engine::Screen::width(), c.width) << "the headless screen follows";
        EXPECT_EQ(engine::Screen::height(), c.height);
        Let(c.keys);
        // The half-second lock-out has to run out before the next case, or its chord would be
        // ignored. 0.55 leaves a small margin.
        RunSeconds(0.55);
    }
}

TEST_F(QCTest, ALetterWithoutShiftOrWithCtrlAloneDoesNothing) {
    engine::LogCapture log;
    for (const std::vector<std::string>& keys :
         {std::vector<std::string>{"f"}, {"left ctrl", "g"}, {"right ctrl", "b"}}) {
        // No wait is needed between these cases, because a combination that does nothing starts no
        // lock-out.
        Hold(keys);
        Let(keys);
    }
    EXPECT_EQ(ScreenChanges(log), 0);
    // The flag is true while a lock-out runs, so false here shows that none of the three
    // combinations was taken as a chord.
    EXPECT_FALSE(qc_->isAllowKeyCode);
}

TEST_F(QCTest, AChordWithinHalfASecondIsIgnoredAndAHeldChordRepeats) {
    engine::LogCapture log;
    Hold({"left shift", "f"});
    EXPECT_TRUE(qc_->isAllowKeyCode);
    // Shift stays down, so pressing G alone in the next step forms the chord Shift + G.
    Let({"f"});
    Hold({"g"});  // Shift + G 2 frames later: locked out
    // F gives 1920 x 1080 and G gives 1080 x 1920, so a height of 1080 means that F is still the
    // last chord taken.
    EXPECT_EQ(QC::lastResolution.height, 1080);
    RunSeconds(0.5);
    EXPECT_EQ(QC::lastResolution.height, 1920) << "taken once the lock-out ends";
    // Held on: once every half second.
    const int before = ScreenChanges(log);
    // Just over one second holds two half-second periods but not a third, so exactly two more
    // changes are expected.
    RunSeconds(1.02);
    EXPECT_EQ(ScreenChanges(log) - before, 2);
}

TEST_F(QCTest, CtrlShiftCWipesPreferencesFilesAndFoldersButLogsThenReloadsTheGame) {
    engine::SceneManager::RegisterScene(1, "Game",
                                        [](engine::Scene&) { engine::GameObject::Create("GameMarker"); });
    WakeStore();  // writes its two save files
    engine::PlayerPrefs::SetInt("LevelWon", 12);
    // The folder is nested and holds a file, so the wipe has to remove whole trees and not just
    // empty folders.
    std::filesystem::create_directories(data_ / "videos" / "cache");
    std::ofstream(data_ / "videos" / "cache" / "a.mp4") << "x";
    std::ofstream(data_ / "game.log") << "kept";
    // A folder is kept too, even though its name ends in .logs and not in .log.
    std::filesystem::create_directories(data_ / "old.logs");
    std::ofstream(data_ / "notes.txt") << "gone";

    engine::LogCapture log;
    Hold({"left ctrl", "left shift", "c"});
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("LevelWon"));
    EXPECT_FALSE(std::filesystem::exists(data_ / "PlayerData.txt"));
    EXPECT_FALSE(std::filesystem::exists(data_ / "PlayerSettings.txt"));
    EXPECT_FALSE(std::filesystem::exists(data_ / "notes.txt"));
    EXPECT_FALSE(std::filesystem::exists(data_ / "videos"));
    EXPECT_TRUE(std::filesystem::exists(data_ / "game.log"));
    EXPECT_TRUE(std::filesystem::exists(data_ / "old.logs"));
    EXPECT_TRUE(log.Contains("Clear file at: " + (data_ / "notes.txt").string()));
    EXPECT_TRUE(log.Contains("Clear Folder at: " + (data_ / "videos").string()));
    // An entry that is kept must not be reported as cleared either.
    EXPECT_FALSE(log.Contains("game.log"));

    EXPECT_EQ(engine::GameObject::Find("GameMarker"), nullptr) << "the reload waits for the lock-out";
    // The chord is released before the lock-out ends. Held on, it would count again and wipe a
    // second time.
    Let({"left ctrl", "left shift", "c"});
    RunSeconds(0.55);
    // The marker is created only by the builder registered for scene 1, so finding it proves that
    // this scene was loaded.
    EXPECT_NE(engine::GameObject::Find("GameMarker"), nullptr);
    EXPECT_EQ(QC::instance.get(), qc_) << "the component survives the reload";
    EXPECT_FALSE(qc_->isAllowKeyCode);
    // The registered scene would otherwise stay behind for the tests that follow.
    engine::SceneManager::ClearRegistry();
}

TEST_F(QCTest, ASecondComponentRemovesItself) {
    engine::GameObject::Create("QC2")->AddComponent<QC>();
    engine::Loop::RunFrames(1);
    EXPECT_EQ(QC::instance.get(), qc_);
    // The lookup of QC2 must still succeed: only the surplus component goes, while its game object
    // stays.
    EXPECT_EQ(engine::GameObject::Find("QC2")->GetComponent<QC>(), nullptr);
}

}  // namespace
