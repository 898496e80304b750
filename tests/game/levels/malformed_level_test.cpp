// Broken level files: each mistake a designer can make is reported with the file, the object
// and the field, the tool ends with status 1, and nothing crashes.
#include <functional>
#include <nlohmann/json.hpp>

#include "LevelToolFixture.h"
#include "support/TiledMap.h"

using namespace level_test;
using nlohmann::json;

namespace {

constexpr auto& Prop = test_support::TiledProperty;

// The smallest good level: a floor, a stickman, a saw between two points and a win object.
json GoodLevel() {
    const json objects = json::array({
        {{"id", 1}, {"name", "Floor"}, {"type", ""}, {"x", 0}, {"y", 1700}, {"width", 1080}, {"height", 220}},
        {{"id", 2}, {"name", "Stickman"}, {"type", "Stickman"}, {"x", 300}, {"y", 1564}, {"point", true}},
        {{"id", 3}, {"name", "Left end"}, {"type", ""}, {"x", 200}, {"y", 900}, {"point", true}},
        {{"id", 4}, {"name", "Right end"}, {"type", ""}, {"x", 880}, {"y", 900}, {"point", true}},
        {{"id", 5},
         {"name", "Saw"},
         {"type", "Saw"},
         {"x", 200},
         {"y", 900},
         {"point", true},
         {"properties",
          json::array({Prop("pos1", "object", 3), Prop("pos2", "object", 4), Prop("speed", "float", 2.5)})}},
        {{"id", 6}, {"name", "Banner"}, {"type", ""}, {"x", 540}, {"y", 300}, {"point", true}},
    });
    return test_support::TiledMap(
        "level", objects,
        json::array({Prop("components", "string", "LevelController"), Prop("levelName", "string", "Test"),
                     Prop("winShows[0]", "object", 6)}));
}

json& Object(json& map, int id) {
    for (json& o : map["layers"][0]["objects"])
        if (o["id"] == id) return o;
    throw std::out_of_range("no object " + std::to_string(id));
}

class MalformedLevels : public LevelToolTest {
protected:
    fs::path Write(const json& map, const std::string& name = "Level_1.tmj") {
        const fs::path p = dir_ / name;
        std::ofstream(p) << map.dump(1);
        return p;
    }
};

}  // namespace

TEST_F(MalformedLevels, TheGoodLevelPasses) {
    const Result r = Run({"validate", Write(GoodLevel()).string()});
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
        {"a component's picture that is not in the assets",
         [](json& m) {
             Object(m, 6)["type"] = "SpriteRenderer";
             Object(m, 6)["properties"] =
                 json::array({Prop("SpriteRenderer.sprite", "string", "Effects/nope")});
         },
         {"'Banner' (id 6)", "field 'sprite'", "Effects/nope"}},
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
        const Result r = Run({"validate", file.string()});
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
    const Result r = Run({"validate", broken.string(), missing.string(), good.string()});
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find(broken.string() + ": not valid JSON"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(missing.string() + ": cannot be read"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find(good.string() + ": ok"), std::string::npos) << r.out;
}

TEST_F(MalformedLevels, SolveAndRenderRefuseABrokenLevelWithoutPlayingIt) {
    json map = GoodLevel();
    Object(map, 5)["type"] = "Sawz";
    const fs::path file = Write(map);
    const std::vector<std::vector<std::string>> commands = {
        {"solve", file.string()}, {"render", file.string(), (dir_ / "x.png").string()}};
    for (const auto& command : commands) {
        const Result r = Run(command);
        EXPECT_EQ(r.exit, 1) << command[0] << ": " << r.err;
        EXPECT_NE(r.err.find("unknown class 'Sawz'"), std::string::npos) << command[0] << ": " << r.err;
        EXPECT_FALSE(fs::exists(dir_ / "x.png"));
    }
}
