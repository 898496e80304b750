#pragma once
// Binds the gameplay components, the traps and the engine components a level designer places
// for the level files; makes the level objects' colliders and drawings from their Tiled
// geometry; names the physics layers; loads ".tmj" resources as prefabs ("levels/Level_7" is
// assets/levels/Level_7.tmj); and registers the "Effects/Hit" template. Call once before the
// first level is loaded; calling again changes nothing.
namespace Zorvin::RagdollBreak {

// The physics layer of the stickman's bodies, the ones a press may grab.
inline constexpr int kPlayerLayer = 8;

void RegisterGameplay();

}  // namespace Zorvin::RagdollBreak
