// The game program: the loading and game scenes in a window, or headless for checks and
// screenshots.
#include "app/autoplay/Autoplay.h"
#include "app/demos/GalleryDemo.h"
#include "app/scenes/GameScene.h"
#include "engine/App.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "game/gameplay/Registration.h"
#include "game/screens/qc/QC.h"
#include "game/services/ServicesStartup.h"
#include "game/services/promotion_catalogue/PromoDownloads.h"
#include "sdk/ads/AdSdks.h"
#include "sdk/sim/Services.h"

int main(int argc, char** argv) {
    engine::App app("snapdoll", "Throw the stickman into the traps: the first torn joint wins.");
    app.AddFlag("--test-ads", false,
                "test build: interstitial and rewarded requests are answered at once, as if watched, and the "
                "banners stay off");
    app.AddFlag("--qc", false, "quality-check build: full level list, hide-UI, key chords, frame time");
    app.AddFlag("--autoplay", true, "N: play N levels with injected presses, print them, then quit");
    app.AddFlag("--services-sim", true,
                "FILE: how the simulated SDKs and phone services behave (default assets/services-sim.json)");
    app.AddFlag(
        "--ads-sim", true,
        "FILE: how the simulated advertising SDKs behave: fill rates, delays, errors, revenue, when the "
        "player closes (default assets/ads-sim.json)");
    app.AddDemo("ragdoll", "a stickman, crates and a swinging log to drag around with the spring",
                [] { Zorvin::BuildRagdollDemo(); });
    app.AddDemo("gallery",
                "every head skin and expression, the bomb, shapes, pictures, lines, particles and texts",
                [] { Zorvin::BuildGalleryDemo(); });
    const int code = app.Main(argc, argv, [&app] {
        Brisalt::CrossPromotion::PromoDownloads::AllowLocalFiles();
        const std::string sim =
            app.Value("--services-sim", (engine::Paths::AssetsDir() / "services-sim.json").string());
        Brisalt::Bridge::InstallServices(sim, !app.headless());
        sdk::ads::Install(sdk::ads::AdsSim::FromFile(
            app.Value("--ads-sim", (engine::Paths::AssetsDir() / "ads-sim.json").string())));
        Zorvin::RagdollBreak::RegisterGameplay();
        Zorvin::RegisterScenes({.testAds = app.Has("--test-ads")});
        if (app.Has("--qc")) QC::Place();
        if (app.Has("--autoplay")) Zorvin::Autoplay::Launch(app.Value("--autoplay"));
        engine::SceneManager::LoadScene(Zorvin::kLoadingSceneIndex);
    });
    sdk::Services::Reset();
    if (code == 0 && app.Has("--autoplay") && !Zorvin::Autoplay::lastRun.failure.empty()) return 1;
    return code;
}
