#pragma once
// The loading scene (build index 0), made by code: the menu sky, the logo flying in with the
// game's name under it, the "Loading" caption and a progress bar over the loader, which the
// consent step starts and which then activates the game scene (index 1).
#include "app/scenes/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace Zorvin {

// Creates the scene's objects in the scene being built: the services that outlive it (the
// monetization hub with its analytics forwarder and its two advertising adapters, then the
// remote configuration), then its canvas, the logo, the loader and the consent step that
// starts it.
void BuildLoadingScene(engine::Scene& scene, const GameSceneOptions& options = {});
// The hub with its adapters and the remote configuration, in the order they wake.
void BuildLoadingServices(const GameSceneOptions& options);
// The in-app review, the community links and the social component on the hub's object (they live
// as long as it), referenced by the hub.
void AddReviewAndLinks(engine::GameObject* hubObject);
// Registers BuildLoadingScene as scene kLoadingSceneIndex, "Loading".
void RegisterLoadingScene(const GameSceneOptions& options = {});

}  // namespace Zorvin
