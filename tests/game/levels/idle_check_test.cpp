// A level left alone waits for the player: validate plays it with no input and reports a level
// that wins by itself, a prop or hint that leaves its place, and a stickman who does not stand
// or is carried off. What the file marks `moves = true` may move.
#include <functional>

#include "LevelMaps.h"
#include "LevelToolFixture.h"

using namespace level_test;
using namespace level_maps;

namespace {

// Makes one Tiled object with a size. `cls` may name several classes with commas between them, and
// the loader is then to put each on the same object.
json Box(int id, const std::string& name, int x, int y, int w, int h, const std::string& cls, json props) {
    return {{"id", id},    {"name", name},  {"type", cls},
            {"x", x},      {"y", y},        {"width", w},
            {"height", h}, {"rotation", 0}, {"properties", std::move(props)}};
}

void Add(json& map, json object) {
    map["layers"][0]["objects"].push_back(std::move(object));
}

// A crate hanging in the air: it falls as soon as the level starts.
void FloatingCrate(json& m) {
    // Ids here start at 7 because the good level uses the lower ones and a repeated id is an error
    // of its own. The empty property array lets a case add to it later.
    Add(m, Box(7, "Crate", 700, 600, 100, 100, "Rigidbody2D", json::array()));
}

// One change to the good level and what validate must then say.
struct IdleCase {
    const char* what;
    std::function<void(json&)> change;
    std::vector<std::string> mentions;  // empty: the level passes
};

class IdleCheck : public LevelToolTest {
protected:
    // Puts the command and the file before the flags, so {"--idle", "0"} becomes validate, the
    // file, --idle, 0. Each call writes the map to the same file again.
    Result Validate(const json& map, std::vector<std::string> flags = {}) const {
        flags.insert(flags.begin(), {"validate", WriteMap(dir_, map).string()});
        return Run(flags);
    }
};

}  // namespace

// Each case starts from a fresh good level, so the report can only come from its own change. The
// harmless cases matter as much as the others: they show that the check does not complain about a
// level at rest.
TEST_F(IdleCheck, ReportsWhatHappensWithoutThePlayer) {
    const IdleCase cases[] = {
        {"nothing happens", [](json&) {}, {}},
        {"a saw that runs into the stickman",
         [](json& m) {
             // Puts both ends of the saw's track at the stickman's height, so its run meets him
             // without a throw.
             Object(m, 3)["y"] = 1450;
             Object(m, 4)["y"] = 1450;
         },
         {"the level wins by itself", "'Saw' (id 5) touched the stickman's"}},
        {"a crate left in the air",
         FloatingCrate,
         {"object 'Crate' (id 7) leaves its place", "moves = true"}},
        {"a crate that is meant to fall",
         [](json& m) {
             // The last object is the crate just added. Its `moves` flag is the only difference
             // from the case before, and it alone must silence the report.
             FloatingCrate(m);
             m["layers"][0]["objects"].back()["properties"].push_back(Prop("moves", "bool", true));
         },
         {}},
        {"a hinged sign in reach of a fan",
         [](json& m) {
             // The sign's box runs from x 640 to 780, so its centre at 710 is 90 pixels from the
             // fan. The sign has two colliders, so the properties meant for the circle carry its
             // class name in front.
             Add(m, {{"id", 8}, {"name", "Fan"}, {"type", "Fan"}, {"x", 800}, {"y", 700}, {"point", true}});
             Add(m, Box(9, "Sign", 640, 660, 140, 70,
                        "Rigidbody2D,BoxCollider2D,CircleCollider2D,HingeJoint2D,TurrnOffHint",
                        json::array({Prop("anchor", "string", "0,0.35"),
                                     Prop("CircleCollider2D.isTrigger", "bool", true),
                                     Prop("CircleCollider2D.radius", "float", 0.8)})));
         },
         {"hint 'Sign' (id 9) is cut loose", "object 'Sign' (id 9) leaves its place"}},
        {"a belt under his feet",
         [](json& m) {
             // A trigger does not hold him up or block him; it only applies its force, here at
             // global angle 0, which is to the right.
             Add(m, Box(10, "Belt", 100, 1600, 500, 100, "BoxCollider2D,AreaEffector2D",
                        json::array({Prop("isTrigger", "bool", true), Prop("usedByEffector", "bool", true),
                                     Prop("useGlobalAngle", "bool", true), Prop("forceAngle", "float", 0),
                                     Prop("forceMagnitude", "float", 20)})));
         },
         {"the stickman is carried"}},
        {"a stickman on a steep slope",
         [](json& m) {
             // The points are relative to the object, so the corners lie at (0, 1700), (600, 1700)
             // and (0, 1350): a drop of 350 over 600, about 30 degrees. At x 200 the surface is at
             // y 1467, just below where the stickman is put.
             Add(m, {{"id", 11},
                     {"name", "Slope"},
                     {"type", ""},
                     {"x", 0},
                     {"y", 1700},
                     {"polygon",
                      json::array({{{"x", 0}, {"y", 0}}, {{"x", 600}, {"y", 0}}, {{"x", 0}, {"y", -350}}})}});
             Object(m, 2)["x"] = 200;
             Object(m, 2)["y"] = 1400;
         },
         {"the stickman does not stand"}},
    };
    for (const IdleCase& c : cases) {
        json map = GoodLevel();
        c.change(map);
        const Result r = Validate(map);
        // With nothing to mention the level must pass and print no warning.
        if (c.mentions.empty()) {
            EXPECT_EQ(r.exit, 0) << c.what << ": " << r.err;
            EXPECT_EQ(r.err, "") << c.what;
            continue;
        }
        EXPECT_EQ(r.exit, 1) << c.what << ": " << r.out;
        // No flags are given, so this also fixes the defaults: 30 seconds at 60 frames a second.
        EXPECT_NE(r.err.find(": left alone for 30.00 s at 60 fps: "), std::string::npos)
            << c.what << ": " << r.err;
        for (const std::string& m : c.mentions)
            EXPECT_NE(r.err.find(m), std::string::npos) << c.what << ": " << r.err;
    }
}

// The same crate that fails by default passes with an idle time of 0, and a late event is found
// only when the time given is long enough to reach it.
TEST_F(IdleCheck, TheTimeLeftAloneIsChosenAndZeroSkipsIt) {
    json crate = GoodLevel();
    FloatingCrate(crate);
    const Result skipped = Validate(crate, {"--idle", "0"});
    EXPECT_EQ(skipped.exit, 0) << skipped.err;

    // A saw that sets off far out on the left reaches the stickman after about seven seconds.
    json late = GoodLevel();
    // Object 5 is the saw and object 3 the left end of its track; they move together, so the saw
    // starts from its end point. Object 4, the right end, gets only the new height.
    for (int id : {3, 5}) {
        Object(late, id)["x"] = -1500;
        Object(late, id)["y"] = 1450;
    }
    Object(late, 4)["y"] = 1450;
    const Result brief = Validate(late, {"--idle", "3"});
    // Three seconds end before the saw arrives, so passing here is right and not an oversight.
    EXPECT_EQ(brief.exit, 0) << brief.err;
    const Result longer = Validate(late, {"--idle", "20"});
    EXPECT_EQ(longer.exit, 1);
    EXPECT_NE(longer.err.find(": left alone for 20.00 s at 60 fps: the level wins by itself"),
              std::string::npos)
        << longer.err;
}

// A rate list is played in order and stops at the first rate that fails; a range such as 30-60
// counts as one rate and is named whole.
TEST_F(IdleCheck, PlaysAtEachFrameRateAskedForAndNamesTheOneThatFails) {
    json crate = GoodLevel();
    FloatingCrate(crate);
    // In "144,60" both rates would fail, so finding 144 and no "at 60 fps" shows that the order
    // given is kept. The text "at 30-60 fps" does not contain "at 60 fps", so the last case passes
    // that check too.
    for (const auto& [rates, named] : {std::pair{"30", "at 30 fps: "}, std::pair{"144,60", "at 144 fps: "},
                                       std::pair{"30-60", "at 30-60 fps: "}}) {
        const Result r = Validate(crate, {"--fps", rates});
        EXPECT_EQ(r.exit, 1) << rates;
        EXPECT_NE(r.err.find(named), std::string::npos) << rates << ": " << r.err;
        EXPECT_EQ(r.err.find("at 60 fps"), std::string::npos)
            << "the first pace that fails is reported: " << r.err;
    }
    EXPECT_EQ(Validate(GoodLevel(), {"--fps", "20,144,50-144"}).exit, 0);
    // Status 2 is for a command that makes no sense, against 1 for a level that fails. The list
    // covers an empty value, zero, a range running backwards, a range without an end, a word, an
    // empty list entry and a rate that is too high.
    for (const char* bad : {"", "0", "60-30", "30-", "fast", "30,,60", "2000"})
        EXPECT_EQ(Validate(GoodLevel(), {"--fps", bad}).exit, 2) << "'" << bad << "'";
}
