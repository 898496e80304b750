#pragma once
// The traps a level file may name, for the game's table of level classes; each trap's fields
// are in its own field list.
#include <vector>

#include "game/data/level/LevelClasses.h"

namespace Zorvin::RagdollBreak {

std::vector<Levels::LevelClass> TrapClasses();

}  // namespace Zorvin::RagdollBreak
