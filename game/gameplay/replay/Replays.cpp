/*
 * Drives the loop's clock so that a level can be recorded frame by frame and later stepped through
 * the same way. Without a Player, Clock passes the usual seconds through and appends them to the
 * Recorder's attempt; with one, it hands out the recorded seconds, or nothing to hold the game.
 * LevelMade opens an attempt or marks the replayed level as made, and Finger, JointTorn and Broke
 * then write to or answer from whichever side is active. Install must come first, and Stop hands
 * the clock back to recording.
 */
#include "game/gameplay/replay/Replays.h"

#include <algorithm>
#include <random>
#include <sstream>

#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Physics2D.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "game/data/Manager.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/StickmanController.h"

namespace Zorvin::RagdollBreak {

namespace {

// An attempt is recorded for an hour at most; past that its frames are not kept.
constexpr std::size_t kMaxRecordedFrames = 60 * 60 * 60;
// Frames run undrawn at once while a replay catches up, at most (a short pause each).
constexpr int kCatchUpPerFrame = 120;

std::string RandomState() {
    std::ostringstream out;
    out << engine::Random::Engine();
    return out.str();
}

// Parses into a local generator first, so text that does not parse leaves the game's random source
// as it was.
void SetRandomState(const std::string& text) {
    std::istringstream in(text);
    std::mt19937 state;
    in >> state;
    if (!in.fail()) engine::Random::Engine() = state;
}

bool installedFlag = false;
std::string buildText;

}  // namespace

struct Replays::Recorder {
    std::optional<Replay> current;
    int frame = -1;  // the frame now, counted from the one the level was made in
    bool randomDue = false;
    // Kept from the frame's start, with the phase below, since a level made later in the same
    // frame needs both for its frame 0.
    float frameSeconds = 0;
    double phaseAtFrameStart = 0;
    std::string torn;
};

struct Replays::Player {
    Replay replay;
    PlayOptions options;
    // LevelMade sets `made`; `armed` means the making was queued within a frame, so a Clock call
    // that finds `armed` without `made` knows it failed.
    bool made = false, armed = false;
    int frame = -1;
    int endFrame = 0;
    double credit = 0;
    bool randomDue = false;
    int undrawnLeft = 0;  // undrawn frames asked for that have not run yet
    std::mt19937 saved;   // the game's random source, given back after an instant replay
    FingerPoint finger;
    std::optional<ReplayOutcome> outcome;
    std::string torn;
};

namespace {
std::unique_ptr<Replays::Recorder>& TheRecorder() {
    static std::unique_ptr<Replays::Recorder> r;
    return r;
}
std::unique_ptr<Replays::Player>& ThePlayer() {
    static std::unique_ptr<Replays::Player> p;
    return p;
}
}  // namespace

void Replays::Install(std::string build) {
    installedFlag = true;
    buildText = std::move(build);
    TheRecorder() = std::make_unique<Recorder>();
    ThePlayer().reset();
    engine::Loop::SetGameClock([](float usual) { return Clock(usual); });
}

void Replays::Uninstall() {
    if (installedFlag) engine::Loop::SetGameClock(nullptr);
    installedFlag = false;
    TheRecorder().reset();
    ThePlayer().reset();
    onWin = nullptr;
}

bool Replays::installed() {
    return installedFlag;
}

const std::string& Replays::build() {
    return buildText;
}

const Replay* Replays::Current() {
    const auto& r = TheRecorder();
    if (!r || !r->current || ThePlayer()) return nullptr;
    return &*r->current;
}

std::optional<float> Replays::Clock(float usual) {
    if (ThePlayer()) {
        Player& p = *ThePlayer();
        const bool undrawn = p.undrawnLeft > 0;
        if (undrawn) --p.undrawnLeft;
        if (!p.made) {
            // Between frames the level is made before the clock; otherwise the first frame makes
            // it, later in the frame, where it was made before. No level made: give up.
            if (p.replay.start.phase == engine::Loop::Phase::Outside || p.armed) {
                engine::Debug::LogError("replay: level " + std::to_string(p.replay.level) + " was not made");
                Stop();
                return usual;
            }
            p.armed = true;
            p.frame = 0;
            engine::Loop::SetFixedAccumulator(p.replay.fixedPhase);
            engine::Loop::At(p.replay.start, [] { MakeLevel(); });
            return p.replay.clock.empty() ? usual : p.replay.clock[0];
        }
        if (p.frame >= p.endFrame) {
            // Stop destroys the Player that p refers to, so p must not be touched after it.
            Stop();
            return usual;
        }
        const int next = p.frame + 1;
        // Shown frames are paced: a drawn frame earns its speed and a step costs 1. At 0.25 three
        // calls return nothing and the fourth steps. The floor of 0.01 keeps a zero or negative
        // speed from holding the replay for good.
        if (!undrawn && next >= p.options.showFrom) {
            p.credit += p.options.speed ? std::clamp(p.options.speed(next), 0.01f, 1.0f) : 1.0f;
            // The tolerance covers float rounding: a hundred frames at 0.01f add up to about
            // 0.99999998, which still counts as a whole step.
            if (p.credit < 1 - 1e-6) {
                if (p.options.onDrawnFrame) p.options.onDrawnFrame();
                return std::nullopt;
            }
            p.credit -= 1;
        }
        p.frame = next;
        if (p.frame == 0) engine::Loop::SetFixedAccumulator(p.replay.fixedPhase);
        // Making the level may have drawn random numbers, so the state goes in only now, at the
        // point where recording took it.
        if (p.randomDue) {
            SetRandomState(p.replay.random);
            p.randomDue = false;
        }
        // The finger's presses and releases of this frame, where the touch surface's come.
        const int now = p.frame;
        // This runs later in the frame, when the replay may have been stopped, so the lambda looks
        // the Player up again and checks the frame.
        engine::Loop::At({engine::Loop::Phase::Input}, [now] {
            Player* q = ThePlayer().get();
            GameplayController* g = GameplayController::instance.get();
            if (!q || !g || q->frame != now) return;
            for (const FingerEvent& e : q->replay.input) {
                if (e.frame != now || e.kind == FingerEvent::Drag) continue;
                q->finger = {e.at, e.reach};
                if (e.kind == FingerEvent::Press) {
                    engine::Physics2D::PressAt(e.at);
                    g->MouseDown(e.at);
                } else {
                    engine::Physics2D::ReleaseAt(e.at);
                    g->MouseUp(e.at);
                }
            }
        });
        if (!undrawn) {
            // With showFrom 300 at frame 0, 299 frames are behind: 120 run undrawn, the next drawn
            // frame is 121 and asks for 120 more, frame 242 asks for the last 57, and 300 is the
            // first one paced.
            const int behind = p.options.showFrom - 1 - p.frame;
            if (behind > 0) {
                p.undrawnLeft = std::min(behind, kCatchUpPerFrame);
                engine::Loop::RunUndrawnFrames(p.undrawnLeft);
            }
            if (p.options.onDrawnFrame) p.options.onDrawnFrame();
        }
        const auto f = static_cast<std::size_t>(p.frame);
        return f < p.replay.clock.size() ? p.replay.clock[f] : usual;
    }

    Recorder& r = *TheRecorder();
    r.frameSeconds = usual;
    r.phaseAtFrameStart = engine::Loop::FixedAccumulator();
    if (r.current) {
        // A level made between frames starts at -1, so its first call here makes frame 0; one made
        // within a frame already has its frame 0 from LevelMade.
        ++r.frame;
        if (r.frame >= 0 && r.current->clock.size() < kMaxRecordedFrames) r.current->clock.push_back(usual);
        if (r.randomDue) {
            r.current->random = RandomState();
            r.randomDue = false;
        }
        if (!r.current->outcome.won) r.current->outcome.frame = static_cast<int>(r.current->clock.size());
    }
    return usual;
}

void Replays::LevelMade(int level) {
    if (!installedFlag) return;
    if (Player* p = ThePlayer().get()) {
        p->made = true;
        p->randomDue = true;
        if (p->replay.start.phase == engine::Loop::Phase::Outside) p->frame = -1;
        return;
    }
    Recorder& rec = *TheRecorder();
    Replay r;
    r.build = buildText;
    r.level = level;
    try {
        r.identity = IdentifyLevel(level);
    } catch (const std::exception&) {
        // A level built by code (tests) has no file: its replays are refused everywhere.
    }
    r.start = engine::Loop::CurrentPoint();
    if (r.start.phase == engine::Loop::Phase::Outside) {
        rec.frame = -1;
        r.fixedPhase = engine::Loop::FixedAccumulator();
    } else {
        // The level came partway through a frame whose seconds Clock had already given out, so
        // that frame is entered here as frame 0, with the phase it began with.
        rec.frame = 0;
        r.clock.push_back(rec.frameSeconds);
        r.fixedPhase = rec.phaseAtFrameStart;
    }
    r.random = RandomState();  // replaced at the next frame's start
    r.levelStarts = Manager::instance ? Manager::instance->CountInitLevel() : 0;
    r.immortal = StickmanController::Immortal();
    r.outcome = {false, static_cast<int>(r.clock.size()), ""};
    rec.randomDue = true;
    rec.torn.clear();
    rec.current = std::move(r);
}

FingerPoint Replays::Finger(FingerEvent::Kind kind, FingerPoint measured) {
    if (Player* p = ThePlayer().get()) {
        // A replayed drag takes the point recorded for this frame; without one, and for presses
        // and releases, the point last set stands.
        if (kind == FingerEvent::Drag)
            for (const FingerEvent& e : p->replay.input)
                if (e.frame == p->frame && e.kind == FingerEvent::Drag) {
                    p->finger = {e.at, 0};
                    break;
                }
        return p->finger;
    }
    Recorder* rec = TheRecorder().get();
    if (!rec || !rec->current) return measured;
    // A press or release between frames (or late in one) is the next frame's, as a touch is.
    const engine::Loop::Phase phase = engine::Loop::CurrentPoint().phase;
    int frame = std::max(0, rec->frame);
    // Playback feeds presses and releases in the input phase, so one that comes outside it during
    // frame 29 is filed under 30; a drag stays with its own frame.
    if (kind != FingerEvent::Drag && phase != engine::Loop::Phase::Input) frame = rec->frame + 1;
    rec->current->input.push_back(
        {kind, frame, measured.at, kind == FingerEvent::Press ? measured.reach : 0});
    return measured;
}

bool Replays::Broke() {
    if (Player* p = ThePlayer().get()) {
        if (p->outcome || !p->made) return false;
        p->outcome = ReplayOutcome{true, std::max(0, p->frame), p->torn.empty() ? "none" : p->torn};
        return p->options.mode == PlayOptions::Instant;
    }
    Recorder* rec = TheRecorder().get();
    if (!rec || !rec->current || rec->current->outcome.won) return false;
    rec->current->outcome = {true, std::max(0, rec->frame), rec->torn.empty() ? "none" : rec->torn};
    // The listener gets the live record, which goes on growing and is replaced by the next
    // LevelMade, so it must copy what it wants to keep.
    if (onWin) onWin(*rec->current);
    return false;
}

void Replays::JointTorn(const std::string& part) {
    if (Player* p = ThePlayer().get()) {
        // The first tear names the joint, and only if it comes before Broke has set the outcome.
        if (p->torn.empty() && !p->outcome) p->torn = part;
        return;
    }
    Recorder* rec = TheRecorder().get();
    if (rec && rec->current && rec->torn.empty() && !rec->current->outcome.won) rec->torn = part;
}

bool Replays::Play(const Replay& replay, PlayOptions options) {
    if (!installedFlag || ThePlayer()) return false;
    auto p = std::make_unique<Player>();
    p->replay = replay;
    p->options = std::move(options);
    const int last = static_cast<int>(replay.clock.size()) - 1;
    // A clock of 75 entries ends at frame 74, and a later endFrame is cut to that.
    p->endFrame = p->options.endFrame < 0 ? last : std::min(p->options.endFrame, last);
    p->saved = engine::Random::Engine();
    if (p->options.mode == PlayOptions::Level) {
        // The counters the stickman reads when its parts start, as they were.
        if (Manager* store = Manager::instance.get()) store->SetCountInitLevel(replay.levelStarts - 1);
        engine::PlayerPrefs::SetInt(StickmanController::kImmortalKey, replay.immortal ? 1 : 0);
    }
    const bool between = replay.start.phase == engine::Loop::Phase::Outside;
    ThePlayer() = std::move(p);
    if (between) engine::Loop::At({engine::Loop::Phase::Outside}, [] { MakeLevel(); });
    return true;
}

void Replays::MakeLevel() {
    Player* p = ThePlayer().get();
    if (!p || p->made) return;
    GameplayController* g = GameplayController::instance.get();
    // A level that cannot be made ends the replay through Stop, so onEnd still runs and the
    // exception goes no further.
    try {
        if (!g) throw std::runtime_error("no gameplay controller");
        if (p->options.mode == PlayOptions::Level)
            g->Init(p->replay.level);
        else
            g->ReplaceLevel(p->replay.level);
    } catch (const std::exception& e) {
        engine::Debug::LogError("replay: level " + std::to_string(p->replay.level) +
                                " cannot be made: " + e.what());
        Stop();
    }
}

bool Replays::playing() {
    return ThePlayer() != nullptr;
}

int Replays::playedFrame() {
    return ThePlayer() ? ThePlayer()->frame : -1;
}

std::optional<ReplayOutcome> Replays::playedOutcome() {
    return ThePlayer() ? ThePlayer()->outcome : std::nullopt;
}

void Replays::SkipToEnd() {
    Player* p = ThePlayer().get();
    if (!p) return;
    // Past the last frame, so Clock paces none of the remaining ones. From frame 30 of 74, 44 run
    // undrawn, and the call after them finds the end and stops.
    p->options.showFrom = p->endFrame + 1;
    p->options.speed = nullptr;
    p->credit = 0;
    const int behind = p->endFrame - p->frame;
    if (behind > 0) {
        p->undrawnLeft = behind;
        engine::Loop::RunUndrawnFrames(behind);
    }
}

void Replays::Stop() {
    // Taken out first, so inside onEnd playing() is false and a new Play is accepted.
    std::unique_ptr<Player> p = std::move(ThePlayer());
    if (!p) return;
    if (p->options.mode == PlayOptions::Instant) engine::Random::Engine() = p->saved;
    // Without a win the outcome gives a count, not an index: stopping at frame 599 reports 600.
    const ReplayOutcome outcome =
        p->outcome ? *p->outcome : ReplayOutcome{false, std::max(0, p->frame + 1), ""};
    if (p->options.onEnd) p->options.onEnd(outcome);
}

}  // namespace Zorvin::RagdollBreak
