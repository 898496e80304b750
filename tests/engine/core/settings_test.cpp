/*
 * Covers what is read from the assets folder, settings and text resources, and beside that the
 * seeded random numbers and the log capture. The fixture writes a small folder, points Paths at it
 * and reloads the settings; a test that rewrites settings.json reloads them again before it reads.
 * The tests on failures look into the exception's text, which has to name the file or resource at
 * fault without giving away the values inside.
 */
#include "engine/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "support/Env.h"
#include "support/TempDir.h"
#include "support/WorldTest.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class AssetsFolder : public test_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        fs::create_directories(dir / "levels");
        // count is a number so that a test can ask for it as text. Each temporary stream closes at
        // the end of its statement, so both files are complete before Reload.
        std::ofstream(dir / "settings.json") << R"({"save_pass_phrase": "abcd", "count": 3})";
        std::ofstream(dir / "levels" / "note.txt") << "hello";
        Paths::SetAssetsDir(dir);
        Settings::Reload();
    }
    // Keeps the variable unset for the test; a value from the shell that runs the tests would
    // otherwise win over the file.
    test_support::ScopedEnv pass_{"SNAPDOLL_TEST_PASS", std::nullopt};
    test_support::TempDir dir{"snapdoll-assets"};
};
}  // namespace

TEST_F(AssetsFolder, SettingsComeFromTheFileUnlessTheEnvironmentSaysOtherwise) {
    EXPECT_EQ(Settings::GetString("save_pass_phrase", "SNAPDOLL_TEST_PASS"), "abcd");
    // No Reload comes between this line and the next read, so the environment has to be looked at
    // when the value is asked for.
    const test_support::ScopedEnv pass("SNAPDOLL_TEST_PASS", "wxyz");
    EXPECT_EQ(Settings::GetString("save_pass_phrase", "SNAPDOLL_TEST_PASS"), "wxyz");
    try {
        // The number 3 is not turned into text: a value of the wrong type throws, with the file
        // and the key in the message.
        Settings::GetString("count");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("settings.json"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("count"), std::string::npos);
    }
}

TEST_F(AssetsFolder, ABrokenSettingsFileIsNamedWithoutQuotingItsValues) {
    struct Case {
        std::string text;
        const char* reason;
    };
    // Text cut off inside a string, brackets 5000 deep, a number too large for a double, and an
    // array where an object belongs. The second is well-formed JSON, so the depth limit alone
    // refuses it. The same phrase stands in each, to be looked for in the message.
    const Case cases[] = {
        {R"({"save_pass_phrase": "s3cr3t-phrase)", "not valid JSON"},
        {R"({"save_pass_phrase": "s3cr3t-phrase", "x": )" + std::string(5000, '[') + std::string(5000, ']') +
             "}",
         "nested deeper than 16 levels"},
        {R"({"save_pass_phrase": "s3cr3t-phrase", "x": 1e99999})", "not valid JSON"},
        {R"(["s3cr3t-phrase"])", "must hold a JSON object"},
    };
    for (const Case& c : cases) {
        std::ofstream(dir / "settings.json", std::ios::trunc) << c.text;
        Settings::Reload();
        try {
            Settings::GetString("save_pass_phrase");
            ADD_FAILURE() << c.reason << ": read";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            // rfind from position 0 can match at the very start and nowhere else, so the message
            // has to begin with the path and a colon.
            EXPECT_EQ(what.rfind((dir / "settings.json").string() + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.reason), std::string::npos) << what;
            // JSON parsers often quote the text around a fault, which here would be the phrase or
            // the large number.
            EXPECT_EQ(what.find("s3cr3t"), std::string::npos) << what;
            EXPECT_EQ(what.find("99999"), std::string::npos) << what;
        }
    }
}

TEST_F(AssetsFolder, ResourcesResolveInsideTheAssetsFolderOnly) {
    EXPECT_EQ(Resources::LoadText("levels/note"), "hello");
    // A name missing inside the folder, one that climbs out of it and an absolute path fail in the
    // same way, with the name as it was asked for in the message.
    for (const char* bad : {"levels/missing", "../etc/passwd", "/etc/passwd"}) {
        try {
            Resources::LoadText(bad);
            ADD_FAILURE() << bad;
        } catch (const ResourceError& e) {
            EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
        }
    }
}

TEST(RandomTest, SeededAndWithTheRangeConventions) {
    Random::InitState(7);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 3));
    Random::InitState(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 3), first[static_cast<size_t>(i)]);
    bool sawTop = false;
    // The integer range leaves out its upper end, giving 0 to 2, while the float range may reach
    // 2.0. Over 2000 draws a sound generator is practically certain to give a 2 at least once, so
    // sawTop does not fail by chance.
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(0, 3);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3);
        const float f = Random::Range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
        sawTop = sawTop || v == 2;
    }
    EXPECT_TRUE(sawTop);
    // An empty range gives its lower end and is no error.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(LogTest, CaptureSeesEveryLevel) {
    LogCapture cap;
    Debug::Log("TIME OUT!");
    Debug::LogWarning("w");
    Debug::LogError("e");
    EXPECT_TRUE(cap.Contains(LogLevel::Info, "TIME OUT!"));
    EXPECT_TRUE(cap.Contains(LogLevel::Warning, "w"));
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "e"));
    EXPECT_EQ(cap.lines.size(), 3u);
}
