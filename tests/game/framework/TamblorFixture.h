/*
 * Gives each test its own Tamblor settings and files and puts the engine back afterwards. SetUp
 * writes settings.json and clears the two environment variables, which would otherwise override
 * it, before it points Paths at the new folders and reloads Settings. TearDown undoes this in the
 * same manner.
 */
#pragma once
// A private data folder and assets folder (with its own settings.json) for each test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Settings.h"

namespace tamblor_test {

// Nine characters here and 16 ASCII characters below are the lengths Tamblor accepts. The cipher
// texts written out in the tests depend on both values.
inline constexpr const char* kPassPhrase = "kat-pass1";
inline constexpr const char* kIv = "0123456789abcdef";

class TamblorFixture : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tamblor-XXXXXX").string();
        // mkdtemp writes the final name over the X characters in place, so the string must be
        // modifiable and is read back afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        data_ = root_ / "data";
        assets_ = root_ / "assets";
        std::filesystem::create_directories(data_);
        std::filesystem::create_directories(assets_);
        WriteFile(assets_ / "settings.json", std::string(R"({"text_pass_phrase": ")") + kPassPhrase +
                                                 R"(", "text_iv": ")" + kIv + "\"}");
        unsetenv("SNAPDOLL_TEXT_PASS");
        unsetenv("SNAPDOLL_TEXT_IV");
        engine::Paths::SetDataDir(data_);
        engine::Paths::SetAssetsDir(assets_);
        engine::Settings::Reload();
        engine::Random::InitState(20240210u);
    }
    void TearDown() override {
        unsetenv("SNAPDOLL_TEXT_PASS");
        unsetenv("SNAPDOLL_TEXT_IV");
        engine::Paths::Reset();
        engine::Settings::Reload();
        // With an error code, a failed removal does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    static void WriteFile(const std::filesystem::path& p, const std::string& text) {
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    static std::string ReadFile(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path root_, data_, assets_;
};

}  // namespace tamblor_test
