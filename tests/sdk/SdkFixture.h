#pragma once
// A private data folder for the stand-ins' logs, and a way to let their background answers in.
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
};

}  // namespace sdk_test
