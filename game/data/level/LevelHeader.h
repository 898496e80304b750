#pragma once
// What the level lists show of a level (its name and skin), read from the map properties of
// its level file without building any of its objects. The level file stays the one place that
// says both: the list and the level played read the same properties.
#include <filesystem>
#include <string>

#include "game/data/SkinDataSO.h"

namespace Zorvin::Levels {

struct LevelHeader {
    std::string levelName;
    SkinType skinType = SkinType::basic;  // when the file names none, as the level plays
};

// The header of a level file. Throws LevelError naming the file and the property when the file
// is unreadable, not a level or a property is wrong; a level without a name is an error too,
// since the lists would show it blank.
LevelHeader ReadLevelHeader(const std::filesystem::path& file);
// The header of level `level` ("levels/Level_N" in the assets); a missing file throws
// engine::ResourceError naming the resource.
LevelHeader ReadLevelHeader(int level);

}  // namespace Zorvin::Levels
