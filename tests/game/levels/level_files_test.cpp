// The twelve starter levels as files: each one loads and passes the level checks, keeps to the
// picture's size and scale, and together they use every trap and every hazard.
#include <nlohmann/json.hpp>
#include <set>

#include "LevelToolFixture.h"
#include "engine/Loop.h"
#include "engine/Paths.h"
#include "game/data/level/LevelHeader.h"
#include "game/data/level/TiledLoader.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/Registration.h"
#include "game/gameplay/StickmanController.h"
#include "game/gameplay/traps/AddForceBomb.h"
#include "game/gameplay/traps/AudioPlay.h"
#include "game/gameplay/traps/AudioTrap.h"
#include "game/gameplay/traps/ChangeTagTrap.h"
#include "game/gameplay/traps/DoShakeTrap.h"
#include "game/gameplay/traps/MoveCarTrap.h"
#include "game/gameplay/traps/MoveTrap.h"
#include "game/gameplay/traps/ScaleOnCollision.h"
#include "game/gameplay/traps/TrapBonCau.h"
#include "game/gameplay/traps/TrapBoom.h"
#include "game/gameplay/traps/TrapKinematic.h"

using namespace level_test;
using namespace Zorvin::RagdollBreak;

namespace {

// Fixture for two ways of looking at the same level files: one test runs the level tool over them,
// the others build the levels inside the test process and inspect the resulting component tree.
// SetUp puts in place what the in-process builds rely on, so it must finish before a test body
// calls Build.
class StarterLevels : public LevelToolTest {
protected:
    void SetUp() override {
        LevelToolTest::SetUp();
        engine::Paths::SetAssetsDir(kAssets);
        RegisterGameplay();
    }
    // The level built as the game's resources build it, never woken.
    static engine::GameObject* Build(int n) {
        // The root takes the name Level_n and LoadTiledMap fills it in place, so the components
        // the tests ask for sit on this object or below it.
        engine::GameObject* root = engine::GameObject::CreateTemplate("Level_" + std::to_string(n));
        Zorvin::Levels::LoadTiledMap(*root, LevelFile(n));
        return root;
    }
};

// Reduces a typed search of the whole tree to yes or no. Its instantiations share one signature
// whatever T is, which lets kTraps hold them as plain function pointers.
template <class T>
bool Has(const engine::GameObject* root) {
    return !root->GetComponentsInChildren<T>(true).empty();
}

using Probe = bool (*)(const engine::GameObject*);
// Pairs each probe with the name that a failure prints. The list is kept by hand: a trap type that
// is not entered here is not demanded of the levels by the last test.
const std::vector<std::pair<std::string, Probe>> kTraps = {
    {"AddForceBomb", &Has<AddForceBomb>},   {"AudioPlay", &Has<AudioPlay>},
    {"AudioTrap", &Has<AudioTrap>},         {"ChangeTagTrap", &Has<ChangeTagTrap>},
    {"DoShakeTrap", &Has<DoShakeTrap>},     {"MoveCarTrap", &Has<MoveCarTrap>},
    {"MoveTrap", &Has<MoveTrap>},           {"ScaleOnCollision", &Has<ScaleOnCollision>},
    {"TrapBonCau", &Has<TrapBonCau>},       {"TrapBoom", &Has<TrapBoom>},
    {"TrapKinematic", &Has<TrapKinematic>},
};

}  // namespace

// Hands all the files to a single validate run, so the exit code speaks for the whole set and the
// output has to be searched for each file.
TEST_F(StarterLevels, EveryLevelPassesTheChecks) {
    std::vector<std::string> args{"validate"};
    for (int n = 1; n <= kStarterLevels; ++n) {
        // Stops at the first missing file, before the tool runs, so that the failure names the
        // path.
        ASSERT_TRUE(fs::exists(LevelFile(n))) << LevelFile(n);
        args.push_back(LevelFile(n).string());
    }
    const Result r = Run(args);
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.err, "") << "no warnings either";
    // An exit code of 0 would not show that a file had been passed over, so each path must have an
    // ok of its own.
    for (int n = 1; n <= kStarterLevels; ++n)
        EXPECT_NE(r.out.find(LevelFile(n).string() + ": ok"), std::string::npos) << r.out;
}

// Reads the raw JSON for size and scale, then builds the same level to see where the stickman ends
// up in world units.
TEST_F(StarterLevels, LevelsAreSizedForThePortraitCamera) {
    for (int n = 1; n <= kStarterLevels; ++n) {
        std::ifstream in(LevelFile(n));
        const auto map = nlohmann::json::parse(in);
        // Only the product counts, so the tile size is free: 27 columns of 40 px give 1080, and 48
        // rows of 40 px give 1920.
        EXPECT_EQ(map["width"].get<int>() * map["tilewidth"].get<int>(), 1080) << n;
        EXPECT_EQ(map["height"].get<int>() * map["tileheight"].get<int>(), 1920) << n;
        // Starts at 0 so that a map whose property list lacks unitsPerPixel fails the comparison
        // with 0.01.
        float upp = 0;
        for (const auto& p : map["properties"])
            if (p["name"] == "unitsPerPixel") upp = p["value"].get<float>();
        EXPECT_FLOAT_EQ(upp, 0.01f) << n;

        const engine::GameObject* root = Build(n);
        const auto* level = root->GetComponent<LevelController>();
        ASSERT_NE(level, nullptr) << n;
        EXPECT_FALSE(level->levelName.empty()) << n;
        const auto stickmen = root->GetComponentsInChildren<StickmanController>(true);
        // Exactly one, and fatal if not, because the next line reads element 0.
        ASSERT_EQ(stickmen.size(), 1u) << n;
        const engine::Vector3 at = stickmen[0]->transform()->position();
        // Half the picture in units, measured from an origin in its middle: 1080 * 0.01 / 2 = 5.4
        // across and 1920 * 0.01 / 2 = 9.6 up or down. The stickman's own position is tested, not
        // the reach of his limbs.
        EXPECT_LE(std::abs(at.x), 5.4f) << n;
        EXPECT_LE(std::abs(at.y), 9.6f) << n;
    }
}

// The level lists read only the file's header; it must say what the level played says.
TEST_F(StarterLevels, TheHeaderTheListsReadMatchesTheBuiltLevel) {
    std::set<std::string> names;
    for (int n = 1; n <= kStarterLevels; ++n) {
        const Zorvin::Levels::LevelHeader header = Zorvin::Levels::ReadLevelHeader(n);
        const auto* level = Build(n)->GetComponent<LevelController>();
        ASSERT_NE(level, nullptr) << n;
        EXPECT_EQ(header.levelName, level->levelName) << n;
        EXPECT_EQ(header.skinType, level->skinType) << n;
        names.insert(header.levelName);
    }
    // The set drops duplicates, so two levels sharing a name would leave 11 entries instead of 12.
    EXPECT_EQ(names.size(), static_cast<size_t>(kStarterLevels)) << "each level has a name of its own";
}

// Gathers findings over all levels before judging, so no single level has to contain everything.
TEST_F(StarterLevels, TogetherTheyUseEveryTrapAndEveryHazard) {
    std::set<std::string> traps, tags;
    bool tutorial = false, winObjects = false, endPoint = false, water = false;
    for (int n = 1; n <= kStarterLevels; ++n) {
        const engine::GameObject* root = Build(n);
        for (const auto& [name, has] : kTraps)
            if (has(root)) traps.insert(name);
        // Tags are taken only from objects that carry a collider; a tag on an object without one
        // does not count.
        for (const engine::Collider2D* c : root->GetComponentsInChildren<engine::Collider2D>(true))
            tags.insert(c->gameObject()->tag());
        water = water || Has<TrapBonCau>(root);
        const auto* level = root->GetComponent<LevelController>();
        // The tutorial flag counts on level 1 alone; set on a later level it leaves this false.
        tutorial = tutorial || (n == 1 && level->tutorial);
        // Either list is enough: a level that only shows or only hides objects on a win satisfies
        // this.
        winObjects = winObjects || !level->winShows.empty() || !level->winHides.empty();
        endPoint = endPoint || level->endPoint;
    }
    for (const auto& [name, has] : kTraps) EXPECT_TRUE(traps.count(name)) << name << " is in no level";
    for (const char* tag : {"Player", "Trap", "Die", "Heo", "Fire"}) EXPECT_TRUE(tags.count(tag)) << tag;
    EXPECT_TRUE(water);
    EXPECT_TRUE(tutorial) << "level 1 teaches the throw";
    EXPECT_TRUE(winObjects);
    EXPECT_TRUE(endPoint);
}
