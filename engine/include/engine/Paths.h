#pragma once
// Where the game reads its assets and keeps its persistent data.
#include <filesystem>
#include <string>

namespace engine::Paths {

// The program whose folders these are: "mygame" names the data folder (mygame, mygame-data) and
// the variables (MYGAME_DATA_DIR, MYGAME_ASSETS_DIR). Set once at start, before any folder is
// asked for; Reset keeps it.
void SetProgramName(const std::string& name);
const std::string& ProgramName();

// The persistent data folder: set explicitly (flag), else $NAME_DATA_DIR, else
// $XDG_DATA_HOME/NAME, else ~/.local/share/NAME, else ./NAME-data, with NAME the program's name.
// Created on first use. Throws std::logic_error when no folder was set and no program named.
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

// The assets folder: set explicitly (flag), else $NAME_ASSETS_DIR, else the installed data folder
// (SetInstalledAssets) when it holds settings.json, else the first `assets` folder holding
// settings.json found beside the executable or above it (the build tree); searched once.
std::filesystem::path AssetsDir();
void SetAssetsDir(const std::filesystem::path& dir);
// Where an installed program keeps its assets, relative to the executable's folder
// ("../share/games/mygame"); tried before the folders beside and above it.
void SetInstalledAssets(const std::filesystem::path& relative);

// Forget explicit choices (tests).
void Reset();

}  // namespace engine::Paths
