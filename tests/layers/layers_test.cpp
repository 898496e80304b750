// Includes point one way through the layers (scripts/check-layers.py): the tree as it stands,
// and small trees that break each rule once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Runs the real check script over a folder and looks at its exit status and output. GoogleTest
// builds a new fixture for each test, so tree_ starts empty every time.
class Layers : public ::testing::Test {
protected:
    void SetUp() override {
        const auto python = test_support::FindProgram("python3");
        // A fatal failure in SetUp keeps the test body from running, so Check never starts with an
        // empty python_.
        ASSERT_TRUE(python) << "python3 runs the check (scripts/setup.sh installs it)";
        python_ = *python;
    }

    // The script comes from the source tree whatever `root` is; only the tree it inspects changes.
    test_support::RunResult Check(const fs::path& root) const {
        test_support::RunOptions options;
        // Keeps Python from leaving compiled files behind in the source tree.
        options.env = {{"PYTHONDONTWRITEBYTECODE", "1"}};
        return test_support::RunProgram(
            python_,
            {(fs::path(SNAPDOLL_SOURCE_DIR) / "scripts" / "check-layers.py").string(), root.string()},
            options);
    }

    // A file of the small tree, holding `text`.
    void Write(const std::string& path, const std::string& text) const {
        const fs::path file = tree_.path() / path;
        // An ofstream does not create folders, so they are made first. The stream is a temporary,
        // closed at the end of its statement, so Check finds the whole text on disk.
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    fs::path python_;
    test_support::TempDir tree_;
};

TEST_F(Layers, EveryIncludeOfTheTreePointsDown) {
    const auto r = Check(SNAPDOLL_SOURCE_DIR);
    EXPECT_EQ(r.exit, 0) << r.out << r.err;
}

TEST_F(Layers, IncludesOfTheOwnLayerAndBelowPass) {
    Write("engine/src/app/Window.h", "");
    Write("engine/src/app/App.cpp", "#include \"app/Window.h\"\n#include <SDL.h>\n");  // engine-private
    Write("sdk/sim/Services.h", "#include \"engine/Log.h\"\n");
    Write("game/data/Manager.h", "#include \"sdk/sim/Services.h\"\n");
    Write("game/screens/UIHome.cpp",
          "#include \"game/gameplay/GameplayController.h\"\n#include \"game/screens/Theme.h\"\n");
    Write("app/main.cpp", "#include \"game/screens/UIHome.h\"\n");
    const auto r = Check(tree_.path());
    EXPECT_EQ(r.exit, 0) << r.out << r.err;
}

TEST_F(Layers, EachIncludeThatRunsUpIsNamedWithBothEnds) {
    const struct {
        const char* file;
        const char* text;
        const char* fault;
    } cases[] = {
        {"game/data/Manager.cpp", "#include \"game/services/bridge/BridgeController.h\"\n",
         "game/data/Manager.cpp:1: includes game/services/bridge/BridgeController.h, of game/services/, a "
         "layer "
         "above game/data/"},
        {"game/gameplay/GameplayController.cpp", "// the HUD\n#include \"game/screens/UIInGame.h\"\n",
         "game/gameplay/GameplayController.cpp:2: includes game/screens/UIInGame.h, of game/screens/"},
        {"sdk/ads/AdSdks.cpp", "#include \"game/services/bridge/AnalyticsManager.h\"\n",
         "sdk/ads/AdSdks.cpp:1: includes game/services/bridge/AnalyticsManager.h, of game/services/, a layer "
         "above "
         "sdk/"},
        {"engine/src/core/Scene.cpp", "#include \"app/scenes/GameScene.h\"\n",
         "engine/src/core/Scene.cpp:1: includes app/scenes/GameScene.h, of app/, a layer above engine/"},
        {"game/screens/qc/QC.cpp", "#include <SDL.h>\n",
         "game/screens/qc/QC.cpp:1: includes <SDL.h>; only the engine"},
        {"game/services/time/TimeFormat.cpp", "#include <curl/curl.h>\n",
         "game/services/time/TimeFormat.cpp:1: includes <curl/curl.h>; only the engine"},
        {"game/services/bridge/AnalyticsManager.h", "#include \"bridge/AdsEvent.h\"\n",
         "game/services/bridge/AnalyticsManager.h:1: includes \"bridge/AdsEvent.h\"; name it from the top of "
         "the tree"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Each case has its own tree: a file left by an earlier case would still fail the check,
        // and exit status 1 would prove nothing about the current one.
        test_support::TempDir tree;
        const fs::path file = tree.path() / c.file;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << c.text;
        const auto r = Check(tree.path());
        EXPECT_EQ(r.exit, 1);
        EXPECT_NE(r.out.find(c.fault), std::string::npos) << r.out;
    }
}

}  // namespace
