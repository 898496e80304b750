#pragma once
// Where the game reads its assets and keeps its persistent data.
#include <filesystem>
#include <string>

namespace engine::Paths {

// The persistent data folder: set explicitly (flag), else $SNAPDOLL_DATA_DIR, else
// $XDG_DATA_HOME/snapdoll, else ~/.local/share/snapdoll. Created on first use.
std::filesystem::path DataDir();
void SetDataDir(const std::filesystem::path& dir);

// The assets folder: set explicitly (flag), else $SNAPDOLL_ASSETS_DIR, else the first
// `assets` folder holding settings.json found beside the executable or above it (searched once).
std::filesystem::path AssetsDir();
void SetAssetsDir(const std::filesystem::path& dir);

// Forget explicit choices (tests).
void Reset();

}  // namespace engine::Paths
