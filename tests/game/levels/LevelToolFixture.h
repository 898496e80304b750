#pragma once
// Runs the built snapdoll-level program the way a designer would, on the game's own assets, in
// a private temporary folder for anything a test writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/WorldTest.h"

namespace level_test {

namespace fs = std::filesystem;
using Result = test_support::RunResult;
using test_support::ReadFile;

inline const fs::path kAssets = fs::path(SNAPDOLL_SOURCE_DIR) / "assets";
inline const fs::path kLevels = kAssets / "levels";
inline constexpr int kStarterLevels = 12;

inline fs::path LevelFile(int n) {
    return kLevels / ("Level_" + std::to_string(n) + ".tmj");
}

class LevelToolTest : public test_support::WorldTest {
protected:
    // snapdoll-level --assets <the game's assets> ARGS...
    Result Run(const std::vector<std::string>& args) const { return RunWith(kAssets, args); }
    // snapdoll-level --assets ASSETS ARGS...
    Result RunWith(const fs::path& assets, const std::vector<std::string>& args) const {
        std::vector<std::string> line{"--assets", assets.string()};
        line.insert(line.end(), args.begin(), args.end());
        return test_support::RunProgram(test_support::Tool("snapdoll-level"), line);
    }

    test_support::TempDir temp_{"snapdoll-level-test"};
    const fs::path& dir_ = temp_.path();
};

}  // namespace level_test
