// The Tiled round trip: a level exported by Tiled 1.8 to TMX and back to JSON builds the same
// objects and plays the same (the solver finds the same move and the same win) as the file it
// came from. Needs Debian's tiled (scripts/setup.sh installs it); skipped without it.
#include <regex>

#include "LevelToolFixture.h"

using namespace level_test;

namespace {

class TiledRoundTrip : public LevelToolTest, public ::testing::WithParamInterface<int> {
protected:
    // Tiled's own command line, headless; its messages go to `log`.
    bool Export(const std::string& format, const fs::path& from, const fs::path& to, std::string& log) const {
        const test_support::RunResult r = test_support::RunProgram(
            *test_support::FindProgram("tiled"), {"--export-map", format, from.string(), to.string()},
            {.env = {{"QT_QPA_PLATFORM", "offscreen"}}});
        log = r.out + r.err;
        return r.exit == 0 && fs::exists(to);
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
    if (!test_support::FindProgram("tiled"))
        GTEST_SKIP() << "tiled is not installed (scripts/setup.sh installs it)";
    const fs::path original = LevelFile(GetParam());
    const std::string name = original.filename().string();
    const fs::path tmx = dir_ / (original.stem().string() + ".tmx");
    fs::create_directories(dir_ / "back");
    const fs::path back = dir_ / "back" / name;  // same name: same level number
    std::string log;
    ASSERT_TRUE(Export("tmx", original, tmx, log)) << log;
    ASSERT_TRUE(Export("json", tmx, back, log)) << log;
    EXPECT_NE(ReadFile(tmx).find("<objectgroup"), std::string::npos) << "really went through TMX";

    const Result check = Run({"validate", back.string()});
    EXPECT_EQ(check.exit, 0) << check.err;

    const Result dumpBefore = Run({"dump", original.string()});
    const Result dumpAfter = Run({"dump", back.string()});
    ASSERT_EQ(dumpBefore.exit, 0) << dumpBefore.err;
    ASSERT_EQ(dumpAfter.exit, 0) << dumpAfter.err;
    EXPECT_GT(dumpBefore.out.size(), 1000u);
    EXPECT_EQ(dumpBefore.out, dumpAfter.out) << "the same objects, components and values";

    const Result solveBefore = Run({"solve", original.string(), "--seed", "1"});
    const Result solveAfter = Run({"solve", back.string(), "--seed", "1"});
    ASSERT_EQ(solveBefore.exit, 0) << solveBefore.out << solveBefore.err;
    EXPECT_EQ(WithoutPath(solveBefore.out, original), WithoutPath(solveAfter.out, back))
        << "the same move wins at the same moment";
}

INSTANTIATE_TEST_SUITE_P(StarterLevels, TiledRoundTrip, ::testing::Range(1, kStarterLevels + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level_" + std::to_string(info.param);
                         });
