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
#include "sim/After.h"
#include "sim/Services.h"

namespace sdk_test {

class TempDirFixture : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "snapdoll-sdk-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        data_ = root_ / "data";
        std::filesystem::create_directories(data_);
        engine::Loop::Reset();
        engine::PlayerPrefs::Close();
        engine::Paths::SetDataDir(data_);
    }
    void TearDown() override {
        engine::Loop::Reset();
        sdk::Services::Reset();
        engine::PlayerPrefs::Close();
        engine::Paths::Reset();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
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

    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static std::vector<std::string> Lines(const std::filesystem::path& p) {
        std::vector<std::string> out;
        std::ifstream in(p);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    // A file:// address of `text` written under the temporary folder.
    std::string FileUrl(const std::string& name, const std::string& text) const {
        const auto p = root_ / name;
        std::ofstream(p, std::ios::binary) << text;
        return "file://" + p.string();
    }

    std::filesystem::path root_, data_;
};

}  // namespace sdk_test
