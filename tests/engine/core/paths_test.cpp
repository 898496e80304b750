// The data and assets folders are named after the program the engine is told of, never after
// one it knows itself.
#include "engine/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "support/Env.h"
#include "support/TempDir.h"
#include "support/WorldTest.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test_support::ScopedEnv;

// The program name and the assets setting are process-wide, so the fixture must hand them back.
// saved_ is filled when the fixture is constructed, before a test body can change the name, and
// TearDown restores it before the base class takes its own turn.
class PathsTest : public test_support::WorldTest {
protected:
    void TearDown() override {
        Paths::SetProgramName(saved_);
        Paths::SetInstalledAssets({});
        WorldTest::TearDown();
    }
    const std::string saved_ = Paths::ProgramName();
    test_support::TempDir dir_{"paths"};
};

TEST_F(PathsTest, TheDataFolderIsNamedAfterTheProgram) {
    ScopedEnv xdg("XDG_DATA_HOME", (dir_ / "xdg").string());
    ScopedEnv home("HOME", (dir_ / "home").string());
    struct Case {
        const char* program;
        std::optional<std::string> variable, xdg;
        fs::path expected;
    };
    const Case cases[] = {
        {"toy-box", std::nullopt, (dir_ / "xdg").string(), dir_ / "xdg" / "toy-box"},
        {"toy-box", std::nullopt, std::nullopt, dir_ / "home" / ".local" / "share" / "toy-box"},
        {"toy-box", (dir_ / "mine").string(), (dir_ / "xdg").string(), dir_ / "mine"},
        {"snapdoll", std::nullopt, (dir_ / "xdg").string(), dir_ / "xdg" / "snapdoll"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.string());
        // These variables last for one row only. A value left over from the "mine" row would
        // decide the "snapdoll" row and the check after the loop.
        ScopedEnv variable("TOY_BOX_DATA_DIR", c.variable);
        ScopedEnv other("SNAPDOLL_DATA_DIR", std::nullopt);
        ScopedEnv where("XDG_DATA_HOME", c.xdg);
        // The name also decides which variable is read: "toy-box" gives TOY_BOX_DATA_DIR, in
        // capitals and with the dash as an underscore. When set, it wins over XDG_DATA_HOME, and
        // its folder is used as it is, with no program name appended.
        Paths::SetProgramName(c.program);
        EXPECT_EQ(Paths::DataDirPath(), c.expected);
    }
    // Another program's variable is not read.
    ScopedEnv variable("SNAPDOLL_DATA_DIR", (dir_ / "not-ours").string());
    Paths::SetProgramName("toy-box");
    EXPECT_EQ(Paths::DataDirPath(), dir_ / "xdg" / "toy-box");
}

TEST_F(PathsTest, NoProgramNameAndNoFolderIsAnError) {
    Paths::SetProgramName("");
    EXPECT_THROW(Paths::DataDirPath(), std::logic_error);
    // A folder given outright needs no program name, so the name stays empty here on purpose.
    Paths::SetDataDir(dir_ / "given");
    EXPECT_EQ(Paths::DataDirPath(), dir_ / "given");
}

TEST_F(PathsTest, TheAssetsVariableIsTheProgramsOwn) {
    Paths::SetProgramName("toy-box");
    ScopedEnv variable("TOY_BOX_ASSETS_DIR", (dir_ / "art").string());
    EXPECT_EQ(Paths::AssetsDir(), dir_ / "art");
}

}  // namespace
}  // namespace engine
