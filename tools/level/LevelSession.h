#pragma once
// Plays one level file the way the game does, without a window: the gameplay rig (camera,
// controller, drag spring, touch surface) and the player store in a private data folder, so
// the user's saves are never touched. Every Start begins from an empty world, so attempts do
// not leak into each other and a seed replays exactly.
#include <filesystem>
#include <map>
#include <string>

#include "engine/GameObject.h"
#include "game/data/level/LevelClasses.h"

namespace Zorvin::RagdollBreak {
class GameplayController;
class LevelController;
}  // namespace Zorvin::RagdollBreak

namespace level_tool {

// The level number a file stands for: N of "Level_N.tmj", else 0.
int LevelNumberOf(const std::filesystem::path& file);

// Registers the level classes once and remembers, for every object the loader builds, the
// file and object it came from ("'saw' (id 4)"), so later checks can name them too.
class Labels {
public:
    static void Install();
    // The loader's name for the object, or its hierarchy path when it was not loaded from a file.
    static Zorvin::Levels::FieldSource Of(const engine::GameObject* go, const std::string& field);
    // Whether the file marks the object `moves = true`: it moves by itself, by design.
    static bool MarkedMoving(const engine::GameObject* go);
    // The labels of a template about to be copied and destroyed, kept for its copy; the
    // copy, once made, is named with SetPlayedRoot.
    static void KeepForCopy(const engine::GameObject& templateRoot);
    static void SetPlayedRoot(engine::GameObject* root);
    static void Clear();
};

class LevelSession {
public:
    // From this many level starts on the stickman can break (the first ten starts it cannot).
    static constexpr int kBreakableFromStart = 11;
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    // width x height: the headless screen in pixels.
    LevelSession(int width, int height);
    ~LevelSession();
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    // Empties the world, seeds the random source, builds the rig and the store and starts
    // `file` as level `level`, as the player's start number `startsBefore` + 1 (by default
    // the first start at which the stickman can break). Throws what loading throws.
    Zorvin::RagdollBreak::LevelController* Start(const std::filesystem::path& file, int level, unsigned seed,
                                                 int startsBefore = kBreakableFromStart - 1);
    Zorvin::RagdollBreak::GameplayController* gameplay() const;

    const std::filesystem::path& dataDir() const { return dataDir_; }
    // From the next Start on, every level played is recorded as the game records it (Replays),
    // naming the build `build`.
    void Record(std::string build) { recordBuild_ = std::move(build); }

private:
    std::filesystem::path dataDir_;
    std::string recordBuild_;
};

}  // namespace level_tool
