// The level scripts in tools/levelgen still write the shipped maps: every level and prefab a
// script describes comes out byte for byte as the file in assets/, so a change made to a map by
// hand (and not to its script) or to a building block that shifts other levels shows up here.
#include <algorithm>
#include <map>
#include <sstream>

#include "LevelToolFixture.h"

using namespace level_test;

namespace {

const fs::path kScripts = fs::path(SNAPDOLL_SOURCE_DIR) / "tools" / "levelgen";

std::vector<fs::path> Scripts() {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(kScripts))
        if (e.path().filename().string().starts_with("levels_") && e.path().extension() == ".py")
            out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// The first line where two texts part, for a message a designer can act on.
std::string FirstDifference(const std::string& shipped, const std::string& written) {
    std::istringstream a(shipped), b(written);
    std::string la, lb;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, la));
        const bool moreB = static_cast<bool>(std::getline(b, lb));
        if (!moreA && !moreB) return "same lines, different bytes";
        if (!moreA || !moreB || la != lb)
            return "line " + std::to_string(line) + ": shipped '" + (moreA ? la : "<end>") + "', script '" +
                   (moreB ? lb : "<end>") + "'";
    }
}

class LevelScripts : public LevelToolTest {
protected:
    void SetUp() override {
        LevelToolTest::SetUp();
        const auto python = test_support::FindProgram("python3");
        ASSERT_TRUE(python) << "python3 runs the level scripts (scripts/setup.sh installs it)";
        python_ = *python;
        ASSERT_FALSE(Scripts().empty()) << kScripts;
    }

    // Runs `script ARGS... --out OUT` and returns the files it wrote, by name.
    std::vector<fs::path> Write(const fs::path& script, std::vector<std::string> args,
                                const fs::path& out) const {
        std::vector<std::string> line{script.string()};
        line.insert(line.end(), args.begin(), args.end());
        line.insert(line.end(), {"--out", out.string()});
        test_support::RunOptions options;
        options.env = {{"PYTHONDONTWRITEBYTECODE", "1"}};  // no cache folder in the source tree
        const Result r = test_support::RunProgram(python_, line, options);
        EXPECT_EQ(r.exit, 0) << script << "\n" << r.err;
        std::vector<fs::path> written;
        std::istringstream lines(r.out);
        for (std::string l; std::getline(lines, l);)
            if (!l.empty()) written.emplace_back(l);
        return written;
    }

    // Every written file equals the file of that name in `shipped`.
    static void ExpectShipped(const std::vector<fs::path>& written, const fs::path& shipped,
                              const fs::path& script) {
        for (const fs::path& file : written) {
            const fs::path theirs = shipped / file.filename();
            ASSERT_TRUE(fs::exists(file)) << script << " reported " << file << " but did not write it";
            ASSERT_TRUE(fs::exists(theirs))
                << script << " writes " << file.filename() << ", which is not shipped";
            const std::string a = ReadFile(theirs), b = ReadFile(file);
            EXPECT_TRUE(a == b) << theirs << " is not what " << script.filename() << " writes ("
                                << FirstDifference(a, b) << "): run the script or mend it";
        }
    }

    fs::path python_;
};

}  // namespace

TEST_F(LevelScripts, EveryScriptedLevelIsTheShippedFile) {
    std::map<std::string, fs::path> writer;  // level file -> the script that writes it
    for (const fs::path& script : Scripts()) {
        const fs::path out = dir_ / script.stem() / "levels";
        const auto written = Write(script, {"--all"}, out);
        EXPECT_FALSE(written.empty()) << script << " describes no level";
        for (const fs::path& file : written) {
            EXPECT_EQ(file.parent_path(), out) << script << " wrote outside --out";
            const auto [it, fresh] = writer.emplace(file.filename().string(), script);
            EXPECT_TRUE(fresh) << file.filename() << " is written by " << it->second.filename() << " and by "
                               << script.filename();
        }
        ExpectShipped(written, kLevels, script);
    }
}

TEST_F(LevelScripts, EveryScriptedPrefabIsTheShippedFile) {
    for (const fs::path& script : Scripts()) {
        const fs::path out = dir_ / script.stem() / "prefabs";
        ExpectShipped(Write(script, {"--prefabs"}, out), kAssets / "prefabs", script);
    }
}
