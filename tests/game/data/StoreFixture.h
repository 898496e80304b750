#pragma once
// A private data folder and assets folder (its settings.json holding the save pass phrase) for
// tests of the player store and the components that read it; the scene is emptied around
// each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/Settings.h"
#include "game/data/Manager.h"
#include "game/data/SaveSystem.h"
#include "support/Env.h"
#include "support/TempDir.h"
#include "support/WorldTest.h"

namespace store_test {

inline constexpr const char* kPass = "m4ng";
inline constexpr const char* kNewProgress = R"({"Level":1,"PlayedLevels":[],"SkinId":-1,"UnlockedSkins":[]})";
inline constexpr const char* kNewSettings =
    R"({"isMuteMusic":false,"isMuteSound":false,"isOffVibration":false})";

class StoreFixture : public test_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        std::filesystem::create_directories(data_);
        WriteFile(assets_ / "settings.json", std::string(R"({"save_pass_phrase": ")") + kPass + "\"}");
        engine::Paths::SetDataDir(data_);
        engine::Paths::SetAssetsDir(assets_);
        engine::Settings::Reload();
    }

    static Zorvin::Manager* WakeStore() {
        return engine::GameObject::Create("Manager")->AddComponent<Zorvin::Manager>();
    }

    static std::string ReadFile(const std::filesystem::path& p) { return test_support::ReadFile(p); }
    static void WriteFile(const std::filesystem::path& p, const std::string& text) {
        test_support::WriteFile(p, text);
    }
    // The plain JSON of a save file of the data folder.
    static std::optional<std::string> Plain(const char* name) { return SaveSystem::ReadString(name, kPass); }
    std::filesystem::path SaveFile(const char* name) const { return data_ / (std::string(name) + ".txt"); }

    // The pass phrase comes from the assets' settings, not from the developer's environment.
    test_support::ScopedEnv noPass_{"SNAPDOLL_SAVE_PASS", std::nullopt};
    test_support::TempDir root_{"snapdoll-store"};
    const std::filesystem::path data_ = root_ / "data";
    const std::filesystem::path assets_ = root_ / "assets";
};

}  // namespace store_test
