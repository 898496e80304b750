// Broken level files: each mistake a designer can make is reported with the file, the object
// and the field, the tool ends with status 1, and nothing crashes.
#include <functional>

#include "LevelMaps.h"
#include "LevelToolFixture.h"

using namespace level_test;
using nlohmann::json;
using namespace level_maps;

namespace {

class MalformedLevels : public LevelToolTest {
protected:
    fs::path Write(const json& map, const std::string& name = "Level_1.tmj") const {
        return WriteMap(dir_, map, name);
    }
};

}  // namespace

TEST_F(MalformedLevels, TheGoodLevelPasses) {
    const Result r = Run("validate " + Quote(Write(GoodLevel())));
    EXPECT_EQ(r.exit, 0) << r.err;
}

TEST_F(MalformedLevels, EachMistakeNamesTheFileTheObjectAndTheField) {
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        std::vector<std::string> mentions;  // besides the file's path
    };
    const Case cases[] = {
        {"no stickman",
         [](json& m) { m["layers"][0]["objects"].erase(1); },
         {"(the map)", "field 'stickman'", "no stickman"}},
        {"two stickmen",
         [](json& m) {
             json second = Object(m, 2);
             second["id"] = 7;
             second["x"] = 700;
             m["layers"][0]["objects"].push_back(second);
         },
         {"'Stickman' (id 7)", "field 'type'", "a second stickman"}},
        {"a reference to no object",
         [](json& m) { Object(m, 5)["properties"][1]["value"] = 42; },
         {"'Saw' (id 5)", "field 'pos2'", "object id 42"}},
        {"a win list entry to no object",
         [](json& m) { m["properties"][3]["value"] = 99; },
         {"(the map)", "field 'winShows[0]'", "object id 99"}},
        {"a gap in a list",
         [](json& m) { m["properties"][3]["name"] = "winShows[1]"; },
         {"(the map)", "field 'winShows[0]'", "empty entry"}},
        {"an unknown class",
         [](json& m) { Object(m, 5)["type"] = "Sawz"; },
         {"'Saw' (id 5)", "field 'type'", "unknown class 'Sawz'"}},
        {"an unknown field",
         [](json& m) { Object(m, 5)["properties"].push_back(Prop("sped", "float", 1)); },
         {"'Saw' (id 5)", "field 'sped'", "unknown field"}},
        {"a wrong type",
         [](json& m) { Object(m, 5)["properties"][2] = Prop("speed", "string", "fast"); },
         {"'Saw' (id 5)", "field 'speed'", "expected a float"}},
        {"a trap without its end point",
         [](json& m) { Object(m, 5)["properties"].erase(1); },
         {"'Saw' (id 5)", "field 'pos2'", "MoveTrap cannot work without it"}},
        {"a stickman out of the picture",
         [](json& m) { Object(m, 2)["y"] = 3000; },
         {"'Stickman' (id 2)", "field 'x'", "outside the picture"}},
        {"no level root",
         [](json& m) { m["properties"] = json::array({Prop("unitsPerPixel", "float", 0.01)}); },
         {"(the map)", "field 'components'", "LevelController"}},
        {"no scale", [](json& m) { m["properties"].erase(0); }, {"(the map)", "field 'unitsPerPixel'"}},
    };
    for (const Case& c : cases) {
        json map = GoodLevel();
        c.spoil(map);
        const fs::path file = Write(map);
        const Result r = Run("validate " + Quote(file));
        EXPECT_EQ(r.exit, 1) << c.what << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_NE(r.err.find(file.string() + ": object "), std::string::npos) << c.what << ": " << r.err;
        for (const std::string& m : c.mentions)
            EXPECT_NE(r.err.find(m), std::string::npos) << c.what << ": " << r.err;
    }
}

TEST_F(MalformedLevels, UnreadableFilesAreReportedAndTheOthersStillChecked) {
    const fs::path good = Write(GoodLevel(), "Level_2.tmj");
    const fs::path broken = dir_ / "Level_3.tmj";
    std::ofstream(broken) << "{ \"type\": \"map\", ";
    const fs::path missing = dir_ / "Level_4.tmj";
    const Result r = Run("validate " + Quote(broken) + " " + Quote(missing) + " " + Quote(good));
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find(broken.string() + ": not valid JSON"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(missing.string() + ": cannot be read"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find(good.string() + ": ok"), std::string::npos) << r.out;
}

TEST_F(MalformedLevels, SolveAndRenderRefuseABrokenLevelWithoutPlayingIt) {
    json map = GoodLevel();
    Object(map, 5)["type"] = "Sawz";
    const fs::path file = Write(map);
    for (const std::string& command :
         {"solve " + Quote(file), "render " + Quote(file) + " " + Quote(dir_ / "x.png")}) {
        const Result r = Run(command);
        EXPECT_EQ(r.exit, 1) << command << ": " << r.err;
        EXPECT_NE(r.err.find("unknown class 'Sawz'"), std::string::npos) << command << ": " << r.err;
        EXPECT_FALSE(fs::exists(dir_ / "x.png"));
    }
}
