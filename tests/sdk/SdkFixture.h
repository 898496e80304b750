#pragma once
// The first layer of the fixtures for the stand-ins and the services above them: a world, a
// private data folder for the stand-ins' logs, the build settings a test writes, a way to let
// background answers in, and every service removed at the end. ServicesFixture (the hub and
// the services stand-ins) and AdsFixture (the advertising adapters) build on it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Jobs.h"
#include "engine/Loop.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/Settings.h"
#include "sdk/sim/After.h"
#include "sdk/sim/Services.h"
#include "support/TempDir.h"
#include "support/WorldTest.h"

namespace sdk_test {

class TempDirFixture : public test_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        std::filesystem::create_directories(data_);
        engine::Paths::SetDataDir(data_);
    }
    void TearDown() override {
        WorldTest::TearDown();
        sdk::Services::Reset();
    }

    // The build settings the test runs with (settings.json of a private assets folder).
    void WriteSettings(const std::string& json) const {
        test_support::WriteFile(assets_ / "settings.json", json);
        engine::Paths::SetAssetsDir(assets_);
        engine::Settings::Reload();
    }

    // Runs frames until no background job and no due stand-in answer is left: answers may
    // start further jobs.
    static void Settle() {
        for (int i = 0; i < 100; ++i) {
            ASSERT_TRUE(engine::Jobs::WaitIdle(std::chrono::seconds(30)));
            engine::Loop::Frame(1.0 / 60);
            if (engine::Jobs::Pending() == 0 && sdk::AnswersDue() == 0) return;
        }
        FAIL() << "background jobs keep coming";
    }

    static std::string Read(const std::filesystem::path& p) { return test_support::ReadFile(p); }
    static std::vector<std::string> Lines(const std::filesystem::path& p) {
        std::vector<std::string> out;
        std::ifstream in(p);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    // A file:// address of `text` written under the temporary folder.
    std::string FileUrl(const std::string& name, const std::string& text) const {
        const auto p = root_ / name;
        test_support::WriteFile(p, text);
        return "file://" + p.string();
    }

    test_support::TempDir root_{"snapdoll-sdk"};
    const std::filesystem::path data_ = root_ / "data";
    const std::filesystem::path assets_ = root_ / "assets";
};

}  // namespace sdk_test
