/*
 * Plays a level file in the real gameplay rig and remembers which file object each built game
 * object came from. Labels hooks the loader's shape callback and fills two tables keyed by
 * address; KeepForCopy turns those addresses into child-index paths while the template still
 * stands, and SetPlayedRoot ties the paths to the copy that is played. LevelSession::Start runs
 * these steps in order: empty the world, register a prefab that loads the file, build the store,
 * rig and event system, run a frame, then start the level. The tables belong to the process, not
 * to a session, so a Start drops the labels of the level before it.
 */
#include "LevelSession.h"

#include <unistd.h>

#include <algorithm>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <stdexcept>

#include "app/scenes/GameScene.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/InputInjector.h"
#include "engine/Loop.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/ui/EventSystem.h"
#include "game/data/Manager.h"
#include "game/data/level/TiledLoader.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/Registration.h"
#include "game/gameplay/replay/Replays.h"

namespace level_tool {
namespace fs = std::filesystem;
using Zorvin::Levels::FieldSource;
using Zorvin::RagdollBreak::GameplayController;
using Zorvin::RagdollBreak::LevelController;

namespace {
// Labels of the objects the loader builds, by object while the built template lives.
std::map<const engine::GameObject*, FieldSource>& LabelTable() {
    // The keys own nothing, and KeepForCopy walks up from each of them, so the entries have to be
    // cleared before their objects are destroyed.
    static std::map<const engine::GameObject*, FieldSource> t;
    return t;
}
// The hook fills this together with LabelTable, so each object in here has a label as well.
std::set<const engine::GameObject*>& MovingTable() {
    static std::set<const engine::GameObject*> t;
    return t;
}

// The played level is a copy of a template that is gone once the level starts: its labels
// are kept by the way down from the root (the child index at every level), which the copy
// shares with the template.
using IndexPath = std::vector<size_t>;
// The paths can be looked up only once `root` names the copy; while it is null, PlayedPath finds
// nothing.
struct Played {
    std::map<IndexPath, FieldSource> labels;
    std::set<IndexPath> moving;
    engine::Ref<engine::GameObject> root;
};
Played& PlayedTable() {
    static Played p;
    return p;
}

// Empty when `go` is not `root` or below it.
std::optional<IndexPath> PathFrom(const engine::GameObject* root, const engine::GameObject* go) {
    // Indices are gathered from the object upwards and reversed on return: for the first child of
    // the root's third child the walk pushes 0, then 2, and gives {2, 0}. The root itself gives an
    // empty path, which is a valid key and not the same as nullopt.
    IndexPath path;
    for (const engine::Transform* t = go->transform(); t; t = t->parent()) {
        if (t->gameObject() == root) return IndexPath(path.rbegin(), path.rend());
        const engine::Transform* parent = t->parent();
        if (!parent) return std::nullopt;
        const auto& siblings = parent->children();
        path.push_back(
            static_cast<size_t>(std::find(siblings.begin(), siblings.end(), t) - siblings.begin()));
    }
    return std::nullopt;
}

std::optional<IndexPath> PlayedPath(const engine::GameObject* go) {
    const Played& p = PlayedTable();
    return p.root ? PathFrom(p.root.get(), go) : std::nullopt;
}

std::string PathOf(const engine::GameObject* go) {
    std::string path = go->name();
    for (const engine::Transform* t = go->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}
}  // namespace

// The whole name must match: "Level_12.tmj" gives 12, "level_12.tmj" and "Level_12.tmj.bak" give
// 0. At most four digits keep stoi within an int.
int LevelNumberOf(const fs::path& file) {
    static const std::regex name(R"(Level_([0-9]{1,4})\.tmj)");
    std::smatch m;
    const std::string leaf = file.filename().string();
    return std::regex_match(leaf, m, name) ? std::stoi(m[1].str()) : 0;
}

// Runs once per process. A second pass would take this hook for the earlier one and wrap it in
// itself, so each object would be recorded twice.
void Labels::Install() {
    static bool done = false;
    if (done) return;
    done = true;
    Zorvin::RagdollBreak::RegisterGameplay();
    auto& hooks = Zorvin::Levels::Hooks();
    // The hook set before is kept by value and called last, so labelling is added to its work
    // instead of replacing it.
    auto shape = hooks.shape;
    hooks.shape = [shape](engine::GameObject& go, const Zorvin::Levels::ObjectShape& s,
                          const Zorvin::Levels::ObjectLook& look, const FieldSource& where) {
        LabelTable()[&go] = where;
        if (look.moves) MovingTable().insert(&go);
        if (shape) shape(go, s, look, where);
    };
}

// Tries the address first, which fits a template still being built, then the path, which fits the
// copy in play. An object known to neither gets an empty file name; the play area check compares
// that name with the level file to climb from a prefab's part to the object that placed it.
FieldSource Labels::Of(const engine::GameObject* go, const std::string& field) {
    const FieldSource* found = nullptr;
    if (auto it = LabelTable().find(go); it != LabelTable().end()) {
        found = &it->second;
    } else if (const auto path = PlayedPath(go)) {
        if (auto p = PlayedTable().labels.find(*path); p != PlayedTable().labels.end()) found = &p->second;
    }
    if (!found) return FieldSource{"", "'" + PathOf(go) + "'", field};
    FieldSource s = *found;
    s.field = field;
    return s;
}

// Has to run when the template is fully built, since the paths are read from the child order as it
// is now. Labels of objects outside the template have no path from its root and are dropped.
void Labels::KeepForCopy(const engine::GameObject& templateRoot) {
    Played& p = PlayedTable();
    // This forgets the old root too, so the new paths cannot be matched against the copy of an
    // earlier level before SetPlayedRoot is called.
    p = Played{};
    for (const auto& [go, where] : LabelTable())
        if (const auto path = PathFrom(&templateRoot, go)) p.labels[*path] = where;
    for (const engine::GameObject* go : MovingTable())
        if (const auto path = PathFrom(&templateRoot, go)) p.moving.insert(*path);
    // The template goes away with the level's start; its objects' addresses will be reused.
    LabelTable().clear();
    MovingTable().clear();
}

// Null is accepted: path lookups then find nothing, and Of falls back to the hierarchy path.
void Labels::SetPlayedRoot(engine::GameObject* root) {
    PlayedTable().root = root;
}

bool Labels::MarkedMoving(const engine::GameObject* go) {
    if (MovingTable().count(go)) return true;
    const auto path = PlayedPath(go);
    return path && PlayedTable().moving.count(*path);
}

void Labels::Clear() {
    LabelTable().clear();
    MovingTable().clear();
    PlayedTable() = Played{};
}

LevelSession::LevelSession(int width, int height) {
    // mkdtemp writes the real name over the X's in place, so the pattern has to be a string of our
    // own that can be changed.
    std::string pattern = (fs::temp_directory_path() / "snapdoll-level-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data folder");
    dataDir_ = pattern;
    engine::Paths::SetDataDir(dataDir_);
    engine::PlayerPrefs::Close();
    engine::Audio::UseSilent();
    engine::Screen::SetSize(width, height);
    Labels::Install();
}

// The world goes first, then the preferences, and the folder last. The error_code form of
// remove_all keeps a folder that cannot be removed from throwing out of the destructor.
LevelSession::~LevelSession() {
    if (!recordBuild_.empty()) Zorvin::RagdollBreak::Replays::Uninstall();
    engine::Loop::Reset();
    engine::PlayerPrefs::Close();
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
}

// Clears the world, the queued input, the input state and the labels of the attempt before, then
// seeds the random source ahead of all building, so that building draws the same numbers in each
// attempt with that seed.
LevelController* LevelSession::Start(const fs::path& file, int level, unsigned seed, int startsBefore) {
    engine::Loop::Reset();
    if (!recordBuild_.empty()) Zorvin::RagdollBreak::Replays::Install(recordBuild_);
    engine::InputInjector::Clear();
    engine::Input::Reset();
    Labels::Clear();
    engine::Random::InitState(seed);

    // The level the controller asks for is this file, wherever it lies.
    const fs::path source = fs::absolute(file);
    // The name follows `level`, not the file: Level_7.tmj started as level 3 is registered as
    // "levels/Level_3". The builder runs later, so it holds its own copy of the absolute path, and
    // it saves the labels as its last step, when the template is complete.
    engine::Resources::RegisterPrefab("levels/Level_" + std::to_string(level),
                                      [source](engine::GameObject& root) {
                                          Zorvin::Levels::LoadTiledMap(root, source);
                                          Labels::KeepForCopy(root);
                                      });

    auto* store = engine::GameObject::Create("Manager")->AddComponent<Zorvin::Manager>();
    // Finished levels and none in progress: the controller's own start opens no level.
    store->SetPlayedLevels({1, 2});
    store->SetLevel(0);
    store->SetCountInitLevel(startsBefore);
    Zorvin::BuildGameplayRig();
    // The rig's touch surface hears the pointer through the scene's event system.
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    // Runs before the controller is fetched and the level begun. The solver reads its clock after
    // Start returns, so this frame is not part of an attempt's time.
    engine::Loop::Frame(kFrameSeconds);

    GameplayController* g = gameplay();
    if (!g) throw std::runtime_error("the gameplay rig has no GameplayController");
    g->Init(level);
    LevelController* played = g->levelController.get();
    // Labels can be found by path from here on. A null `played` is passed on to the caller, who
    // has to test for it.
    Labels::SetPlayedRoot(played ? played->gameObject() : nullptr);
    return played;
}

GameplayController* LevelSession::gameplay() const {
    return GameplayController::instance.get();
}

}  // namespace level_tool
