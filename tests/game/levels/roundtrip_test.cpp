// The Tiled round trip: a level exported by Tiled 1.8 to TMX and back to JSON builds the same
// objects and plays the same (the solver finds the same move and the same win) as the file it
// came from. Needs Debian's tiled (scripts/setup.sh installs it); skipped without it.
#include <regex>

#include "LevelToolFixture.h"

using namespace level_test;

namespace {

bool HaveTiled() {
    return std::system("command -v tiled > /dev/null 2>&1") == 0;
}

class TiledRoundTrip : public LevelToolTest, public ::testing::WithParamInterface<int> {
protected:
    // Tiled's own command line, headless.
    bool Export(const std::string& format, const fs::path& from, const fs::path& to) const {
        const std::string command = "QT_QPA_PLATFORM=offscreen tiled --export-map " + format + " " +
                                    Quote(from) + " " + Quote(to) + " > " + Quote(dir_ / "tiled.log") +
                                    " 2>&1";
        return std::system(command.c_str()) == 0 && fs::exists(to);
    }
    static std::string WithoutPath(std::string text, const fs::path& file) {
        const std::string p = file.string();
        for (size_t at = text.find(p); at != std::string::npos; at = text.find(p))
            text.replace(at, p.size(), "FILE");
        return text;
    }
};

}  // namespace

TEST_P(TiledRoundTrip, ExportedAndReimportedLevelPlaysTheSame) {
    if (!HaveTiled()) GTEST_SKIP() << "tiled is not installed (scripts/setup.sh installs it)";
    const fs::path original = LevelFile(GetParam());
    const std::string name = original.filename().string();
    const fs::path tmx = dir_ / (original.stem().string() + ".tmx");
    fs::create_directories(dir_ / "back");
    const fs::path back = dir_ / "back" / name;  // same name: same level number
    ASSERT_TRUE(Export("tmx", original, tmx)) << ReadAll(dir_ / "tiled.log");
    ASSERT_TRUE(Export("json", tmx, back)) << ReadAll(dir_ / "tiled.log");
    EXPECT_NE(ReadAll(tmx).find("<objectgroup"), std::string::npos) << "really went through TMX";

    const Result check = Run("validate " + Quote(back));
    EXPECT_EQ(check.exit, 0) << check.err;

    const Result dumpBefore = Run("dump " + Quote(original));
    const Result dumpAfter = Run("dump " + Quote(back));
    ASSERT_EQ(dumpBefore.exit, 0) << dumpBefore.err;
    ASSERT_EQ(dumpAfter.exit, 0) << dumpAfter.err;
    EXPECT_GT(dumpBefore.out.size(), 1000u);
    EXPECT_EQ(dumpBefore.out, dumpAfter.out) << "the same objects, components and values";

    const Result solveBefore = Run("solve " + Quote(original) + " --seed 1");
    const Result solveAfter = Run("solve " + Quote(back) + " --seed 1");
    ASSERT_EQ(solveBefore.exit, 0) << solveBefore.out << solveBefore.err;
    EXPECT_EQ(WithoutPath(solveBefore.out, original), WithoutPath(solveAfter.out, back))
        << "the same move wins at the same moment";
}

INSTANTIATE_TEST_SUITE_P(StarterLevels, TiledRoundTrip, ::testing::Range(1, kStarterLevels + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level_" + std::to_string(info.param);
                         });
