/*
 * Writes small Tiled maps as JSON into a temporary assets folder, loads them with LoadTiledMap and
 * checks the game objects or the error that come out. The fixture points the engine's paths and
 * hooks at that folder and at a table of two test components, then builds a base map in memory.
 * Tests alter that map, save it through Write and load it under a template root, or go through
 * LoadError where a failure is expected. Several changes address objects and properties by array
 * index, so the order in which the fixture adds them matters.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Loop.h"
#include "engine/Paths.h"
#include "game/data/level/TiledLoader.h"
#include "support/TempDir.h"
#include "support/TiledMap.h"
#include "support/WorldTest.h"

using namespace engine;
using namespace Zorvin::Levels;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {
struct Spinner : Component {
    ENGINE_COMPONENT(Spinner)
    float speed = 0;
    bool clockwise = false;
    std::string label;
    Color tint;
    Vector2 offset;
    Ref<Transform> pivot;
    std::vector<Ref<GameObject>> shows;
    static void DeclareFields(FieldList<Spinner>& f) {
        // The quoted text is the property name a map must use. A name missing from this list, such
        // as sped, is refused as an unknown field.
        f.Value("speed", &Spinner::speed);
        f.Value("clockwise", &Spinner::clockwise);
        f.Value("label", &Spinner::label);
        f.Value("tint", &Spinner::tint);
        f.Value("offset", &Spinner::offset);
        f.Ref("pivot", &Spinner::pivot);
        f.RefList("shows", &Spinner::shows);
    }
};
// Sits on the loaded root itself, put there by the map's components property rather than by an
// object's type. Its main field tests a reference from the map to a component inside a layer.
struct Root : Component {
    ENGINE_COMPONENT(Root)
    int count = 0;
    Ref<Spinner> main;
    static void DeclareFields(FieldList<Root>& f) {
        f.Value("count", &Root::count);
        f.Ref("main", &Root::main);
    }
};

constexpr auto& Prop = test_support::TiledProperty;

class TiledLoaderTest : public test_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        fs::create_directories(dir / "prefabs");
        std::ofstream(dir / "settings.json") << "{}";
        Paths::SetAssetsDir(dir);
        // The hook keeps a plain pointer to a fixture member, so TearDown has to clear it before
        // the fixture goes.
        Hooks().classes = &classes_;
        Hooks().layerByName = [](const std::string& n) {
            return n == "Player" ? 8 : (n == "Default" ? 0 : -1);
        };
        // The map is 10 by 20 tiles of 100 px, so 1000 by 2000 px with its centre at (500, 1000);
        // the expected positions are worked out from that and from 0.01 units per pixel. Error
        // cases rely on unitsPerPixel being property 0 and main being property 3.
        map = {{"type", "map"},
               {"orientation", "orthogonal"},
               {"width", 10},
               {"height", 20},
               {"tilewidth", 100},
               {"tileheight", 100},
               {"version", "1.8"},
               {"properties",
                json::array({Prop("unitsPerPixel", "float", 0.01), Prop("components", "string", "Root"),
                             Prop("count", "int", 3), Prop("main", "object", 1)})},
               {"layers",
                json::array({{{"type", "objectgroup"}, {"name", "props"}, {"objects", json::array()}}})}};
    }
    void TearDown() override {
        Hooks().classes = nullptr;
        WorldTest::TearDown();
    }
    json& Objects() { return map["layers"][0]["objects"]; }
    // Adds the object with id 1 that the map's main property points to, then the hub with id 2.
    // The saw's pivot names the hub before it appears in the file, so references to later objects
    // have to work, and shows[1] points back at the saw itself.
    void AddSpinner(json extraProps = json::array()) {
        json props = json::array({Prop("speed", "float", 2.5), Prop("clockwise", "bool", true),
                                  Prop("label", "string", "saw"), Prop("tint", "color", "#80ff0000"),
                                  Prop("offset", "string", "1.5,-2"), Prop("pivot", "object", 2),
                                  Prop("shows[0]", "object", 2), Prop("shows[1]", "object", 1),
                                  Prop("tag", "string", "Trap"), Prop("layer", "string", "Player")});
        // Extras go to the end so the fixed positions stay: speed is 0, tint 3, pivot 5 and layer
        // 9, and the tests change them by those indexes.
        for (auto& p : extraProps) props.push_back(p);
        // A 200 x 100 px rectangle with its top-left corner at the map's centre.
        Objects().push_back({{"id", 1},
                             {"name", "saw"},
                             {"type", "Spinner"},
                             {"x", 500},
                             {"y", 1000},
                             {"width", 200},
                             {"height", 100},
                             {"rotation", 0},
                             {"properties", props}});
        Objects().push_back(
            {{"id", 2}, {"name", "hub"}, {"type", ""}, {"x", 600}, {"y", 900}, {"point", true}});
    }
    fs::path Write(const json& j, const std::string& name = "level.tmj") {
        const fs::path p = dir / name;
        std::ofstream(p) << j.dump(1);
        return p;
    }
    // Returns the message of the LevelError, or an empty string when loading succeeds, which then
    // fails the caller's search for the expected words. An exception of another type is not caught
    // here and fails the test.
    std::string LoadError(const json& j) {
        GameObject* root = GameObject::CreateTemplate("root");
        try {
            LoadTiledMap(*root, Write(j));
        } catch (const LevelError& e) {
            EXPECT_EQ(root->transform()->childCount(), 0) << "nothing half-built is left";
            return e.what();
        }
        return "";
    }
    const ClassTable classes_{{Class<Spinner>(), Class<Root>()}};
    test_support::TempDir dir{"snapdoll-tiled"};
    json map;
};
}  // namespace

TEST_F(TiledLoaderTest, BuildsObjectsWithFieldsReferencesAndPlacement) {
    AddSpinner();
    GameObject* root = GameObject::CreateTemplate("root");
    LoadTiledMap(*root, Write(map));
    auto* r = root->GetComponent<Root>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->count, 3);
    Transform* saw = root->transform()->Find("props/saw");
    ASSERT_NE(saw, nullptr);
    auto* s = saw->gameObject()->GetComponent<Spinner>();
    EXPECT_EQ(r->main.get(), s);
    EXPECT_FLOAT_EQ(s->speed, 2.5f);
    EXPECT_TRUE(s->clockwise);
    EXPECT_EQ(s->label, "saw");
    EXPECT_NEAR(s->tint.r, 1.0f, 1e-6);
    // Tiled writes colours alpha first: in #80ff0000 the 80 is alpha, 128 of 255, and ff is red.
    EXPECT_NEAR(s->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(s->offset, (Vector2{1.5f, -2}));
    Transform* hub = root->transform()->Find("props/hub");
    EXPECT_EQ(s->pivot.get(), hub);
    ASSERT_EQ(s->shows.size(), 2u);
    EXPECT_EQ(s->shows[0].get(), hub->gameObject());
    EXPECT_EQ(s->shows[1].get(), saw->gameObject());
    EXPECT_EQ(saw->gameObject()->tag(), "Trap");
    EXPECT_EQ(saw->gameObject()->layer(), 8);
    // Centre of the rectangle, y up, 0.01 units per pixel, map centre at the origin.
    EXPECT_NEAR(saw->position().x, 1.0f, 1e-5);
    // The centre is (500 + 100, 1000 + 50) = (600, 1050), which is 100 px right of and 50 px below
    // the map centre, giving (1, -0.5).
    EXPECT_NEAR(saw->position().y, -0.5f, 1e-5);
    EXPECT_NEAR(hub->position().x, 1.0f, 1e-5);
    EXPECT_NEAR(hub->position().y, 1.0f, 1e-5);
}

// Tiled turns a rectangle about its top-left corner, while the loaded object sits at the
// rectangle's centre, so the centre has to move with the turn. Here the corner is the map centre
// and the unturned centre lies 100 px to its right; after a quarter turn clockwise it lies 100 px
// below, at (0, -1). The height is nearly zero so that half of it vanishes within the tolerance.
TEST_F(TiledLoaderTest, RotatedRectanglesTurnAboutTheirCorner) {
    Objects().push_back({{"id", 1},
                         {"name", "plank"},
                         {"type", ""},
                         {"x", 500},
                         {"y", 1000},
                         {"width", 200},
                         {"height", 0.0001},
                         {"rotation", 90}});
    GameObject* root = GameObject::CreateTemplate("root");
    // Drops Root and its main reference, since object 1 has no Spinner in this test and the load
    // would fail.
    map["properties"] = json::array({Prop("unitsPerPixel", "float", 0.01)});
    LoadTiledMap(*root, Write(map));
    Transform* plank = root->transform()->Find("props/plank");
    // Turned 90 degrees clockwise on screen: it hangs down from its corner.
    EXPECT_NEAR(plank->position().x, 0.0f, 1e-4);
    EXPECT_NEAR(plank->position().y, -1.0f, 1e-4);
    EXPECT_NEAR(plank->eulerZ(), -90.0f, 1e-4);
}

TEST_F(TiledLoaderTest, AColourWithoutAlphaIsOpaqueAndAnEmptyOneClear) {
    const std::pair<const char*, Color> cases[] = {
        {"#00ff80", Color(0, 1, 128 / 255.0f, 1)},
        {"#4000FF00", Color(0, 1, 0, 64 / 255.0f)},
        {"", Color::clear()},
    };
    for (const auto& [text, want] : cases) {
        SCOPED_TRACE(text);
        Objects().clear();
        AddSpinner();
        // Property 3 is the tint. In #4000FF00 the leading 40 is alpha, 64 of 255; the six-digit
        // #00ff80 has no alpha and gets 1.
        map["layers"][0]["objects"][0]["properties"][3]["value"] = text;
        GameObject* root = GameObject::CreateTemplate("root");
        LoadTiledMap(*root, Write(map));
        const auto* s = root->transform()->Find("props/saw")->GetComponent<Spinner>();
        ASSERT_NE(s, nullptr);
        EXPECT_NEAR(s->tint.r, want.r, 1e-6);
        EXPECT_NEAR(s->tint.g, want.g, 1e-6);
        EXPECT_NEAR(s->tint.b, want.b, 1e-6);
        EXPECT_NEAR(s->tint.a, want.a, 1e-6);
    }
}

TEST_F(TiledLoaderTest, ErrorsNameTheFileTheObjectAndTheField) {
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        std::vector<std::string> mentions;
    };
    const std::vector<Case> cases = {
        {"wrong type",
         [](json& m) {
             m["layers"][0]["objects"][0]["properties"][0]["value"] = "fast";
             m["layers"][0]["objects"][0]["properties"][0]["type"] = "string";
         },
         {"'saw' (id 1)", "'speed'", "expected a float"}},
        {"unknown field",
         [](json& m) { m["layers"][0]["objects"][0]["properties"].push_back(Prop("sped", "float", 1)); },
         {"'saw' (id 1)", "'sped'", "unknown field"}},
        {"unknown class",
         [](json& m) { m["layers"][0]["objects"][0]["type"] = "Spiner"; },
         {"'saw' (id 1)", "unknown class 'Spiner'"}},
        {"reference to an object without the component",
         [](json& m) { m["properties"][3]["value"] = 2; },
         {"'main'", "object 'hub' has no Spinner"}},
        {"dangling reference",
         [](json& m) { m["layers"][0]["objects"][0]["properties"][5]["value"] = 77; },
         {"'saw' (id 1)", "'pivot'", "object id 77"}},
        {"missing scale", [](json& m) { m["properties"].erase(0); }, {"(the map)", "unitsPerPixel"}},
        {"unknown layer",
         [](json& m) { m["layers"][0]["objects"][0]["properties"][9]["value"] = "Nope"; },
         {"'layer'", "unknown layer 'Nope'"}},
        {"not a map", [](json& m) { m = json::array(); }, {"not a Tiled map"}},
        {"a colour with signs",
         [](json& m) { m["layers"][0]["objects"][0]["properties"][3]["value"] = "#-1-1-1-1"; },
         {"'saw' (id 1)", "'tint'", "is not a colour"}},
        {"a colour with blanks",
         [](json& m) { m["layers"][0]["objects"][0]["properties"][3]["value"] = "#ff ff ff"; },
         {"'saw' (id 1)", "'tint'", "is not a colour"}},
        {"a colour without its mark",
         [](json& m) { m["layers"][0]["objects"][0]["properties"][3]["value"] = "80ff0000"; },
         {"'saw' (id 1)", "'tint'", "is not a colour"}},
    };
    for (const Case& c : cases) {
        json m = map;
        Objects().clear();
        AddSpinner();
        // Taken after AddSpinner, so spoil works on a copy that has the saw and the hub in it,
        // while the fixture's map stays valid for the next case.
        m = map;
        c.spoil(m);
        const std::string err = LoadError(m);
        EXPECT_NE(err.find((dir / "level.tmj").string()), std::string::npos) << c.what << ": " << err;
        for (const std::string& s : c.mentions)
            EXPECT_NE(err.find(s), std::string::npos) << c.what << ": " << err;
    }
    // A syntax error must come out as LevelError too, not as the JSON library's own exception.
    std::ofstream(dir / "broken.tmj") << "{ not json";
    GameObject* root = GameObject::CreateTemplate("root");
    EXPECT_THROW(LoadTiledMap(*root, dir / "broken.tmj"), LevelError);
}

TEST_F(TiledLoaderTest, PrefabsAreBuiltInPlaceWithTheirRootComponents) {
    json prefab = map;
    prefab["properties"] = json::array({Prop("unitsPerPixel", "float", 0.01),
                                        Prop("components", "string", "Spinner"), Prop("speed", "float", 9)});
    prefab["layers"][0]["objects"] =
        json::array({{{"id", 1}, {"name", "blade"}, {"type", ""}, {"x", 500}, {"y", 900}, {"point", true}}});
    // The file name without its ending is what an object's type refers to: Saw is not in the class
    // table, so it has to be found in the prefabs folder.
    Write(prefab, "prefabs/Saw.tmj");
    map["properties"] = json::array({Prop("unitsPerPixel", "float", 0.01)});
    Objects().push_back({{"id", 1},
                         {"name", "saw1"},
                         {"type", "Saw"},
                         {"x", 600},
                         {"y", 1000},
                         {"point", true},
                         {"properties", json::array({Prop("speed", "float", 4)})}});
    GameObject* root = GameObject::CreateTemplate("root");
    LoadTiledMap(*root, Write(map));
    Transform* saw = root->transform()->Find("props/saw1");
    ASSERT_NE(saw, nullptr);
    EXPECT_FLOAT_EQ(saw->gameObject()->GetComponent<Spinner>()->speed, 4) << "the level's value wins";
    Transform* blade = saw->Find("props/blade");
    ASSERT_NE(blade, nullptr);
    // The prefab's centre sits at the placed point. saw1 is 100 px right of the level's centre,
    // (1, 0), and blade is 100 px above the prefab's centre, (0, 1), which add up to (1, 1).
    EXPECT_NEAR(blade->position().x, 1.0f, 1e-5);
    EXPECT_NEAR(blade->position().y, 1.0f, 1e-5);

    // A prefab that places itself is refused rather than recursing for ever.
    prefab["layers"][0]["objects"][0]["type"] = "Saw";
    // Overwrites the file that saw1 was already built from, so the next load has to read it again;
    // blade is now a Saw inside Saw.tmj.
    Write(prefab, "prefabs/Saw.tmj");
    EXPECT_NE(LoadError(map).find("contains itself"), std::string::npos);
}
