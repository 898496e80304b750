// The game program: the loading and game scenes in a window, or headless for checks and
// screenshots.
#include "engine/App.h"
#include "engine/Scene.h"
#include "gameplay/Registration.h"
#include "scenes/GameScene.h"

int main(int argc, char** argv) {
    engine::App app("snapdoll", "Throw the stickman into the traps: the first torn joint wins.");
    app.AddFlag("--test-ads", false, "test build: rewarded advertisements are granted at once");
    app.AddDemo("ragdoll", "a stickman, crates and a swinging log to drag around with the spring",
                [] { Zorvin::BuildRagdollDemo(); });
    return app.Main(argc, argv, [&app] {
        Zorvin::RagdollBreak::RegisterGameplay();
        Zorvin::RegisterScenes({.testAds = app.Has("--test-ads")});
        engine::SceneManager::LoadScene(Zorvin::kLoadingSceneIndex);
    });
}
