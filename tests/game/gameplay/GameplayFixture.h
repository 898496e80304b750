/*
 * Prepares and drives a playable level for the gameplay tests. SetUp only lays out folders,
 * settings and services; the scene comes later, when a test calls StartLevel, or Store and
 * BuildScene itself to arrange progress in between. The static helpers then reach the running game
 * through GameplayController::instance and BridgeController::instance, so they need a built scene.
 * Input is scheduled for a coming frame and takes effect when the test runs the loop.
 */
#pragma once
// A game scene without a window: private data and assets folders (the real prefabs, pictures,
// skin catalogue and level 1, plus plain test levels written here), the player store, the hub,
// bare screens, and the gameplay camera, controller, drag spring and touch surface. Input is
// injected; time is the loop's virtual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/scenes/GameScene.h"
#include "engine/Audio.h"
#include "engine/BoxCollider2D.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/InputInjector.h"
#include "engine/Loop.h"
#include "engine/Paths.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/ui/EventSystem.h"
#include "game/data/AudioController.h"
#include "game/data/Manager.h"
#include "game/gameplay/Balance.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/Registration.h"
#include "game/gameplay/StickmanController.h"
#include "game/gameplay/StickmanPart.h"
#include "game/screens/UIHome.h"
#include "game/screens/UIInGame.h"
#include "game/screens/UIWin.h"
#include "game/services/bridge/BridgeController.h"
#include "sdk/sim/Services.h"
#include "support/TempDir.h"
#include "support/WorldTest.h"

namespace engine {
// Both functions live in Color's own namespace, where googletest finds them by argument lookup and
// can print a readable colour in a failure message.
inline std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << c;
}
}  // namespace engine

namespace gameplay_test {

using namespace engine;
using Brisalt::Bridge::BridgeController;
using Zorvin::Manager;
using Zorvin::RagdollBreak::Balance;
using Zorvin::RagdollBreak::GameplayController;
using Zorvin::RagdollBreak::LevelController;
using Zorvin::RagdollBreak::StickmanController;
using Zorvin::RagdollBreak::StickmanPart;
namespace fs = std::filesystem;

// Parts of the stickman prefab, in the order of its stickmanParts.
enum PartIndex {
    // part() uses these values as indexes, from Torso at 0 to LowerLegR at 9, so an entry added or
    // moved here shifts the parts that tests get.
    Torso,
    Head,
    UpperArmL,
    LowerArmL,
    UpperArmR,
    LowerArmR,
    UpperLegL,
    LowerLegL,
    UpperLegR,
    LowerLegR
};

class GameplayFixture : public test_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        fs::create_directories(data_);
        // A real folder and not a link, because levels are written into it; through a link they
        // would land in the source tree.
        fs::create_directories(assets_ / "levels");
        const fs::path real = fs::path(SNAPDOLL_SOURCE_DIR) / "assets";
        // Linked, not copied: these are shared with the source tree, so a test must not write
        // below them.
        for (const char* shared : {"prefabs", "Skins", "Effects", "Sounds", "skins.json"})
            fs::create_symlink(real / shared, assets_ / shared);
        // Copied, so that a test may replace level 1 with WritePlainLevel(1) without touching the
        // original.
        fs::copy_file(real / "levels" / "Level_1.tmj", assets_ / "levels" / "Level_1.tmj");
        std::ofstream(assets_ / "settings.json") << R"({"save_pass_phrase": "t3st"})";
        for (int n = 2; n <= 12; ++n) WritePlainLevel(n);

        Paths::SetDataDir(data_);
        Paths::SetAssetsDir(assets_);
        // Comes after settings.json is written and the assets folder is set, since it reads the
        // file from there.
        Settings::Reload();
        Zorvin::RagdollBreak::RegisterGameplay();
        // The stand-ins at their defaults: the analytics platform the loading scene checks.
        sdk::Services::InstallSims(sdk::ServicesSim(), {.dataDir = data_});
    }

    void TearDown() override {
        // Reverse order of SetUp: the services were installed last and go first.
        sdk::Services::Reset();
        WorldTest::TearDown();
    }

    // A level with a floor, invisible walls and the stickman standing on the floor at x = 0
    // (or `stickmanPx` pixels from the left), and any `extra` objects.
    void WritePlainLevel(int n, bool canBreak = true, const std::string& skin = "basic",
                         nlohmann::json extra = nlohmann::json::array(), int stickmanPx = 540) {
        using nlohmann::json;
        // One custom property in the form of a Tiled JSON map.
        auto prop = [](const std::string& name, const std::string& type, json value) {
            return json{{"name", name}, {"type", type}, {"value", value}};
        };
        auto rect = [](int id, const char* name, float x, float y, float w, float h) {
            return json{{"id", id}, {"name", name}, {"type", ""}, {"x", x},
                        {"y", y},   {"width", w},   {"height", h}};
        };
        // The map is 18 by 32 tiles of 60 pixels, so 1080 by 1920. The floor fills y 1660 to 1920,
        // and the walls stand just outside the left and right edges, reaching 300 pixels above the
        // top. The stickman's point is 161 pixels above the floor, 1.61 units at 0.01 units a
        // pixel.
        json objects = json::array({rect(1, "Floor", 0, 1660, 1080, 260),
                                    rect(2, "Left wall", -100, -300, 100, 2400),
                                    rect(3, "Right wall", 1080, -300, 100, 2400),
                                    {{"id", 4},
                                     {"name", "Stickman"},
                                     {"type", "Stickman"},
                                     {"x", stickmanPx},
                                     {"y", 1499},
                                     {"point", true}}});
        // Extras come after the fixed objects, which already use ids 1 to 4.
        for (auto& o : extra) objects.push_back(o);
        json map = {
            {"type", "map"},
            {"orientation", "orthogonal"},
            {"width", 18},
            {"height", 32},
            {"tilewidth", 60},
            {"tileheight", 60},
            {"properties",
             json::array({prop("unitsPerPixel", "float", 0.01),
                          prop("components", "string", "LevelController"),
                          prop("levelName", "string", "Plain " + std::to_string(n)),
                          prop("canBreak", "bool", canBreak), prop("skinType", "string", skin)})},
            {"layers", json::array({{{"type", "objectgroup"}, {"name", "level"}, {"objects", objects}}})}};
        // Replaces an existing file, so a test can call this again for a level that SetUp wrote,
        // as long as it does so before that level is loaded. The stream is a temporary and closes
        // at the end of the statement, leaving the file complete.
        std::ofstream(assets_ / "levels" / ("Level_" + std::to_string(n) + ".tmj")) << map.dump(1);
    }

    // The store first (tests arrange progress before the game starts), then the rest.
    Manager* Store() {
        // Creates the store only once: BuildScene calls this again and gets the same Manager, with
        // whatever progress the test has set.
        if (!Manager::instance) GameObject::Create("Manager")->AddComponent<Manager>();
        return Manager::instance.get();
    }

    void BuildScene() {
        Store();
        hub = GameObject::Create("BridgeController")->AddComponent<BridgeController>();
        auto* audioGo = GameObject::Create("AudioController");
        audio = audioGo->AddComponent<Zorvin::AudioController>();
        audio->soundSource = GameObject::Create("Sound", audioGo->transform())->AddComponent<AudioSource>();
        audio->musicSource = GameObject::Create("Music", audioGo->transform())->AddComponent<AudioSource>();
        audio->hit = AudioClip::Silent("hit", 0.3f);
        audio->boneBreak = AudioClip::Silent("boneBreak", 0.3f);
        // Lists of a single clip, so whichever entry is picked, its name is known in advance.
        audio->die = {AudioClip::Silent("die", 0.5f)};
        audio->inGame = {AudioClip::Silent("ingame", 30.0f)};
        home = MakeScreen<Zorvin::UIHome>("UIHome", &Zorvin::UIHome::pnlHome);
        inGame = MakeScreen<Zorvin::UIInGame>("UIInGame", &Zorvin::UIInGame::pnlInGame);
        win = MakeScreen<Zorvin::UIWin>("UIWin", &Zorvin::UIWin::pnlWin);
        Zorvin::BuildGameplayRig();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }

    template <class S>
    static S* MakeScreen(const char* name, Ref<GameObject> S::*panel) {
        // The screen object is active but its panel starts hidden, so a visible panel means the
        // game has shown it. The member pointer says which field receives the panel, as each
        // screen class names its own.
        GameObject* go = GameObject::Create(name);
        auto* screen = go->AddComponent<S>();
        GameObject* p = GameObject::Create(std::string(name) + " panel", go->transform());
        p->SetActive(false);
        screen->*panel = p;
        return screen;
    }

    // The scene with a first launch's store, after the game has started level `level`.
    void StartLevel(int level, int startsBefore = 0) {
        // Set before the scene exists, because the first frame already starts the game and would
        // otherwise see the old count.
        Store()->SetCountInitLevel(startsBefore);
        BuildScene();
        Loop::RunFrames(1);  // the game start plays level 1
        // Level 1 has always been started by now; for another level Init switches over from it,
        // and two more frames pass before the test goes on.
        if (level != 1) gameplay()->Init(level);
        Loop::RunFrames(2);
    }

    static GameplayController* gameplay() { return GameplayController::instance.get(); }
    // Null while there is no controller or no level, so a test can ask at any time. part() does
    // not check this and needs a loaded level; a bad index throws std::out_of_range.
    static StickmanController* stickman() {
        return gameplay() && gameplay()->levelController ? gameplay()->levelController->stickman.get()
                                                         : nullptr;
    }
    static StickmanPart* part(int index) {
        return stickman()->stickmanParts.at(static_cast<size_t>(index)).get();
    }

    // A static hazard collider (a trigger when asked) centred on a point.
    static GameObject* Hazard(const char* tag, Vector2 at, Vector2 size, bool trigger = false) {
        // Position and size are in world units, not map pixels. No rigid body is added, so the
        // collider stays where it is put.
        GameObject* go = GameObject::Create(std::string(tag) + " hazard");
        go->SetTag(tag);
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return go;
    }

    // The screen pixel over a world point, through the gameplay camera.
    static Vector2 ScreenOf(Vector2 world) {
        // Worked out for the camera as it stands now; after a camera move the pixel has to be
        // asked for again.
        return gameplay()->cam->WorldToScreenPoint({world.x, world.y, 0}).xy();
    }
    // The frame number for InputInjector: after frame 7 this gives 8, and the next
    // Loop::RunFrames(1) delivers the input.
    static int NextFrame() { return Time::frameCount() + 1; }

    // How often the hub was asked for `request`.
    static long Count(const std::string& request) {
        // Counts exact matches over the hub's whole list, so a test interested in one step
        // compares the counts before and after it.
        const auto& asked = BridgeController::instance->requests();
        return std::count(asked.begin(), asked.end(), request);
    }

    // Null until BuildScene fills them in. The fixture does not own these objects, and after a
    // world reset they are valid again only once the scene is rebuilt.
    BridgeController* hub = nullptr;
    Zorvin::AudioController* audio = nullptr;
    Zorvin::UIHome* home = nullptr;
    Zorvin::UIInGame* inGame = nullptr;
    Zorvin::UIWin* win = nullptr;
    // Must stay above data_ and assets_: members are initialised in the order of declaration, and
    // both paths are built from it.
    test_support::TempDir root_{"snapdoll-gameplay"};
    const fs::path data_ = root_ / "data";
    const fs::path assets_ = root_ / "assets";
};

}  // namespace gameplay_test
