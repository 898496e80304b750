// The game program: the loading and game scenes in a window, or headless for checks and
// screenshots.
#include "app/Program.h"
#include "app/autoplay/Autoplay.h"
#include "app/demos/GalleryDemo.h"
#include "app/demos/IconDemo.h"
#include "app/scenes/GameScene.h"
#include "engine/App.h"
#include "engine/CommandLine.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "game/gameplay/Registration.h"
#include "game/screens/qc/QC.h"
#include "game/services/bridge/ServicesStartup.h"
#include "game/services/promotion_catalogue/PromoDownloads.h"
#include "sdk/ads/AdSdks.h"
#include "sdk/sim/Services.h"

int main(int argc, char** argv) {
    snapdoll::UsePaths();
    // A phone held upright: half its pixels for a desktop window, all of them headless.
    engine::App app({.name = snapdoll::kName,
                     .summary = "Throw the stickman into the traps: the first torn joint wins.",
                     .version = snapdoll::VersionLine(snapdoll::kName),
                     .window = {540, 960},
                     .screen = {1080, 1920}});
    app.AddFlag("--test-ads", false,
                "test build: interstitial and rewarded requests are answered at once, as if watched, and the "
                "banners stay off");
    app.AddFlag("--qc", false, "quality-check build: full level list, hide-UI, key chords, frame time");
    int autoplay = 0;
    app.Options()
        .add_option("--autoplay", autoplay,
                    "play N levels (1 to 100000) with injected presses, print them, then quit")
        ->type_name("N")
        ->check(engine::CommandLine::InRange(1, 100000));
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
    app.AddDemo("icon", "the menu icon: the stickman's head (use a square --size)",
                [] { Zorvin::BuildIconDemo(); });
    const int code = app.Main(argc, argv, [&app, &autoplay] {
        Brisalt::CrossPromotion::PromoDownloads::AllowLocalFiles();
        const std::string sim =
            app.Value("--services-sim", (engine::Paths::AssetsDir() / "services-sim.json").string());
        Brisalt::Bridge::InstallServices(sim, !app.headless());
        sdk::ads::Install(sdk::ads::AdsSim::FromFile(
            app.Value("--ads-sim", (engine::Paths::AssetsDir() / "ads-sim.json").string())));
        Zorvin::RagdollBreak::RegisterGameplay();
        Zorvin::RegisterScenes({.testAds = app.Has("--test-ads")});
        if (app.Has("--qc")) QC::Place();
        if (autoplay > 0) Zorvin::Autoplay::Launch(std::to_string(autoplay));
        engine::SceneManager::LoadScene(Zorvin::kLoadingSceneIndex);
    });
    sdk::Services::Reset();
    if (code == 0 && autoplay > 0 && !Zorvin::Autoplay::lastRun.failure.empty()) return 1;
    return code;
}
