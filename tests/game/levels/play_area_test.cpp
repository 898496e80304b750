// What the player must see at a level's start is clear of what the game lays over it on a 9:16
// phone: validate refuses a level whose hazard lies under the banner strip or the HUD, or whose
// stickman stands under the skin card, naming the file, the object and what covers it.
#include <functional>

#include "LevelMaps.h"
#include "LevelToolFixture.h"

using namespace level_test;
using namespace level_maps;

namespace {

// Builds a rectangle object in Tiled's JSON form: x and y are its top left corner in pixels, with
// y growing downwards.
json Box(int id, const std::string& name, int x, int y, int w, int h, json props) {
    return {{"id", id},    {"name", name},  {"type", ""},
            {"x", x},      {"y", y},        {"width", w},
            {"height", h}, {"rotation", 0}, {"properties", std::move(props)}};
}

// Appends to the first layer, which must therefore be the one that holds the objects.
void Add(json& map, json object) {
    map["layers"][0]["objects"].push_back(std::move(object));
}

json Spikes(int id, int x, int y, int w, int h) {
    return Box(id, "Spike bed", x, y, w, h, json::array({Prop("tag", "string", "Trap")}));
}

class PlayArea : public LevelToolTest {};

// One row of the table: change edits a good map in place, and mentions lists the texts the error
// output must contain.
struct Case {
    const char* what;
    std::function<void(json&)> change;
    std::vector<std::string> mentions;  // empty: the level passes
};

}  // namespace

// Breaks a good level in one way per row and expects validate to name the object at fault. The
// passing rows mark the limits of the rule. With a picture 1920 px high the strip begins at 1770:
// spikes from 1790 to 1890 lie wholly under it, while spikes from 1690 to 1790 have only 20 of
// their 100 px there and pass.
TEST_F(PlayArea, ValidateRefusesWhatTheHudOrTheBannerHides) {
    const Case cases[] = {
        {"the good level", [](json&) {}, {}},
        {"spikes in the bottom 150 px, under the banner",
         [](json& m) { Add(m, Spikes(7, 500, 1790, 400, 100)); },
         {"object 'Spike bed' (id 7)", "under the bottom banner strip"}},
        {"spikes mostly above the banner", [](json& m) { Add(m, Spikes(7, 500, 1690, 400, 100)); }, {}},
        {"a stickman on a ledge under the skin card",
         [](json& m) {
             // The ledge spans x 0 to 320 with its top at 600. The stickman's x of 140 is within
             // that span, and his y of 464 is 136 px above the top.
             Add(m, Box(7, "Ledge", 0, 600, 320, 40, json::array()));
             Object(m, 2)["x"] = 140;
             Object(m, 2)["y"] = 600 - 136;
         },
         {"object 'Stickman' (id 2)", "under the skin card (TRY IT)", "Head", "Torso"}},
        {"a saw behind the level caption",
         [](json& m) {
             // Objects 3 and 4 move along with the saw, id 5: all three share the height 120, and
             // the saw starts at object 3's place.
             Object(m, 3)["y"] = 120;
             Object(m, 4)["y"] = 120;
             Object(m, 3)["x"] = 500;
             Object(m, 4)["x"] = 580;
             Object(m, 5)["x"] = 500;
             Object(m, 5)["y"] = 120;
         },
         {"object 'Saw' (id 5)", "under the HUD's level caption"}},
        {"spikes beyond the right edge",
         [](json& m) { Add(m, Spikes(7, 1100, 1600, 200, 50)); },
         {"object 'Spike bed' (id 7)", "beyond the picture"}},
        {"a car that drives in from beyond the right edge",
         [](json& m) {
             // A point 320 px past the 1080 px edge, yet accepted, unlike the spikes in the row
             // before.
             Add(m, {{"id", 7}, {"name", "Car"}, {"type", "Car"}, {"x", 1400}, {"y", 1635}, {"point", true}});
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh map for each row, so one row's edits do not carry over to the next.
        json map = GoodLevel();
        c.change(map);
        const fs::path file = WriteMap(dir_, map);
        const Result r = Run({"validate", "--idle", "0", file.string()});
        if (c.mentions.empty()) {
            EXPECT_EQ(r.exit, 0) << r.err;
            EXPECT_EQ(r.err, "");
            continue;
        }
        EXPECT_EQ(r.exit, 1) << r.out;
        EXPECT_NE(r.err.find(file.string() + ": object "), std::string::npos) << r.err;
        // Each text is searched for on its own, so their order in the message is free.
        for (const std::string& m : c.mentions)
            EXPECT_NE(r.err.find(m), std::string::npos) << m << "\n" << r.err;
    }
}
