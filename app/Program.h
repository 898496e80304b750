#pragma once
// What the game and every tool share about the program itself: its name, the release it is
// (`--version`) and where an installed copy finds its assets. The number is the one in the top
// CMakeLists.txt; a development build adds its git description.
#include <string>
#include <string_view>

#include "engine/Paths.h"

namespace snapdoll {

// The game's own name: its data folder and environment variables are named after it, and every
// tool is snapdoll-<something>.
inline constexpr const char* kName = "snapdoll";

const char* Version();           // "1.0.0"
const char* BuildDescription();  // "e25dbcf-dirty" in a development build, "" in a release
// The installed assets from the installed program's folder ("../share/games/snapdoll").
const char* InstalledAssets();

// What `PROGRAM --version` prints: "snapdoll-save 1.0.0", or "snapdoll-save 1.0.0 (git e25dbcf)".
inline std::string VersionLine(std::string_view program) {
    std::string line = std::string(program) + " " + Version();
    if (*BuildDescription()) line += std::string(" (git ") + BuildDescription() + ")";
    return line;
}

// The engine's folders and variables named after the game, the installed assets known: every
// program does this first.
inline void UsePaths() {
    engine::Paths::SetProgramName(kName);
    engine::Paths::SetInstalledAssets(InstalledAssets());
}

}  // namespace snapdoll
