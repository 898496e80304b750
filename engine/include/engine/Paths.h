#pragma once
// Where the game reads its assets and keeps its persistent data.
#include <filesystem>
#include <string>

namespace engine::Paths {

// The persistent data folder: set explicitly (flag), else $SNAPDOLL_DATA_DIR, else
// $XDG_DATA_HOME/snapdoll, else ~/.local/share/snapdoll. Created on first use.
std::filesystem::path DataDir();
// The same folder without creating it: for programs that only read.
std::filesystem::path DataDirPath();
void SetDataDir(const std::filesystem::path& dir);
// Changes whenever the data folder may have been chosen again (SetDataDir, Reset): a cheap test
// for code that keeps something open in it.
unsigned DataDirChoice();

// Renames a damaged file to "<name>.corrupt-<yyyymmdd-hhmmss>" beside it ("-2", "-3", ... after
// that when two go within one second) and returns the new path; nothing is deleted. Throws
// std::runtime_error naming both files when the rename fails.
std::filesystem::path MoveAside(const std::filesystem::path& file);

// The assets folder: set explicitly (flag), else $SNAPDOLL_ASSETS_DIR, else the first
// `assets` folder holding settings.json found beside the executable or above it (searched once).
std::filesystem::path AssetsDir();
void SetAssetsDir(const std::filesystem::path& dir);

// Forget explicit choices (tests).
void Reset();

}  // namespace engine::Paths
