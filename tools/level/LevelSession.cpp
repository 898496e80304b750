#include "LevelSession.h"

#include <unistd.h>

#include <map>
#include <regex>
#include <stdexcept>

#include "data/Manager.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/InputInjector.h"
#include "engine/Loop.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/ui/EventSystem.h"
#include "gameplay/GameplayController.h"
#include "gameplay/LevelController.h"
#include "gameplay/Registration.h"
#include "level/TiledLoader.h"
#include "scenes/GameScene.h"

namespace level_tool {
namespace fs = std::filesystem;
using Zorvin::Levels::FieldSource;
using Zorvin::RagdollBreak::GameplayController;
using Zorvin::RagdollBreak::LevelController;

namespace {
std::map<const engine::GameObject*, FieldSource>& LabelTable() {
    static std::map<const engine::GameObject*, FieldSource> t;
    return t;
}

std::string PathOf(const engine::GameObject* go) {
    std::string path = go->name();
    for (const engine::Transform* t = go->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}
}  // namespace

int LevelNumberOf(const fs::path& file) {
    static const std::regex name(R"(Level_([0-9]{1,4})\.tmj)");
    std::smatch m;
    const std::string leaf = file.filename().string();
    return std::regex_match(leaf, m, name) ? std::stoi(m[1].str()) : 0;
}

void Labels::Install() {
    static bool done = false;
    if (done) return;
    done = true;
    Zorvin::RagdollBreak::RegisterGameplay();
    auto& hooks = Zorvin::Levels::Hooks();
    auto shape = hooks.shape;
    hooks.shape = [shape](engine::GameObject& go, const Zorvin::Levels::ObjectShape& s,
                          const Zorvin::Levels::ObjectLook& look, const FieldSource& where) {
        LabelTable()[&go] = where;
        if (shape) shape(go, s, look, where);
    };
}

FieldSource Labels::Of(const engine::GameObject* go, const std::string& field) {
    auto it = LabelTable().find(go);
    if (it != LabelTable().end()) {
        FieldSource s = it->second;
        s.field = field;
        return s;
    }
    return FieldSource{"", "'" + PathOf(go) + "'", field};
}

void Labels::Clear() {
    LabelTable().clear();
}

LevelSession::LevelSession(int width, int height) {
    std::string pattern = (fs::temp_directory_path() / "snapdoll-level-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data folder");
    dataDir_ = pattern;
    engine::Paths::SetDataDir(dataDir_);
    engine::PlayerPrefs::Close();
    engine::Audio::UseSilent();
    engine::Screen::SetSize(width, height);
    Labels::Install();
}

LevelSession::~LevelSession() {
    engine::Loop::Reset();
    engine::PlayerPrefs::Close();
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
}

LevelController* LevelSession::Start(const fs::path& file, int level, unsigned seed) {
    engine::Loop::Reset();
    engine::InputInjector::Clear();
    engine::Input::Reset();
    Labels::Clear();
    engine::Random::InitState(seed);

    // The level the controller asks for is this file, wherever it lies.
    const fs::path source = fs::absolute(file);
    engine::Resources::RegisterPrefab(
        "levels/Level_" + std::to_string(level),
        [source](engine::GameObject& root) { Zorvin::Levels::LoadTiledMap(root, source); });

    auto* store = engine::GameObject::Create("Manager")->AddComponent<Zorvin::Manager>();
    // Finished levels and none in progress: the controller's own start opens no level.
    store->SetPlayedLevels({1, 2});
    store->SetLevel(0);
    store->SetCountInitLevel(kBreakableFromStart - 1);
    Zorvin::BuildGameplayRig();
    // The rig's touch surface hears the pointer through the scene's event system.
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::Loop::Frame(kFrameSeconds);

    GameplayController* g = gameplay();
    if (!g) throw std::runtime_error("the gameplay rig has no GameplayController");
    g->Init(level);
    return g->levelController.get();
}

GameplayController* LevelSession::gameplay() const {
    return GameplayController::instance.get();
}

}  // namespace level_tool
