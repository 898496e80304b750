/*
 * Records the level being played and, when asked, drives a recorded one through the real game.
 * Record installs the recorder and its win handler and has to run before Launch, which checks the
 * file against the installed build. Launch leaves a driver object whose Update waits for the game
 * scene, starts playback, notes the outcome and quits. The outcome is kept in file-level
 * variables, so OutcomeAtExit can still report it once the main loop has returned.
 */
#include "app/replay/ReplayRun.h"

#include "app/Program.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Paths.h"
#include "engine/Time.h"
#include "game/data/Manager.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/replay/Replays.h"
#include "game/screens/UIController.h"
#include "game/screens/UIWin.h"

namespace Zorvin {

using RagdollBreak::Replay;
using RagdollBreak::ReplayOutcome;
using RagdollBreak::Replays;

namespace {
std::filesystem::path recordPath;
std::optional<Replay> replayed;
std::optional<ReplayOutcome> replayOutcome;

// A failed write becomes a warning, so a full disk or a bad path does not end the game.
void Keep(const Replay& r, const std::filesystem::path& file) {
    try {
        r.Write(file);
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("the throw is not kept: ") + e.what());
    }
}
}  // namespace

void ReplayRun::Record(const std::filesystem::path& recordFile) {
    recordPath = recordFile;
    Replays::Install(RagdollBreak::ReplayBuild(snapdoll::VersionLine(snapdoll::kName)));
    Replays::onWin = [](const Replay& r) {
        Keep(r, engine::Paths::DataDir() / kLastThrowFile);
        if (!recordPath.empty()) Keep(r, recordPath);
    };
}

ReplayRun* ReplayRun::Launch(const std::filesystem::path& file) {
    Replay r = Replay::Read(file);
    RagdollBreak::LevelIdentity here;
    try {
        here = RagdollBreak::IdentifyLevel(r.level);
    } catch (const std::exception&) {
        throw RagdollBreak::ReplayError(file.string() + ": cannot be played here: level " +
                                        std::to_string(r.level) + " is not in this build's levels");
    }
    if (const auto why = RagdollBreak::WhyNotPlayable(r, Replays::build(), here))
        throw RagdollBreak::ReplayError(file.string() + ": cannot be played here: " + *why);
    // Copied before the move below, because OutcomeAtExit needs the level number without relying
    // on the driver object.
    replayed = r;
    replayOutcome.reset();
    engine::GameObject* go = engine::GameObject::Create("ReplayRun");
    engine::DontDestroyOnLoad(go);
    auto* run = go->AddComponent<ReplayRun>();
    run->replay = std::move(r);
    return run;
}

std::optional<std::string> ReplayRun::OutcomeAtExit() {
    if (replayed) {
        // Without an outcome the run was cut short, so it counts as no win after the frames
        // played: a last frame of 41 gives 42, and -1 gives 0.
        const ReplayOutcome o = replayOutcome
                                    ? *replayOutcome
                                    : ReplayOutcome{false, std::max(0, Replays::playedFrame() + 1), ""};
        return RagdollBreak::OutcomeLine(replayed->level, o);
    }
    if (recordPath.empty()) return std::nullopt;
    const Replay* current = Replays::Current();
    if (!current) return "outcome: no level played";
    return RagdollBreak::OutcomeLine(current->level, current->outcome);
}

// The current attempt replaces a win written earlier to the same file; when there is no current
// attempt, that win stays.
void ReplayRun::Finish() {
    if (recordPath.empty()) return;
    if (const Replay* current = Replays::Current()) Keep(*current, recordPath);
}

void ReplayRun::Start() {
    engine::DontDestroyOnLoad(transform()->root()->gameObject());
}

void ReplayRun::Update() {
    if (!started_) {
        // Once the game scene is up and has started (its first level, or the home screen).
        if (!RagdollBreak::GameplayController::instance || !Manager::instance || !UIController::instance)
            return;
        started_ = true;
        Replays::PlayOptions o;
        o.onEnd = [](const ReplayOutcome& outcome) { replayOutcome = outcome; };
        if (!Replays::Play(replay, std::move(o))) {
            // A loss at frame 0 makes the next Update quit, instead of waiting for a playback that
            // did not begin.
            replayOutcome = ReplayOutcome{false, 0, ""};
            engine::Debug::LogError("replay: could not start");
        }
        return;
    }
    // The run is over at the win screen, or when the recording ran out without a win.
    const UIWin* win = UIWin::instance.get();
    const bool winShown = win && win->pnlWin && win->pnlWin->activeInHierarchy();
    if (winShown && !replayOutcome) {
        replayOutcome = Replays::playedOutcome();
        Replays::Stop();  // what is left of the recording is the win screen
    }
    if (!replayOutcome) return;
    // Stamped once, on the first frame with an outcome. With 10 seconds allowed, a win at 40 that
    // shows no win screen quits just after 50; a loss quits at once.
    if (endedAt_ < 0) endedAt_ = engine::Time::time();
    if (!replayOutcome->won || winShown || engine::Time::time() - endedAt_ > afterEnd)
        engine::Application::Quit();
}

}  // namespace Zorvin
