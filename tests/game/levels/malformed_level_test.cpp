// Broken level files: each mistake a designer can make is reported with the file, the object
// and the field, the tool ends with status 1, and nothing crashes.
#include <functional>

#include "LevelMaps.h"
#include "LevelToolFixture.h"

using namespace level_test;
using nlohmann::json;
using namespace level_maps;

namespace {

// ExpectEachNamed does the work of most tests here: it spoils a good level in one way, runs
// validate on it and checks the report. The good level must itself pass, or every case would fail
// for the wrong reason.
class MalformedLevels : public LevelToolTest {
protected:
    // One way to spoil the level and the words the report must contain.
    struct Mistake {
        const char* what;
        std::function<void(json&)> spoil;
        std::vector<std::string> mentions;  // besides the file's path
    };
    // Each mistake made to the good level fails validate with a short message naming the file,
    // the object and what `mentions` says.
    void ExpectEachNamed(const std::vector<Mistake>& mistakes) {
        for (const Mistake& c : mistakes) {
            // A fresh level each time, so that no mistake carries over to the next case.
            json map = GoodLevel();
            c.spoil(map);
            const fs::path file = Write(map);
            const Result r = Run("validate " + Quote(file));
            EXPECT_EQ(r.exit, 1) << c.what << ": " << r.err;
            // A refused file must not get its "ok" line as well.
            EXPECT_EQ(r.out, "") << c.what;
            // This start is the same for every mistake. One in the map's own properties has "(the
            // map)" where the object's name would be.
            EXPECT_NE(r.err.find(file.string() + ": object "), std::string::npos) << c.what << ": " << r.err;
            for (const std::string& m : c.mentions)
                EXPECT_NE(r.err.find(m), std::string::npos) << c.what << ": " << r.err;
            // Keeps the report from repeating huge input: the class name of 10,000 characters may
            // be quoted only in part.
            EXPECT_LT(r.err.size(), 1000u) << c.what;
        }
    }
    // Unless a name is given, each map replaces the last one written.
    fs::path Write(const json& map, const std::string& name = "Level_1.tmj") const {
        return WriteMap(dir_, map, name);
    }
};

}  // namespace

// The baseline for the other tests: since this level passes, an error reported elsewhere comes
// from the change made there.
TEST_F(MalformedLevels, TheGoodLevelPasses) {
    const Result r = Run("validate " + Quote(Write(GoodLevel())));
    EXPECT_EQ(r.exit, 0) << r.err;
}

// The cases reach into the good level in two ways. Object finds by id, while plain indices go by
// position: objects[1] is the stickman with id 2, properties[0] the scale, properties[3] the win
// list's entry, and in the saw's properties 1 is `pos2` and 2 is `speed`. Reordering the good
// level would make cases spoil something else.
TEST_F(MalformedLevels, EachMistakeNamesTheFileTheObjectAndTheField) {
    ExpectEachNamed({
        {"no stickman",
         [](json& m) { m["layers"][0]["objects"].erase(1); },
         {"(the map)", "field 'stickman'", "no stickman"}},
        {"two stickmen",
         [](json& m) {
             // A copy of the stickman needs an id of its own, or the repeated id would be an error
             // besides the one meant here.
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
    });
}

// Values that are valid JSON but out of range must be refused with the field's name before they
// reach the physics.
TEST_F(MalformedLevels, WhatThePhysicsCannotTakeIsRefusedNamingTheField) {
    // A prefab outside the assets that a class name once reached by climbing out of them.
    json outside = GoodLevel();
    // Keeps only the scale and drops the level root, so the file looks like a prefab.
    outside["properties"] = json::array({Prop("unitsPerPixel", "float", 0.01)});
    Write(outside, "Evil.tmj");
    std::string climb;
    // One step up for each part of the path: for /tmp/abc the relative path is tmp/abc, which
    // gives "../../".
    for (const auto& part : fs::relative(dir_, "/")) (void)part, climb += "../";
    // The extra steps cover the depth of the prefab folder. Going up from the root stays at the
    // root, so too many do no harm. The extension is left off, as it is for any class name.
    climb += "../../../../../../../.." + dir_.string() + "/Evil";
    json square = json::array();
    // Makes a zigzag of 2000 points, starting (0,0), (1,0), (0,1), (3,1), far more than the 256
    // allowed.
    for (int i = 0; i < 2000; ++i) square.push_back({{"x", i % 2 ? i : 0}, {"y", i / 2}});
    // Two ids here are chosen for what they become when cut to 32 bits: 4294967302 is 2^32 + 6 and
    // would turn into 6, and 4294967300 is 2^32 + 4 and would turn into 4, both ids the level has.
    // Without a range check they would pass unnoticed. `climb` and `square` are captured by
    // reference, which holds because the cases run before this call returns.
    ExpectEachNamed({
        {"a turn of 1e308",
         [](json& m) { Object(m, 1)["rotation"] = 1e308; },
         {"'Floor' (id 1)", "field 'rotation'"}},
        {"x of -1e308", [](json& m) { Object(m, 1)["x"] = -1e308; }, {"'Floor' (id 1)", "field 'x'"}},
        {"x of 1e9 px",
         [](json& m) { Object(m, 3)["x"] = 1e9; },
         {"'Left end' (id 3)", "field 'x'", "units from the centre; the world reaches 10000"}},
        {"a width of 1e32",
         [](json& m) { Object(m, 1)["width"] = 1e32; },
         {"'Floor' (id 1)", "field 'width'"}},
        {"a negative height",
         [](json& m) { Object(m, 1)["height"] = -5; },
         {"'Floor' (id 1)", "field 'height'", "0 or more"}},
        {"x in words",
         [](json& m) { Object(m, 1)["x"] = "left"; },
         {"'Floor' (id 1)", "field 'x'", "must be a number, not \"left\""}},
        {"width x tilewidth beyond an int",
         [](json& m) {
             // Each factor fits an int, but the product, 10^12, does not. The message must show it
             // in full, so it has to be computed in a wider type.
             m["width"] = 1000000;
             m["tilewidth"] = 1000000;
         },
         {"(the map)", "field 'width'", "width x tilewidth is 1000000000000 pixels; at most 1000000"}},
        {"a huge scale",
         [](json& m) { m["properties"][0]["value"] = 1e30; },
         {"(the map)", "field 'unitsPerPixel'"}},
        {"list entry 10^6",
         [](json& m) { m["properties"][3]["name"] = "winShows[1000000]"; },
         {"(the map)", "field 'winShows[1000000]'", "below 1000"}},
        {"list entry 10^8",
         [](json& m) { m["properties"][3]["name"] = "winShows[100000000]"; },
         {"field 'winShows[100000000]'", "below 1000"}},
        {"list entry 1x",
         [](json& m) { m["properties"][3]["name"] = "winShows[1x]"; },
         {"field 'winShows[1x]'", "a number from 0"}},
        {"an id beyond 32 bits",
         [](json& m) { Object(m, 6)["id"] = 4294967302LL; },
         {"field 'id'", "from 0 to 2147483647"}},
        {"a reference beyond 32 bits",
         [](json& m) { Object(m, 5)["properties"][1]["value"] = 4294967300LL; },
         {"'Saw' (id 5)", "field 'pos2'", "not an object id"}},
        {"two objects of one id",
         [](json& m) { Object(m, 6)["id"] = 4; },
         {"'Banner' (id 4)", "field 'id'", "the id of object 'Right end' too"}},
        {"a class climbing out of the prefabs",
         [&](json& m) { Object(m, 6)["type"] = climb; },
         {"'Banner' (id 6)", "field 'type'", "without folders"}},
        {"an outline of 2000 points",
         [&](json& m) {
             // The banner is a point object, so the point mark is removed to leave the outline as
             // its only shape.
             Object(m, 6)["polygon"] = square;
             Object(m, 6).erase("point");
         },
         {"'Banner' (id 6)", "field 'polygon'", "2000 points; an outline has at most 256"}},
        {"a point that is not one",
         [](json& m) {
             // Numbers stand where objects with x and y belong, and the report must name the first
             // of them by index.
             Object(m, 6)["polyline"] = json::array({7, 8});
             Object(m, 6).erase("point");
         },
         {"'Banner' (id 6)", "field 'polyline[0]'"}},
        {"a speed of 1e30",
         [](json& m) { Object(m, 5)["properties"][2]["value"] = 1e30; },
         {"'Saw' (id 5)", "field 'speed'", "beyond -1e9 to 1e9"}},
        {"a sound that is not there",
         [](json& m) {
             // The class changes first because `clip` is a field of AudioSource. Replacing all
             // properties also removes the banner's own, which that class would not know.
             Object(m, 6)["type"] = "AudioSource";
             Object(m, 6)["properties"] = json::array({Prop("clip", "string", "Sounds/none")});
         },
         {"'Banner' (id 6)", "field 'clip'", "Sounds/none"}},
        {"a class name of 10,000 characters",
         [](json& m) { Object(m, 6)["type"] = std::string(10000, 'Q'); },
         {"field 'type'", "unknown class 'QQQQQQQQ"}},
    });
}

// Each file must be turned down by its nesting, its size or its kind alone. The reason therefore
// follows the path directly, with no object named.
TEST_F(MalformedLevels, FilesTooBigOrTooDeepAreRefusedBeforeTheyAreBuilt) {
    auto nest = [](int depth, const std::string& inner) {
        return std::string(static_cast<std::size_t>(depth), '[') + inner +
               std::string(static_cast<std::size_t>(depth), ']');
    };
    // Group layers 5,000 deep, a property value nested 10,000 deep, 31,163 nested arrays as the
    // layers: each once overflowed the stack.
    std::string groups = R"({"type":"objectgroup","name":"in","objects":[]})";
    // Each pass wraps the text so far in one more group. A group adds two levels of nesting, its
    // object and its array, so 5000 of them go some 10,000 deep against a limit of 64.
    for (int i = 0; i < 5000; ++i) groups = R"({"type":"group","name":"g","layers":[)" + groups + "]}";
    json map = GoodLevel();
    // Emptied so that the dump contains exactly "layers":[], the spot where the deep text goes in.
    map["layers"] = json::array();
    std::string text = map.dump();
    const std::string shallow = text;
    // The key, the colon and the opening bracket are 10 characters, so this is the position
    // between the two brackets.
    const auto layers = text.find(R"("layers":[])") + 10;
    const fs::path deepGroups = dir_ / "groups.tmj", deepValue = dir_ / "value.tmj",
                   deepLayers = dir_ / "layers.tmj";
    std::ofstream(deepGroups) << std::string(text).insert(layers, groups);
    // Replaces the level's name, which is 6 characters with its quotes.
    std::ofstream(deepValue) << std::string(text).replace(text.find("\"Test\""), 6, nest(10000, "1"));
    // Starts one character earlier and replaces both brackets, so the nested arrays themselves
    // become the value of "layers".
    std::ofstream(deepLayers) << std::string(text).replace(layers - 1, 2, nest(31163, ""));
    // Nine megabytes, sparse: refused by its size alone.
    const fs::path big = dir_ / "big.tmj";
    std::ofstream(big) << shallow;
    // 9 shifted left by 20 is 9437184, the number the message must give. The stream above was a
    // temporary and is already closed, so nothing is written after the file grows.
    fs::resize_file(big, 9u << 20);
    // The name looks like a level's, so only the kind of the entry can give it away.
    fs::create_directories(dir_ / "folder.tmj");
    struct Case {
        fs::path file;
        const char* reason;
    };
    for (const Case& c :
         {Case{deepGroups, "arrays and objects nested deeper than 64 levels"},
          Case{deepValue, "arrays and objects nested deeper than 64 levels"},
          Case{deepLayers, "arrays and objects nested deeper than 64 levels"},
          Case{big, "too big: 9437184 bytes"}, Case{dir_ / "folder.tmj", "is a folder, not a file"}}) {
        const Result r = Run("validate " + Quote(c.file));
        EXPECT_EQ(r.exit, 1) << c.file;
        EXPECT_NE(r.err.find(c.file.string() + ": " + c.reason), std::string::npos) << r.err;
    }
}

// The good file comes last, so its "ok" shows that the two failures before it did not end the run.
// The status is still 1.
TEST_F(MalformedLevels, UnreadableFilesAreReportedAndTheOthersStillChecked) {
    const fs::path good = Write(GoodLevel(), "Level_2.tmj");
    const fs::path broken = dir_ / "Level_3.tmj";
    std::ofstream(broken) << "{ \"type\": \"map\", ";
    // Only the path is made; no such file is ever written.
    const fs::path missing = dir_ / "Level_4.tmj";
    const Result r = Run("validate " + Quote(broken) + " " + Quote(missing) + " " + Quote(good));
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find(broken.string() + ": not valid JSON"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(missing.string() + ": cannot be read"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find(good.string() + ": ok"), std::string::npos) << r.out;
}

// Both commands must check the level first, with the same error as validate.
TEST_F(MalformedLevels, SolveAndRenderRefuseABrokenLevelWithoutPlayingIt) {
    json map = GoodLevel();
    Object(map, 5)["type"] = "Sawz";
    const fs::path file = Write(map);
    for (const std::string& command :
         {"solve " + Quote(file), "render " + Quote(file) + " " + Quote(dir_ / "x.png")}) {
        const Result r = Run(command);
        EXPECT_EQ(r.exit, 1) << command << ": " << r.err;
        EXPECT_NE(r.err.find("unknown class 'Sawz'"), std::string::npos) << command << ": " << r.err;
        // Checked after each command: a refused render must not leave a picture behind.
        EXPECT_FALSE(fs::exists(dir_ / "x.png"));
    }
}

TEST_F(MalformedLevels, APictureBrokenAfterItsHeaderIsFoundBeforeTheGameDrawsAHole) {
    // A copy of the assets with one picture cut short: its header still gives a size, so only a
    // decode shows the damage.
    const fs::path assets = dir_ / "assets";
    fs::create_directories(assets);
    // The starter levels and their icons are left out, since the map under test needs neither.
    for (const auto& entry : fs::directory_iterator(kAssets))
        if (entry.path().filename() != "levels" && entry.path().filename() != "IconLevels")
            fs::copy(entry.path(), assets / entry.path().filename(), fs::copy_options::recursive);
    // Taken from a real picture so that its start is valid. A PNG's signature and header chunk
    // take 33 bytes, so the first 60 include the width and height, and what follows is filler.
    const std::string png = ReadAll(kAssets / "Effects" / "hint.png");
    std::ofstream(assets / "Effects" / "cut.png", std::ios::binary)
        << png.substr(0, 60) << std::string(40, 'x');

    json map = GoodLevel();
    // Names the cut picture as a level would, relative to the assets and without the extension. It
    // exists only in the copy, so the tool must be run on that folder.
    Object(map, 6)["properties"] = json::array({Prop("sprite", "string", "Effects/cut")});
    const Result r = RunWith(assets, "validate " + Quote(Write(map)));
    EXPECT_EQ(r.exit, 1) << r.err;
    EXPECT_NE(r.err.find("Banner"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("field 'sprite'"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("cannot be decoded"), std::string::npos) << r.err;
}
