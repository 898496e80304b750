#pragma once
// The program's --record and --replay.
//
// Every run records the level on screen (Replays); a won level's attempt is kept as
// "last-throw.json" in the data folder, and --record FILE keeps the last attempt of the run in
// FILE as well. --replay FILE plays a replay back through the real screens: the game starts as
// usual, then the replay makes its level where it was made and plays the recorded finger, the
// win going on to the interstitial and the win screen as ever; the run ends there (or when the
// recording runs out without a win). Either run prints one `outcome: ...` line as it ends.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "game/gameplay/replay/ReplayFile.h"

namespace Zorvin {

class ReplayRun : public engine::Component {
    ENGINE_COMPONENT(ReplayRun)
public:
    static constexpr const char* kLastThrowFile = "last-throw.json";

    // Before the scenes load: takes the clock for recording, keeps won throws in the data folder
    // and, with `recordFile`, there too.
    static void Record(const std::filesystem::path& recordFile);
    // Reads and checks `file` (throws ReplayError saying why it cannot be played here) and
    // places the driver that plays it once the game scene is up.
    static ReplayRun* Launch(const std::filesystem::path& file);
    // The line to print as the run ends, if it recorded or replayed anything.
    static std::optional<std::string> OutcomeAtExit();
    // Writes the attempt in progress to the --record file.
    static void Finish();

    RagdollBreak::Replay replay;
    // Seconds of game time the run may go on after the replay ended, waiting for the win screen.
    float afterEnd = 10;

    void Start() override;
    void Update() override;

private:
    bool started_ = false;
    float endedAt_ = -1;
};

}  // namespace Zorvin
