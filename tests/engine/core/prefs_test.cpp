#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "support/TempDir.h"
#include "support/WorldTest.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class Prefs : public test_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Paths::SetDataDir(dir.path());
    }
    test_support::TempDir dir{"snapdoll-prefs"};
};
}  // namespace

TEST_F(Prefs, TypedValuesWithDefaults) {
    EXPECT_FALSE(PlayerPrefs::HasKey("LevelWon"));
    EXPECT_EQ(PlayerPrefs::GetInt("LevelWon", 7), 7);
    PlayerPrefs::SetInt("LevelWon", 3);
    PlayerPrefs::SetFloat("volume", 0.5f);
    PlayerPrefs::SetString("name", "Trần Văn — ✓");
    EXPECT_EQ(PlayerPrefs::GetInt("LevelWon"), 3);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Trần Văn — ✓");
    // A key read as another type gives the default, as with the engines we mirror.
    EXPECT_EQ(PlayerPrefs::GetInt("name", -1), -1);
    PlayerPrefs::SetString("LevelWon", "x");
    EXPECT_EQ(PlayerPrefs::GetInt("LevelWon", -2), -2);
    PlayerPrefs::DeleteKey("volume");
    EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
}

TEST_F(Prefs, ASetValueSurvivesTheProcessDyingRightAfter) {
    // The child sets values and dies without any clean-up; the parent must read them.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        PlayerPrefs::SetInt("CountInitLevel", 42);
        PlayerPrefs::SetString("IsUseSkin", "1");
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("CountInitLevel"), 42);
    EXPECT_EQ(PlayerPrefs::GetString("IsUseSkin"), "1");
}

TEST_F(Prefs, FollowsTheDataFolder) {
    PlayerPrefs::SetInt("k", 1);
    const fs::path other = dir / "other";
    Paths::SetDataDir(other);
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    EXPECT_TRUE(fs::exists(other / "prefs.sqlite"));
}
