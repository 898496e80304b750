#pragma once
// Runs the built snapdoll-level program the way a designer would, on the game's own assets, in
// a private temporary folder for anything a test writes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace level_test {

namespace fs = std::filesystem;

inline const fs::path kAssets = fs::path(SNAPDOLL_SOURCE_DIR) / "assets";
inline const fs::path kLevels = kAssets / "levels";
inline const std::string kTool = std::string(SNAPDOLL_BIN_DIR) + "/snapdoll-level";
inline constexpr int kStarterLevels = 12;

struct Result {
    int exit = -1;  // -1: the program did not end normally (a crash)
    std::string out, err;
};

inline std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline fs::path LevelFile(int n) {
    return kLevels / ("Level_" + std::to_string(n) + ".tmj");
}

class LevelToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kTool)) << kTool << " is not built; build the snapdoll-level target";
        std::string pattern = (fs::temp_directory_path() / "snapdoll-level-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // `args` are shell words, quoted by the caller where needed.
    Result Run(const std::string& args) const { return RunWith(kAssets, args); }
    Result RunWith(const fs::path& assets, const std::string& args) const {
        const fs::path out = dir_ / "out", err = dir_ / "err";
        const std::string command = "'" + kTool + "' --assets '" + assets.string() + "' " + args + " > '" +
                                    out.string() + "' 2> '" + err.string() + "'";
        const int status = std::system(command.c_str());
        Result r;
        r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadAll(out);
        r.err = ReadAll(err);
        return r;
    }
    static std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

    fs::path dir_;
};

}  // namespace level_test
