#pragma once
// The level classes: every gameplay, trap and engine component a level file may name. Each
// class's fields come from its own field list (DeclareFields beside the class), so adding a
// class to a level is one line in the table of LevelClasses, and adding a field is one line in
// its class. RegisterGameplay installs the table, the shapes and pictures of level objects and
// the physics layers into the level loader, loads ".tmj" resources as prefabs
// ("levels/Level_7" is assets/levels/Level_7.tmj) and registers the "Effects/Hit" template.
// Call it before the first level is loaded; calling again changes nothing.
#include "game/data/level/LevelClasses.h"

namespace Zorvin::RagdollBreak {

// The physics layer of the stickman's bodies, the ones a press may grab.
inline constexpr int kPlayerLayer = 8;

const Levels::ClassTable& LevelClasses();

void RegisterGameplay();

}  // namespace Zorvin::RagdollBreak
