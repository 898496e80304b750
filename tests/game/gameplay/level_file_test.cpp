// Level files: level 1 and the stickman prefab as shipped, the shapes and looks the loader
// makes from Tiled geometry, and the engine components a designer binds.
#include "GameplayFixture.h"
#include "engine/BoxCollider2D.h"
#include "engine/CapsuleCollider2D.h"
#include "engine/CircleCollider2D.h"
#include "engine/EdgeCollider2D.h"
#include "engine/HingeJoint2D.h"
#include "engine/LineRenderer.h"
#include "engine/PolygonCollider2D.h"
#include "engine/SkeletonAnimation.h"
#include "game/data/level/TiledLoader.h"
#include "support/TiledMap.h"

namespace gameplay_test {
namespace {

using nlohmann::json;
using Zorvin::Levels::LevelError;

// Short name for the helper that builds one Tiled property from its name, type and value.
constexpr auto& Prop = test_support::TiledProperty;

// Writes small maps into the fixture's asset folder, so that a test can load them through
// Resources like a real level and look up the resulting objects by name. One pixel is 0.01 units
// in these maps, so sizes expected in the tests are the pixel sizes divided by 100.
class LevelFileTest : public GameplayFixture {
protected:
    // A 10 x 10 unit map (origin in its middle) with the given objects, saved as levels/<name>.
    fs::path WriteMap(const std::string& name, json objects, json extra = json::array()) {
        json props = json::array(
            {Prop("unitsPerPixel", "float", 0.01), Prop("components", "string", "LevelController")});
        // Extra map properties are appended and do not replace the two above, so a repeated name
        // would appear twice in the file.
        for (auto& p : extra) props.push_back(p);
        json map = {
            {"type", "map"},
            {"orientation", "orthogonal"},
            {"width", 10},
            {"height", 10},
            {"tilewidth", 100},
            {"tileheight", 100},
            {"properties", props},
            {"layers", json::array({{{"type", "objectgroup"}, {"name", "objects"}, {"objects", objects}}})}};
        const fs::path file = assets_ / "levels" / (name + ".tmj");
        // The stream is a temporary that is closed at the end of this statement, so the file is
        // complete on disk before the caller loads it.
        std::ofstream(file) << map.dump(1);
        return file;
    }
    // Builds one Tiled object. The geometry keys are copied in last and decide the shape: width
    // and height alone make a box, while ellipse, polygon, polyline or point select another kind.
    // A key that is also set above would be overwritten.
    static json Object(int id, const std::string& name, json geometry, json props = json::array(),
                       std::string cls = "") {
        json o = {{"id", id}, {"name", name}, {"type", cls}, {"properties", props}};
        for (auto& [k, v] : geometry.items()) o[k] = v;
        return o;
    }
    // Searches the prefab from its root with an explicit stack. Later siblings are visited first,
    // so with a repeated name the last one wins. The result is null when nothing matches, and the
    // tests mostly use it unchecked, so names must match the map they wrote.
    static GameObject* Find(const Prefab& p, const std::string& name) {
        std::vector<Transform*> todo{p->transform()};
        while (!todo.empty()) {
            Transform* t = todo.back();
            todo.pop_back();
            if (t->gameObject()->name() == name) return t->gameObject();
            for (Transform* c : t->children()) todo.push_back(c);
        }
        return nullptr;
    }
};

TEST_F(LevelFileTest, LevelOneLoadsWithItsStickmanTrapsTutorialAndConfetti) {
    const fs::path file = fs::path(SNAPDOLL_SOURCE_DIR) / "assets" / "levels" / "Level_1.tmj";
    // The shipped file is checked by itself first, so a mistake in the map shows up as such and
    // not as a failed start.
    EXPECT_NO_THROW(Zorvin::Levels::ValidateTiledMap(file));
    StartLevel(1);
    LevelController* level = gameplay()->levelController.get();
    EXPECT_EQ(level->levelName, "First Throw");
    EXPECT_EQ(level->skinType, Zorvin::SkinType::basic);
    EXPECT_TRUE(level->canBreak);
    ASSERT_TRUE(level->tutorial);
    EXPECT_TRUE(level->tutorial->activeSelf());
    ASSERT_EQ(level->winShows.size(), 1u);
    // The confetti has to start switched off, or it would already show during play.
    EXPECT_FALSE(level->winShows[0]->activeSelf());
    EXPECT_TRUE(level->winShows[0]->GetComponent<ParticleSystem>());

    int traps = 0;
    for (Collider2D* c : level->gameObject()->GetComponentsInChildren<Collider2D>())
        if (c->CompareTag("Trap")) ++traps;
    // Only a lower bound, so that a designer can add traps without touching this test.
    EXPECT_GE(traps, 1);

    // The whole camera view is closed in: nothing falls out of the picture.
    ASSERT_TRUE(stickman());
    // The height is taken before the simulation runs. After 2 s a drift of up to 0.2 units is
    // accepted as the body settling; a stickman without ground under him would have fallen much
    // further.
    const float torsoY = part(Torso)->transform()->position().y;
    Loop::RunSeconds(2);
    EXPECT_NEAR(part(Torso)->transform()->position().y, torsoY, 0.2f) << "the stickman stands on the ground";
}

TEST_F(LevelFileTest, TheStickmanPrefabIsAJointedPlayerLayerRagdoll) {
    StartLevel(2);
    StickmanController* s = stickman();
    ASSERT_EQ(s->stickmanParts.size(), 10u);
    EXPECT_EQ(s->balances.size(), 6u);
    ASSERT_TRUE(s->head);
    ASSERT_TRUE(s->body);
    int joints = 0;
    for (const auto& p : s->stickmanParts) {
        // An ASSERT, as the lines below follow the pointer and an empty entry would crash the
        // test.
        ASSERT_TRUE(p) << "an empty entry";
        const std::string name = p->gameObject()->name();
        EXPECT_EQ(p->gameObject()->layer(), Zorvin::RagdollBreak::kPlayerLayer) << name;
        EXPECT_EQ(p->gameObject()->tag(), "Player") << name;
        EXPECT_TRUE(p->rb) << name;
        EXPECT_TRUE(p->GetComponent<Collider2D>()) << name;
        ASSERT_TRUE(p->blood) << name;
        EXPECT_FALSE(p->blood->activeSelf()) << name;
        // Not every part has a hinge, so the joint is optional here and the total is checked after
        // the loop.
        if (p->joint) {
            ++joints;
            EXPECT_TRUE(p->joint->useLimits()) << name;
            EXPECT_TRUE(p->joint->isLinked()) << name;
            // An infinite break force means that no load in the simulation can tear a hinge,
            // however hard the stickman is pulled.
            EXPECT_TRUE(std::isinf(p->joint->breakForce())) << name;
        }
    }
    // Ten parts joined as a tree need 10 - 1 = 9 hinges. The torso is the root: the head hangs on
    // it directly, and a lower leg hangs on its upper leg.
    EXPECT_EQ(joints, 9) << "every part but the torso hangs on a hinge";
    EXPECT_FALSE(part(Torso)->joint);
    EXPECT_EQ(part(Head)->joint->connectedBody(), part(Torso)->rb.get());
    EXPECT_EQ(part(LowerLegR)->joint->connectedBody(), part(UpperLegR)->rb.get());
    // Limbs have a bone picture, hidden until a break.
    for (int i : {UpperArmL, LowerArmL, UpperLegR, LowerLegR}) {
        ASSERT_TRUE(part(i)->boneSprite);
        EXPECT_FALSE(part(i)->boneSprite->gameObject()->activeSelf());
    }
}

TEST_F(LevelFileTest, ShapesBecomeCollidersAndColoursBecomeDrawings) {
    // Points are relative to the object's own x and y, and y grows downwards in Tiled, so (50,
    // -100) is the tip above the base. The same points serve as a closed polygon and as an open
    // line.
    const json tri = json::array({{{"x", 0}, {"y", 0}}, {{"x", 100}, {"y", 0}}, {{"x", 50}, {"y", -100}}});
    WriteMap(
        "Level_9",
        json::array({
            Object(1, "Box", {{"x", 100}, {"y", 100}, {"width", 200}, {"height", 100}},
                   json::array({Prop("color", "color", "#ff336699")})),
            Object(2, "Ball", {{"x", 400}, {"y", 100}, {"width", 80}, {"height", 80}, {"ellipse", true}}),
            Object(3, "Pill", {{"x", 600}, {"y", 100}, {"width", 200}, {"height", 60}, {"ellipse", true}}),
            Object(4, "Triangle", {{"x", 100}, {"y", 500}, {"polygon", tri}},
                   json::array({Prop("color", "color", "#ffffffff")})),
            Object(5, "Rail", {{"x", 300}, {"y", 500}, {"polyline", tri}},
                   json::array({Prop("color", "color", "#ff000000")})),
            Object(6, "Marker", {{"x", 500}, {"y", 500}, {"point", true}}),
            Object(7, "Cloud", {{"x", 600}, {"y", 600}, {"width", 200}, {"height", 100}},
                   json::array({Prop("collider", "bool", false), Prop("color", "color", "#80ffffff"),
                                Prop("sortingOrder", "int", -3)})),
            Object(8, "Picture", {{"x", 100}, {"y", 800}, {"width", 180}, {"height", 45}},
                   json::array(
                       {Prop("sprite", "string", "Effects/spikes"), Prop("layer", "string", "Player")})),
        }));
    const Prefab p = Resources::LoadPrefab("levels/Level_9");

    GameObject* box = Find(p, "Box");
    ASSERT_TRUE(box->GetComponent<BoxCollider2D>());
    // 200 x 100 pixels at 0.01 units each give 2 x 1 units, and the drawing below must have the
    // same size as the collider.
    EXPECT_EQ(box->GetComponent<BoxCollider2D>()->size(), Vector2(2, 1));
    ASSERT_TRUE(box->GetComponent<SpriteRenderer>());
    // Tiled writes colours with the alpha first, so #ff336699 is the opaque colour 0x336699.
    EXPECT_EQ(box->GetComponent<SpriteRenderer>()->color, Color::FromRGB(0x336699));
    EXPECT_EQ(box->GetComponent<SpriteRenderer>()->sprite->size(), Vector2(2, 1));

    ASSERT_TRUE(Find(p, "Ball")->GetComponent<CircleCollider2D>());
    // The ellipse is 80 pixels across, which is 0.8 units and so a radius of 0.4.
    EXPECT_FLOAT_EQ(Find(p, "Ball")->GetComponent<CircleCollider2D>()->radius(), 0.4f);
    EXPECT_FALSE(Find(p, "Ball")->GetComponent<SpriteRenderer>()) << "no colour, no drawing";
    // An ellipse with unequal sides becomes a capsule lying along its longer side: 200 x 60 pixels
    // give a horizontal one of 2 x 0.6 units.
    auto* pill = Find(p, "Pill")->GetComponent<CapsuleCollider2D>();
    ASSERT_TRUE(pill);
    EXPECT_EQ(pill->direction(), CapsuleDirection2D::Horizontal);
    EXPECT_NEAR(pill->size().x, 2, 1e-5);
    EXPECT_NEAR(pill->size().y, 0.6f, 1e-5);
    ASSERT_TRUE(Find(p, "Triangle")->GetComponent<PolygonCollider2D>());
    EXPECT_EQ(Find(p, "Triangle")->GetComponent<PolygonCollider2D>()->points().size(), 3u);
    EXPECT_EQ(Find(p, "Triangle")->GetComponent<SpriteRenderer>()->sprite->shape(), SpriteShape::Polygon);
    ASSERT_TRUE(Find(p, "Rail")->GetComponent<EdgeCollider2D>());
    // Three positions and not four: the line stays open and does not return to its first point.
    EXPECT_EQ(Find(p, "Rail")->GetComponent<LineRenderer>()->positionCount(), 3);
    // A point has no area, so it must not get a collider. It only marks a place.
    EXPECT_FALSE(Find(p, "Marker")->GetComponent<Collider2D>());
    GameObject* cloud = Find(p, "Cloud");
    EXPECT_FALSE(cloud->GetComponent<Collider2D>());
    EXPECT_EQ(cloud->GetComponent<SpriteRenderer>()->sortingOrder, -3);
    // The leading 80 in #80ffffff is hexadecimal for 128, out of 255.
    EXPECT_FLOAT_EQ(cloud->GetComponent<SpriteRenderer>()->color.a, 128.0f / 255.0f);
    GameObject* picture = Find(p, "Picture");
    // The layer is given by name in the file and must arrive as the number the game uses to find
    // bodies that can be grabbed.
    EXPECT_EQ(picture->layer(), Zorvin::RagdollBreak::kPlayerLayer);
    const auto& sprite = picture->GetComponent<SpriteRenderer>()->sprite;
    EXPECT_EQ(sprite->shape(), SpriteShape::Picture);
    EXPECT_NEAR(sprite->size().x, 1.8f, 1e-4) << "a picture is fitted to its object's width";
}

TEST_F(LevelFileTest, EngineComponentsTakeTheirFieldsFromTheFile) {
    // Properties are matched to the fields of the classes listed on the object. A prefix such as
    // BoxCollider2D. ties a property to one of them, and pairs such as limits and motor are
    // written as one string with a comma.
    WriteMap("Level_9",
             json::array({
                 Object(1, "Frame", {{"x", 100}, {"y", 100}, {"width", 100}, {"height", 100}},
                        json::array({Prop("bodyType", "string", "Static")}), "Rigidbody2D"),
                 Object(2, "Door", {{"x", 300}, {"y", 100}, {"width", 100}, {"height", 300}},
                        json::array({Prop("bodyType", "string", "Kinematic"), Prop("mass", "float", 3.5),
                                     Prop("gravityScale", "float", 0.5), Prop("connectedBody", "object", 1),
                                     Prop("anchor", "string", "0,1.5"), Prop("useLimits", "bool", true),
                                     Prop("limits", "string", "-30,45"), Prop("breakForce", "float", 900),
                                     Prop("useMotor", "bool", true), Prop("motor", "string", "90,500"),
                                     Prop("BoxCollider2D.friction", "float", 0.9),
                                     Prop("BoxCollider2D.isTrigger", "bool", true)}),
                        "Rigidbody2D,HingeJoint2D,BoxCollider2D"),
                 Object(3, "Speaker", {{"x", 500}, {"y", 100}, {"point", true}},
                        json::array({Prop("clip", "string", "Sounds/hit"), Prop("loop", "bool", true),
                                     Prop("volume", "float", 0.25)}),
                        "AudioSource"),
             }));
    const Prefab p = Resources::LoadPrefab("levels/Level_9");
    GameObject* door = Find(p, "Door");
    auto* rb = door->GetComponent<Rigidbody2D>();
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(rb->mass(), 3.5f);
    EXPECT_FLOAT_EQ(rb->gravityScale(), 0.5f);
    auto* hinge = door->GetComponent<HingeJoint2D>();
    // The file refers to the other body by object id: 1 is the Frame, and the joint must end up
    // with that object's Rigidbody2D.
    EXPECT_EQ(hinge->connectedBody(), Find(p, "Frame")->GetComponent<Rigidbody2D>());
    // The door is 3 units high, so 1.5 puts the hinge on its edge and not at its centre.
    EXPECT_EQ(hinge->anchor(), Vector2(0, 1.5f));
    EXPECT_TRUE(hinge->useLimits());
    // "-30,45" is read in the order minimum, maximum; the motor's "90,500" is speed, then torque.
    EXPECT_FLOAT_EQ(hinge->limits().min, -30);
    EXPECT_FLOAT_EQ(hinge->limits().max, 45);
    EXPECT_FLOAT_EQ(hinge->breakForce(), 900);
    EXPECT_FLOAT_EQ(hinge->motor().motorSpeed, 90);
    EXPECT_FLOAT_EQ(hinge->motor().maxMotorTorque, 500);
    // The class's own collider is sized from the shape, not doubled.
    ASSERT_EQ(door->GetComponents<Collider2D>().size(), 1u);
    auto* box = door->GetComponent<BoxCollider2D>();
    // 100 x 300 pixels give 1 x 3 units, although the file sets only the friction and trigger
    // fields of this collider.
    EXPECT_EQ(box->size(), Vector2(1, 3));
    EXPECT_FLOAT_EQ(box->friction(), 0.9f);
    EXPECT_TRUE(box->isTrigger());
    auto* speaker = Find(p, "Speaker")->GetComponent<AudioSource>();
    ASSERT_TRUE(speaker->clip);
    // The clip keeps its whole resource path as its name, folder included.
    EXPECT_EQ(speaker->clip->name(), "Sounds/hit");
    EXPECT_TRUE(speaker->loop);
    EXPECT_FLOAT_EQ(speaker->volume(), 0.25f);
}

// One faulty property on an otherwise valid object: the test's name, the property, the classes
// that the object carries and the field that the error has to name.
struct BadFieldCase {
    const char* name;
    json props;
    const char* cls;
    const char* field;
};

class BadLevelFileTest : public LevelFileTest, public testing::WithParamInterface<BadFieldCase> {};

// A designer must be able to find the mistake from the message alone, so it has to hold the path
// of the file, the object's name with its id, and the field.
TEST_P(BadLevelFileTest, NamesTheFileTheObjectAndTheField) {
    const BadFieldCase& c = GetParam();
    const fs::path file = WriteMap(
        "Level_9", json::array({Object(4, "Gadget", {{"x", 100}, {"y", 100}, {"width", 100}, {"height", 100}},
                                       c.props, c.cls)}));
    try {
        Resources::LoadPrefab("levels/Level_9");
        // Reached only if the faulty file loads. An exception of a type other than LevelError is
        // not caught below and fails the test too.
        FAIL() << "the file should be refused";
    } catch (const LevelError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find(file.string()), std::string::npos) << what;
        EXPECT_NE(what.find("'Gadget' (id 4)"), std::string::npos) << what;
        // The quotes are part of the search, so the field's name inside a longer word or a path
        // does not count as a match.
        EXPECT_NE(what.find(std::string("'") + c.field + "'"), std::string::npos) << what;
    }
}

// The first two rows need no class, since sprite and layer apply to a plain shape; the others list
// the class that reads the field. The dangling body points to id 99, while the map's only object
// has id 4.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadLevelFileTest,
    testing::Values(BadFieldCase{"MissingPicture", json::array({Prop("sprite", "string", "Effects/nothing")}),
                                 "", "sprite"},
                    BadFieldCase{"UnknownLayer", json::array({Prop("layer", "string", "Ghosts")}), "",
                                 "layer"},
                    BadFieldCase{"UnknownBodyType", json::array({Prop("bodyType", "string", "Floaty")}),
                                 "Rigidbody2D", "bodyType"},
                    BadFieldCase{"UnknownSkin", json::array({Prop("skinType", "string", "wolverine")}),
                                 "StickmanController", "skinType"},
                    BadFieldCase{"DanglingJointBody", json::array({Prop("connectedBody", "object", 99)}),
                                 "Rigidbody2D,HingeJoint2D", "connectedBody"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gameplay_test
