#pragma once
// The two scenes, built by code: the loading scene (index 0), which settles consent, starts the
// advertising SDKs and loads the game scene behind its progress bar, and the game scene (index
// 1) with the gameplay camera, the gameplay controller and its drag spring, the player store,
// the audio controller, the touch surface and the screens (the monetization hub comes from the
// loading scene). Also the "ragdoll" playground of the program's --demo.
#include "engine/Scene.h"

namespace Zorvin {

namespace RagdollBreak {
class GameplayController;
}

inline constexpr int kLoadingSceneIndex = 0;
inline constexpr int kGameSceneIndex = 1;

struct GameSceneOptions {
    bool testAds = false;  // the hub's testGame (--test-ads)
};

// Registers both scenes with the scene manager.
void RegisterScenes(const GameSceneOptions& options);
// Builds the game scene into the scene being built (or the active scene).
void BuildGameScene(const GameSceneOptions& options);
// The gameplay camera, controller, drag spring and touch surface without store, hub, screens or
// the event system that feeds the touch surface.
RagdollBreak::GameplayController* BuildGameplayRig();
// A stickman, crates and a swinging log on a floor between two walls, to drag around.
void BuildRagdollDemo();

}  // namespace Zorvin
