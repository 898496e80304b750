#pragma once
// The loading scene (build index 0), made by code: the menu sky, the logo flying in with the
// game's name under it, the "Loading" caption and a progress bar over the loader that then
// activates the game scene (index 1).
#include "engine/Scene.h"
#include "scenes/GameScene.h"

namespace Zorvin {

// Creates the scene's objects (its canvas, the logo and the loader) in the scene being built.
void BuildLoadingScene(engine::Scene& scene);
// Registers BuildLoadingScene as scene kLoadingSceneIndex, "Loading".
void RegisterLoadingScene();

}  // namespace Zorvin
