#pragma once
// The game's drawings, registered with the engine's renderer: the stickman's head for skeleton
// data "head" and the bomb for every other data name. Calling again changes nothing.
namespace Zorvin {

void RegisterArt();

}  // namespace Zorvin
