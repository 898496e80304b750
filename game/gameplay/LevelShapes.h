#pragma once
// What a level object's Tiled shape and look make: a collider fitted to the shape (or the one
// its classes declared, refitted), and its picture: the shape drawn in its colour, a picture
// of the assets stretched over it, or a line for an open polyline.
#include "engine/GameObject.h"
#include "game/data/level/TiledLoader.h"

namespace Zorvin::RagdollBreak {

void MakeLevelShape(engine::GameObject& go, const Levels::ObjectShape& shape, const Levels::ObjectLook& look,
                    const Levels::FieldSource& where);

}  // namespace Zorvin::RagdollBreak
