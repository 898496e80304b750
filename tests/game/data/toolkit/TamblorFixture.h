/*
 * Gives toolkit tests a repeatable world: SetUp builds both folders under one temporary root,
 * points the engine's paths at them, reloads the settings and seeds the random source. The
 * environment overrides are members, so they are in force before SetUp runs.
 */
#pragma once
// A private data folder and assets folder (with its own settings.json) for each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "support/Env.h"
#include "support/TempDir.h"
#include "support/WorldTest.h"

namespace tamblor_test {

inline constexpr const char* kPassPhrase = "kat-pass1";
inline constexpr const char* kIv = "0123456789abcdef";

class TamblorFixture : public test_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        std::filesystem::create_directories(data_);
        // assets_ is not created beforehand, so this relies on WriteFile making the parent folder.
        WriteFile(assets_ / "settings.json", std::string(R"({"text_pass_phrase": ")") + kPassPhrase +
                                                 R"(", "text_iv": ")" + kIv + "\"}");
        engine::Paths::SetDataDir(data_);
        engine::Paths::SetAssetsDir(assets_);
        // Has to follow both the writing of settings.json and SetAssetsDir; an earlier reload
        // would not see this test's phrase and iv.
        engine::Settings::Reload();
        // A fixed seed makes the draws the same on each run, so tests with tolerances do not fail
        // by chance.
        engine::Random::InitState(20240210u);
    }
    static void WriteFile(const std::filesystem::path& p, const std::string& text) {
        test_support::WriteFile(p, text);
    }
    static std::string ReadFile(const std::filesystem::path& p) { return test_support::ReadFile(p); }

    // The text cipher's settings come from the assets, not from the developer's environment.
    test_support::ScopedEnv noPass_{"SNAPDOLL_TEXT_PASS", std::nullopt};
    test_support::ScopedEnv noIv_{"SNAPDOLL_TEXT_IV", std::nullopt};
    test_support::TempDir root_{"tamblor"};
    // Built from root_, which must therefore stay declared above.
    const std::filesystem::path data_ = root_ / "data";
    const std::filesystem::path assets_ = root_ / "assets";
};

}  // namespace tamblor_test
