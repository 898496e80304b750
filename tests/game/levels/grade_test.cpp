// snapdoll-level grade: the same grid of throws on every level, a row per level in the order
// given, with the share of throws that win, the share of short series of them that win (a throw
// again from where the stickman landed, up to three) and the simplest throw that wins.
#include <regex>

#include "LevelMaps.h"
#include "LevelToolFixture.h"

using namespace level_test;
using namespace level_maps;

namespace {

// Walls round the picture and a floor that snaps what lands on it, but for the pad he stands on.
json Minefield() {
    json map = Harmless();
    Object(map, 1)["properties"] = json::array({Prop("tag", "string", "Heo")});
    auto& objects = map["layers"][0]["objects"];
    objects.push_back(
        {{"id", 7}, {"name", "Pad"}, {"type", ""}, {"x", 200}, {"y", 1580}, {"width", 200}, {"height", 120}});
    for (auto [id, x] : {std::pair{8, -100}, std::pair{9, 1080}})
        objects.push_back({{"id", id},
                           {"name", "Wall"},
                           {"type", ""},
                           {"x", x},
                           {"y", -500},
                           {"width", 100},
                           {"height", 2500}});
    objects.push_back({{"id", 10},
                       {"name", "Ceiling"},
                       {"type", ""},
                       {"x", -100},
                       {"y", -100},
                       {"width", 1280},
                       {"height", 100}});
    Object(map, 2)["y"] = 1444;
    return map;
}

// A camp fire at the stickman's feet: the level wins before anyone touches it.
json SelfPlaying() {
    json map = Harmless();
    map["layers"][0]["objects"].push_back(
        {{"id", 7}, {"name", "Fire"}, {"type", "Fire"}, {"x", 300}, {"y", 1625}, {"point", true}});
    return map;
}

// Spikes along the far right end of the floor, walled in, and the stickman standing at `x`.
json SpikesAtTheFarEnd(int x) {
    json map = Harmless();
    Object(map, 2)["x"] = x;
    auto& objects = map["layers"][0]["objects"];
    objects.push_back({{"id", 7},
                       {"name", "Spike bed"},
                       {"type", ""},
                       {"x", 850},
                       {"y", 1660},
                       {"width", 230},
                       {"height", 40},
                       {"properties", json::array({Prop("tag", "string", "Trap")})}});
    for (auto [id, x] : {std::pair{8, -100}, std::pair{9, 1080}})
        objects.push_back({{"id", id},
                           {"name", "Wall"},
                           {"type", ""},
                           {"x", x},
                           {"y", -500},
                           {"width", 100},
                           {"height", 2500}});
    return map;
}

// The first figure and the series figure of a row of the twelve gentle throws of the grid.
std::pair<int, int> GentleFigures(const Result& r, const std::string& row) {
    EXPECT_EQ(r.exit, 0) << r.err;
    std::smatch m;
    if (!std::regex_search(row, m, std::regex(R"(\| ([0-9]+)/12 \| [0-9]+% \| ([0-9]+)/12 \| [0-9]+% \|)"))) {
        ADD_FAILURE() << "no figures in: " << row;
        return {0, 0};
    }
    return {std::stoi(m[1].str()), std::stoi(m[2].str())};
}

class Grade : public LevelToolTest {
protected:
    // The table row of `level`, or "" when the output has none.
    static std::string Row(const std::string& out, int level) {
        const std::regex row("\\| " + std::to_string(level) + " \\|[^\\n]*");
        std::smatch m;
        return std::regex_search(out, m, row) ? m.str() : "";
    }
};

}  // namespace

TEST_F(Grade, ARowPerLevelInTheOrderGiven) {
    const fs::path easy = WriteMap(dir_, Minefield(), "Level_3.tmj");  // not one of the easy levels
    const fs::path none = WriteMap(dir_, Harmless(), "Level_1.tmj");
    const fs::path self = WriteMap(dir_, SelfPlaying(), "Level_2.tmj");
    const Result r = Run({"grade", easy.string(), none.string(), self.string(), "--throws", "24", "--window",
                          "3", "--jobs", "3"});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out.rfind(
                  "| Level | Name | Easy | Wins | Share | Wins in 3 | Share in 3 | Simplest winning throw |\n"
                  "|---:|---|:-:|---:|---:|---:|---:|---|\n",
                  0),
              0u)
        << r.out;
    const size_t at3 = r.out.find("| 3 |"), at1 = r.out.find("| 1 |"), at2 = r.out.find("| 2 |");
    EXPECT_TRUE(at3 < at1 && at1 < at2) << "in the order of the files given:\n" << r.out;

    // Nearly every throw off the pad lands on the snapping floor.
    std::smatch m;
    const std::string easyRow = Row(r.out, 3);
    EXPECT_EQ(easyRow.rfind("| 3 | Test |  | ", 0), 0u) << easyRow;
    ASSERT_TRUE(std::regex_search(easyRow, m, std::regex(R"(\| ([0-9]+)/24 \| ([0-9]+)% \| ([0-9]+)/24 \|)")))
        << easyRow;
    EXPECT_GE(std::stoi(m[1].str()), 16) << easyRow;
    EXPECT_GE(std::stoi(m[3].str()), std::stoi(m[1].str())) << "a series wins whenever its first throw does";
    EXPECT_NE(easyRow.find("| gentle throw of the Torso "), std::string::npos) << easyRow;
    EXPECT_NE(easyRow.find(", pressed at 0.5 s: won "), std::string::npos) << easyRow;

    EXPECT_EQ(Row(r.out, 1), "| 1 | Test | yes | 0/24 | 0% | 0/24 | 0% | no throw of the grid wins |");
    EXPECT_EQ(Row(r.out, 2), "| 2 | Test | yes | - | - | - | - | none needed: the level wins by itself |");
}

// A gentle throw from the left end mostly lands short of the spikes; the next throws from where
// he lands get there.
TEST_F(Grade, ASeriesThrowsAgainFromWhereTheStickmanLanded) {
    const Result r = Run({"grade", WriteMap(dir_, SpikesAtTheFarEnd(150), "Level_3.tmj").string(), "--throws",
                          "12", "--window", "3"});
    const auto [first, series] = GentleFigures(r, Row(r.out, 3));
    EXPECT_GE(series, first + 2) << r.out;
}

// A player throws again at the hazard, not the same way: the five gentle throws to the left
// carry him away from the spikes, and thrown that way again they would never get there, so a
// series figure above 7 of 12 is won by throws aimed anew.
TEST_F(Grade, ALaterThrowOfASeriesAimsAtTheNearestHazard) {
    const Result r = Run({"grade", WriteMap(dir_, SpikesAtTheFarEnd(400), "Level_3.tmj").string(), "--throws",
                          "12", "--window", "3"});
    const auto [first, series] = GentleFigures(r, Row(r.out, 3));
    EXPECT_LE(first, 2) << "the spikes are out of a gentle throw's reach: " << r.out;
    EXPECT_GE(series, 9) << r.out;
}

TEST_F(Grade, TheLevelsSwitchesArePressedBeforeEveryThrow) {
    const Result r = Run({"grade", WriteMap(dir_, Switched()).string(), "--throws", "24", "--window", "3"});
    ASSERT_EQ(r.exit, 0) << r.err;
    std::smatch m;
    const std::string row = Row(r.out, 1);
    ASSERT_TRUE(std::regex_search(row, m, std::regex(R"(\| ([0-9]+)/24 \|)"))) << row;
    EXPECT_GE(std::stoi(m[1].str()), 6) << "the throws to the right burn: " << row;
}

TEST_F(Grade, TheSameLevelGetsTheSameFigures) {
    const fs::path file = WriteMap(dir_, Minefield());
    const std::vector<std::string> command = {"grade", file.string(), "--throws", "12", "--window", "3"};
    const Result first = Run(command), second = Run(command);
    ASSERT_EQ(first.exit, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
}

TEST_F(Grade, ABrokenLevelIsRefusedWithItsError) {
    json map = GoodLevel();
    Object(map, 5)["type"] = "Sawz";
    const Result r = Run({"grade", WriteMap(dir_, map).string()});
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("unknown class 'Sawz'"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}

// A grading process that dies says how: here the machine's limit on processor time ends it.
TEST_F(Grade, AGradingProcessThatIsKilledIsNamedWithItsSignal) {
    const fs::path level = WriteMap(dir_, Harmless());
    // No throw of the harmless level wins, so each one plays its whole minute: far past the
    // limit, which the tool itself (it only checks the file and waits) stays well inside.
    const Result r = test_support::RunProgram(
        "/bin/sh",
        {"-c", "ulimit -t 3 && exec \"$0\" \"$@\"", test_support::Tool("snapdoll-level").string(), "--assets",
         kAssets.string(), "grade", level.string(), "--throws", "144", "--window", "60"});
    EXPECT_EQ(r.exit, 1) << r.err;
    EXPECT_NE(r.err.find(level.string() + ": the grading process was ended by signal "), std::string::npos)
        << r.err;
}
