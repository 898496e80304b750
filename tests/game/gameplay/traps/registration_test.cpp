// The traps as a level file places them: every field a designer sets arrives in the component,
// references resolve to the objects of the file, and a wrong value names the object and field.
#include "game/gameplay/Registration.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "TrapFixture.h"
#include "engine/AudioSource.h"
#include "engine/Effector2D.h"
#include "engine/HingeJoint2D.h"
#include "engine/Paths.h"
#include "game/data/level/TiledLoader.h"
#include "game/gameplay/traps/AddForceBomb.h"
#include "game/gameplay/traps/AudioPlay.h"
#include "game/gameplay/traps/ChangeTagTrap.h"
#include "game/gameplay/traps/MoveCarTrap.h"
#include "game/gameplay/traps/MoveTrap.h"
#include "game/gameplay/traps/TrapBoom.h"
#include "support/TempDir.h"
#include "support/TiledMap.h"

using namespace trap_test;
using namespace Zorvin::RagdollBreak;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

constexpr auto& Prop = test_support::TiledProperty;
// Builds one map object in the shape the level loader reads. The id is what "object" properties
// refer to, and the type lists the components, separated by commas. Position does not matter to
// these tests, so each object sits at the same point.
json MapObject(int id, const std::string& name, const std::string& type, json properties) {
    return {{"id", id},
            {"name", name},
            {"type", type},
            {"x", 540},
            {"y", 960},
            {"point", true},
            {"properties", std::move(properties)}};
}

class Registration : public TrapTest {
protected:
    void SetUp() override {
        TrapTest::SetUp();
        // Has to run before Load, because the map names the trap components by type and the loader
        // must know those names.
        RegisterGameplay();
    }
    // Goes through a real file instead of handing over the JSON, so reading and parsing are tested
    // too. The path is kept in the member because the error test looks for it in the message. A
    // map that cannot be loaded throws out of here.
    GameObject* Load(const json& objects) {
        file_ = dir_ / "traps.tmj";
        test_support::WriteFile(file_, test_support::TiledMap("traps", objects).dump());
        GameObject* root = GameObject::CreateTemplate("root");
        Zorvin::Levels::LoadTiledMap(*root, file_);
        return root;
    }
    template <class T>
    static T* Find(GameObject* root, const std::string& path) {
        // The loaded objects hang under a node named after the map, hence the prefix. A missing
        // object and a missing component both give null.
        Transform* t = root->transform()->Find("traps/" + path);
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    test_support::TempDir dir_{"snapdoll-trapreg"};
    fs::path file_;
};

}  // namespace

TEST_F(Registration, LevelFilesSetEveryTrapField) {
    // References may point at the object itself, forwards or backwards: the siren names its own id
    // 2, the car names 4 and 5 before they appear, and the mover names earlier ones.
    // "AudioPlay.loop" carries its component's name because AudioSource has a loop field too. An
    // indexed name such as "rbs[1]" fills one list element, and "90,500" packs motor speed and
    // torque into one text.
    GameObject* root = Load(json::array({
        MapObject(1, "bomb", "AddForceBomb",
                  {Prop("implosionForce", "float", 500), Prop("implosionRadius", "float", 2.5),
                   Prop("upwardsModifier", "int", 1)}),
        MapObject(2, "siren", "AudioSource,AudioPlay",
                  {Prop("audioSource", "object", 2), Prop("AudioPlay.loop", "bool", true),
                   Prop("delayStart", "float", 1), Prop("delayEachLoop", "float", 3),
                   Prop("collide", "bool", false)}),
        MapObject(
            3, "car", "Rigidbody2D,MoveCarTrap",
            {Prop("speed", "float", -400), Prop("motor", "string", "90,500"), Prop("rbs[0]", "object", 3),
             Prop("rbs[1]", "object", 4), Prop("afterWheel", "object", 4), Prop("impactFx", "object", 5)}),
        MapObject(4, "wheel", "Rigidbody2D,HingeJoint2D", json::array()),
        MapObject(5, "crash", "", json::array()),
        MapObject(6, "mover", "MoveTrap",
                  {Prop("pos1", "object", 5), Prop("pos2", "object", 4), Prop("trapMove", "object", 3),
                   Prop("speed", "float", 2), Prop("timeDelay", "float", 0.5), Prop("rotate", "bool", true),
                   Prop("scale", "bool", true)}),
        MapObject(7, "crate", "PointEffector2D,ChangeTagTrap",
                  {Prop("targetTag", "string", "Fire"), Prop("effector", "object", 7),
                   Prop("enabled", "bool", false)}),
        MapObject(8, "barrel", "TrapBoom",
                  {Prop("vfxShow[0]", "object", 5), Prop("vfxShow[1]", "object", 8),
                   Prop("vfxHide[0]", "object", 4), Prop("animOld", "string", "idle"),
                   Prop("animNew", "string", "explode")}),
    }));

    auto* bomb = Find<AddForceBomb>(root, "bomb");
    ASSERT_NE(bomb, nullptr);
    EXPECT_FLOAT_EQ(bomb->implosionForce, 500);
    EXPECT_FLOAT_EQ(bomb->implosionRadius, 2.5f);
    // The map gives this value as an int, which a float field must accept.
    EXPECT_FLOAT_EQ(bomb->upwardsModifier, 1);

    auto* siren = Find<AudioPlay>(root, "siren");
    EXPECT_EQ(siren->audioSource.get(), siren->GetComponent<AudioSource>());
    EXPECT_TRUE(siren->loop);
    EXPECT_FLOAT_EQ(siren->delayEachLoop, 3);

    auto* car = Find<MoveCarTrap>(root, "car");
    EXPECT_FLOAT_EQ(car->speed, -400);
    EXPECT_FLOAT_EQ(car->motor.motorSpeed, 90);
    EXPECT_FLOAT_EQ(car->motor.maxMotorTorque, 500);
    // Checked fatally before the list is indexed, since reading past a shorter list would be
    // undefined.
    ASSERT_EQ(car->rbs.size(), 2u);
    EXPECT_EQ(car->rbs[1].get(), Find<Rigidbody2D>(root, "wheel"));
    // The car's rbs[1] and afterWheel both name object 4. The type of the field decides which
    // component is taken: the body for one, the hinge for the other.
    EXPECT_EQ(car->afterWheel.get(), Find<HingeJoint2D>(root, "wheel"));
    // The map leaves this field out, so it must stay null and not pick up some hinge by itself.
    EXPECT_EQ(car->frontWheel.get(), nullptr);
    EXPECT_EQ(car->impactFx->name(), "crash");

    auto* mover = Find<MoveTrap>(root, "mover");
    // A Transform field takes any object, even one such as "crash" that lists no components.
    EXPECT_EQ(mover->pos1->gameObject()->name(), "crash");
    EXPECT_EQ(mover->trapMove->gameObject()->name(), "car");
    EXPECT_TRUE(mover->rotate && mover->scale);
    EXPECT_FLOAT_EQ(mover->timeDelay, 0.5f);

    auto* crate = Find<ChangeTagTrap>(root, "crate");
    EXPECT_EQ(crate->targetTag, "Fire");
    ASSERT_NE(crate->effector.get(), nullptr);
    // "enabled" was written without a component name on an object with two components, and it has
    // to reach the effector.
    EXPECT_FALSE(crate->effector->enabled()) << "placed switched off, for the trap to switch on";

    auto* barrel = Find<TrapBoom>(root, "barrel");
    ASSERT_EQ(barrel->vfxShow.size(), 2u);
    // Element 1 names id 8, the barrel that owns the list, so an object may also appear in its own
    // list.
    EXPECT_EQ(barrel->vfxShow[1]->name(), "barrel");
    EXPECT_EQ(barrel->vfxHide[0]->name(), "wheel");
    EXPECT_EQ(barrel->animNew, "explode");
}

TEST_F(Registration, StateFlagsAndWrongValuesAreRefusedWithTheirPlace) {
    struct Case {
        const char* what;
        json object;
        // A piece of the error text that must appear, enough to show that the right problem was
        // found.
        std::string mentions;
    };
    // The first two fields exist in the components but hold running state, so a level may not set
    // them. In the last case id 1 does exist, but it is the boom itself, which has no animation
    // component to fill the field.
    const Case cases[] = {
        {"fired flag", MapObject(1, "bomb", "AddForceBomb", {Prop("bomb", "bool", true)}),
         "'bomb' (id 1): field 'bomb'"},
        {"moving flag", MapObject(1, "car", "MoveCarTrap", {Prop("isMoving", "bool", true)}),
         "field 'isMoving'"},
        {"text for a number", MapObject(1, "saw", "MoveTrap", {Prop("speed", "string", "fast")}),
         "expected a float"},
        {"motor with one number", MapObject(1, "car", "MoveCarTrap", {Prop("motor", "string", "90")}),
         "field 'motor'"},
        {"reference to nothing", MapObject(1, "saw", "MoveTrap", {Prop("pos1", "object", 42)}),
         "object id 42"},
        {"reference to the wrong kind", MapObject(1, "boom", "TrapBoom", {Prop("anim", "object", 1)}),
         "field 'anim'"},
    };
    for (const Case& c : cases) {
        try {
            Load(json::array({c.object}));
            // Reached only if the load went through. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const Zorvin::Levels::LevelError& e) {
            const std::string what = e.what();
            // The message has to name the file as well as the object or field, or a designer could
            // not tell which level to correct.
            EXPECT_NE(what.find(file_.string()), std::string::npos) << c.what << ": " << what;
            EXPECT_NE(what.find(c.mentions), std::string::npos) << c.what << ": " << what;
        }
    }
}
