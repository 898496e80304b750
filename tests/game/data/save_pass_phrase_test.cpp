/*
 * Tests where the save pass phrase comes from: the SNAPDOLL_SAVE_PASS variable if it holds text,
 * otherwise the save_pass_phrase field of settings.json. The fixture points the assets folder at a
 * temporary one, where tests write their own settings file; the last test switches to the real
 * assets.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Paths.h"
#include "engine/Settings.h"
#include "game/data/SavePassPhrase.h"
#include "support/Env.h"
#include "support/TempDir.h"
#include "support/WorldTest.h"

namespace {

namespace fs = std::filesystem;

class SavePassPhraseTest : public test_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Paths::SetAssetsDir(dir_);
        // Comes after the folder change so that settings from an earlier folder are not kept. The
        // first test writes its file after this call without reloading, so it relies on the file
        // being read later.
        engine::Settings::Reload();
    }
    void WriteSettings(const std::string& json) { test_support::WriteFile(dir_ / "settings.json", json); }
    test_support::ScopedEnv noPass_{"SNAPDOLL_SAVE_PASS", std::nullopt};
    test_support::TempDir dir_{"snapdoll-pass-test"};
};

TEST_F(SavePassPhraseTest, ComesFromTheSettingsUnlessTheEnvironmentOverridesIt) {
    struct Case {
        const char* env;  // nullptr: unset
        const char* expected;
    };
    WriteSettings(R"({"save_pass_phrase": "k3y9"})");
    // An empty variable counts as unset, so the second case still gives k3y9.
    for (const Case& c : {Case{nullptr, "k3y9"}, Case{"", "k3y9"}, Case{"from-env", "from-env"}}) {
        if (c.env)
            ::setenv("SNAPDOLL_SAVE_PASS", c.env, 1);
        else
            ::unsetenv("SNAPDOLL_SAVE_PASS");
        EXPECT_EQ(SavePassPhrase(), c.expected) << (c.env ? c.env : "(unset)");
    }
}

TEST_F(SavePassPhraseTest, AMissingOrEmptySettingNamesTheFileAndField) {
    for (const char* json :
         {R"({"save_pass_phrase": ""})", R"({"other": "x"})", R"({"save_pass_phrase": 12})"}) {
        WriteSettings(json);
        // Each round rewrites the same file, so the settings read in the round before must be
        // dropped.
        engine::Settings::Reload();
        try {
            SavePassPhrase();
            ADD_FAILURE() << json << " gave a phrase";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("settings.json"), std::string::npos) << what;
            EXPECT_NE(what.find("save_pass_phrase"), std::string::npos) << what;
        }
    }
}

TEST_F(SavePassPhraseTest, TheShippedSettingsHoldOne) {
    engine::Paths::SetAssetsDir(fs::path(SNAPDOLL_SOURCE_DIR) / "assets");
    engine::Settings::Reload();
    EXPECT_FALSE(SavePassPhrase().empty());
}

}  // namespace
