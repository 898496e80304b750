// The game program: the loading and game scenes in a window, or headless for checks and
// screenshots.
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/Program.h"
#include "app/autoplay/Autoplay.h"
#include "app/demos/GalleryDemo.h"
#include "app/demos/IconDemo.h"
#include "app/replay/ReplayRun.h"
#include "app/scenes/GameScene.h"
#include "app/watch/LevelWatch.h"
#include "engine/App.h"
#include "engine/CommandLine.h"
#include "engine/Loop.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "game/gameplay/Registration.h"
#include "game/gameplay/replay/Replays.h"
#include "game/screens/qc/QC.h"
#include "game/services/bridge/ServicesStartup.h"
#include "game/services/promotion_catalogue/PromoDownloads.h"
#include "sdk/ads/AdSdks.h"
#include "sdk/sim/Services.h"

namespace {

// A replay plays in a data folder of its own unless one is named: it must not count as a win in
// the player's progress, nor start from it.
std::filesystem::path ScratchDataDir() {
    // mkdtemp writes the unique name over the six X's in place, so the pattern has to be a
    // writable string; afterwards it holds the path of the new folder.
    std::string pattern = (std::filesystem::temp_directory_path() / "snapdoll-replay-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("--replay: no temporary data folder can be made");
    return pattern;
}

}  // namespace

// Declares the options, hands the start-up work to app.Main as a callback, then finishes the
// recording and cleans up in a fixed order. The option variables are bound by reference and filled
// when the arguments are parsed, so they are read in the callback or after it, not before.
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
    // 0 means the option was not given: the range check starts at 1, so a typed 0 is refused and
    // cannot be mistaken for it.
    int autoplay = 0;
    app.Options()
        .add_option("--autoplay", autoplay,
                    "play N levels (1 to 100000) with injected presses, print them, then quit")
        ->type_name("N")
        ->check(engine::CommandLine::InRange(1, 100000));
    // 0 again stands for an absent option, which leaves the first level to the usual start.
    int level = 0;
    bool watch = false;
    auto* levelFlag = app.Options()
                          .add_option("--level", level, "start level N at once, whatever the saved progress")
                          ->type_name("N")
                          ->check(engine::CommandLine::InRange(1, 100000));
    app.Options()
        .add_flag("--watch", watch,
                  "with --level: make the level again whenever its file changes, keeping the camera; a "
                  "file that does not load leaves the level on screen and shows why")
        ->needs(levelFlag);
    std::string recordFile, replayFile;
    app.Options()
        .add_option("--record", recordFile,
                    "keep the last level played, as a replay, in FILE, and print its outcome at the end")
        ->type_name("FILE");
    app.Options()
        .add_option("--replay", replayFile,
                    "play the replay in FILE back through the game (a data folder of its own unless "
                    "--data-dir), print its outcome and quit")
        ->type_name("FILE");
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
    // Stays empty unless a replay makes its own folder below. The removal at the end depends on
    // that: a data folder named by the user is not deleted.
    std::filesystem::path scratch;
    const int code =
        app.Main(argc, argv, [&app, &autoplay, &recordFile, &replayFile, &scratch, &level, &watch] {
            // Either way of naming a data folder keeps it in use. The variable counts as soon as
            // it exists, even when it is set to an empty text, since getenv then returns a
            // non-null pointer.
            if (!replayFile.empty() && !engine::Application::HasArgument("--data-dir") &&
                !std::getenv("SNAPDOLL_DATA_DIR")) {
                scratch = ScratchDataDir();
                // The preferences are closed before the folder changes, so that they are not left
                // open on the player's own data while the replay runs.
                engine::PlayerPrefs::Close();
                engine::Paths::SetDataDir(scratch);
            }
            // Called even with an empty file name, because won throws are kept in the data folder
            // in any case. It has to come after the data folder is settled and before Launch,
            // which compares the replay with the build installed here.
            Zorvin::ReplayRun::Record(recordFile);
            if (!replayFile.empty()) Zorvin::ReplayRun::Launch(replayFile);
            if (level > 0) Zorvin::LevelWatch::Launch(level, watch);
            Brisalt::CrossPromotion::PromoDownloads::AllowLocalFiles();
            const std::string sim =
                app.Value("--services-sim", (engine::Paths::AssetsDir() / "services-sim.json").string());
            Brisalt::Bridge::InstallServices(sim, !app.headless());
            sdk::ads::Install(sdk::ads::AdsSim::FromFile(
                app.Value("--ads-sim", (engine::Paths::AssetsDir() / "ads-sim.json").string())));
            Zorvin::RagdollBreak::RegisterGameplay();
            // The scenes have to be registered before LoadScene can find one by its index.
            Zorvin::RegisterScenes({.testAds = app.Has("--test-ads")});
            if (app.Has("--qc")) QC::Place();
            if (autoplay > 0) Zorvin::Autoplay::Launch(std::to_string(autoplay));
            // Comes last, when the services, the scenes and the replay, level or autoplay drivers
            // are all in place.
            engine::SceneManager::LoadScene(Zorvin::kLoadingSceneIndex);
        });
    // Finish and OutcomeAtExit both read the recorder's current attempt, so they run before
    // Uninstall takes the recorder away.
    Zorvin::ReplayRun::Finish();
    if (const auto line = Zorvin::ReplayRun::OutcomeAtExit()) std::cout << *line << std::endl;
    Zorvin::RagdollBreak::Replays::Uninstall();
    if (!scratch.empty()) {
        std::error_code ec;
        // The error code form does not throw: a folder that cannot be removed is left behind and
        // the exit code stays as it was.
        std::filesystem::remove_all(scratch, ec);
    }
    sdk::Services::Reset();
    // A failed autoplay turns a clean exit into 1, so that a script can notice it; a code other
    // than 0 from the app itself is passed on unchanged.
    if (code == 0 && autoplay > 0 && !Zorvin::Autoplay::lastRun.failure.empty()) return 1;
    return code;
}
