#pragma once
// A private data folder and assets folder (its settings.json holding the save pass phrase) for
// tests of the player store and the components that read it; the scene is emptied around
// each test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "data/Manager.h"
#include "data/SaveSystem.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/Settings.h"

namespace store_test {

inline constexpr const char* kPass = "m4ng";
inline constexpr const char* kNewProgress = R"({"Level":1,"PlayedLevels":[],"SkinId":-1,"UnlockedSkins":[]})";
inline constexpr const char* kNewSettings =
    R"({"isMuteMusic":false,"isMuteSound":false,"isOffVibration":false})";

class StoreFixture : public testing::Test {
protected:
    void SetUp() override {
        if (const char* v = std::getenv("SNAPDOLL_SAVE_PASS")) savedPass_ = v;
        ::unsetenv("SNAPDOLL_SAVE_PASS");
        std::string pattern = (std::filesystem::temp_directory_path() / "snapdoll-store-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        data_ = root_ / "data";
        assets_ = root_ / "assets";
        std::filesystem::create_directories(data_);
        std::filesystem::create_directories(assets_);
        std::ofstream(assets_ / "settings.json") << R"({"save_pass_phrase": ")" << kPass << "\"}";
        engine::Loop::Reset();
        engine::PlayerPrefs::Close();
        engine::Paths::SetDataDir(data_);
        engine::Paths::SetAssetsDir(assets_);
        engine::Settings::Reload();
    }
    void TearDown() override {
        engine::Loop::Reset();
        engine::PlayerPrefs::Close();
        engine::Paths::Reset();
        engine::Settings::Reload();
        if (savedPass_) ::setenv("SNAPDOLL_SAVE_PASS", savedPass_->c_str(), 1);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    static Zorvin::Manager* WakeStore() {
        return engine::GameObject::Create("Manager")->AddComponent<Zorvin::Manager>();
    }

    static std::string ReadFile(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteFile(const std::filesystem::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
    }
    // The plain JSON of a save file of the data folder.
    static std::optional<std::string> Plain(const char* name) { return SaveSystem::ReadString(name, kPass); }
    std::filesystem::path SaveFile(const char* name) const { return data_ / (std::string(name) + ".txt"); }

    std::filesystem::path root_, data_, assets_;

private:
    std::optional<std::string> savedPass_;
};

}  // namespace store_test
