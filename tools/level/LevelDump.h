#pragma once
// A plain-text listing of everything a level file builds: each object with its place, tag,
// layer and components, and the values of the engine components that decide how it plays.
// Two files that build the same level give the same listing.
#include <filesystem>
#include <ostream>

#include "engine/GameObject.h"

namespace level_tool {

void DumpObject(std::ostream& out, const engine::GameObject& go, int depth = 0);
// Loads the file into a template and lists it; throws what loading throws.
void DumpLevelFile(std::ostream& out, const std::filesystem::path& file);

}  // namespace level_tool
