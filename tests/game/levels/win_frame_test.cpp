// The win sequence's widest frame: render --win draws it, and validate refuses a level whose
// art it flies past, so that the clear colour shows beside or under the level.
#include <cmath>
#include <functional>

#include "LevelMaps.h"
#include "LevelToolFixture.h"
#include "engine/Texture2D.h"

using namespace level_test;
using namespace level_maps;

namespace {

class WinFrame : public LevelToolTest {
protected:
    static engine::Texture2D ReadPng(const fs::path& file) {
        const std::string bytes = ReadFile(file);
        engine::Texture2D t(1, 1);
        EXPECT_TRUE(t.LoadImage({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()})) << file;
        return t;
    }
};

bool Near(engine::Color a, unsigned rgb) {
    const engine::Color b = engine::Color::FromRGB(rgb);
    return std::fabs(a.r - b.r) < 0.03f && std::fabs(a.g - b.g) < 0.03f && std::fabs(a.b - b.b) < 0.03f;
}

void Erase(json& map, int id) {
    auto& objects = map["layers"][0]["objects"];
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i]["id"] == id) objects.erase(i);
}

}  // namespace

TEST_F(WinFrame, RenderDrawsTheFlightsEndInsideTheArt) {
    // A red sky 50 px beyond the picture on every side, and the picture itself in blue: the
    // start shows only blue, the win flight zooms out into the red margin and stops inside it.
    json map = GoodLevel();
    Object(map, kSkyId)["properties"][0]["value"] = "#ffe53935";
    map["layers"][0]["objects"].push_back(
        {{"id", 51},
         {"name", "Picture"},
         {"type", ""},
         {"x", 0},
         {"y", 0},
         {"width", 1080},
         {"height", 1920},
         {"properties", json::array({Prop("color", "color", "#ff1e88e5"), Prop("collider", "bool", false),
                                     Prop("sortingOrder", "int", -99)})}});
    Object(map, 2)["x"] = 540;  // the flight aims at him: in the middle, it goes straight out
    const fs::path file = WriteMap(dir_, map);
    const fs::path start = dir_ / "start.png", won = dir_ / "won.png";
    Result r = Run({"render", file.string(), start.string(), "--size", "216x384"});
    ASSERT_EQ(r.exit, 0) << r.err;
    r = Run({"render", file.string(), won.string(), "--size", "216x384", "--win"});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, won.string() + "\n");
    const engine::Texture2D a = ReadPng(start), b = ReadPng(won);
    ASSERT_EQ(b.width(), 216);
    for (auto [x, y] : {std::pair{1, 192}, {214, 192}, {108, 1}, {108, 382}})
        EXPECT_TRUE(Near(a.GetPixel(x, y), 0x1E88E5)) << "the start shows the picture: " << x << ", " << y;
    for (auto [x, y] : {std::pair{0, 192}, {215, 192}, {108, 0}, {108, 383}})
        EXPECT_TRUE(Near(b.GetPixel(x, y), 0xE53935))
            << "the flight shows the margin, and no further: " << x << ", " << y;
}

TEST_F(WinFrame, ValidateRefusesALevelWhoseWinShowsTheClearColour) {
    const struct {
        const char* what;
        std::function<void(json&)> change;
        bool refused;
    } cases[] = {
        {"a sky 50 px beyond the picture", [](json&) {}, false},
        {"no sky: the clear colour is all there is", [](json& m) { Erase(m, kSkyId); }, true},
        {"a sky one can see through",
         [](json& m) { Object(m, kSkyId)["properties"][0]["value"] = "#8090caf9"; }, true},
        {"a sky that stops short of the bottom", [](json& m) { Object(m, kSkyId)["height"] = 1800; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        json map = GoodLevel();
        c.change(map);
        const fs::path file = WriteMap(dir_, map);
        const Result r = Run({"validate", "--idle", "0", file.string()});
        EXPECT_EQ(r.exit, c.refused ? 1 : 0) << r.err;
        const bool named =
            r.err.find(file.string() + ": the widest frame of the win shows the clear colour") !=
            std::string::npos;
        EXPECT_EQ(named, c.refused) << r.err;
    }
}
