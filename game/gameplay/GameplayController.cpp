/*
 * Runs a level from load to win: it keeps one level under the controller, lets the finger drag a
 * body by a spring joint, and after a win moves the camera, may replay the throw and asks for the
 * win screen. Presses, drags and releases pass through Replays::Finger, so play and replay share
 * one path. A body connected to the spring means something is held; replaying_ is set from the
 * decision to replay until the replay is over. The steps after a win run in order from Win through
 * MoveCamera and StartInstantReplay to EndInstantReplay, waiting in winDelay_ and replayDelay_.
 */
#include "game/gameplay/GameplayController.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/TransformTweens.h"
#include "game/data/AudioController.h"
#include "game/data/Manager.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/PaintedBounds.h"
#include "game/gameplay/ScreenHooks.h"
#include "game/gameplay/StickmanController.h"
#include "game/gameplay/StickmanPart.h"
#include "game/gameplay/replay/Replays.h"
#include "game/services/bridge/BridgeController.h"

namespace Zorvin::RagdollBreak {
namespace {

using Brisalt::Bridge::BridgeController;

// Width over height below which CalculateCamera enlarges the view.
constexpr float kNarrowestFullWidth = 0.5625f;  // 9:16
constexpr float kCameraZ = -10.0f;
// How far an impact's shake throws the camera off its place.
constexpr float kShakeStrength = 0.2f;

// The instant replay, in frames of the recording: it shows the throw from a little before the
// press (or the last second and a half before a win without one), a quarter speed from just
// before the break to most of a second after it, and ends a moment later. The camera follows
// the stickman closer than play does.
constexpr int kReplayLead = 20;
constexpr int kReplayIdleLead = 90;
constexpr int kReplaySlowBefore = 15;
constexpr int kReplaySlowAfter = 45;
constexpr float kReplaySlow = 0.25f;
constexpr int kReplayTail = 80;
constexpr float kReplaySize = 7.0f;
constexpr float kReplayFollowRate = 5.0f;  // per second: how fast the camera closes on him

void PlayInGameMusic() {
    if (AudioController::instance) AudioController::instance->PlayInGameMusic();
}

// Accepts null, so callers need not check the line and the hand first.
void SetVisible(engine::Renderer* r, bool on) {
    if (r) r->SetEnabled(on);
}

}  // namespace

void GameplayController::Awake() {
    // The first controller to wake keeps the slot; a later one does not replace it.
    if (!instance) instance = this;
}

void GameplayController::OnDestroy() {
    // Delayed calls and camera tweens are ended along with the controller, so none is left to fire
    // later.
    winDelay_.Kill();
    replayDelay_.Kill();
    if (replaying_) Replays::Stop();
    camMove_.Kill();
    camSize_.Kill();
    // A second controller going away must not clear the first one's entry.
    if (instance.get() == this) instance = nullptr;
}

void GameplayController::DeclareFields(engine::FieldList<GameplayController>& f) {
    f.Ref("camShake", &GameplayController::camShake);
    f.Ref("cam", &GameplayController::cam);
    f.Ref("levelController", &GameplayController::levelController);
    f.Ref("springJoint2D", &GameplayController::springJoint2D);
    f.Ref("line", &GameplayController::line);
    f.Ref("hand", &GameplayController::hand);
}

void GameplayController::Start() {
    Manager* store = Manager::instance.get();
    if (!store) {
        engine::Debug::LogError("GameplayController: no player store in the scene; no level is started");
        return;
    }
    const std::vector<int> played = store->PlayedLevels();
    // With level 1 as the only one played, play goes straight on to level 2, whatever level is
    // saved. Any other non-empty list leaves the choice to the saved level, where 0 means there is
    // none to resume.
    if (played.size() == 1 && played[0] == 1) {
        Init(2);
        PlayInGameMusic();
    } else if (!played.empty()) {
        const int level = store->Level();
        bool resumed = false;
        if (level != 0) {
            // A level saved by a build that had more levels than this one cannot be resumed:
            // say so and offer the home screen rather than an empty playfield.
            try {
                // If Init throws, the next two lines are skipped: no music starts, and resumed
                // stays false, which leads to the home screen below.
                Init(level);
                PlayInGameMusic();
                resumed = true;
            } catch (const std::exception& e) {
                engine::Debug::LogError("cannot resume level " + std::to_string(level) + ": " + e.what());
            }
        }
        if (!resumed && screenHooks.showHome) screenHooks.showHome();
    } else {
        Init(1);
        PlayInGameMusic();
    }
    if (store->LevelWin() == 0 && BridgeController::instance)
        BridgeController::instance->SetPropertyLevel("1");
}

// Level 3 is read from "levels/Level_3". The root must carry a LevelController because MakeLevel
// instantiates that very component; without one this throws, and callers rely on that happening
// before they change anything.
engine::Prefab GameplayController::LoadLevel(int level) {
    const std::string path = "levels/Level_" + std::to_string(level);
    engine::Prefab asset = engine::Resources::LoadPrefab(path);
    if (!asset->GetComponent<LevelController>())
        throw engine::ResourceError("resource '" + path +
                                    "' is not a level: its root has no LevelController");
    return asset;
}

// Expects an asset that LoadLevel has checked. The order matters: the old level is destroyed, then
// the physics world is rebuilt, and only then is the new level created, so its bodies go into the
// fresh world.
void GameplayController::MakeLevel(const engine::Prefab& asset) {
    if (levelController) DestroyLevel();
    // Box2D's order of work depends on what its world held before: a level starts in a world
    // without past, so the same throw gives the same break every time.
    engine::Physics2D::RebuildWorld();
    levelController = engine::Instantiate(asset->GetComponent<LevelController>(), transform());
}

void GameplayController::Init(int level) {
    // The level asset is read before anything changes: a missing or broken level then leaves
    // the level on screen and the saved progress as they were, instead of resuming a level
    // that cannot load at every later launch.
    const engine::Prefab asset = LoadLevel(level);

    if (BridgeController::instance) BridgeController::instance->HideBannerCollapsible();
    if (levelController) DestroyLevel();
    Manager* store = Manager::instance.get();
    if (store) {
        store->SetLevel(level);
        // Counts every start through Init, repeats of the same level included; ReloadLevel and
        // ReplaceLevel leave this count alone.
        store->SetCountInitLevel(store->CountInitLevel() + 1);
    }

    MakeLevel(asset);

    if (screenHooks.displayInGame) screenHooks.displayInGame(true);
    ResetCamera();
    gameplayStatus = GameplayStatus::Playing;
    engine::Time::SetTimeScale(1);
    // The logged number is the count of wins plus one, not the level number: after 4 wins it is 5,
    // whichever level was loaded.
    if (BridgeController::instance && store)
        BridgeController::instance->LogLevelStartWithParameter(store->LevelWin() + 1);
    Replays::LevelMade(level);
}

// Swaps the level and nothing else: the saved level, status, time scale, camera and screens stay
// as they are. The load comes first, so a failed one leaves the old level and the grip untouched.
void GameplayController::ReplaceLevel(int level) {
    const engine::Prefab asset = LoadLevel(level);
    // The held body can belong to the level about to go, so the spring lets go before MakeLevel
    // destroys it.
    if (springJoint2D) springJoint2D->SetConnectedBody(nullptr);
    SetVisible(line.get(), false);
    SetVisible(hand.get(), false);
    MakeLevel(asset);
    Replays::LevelMade(level);
}

// Starts a level over from any state, also after a win or during a replay, and so has to undo what
// those leave pending. It saves the level number as Init does.
void GameplayController::ReloadLevel(int level) {
    const engine::Prefab asset = LoadLevel(level);
    // Left alive, the delayed steps of the old win would bring up the ad or the replay over the
    // new level.
    winDelay_.Kill();
    replayDelay_.Kill();
    if (replaying_) {
        // Cleared before Stop: should stopping run the replay's onEnd, EndInstantReplay finds
        // false and returns, and no win screen opens over the new level.
        replaying_ = false;
        Replays::Stop();
        if (screenHooks.displayReplay) screenHooks.displayReplay(false);
    }
    if (springJoint2D) springJoint2D->SetConnectedBody(nullptr);
    SetVisible(line.get(), false);
    SetVisible(hand.get(), false);
    MakeLevel(asset);
    if (Manager* store = Manager::instance.get()) store->SetLevel(level);
    if (screenHooks.displayInGame) screenHooks.displayInGame(true);
    gameplayStatus = GameplayStatus::Playing;
    engine::Time::SetTimeScale(1);
    Replays::LevelMade(level);
}

// Needs levelController to be set, so callers test it first. The null stored at the end tells them
// later that there is nothing left to destroy.
void GameplayController::DestroyLevel() {
    // Switched off first: the old level is gone before the next physics step, but a trap of it
    // must not react to anything in the rest of this phase either.
    levelController->gameObject()->SetActive(false);
    engine::Destroy(levelController->gameObject());
    levelController = nullptr;
}

// The orthographic size is half the visible height, so half the width is size times aspect.
// Screens narrower than 9:16 get a larger size that keeps the 9:16 width: at aspect 0.45 a size of
// 10 becomes 0.5625 / 0.45 * 10 = 12.5, and 12.5 * 0.45 gives 5.625, the same as 10 * 0.5625.
float GameplayController::CalculateCamera(float size) {
    const float aspect =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    if (aspect >= kNarrowestFullWidth) return size;
    return kNarrowestFullWidth / aspect * size;
}

void GameplayController::ResetCamera() {
    // A win flight still under way would pull the camera away again.
    camMove_.Kill();
    camSize_.Kill();
    if (!cam) return;
    cam->transform()->SetPosition({0, 0, kCameraZ});
    cam->orthographicSize = CalculateCamera(kPlaySize);
}

// Looks for a part exactly under the finger first and for the nearest one within reach second,
// then connects the spring to its body. The argument is not read; the pointer position comes from
// Input.
void GameplayController::MouseDown(engine::Vector2 /*point*/) {
    // A press while a body is held is ignored, so a second press cannot swap it for another.
    if (!springJoint2D || !cam || springJoint2D->connectedBody()) return;
    const engine::Vector2 pointer = engine::Input::mousePosition();
    // The reach is scaled from a screen 1080 wide to world units. At size 10 and aspect 0.5625 the
    // view is 2 * 10 * 0.5625 = 11.25 units wide, so 96 of the 1080 would come to 1 unit.
    ray = cam->ScreenPointToRay({pointer.x, pointer.y, 0});
    // Everything below reads the finger's world point only, so a replay that gives the same
    // point grabs the same way on any screen and under any camera.
    const FingerPoint finger = Replays::Finger(
        FingerEvent::Press,
        {ray.origin.xy(), kGrabReach / 1080.0f * 2.0f * cam->orthographicSize * cam->aspect()});
    ray.origin = {finger.at.x, finger.at.y, ray.origin.z};
    hit =
        engine::Physics2D::Raycast(finger.at, ray.direction.xy(), engine::Physics2D::kInfinity, playerLayer);
    // A near miss fills in the hit by hand, so the code below treats it like a direct one. The
    // point is then the finger's, not one on the part.
    if (!hit) {
        if (engine::Collider2D* near = NearestPart(finger.at, finger.reach)) {
            hit.collider = near;
            hit.point = finger.at;
            hit.rigidbody = near->attachedRigidbody();
            hit.transform = near->transform();
        }
    }
    if (!hit) return;
    engine::Rigidbody2D* body = hit.collider->attachedRigidbody();
    // Without a body the spring has nothing to pull, so the press ends here.
    if (!body) return;
    // Forces do not move a kinematic body, so the spring would pull in vain. MouseUp does not turn
    // it back: once grabbed, the body stays dynamic.
    if (body->isKinematic()) body->SetBodyType(engine::RigidbodyType2D::Dynamic);

    // The spring grips the body where the finger is: its anchor must be there when it connects.
    const engine::Vector2 at = finger.at;
    springJoint2D->transform()->SetPosition({at.x, at.y, 0});
    springJoint2D->SetConnectedBody(body);
    SetVisible(line.get(), true);
    SetVisible(hand.get(), true);
    if (line) {
        // Both ends start at the finger; from the next Update on, end 0 follows the finger and end
        // 1 the body.
        line->SetPosition(0, {at.x, at.y, 0});
        line->SetPosition(1, {at.x, at.y, 0});
    }
    if (hand) hand->transform()->SetPosition({at.x, at.y, hand->transform()->position().z});

    if (levelController && levelController->tutorial && levelController->tutorial->activeSelf())
        levelController->tutorial->SetActive(false);
    // Paired with ActiveBalance(true) in MouseUp, which finds the stickman again from the held
    // body.
    if (auto* stickman = hit.collider->GetComponentInParent<StickmanController>())
        stickman->ActiveBalance(false);
    if (screenHooks.hideLevelSkinButton) screenHooks.hideLevelSkinButton();
}

// Returns null when nothing on the player layer lies within reach. Otherwise hi stays a radius
// that touches something and found holds what it touched, so the list is not empty at the end.
engine::Collider2D* GameplayController::NearestPart(engine::Vector2 at, float reach) const {
    std::vector<engine::Collider2D*> found = engine::Physics2D::OverlapCircleAll(at, reach, playerLayer);
    if (found.empty()) return nullptr;
    // The smallest circle round the press that still touches a part finds the nearest one:
    // halve the gap until it is far below a pixel.
    float lo = 0, hi = reach;
    // Sixteen halvings narrow the gap to reach / 65536, about 0.000015 for a reach of 1. If a part
    // covers the press itself, hi just shrinks towards 0. Parts too close in distance to tell
    // apart are settled by their order in the list.
    for (int i = 0; i < 16; ++i) {
        const float mid = (lo + hi) / 2;
        std::vector<engine::Collider2D*> within = engine::Physics2D::OverlapCircleAll(at, mid, playerLayer);
        if (within.empty()) {
            lo = mid;
        } else {
            hi = mid;
            found = std::move(within);
        }
    }
    return found.front();
}

void GameplayController::Update() {
    if (!springJoint2D || !cam) return;
    engine::Rigidbody2D* held = springJoint2D->connectedBody();
    // The connected body is the only sign of a drag; without one there is nothing to move.
    if (!held) return;
    const engine::Vector2 pointer = engine::Input::mousePosition();
    const engine::Vector2 measured = cam->ScreenToWorldPoint({pointer.x, pointer.y, 0}).xy();
    // The answered point, not the measured one, moves the spring, the line and the hand, so a
    // replay can put its own finger in place. A drag looks for no part, hence the reach of 0.
    const engine::Vector2 finger = Replays::Finger(FingerEvent::Drag, {measured, 0}).at;
    const engine::Vector3 p{finger.x, finger.y, 0};
    springJoint2D->transform()->SetPosition(p);
    if (line) {
        line->SetPosition(0, p);
        // This end goes to the body's own position, which need not be the spot where it was
        // gripped.
        const engine::Vector2 at = held->position();
        line->SetPosition(1, {at.x, at.y, 0});
    }
    if (hand) hand->transform()->SetPosition({p.x, p.y, hand->transform()->position().z});
}

// Also called with an empty point after a win and at the end of a replay, to drop whatever is
// still held. That works because the argument is not read and a call with nothing held leaves the
// spring alone.
void GameplayController::MouseUp(engine::Vector2 /*point*/) {
    if (!springJoint2D) return;
    // Passed on before the check for a held body, so a press that caught nothing gets its release
    // too.
    if (cam) {
        const engine::Vector2 pointer = engine::Input::mousePosition();
        Replays::Finger(FingerEvent::Release, {cam->ScreenToWorldPoint({pointer.x, pointer.y, 0}).xy(), 0});
    }
    engine::Rigidbody2D* held = springJoint2D->connectedBody();
    if (!held) return;
    if (auto* stickman = held->GetComponentInParent<StickmanController>()) stickman->ActiveBalance(true);
    springJoint2D->SetConnectedBody(nullptr);
    SetVisible(line.get(), false);
    SetVisible(hand.get(), false);
}

void GameplayController::ShakeCamera() {
    if (!camShake) return;
    // The running shake is ended first, so that two of them do not work on the same transform.
    engine::DOKill(camShake.get(), true);
    engine::DOShakePosition(camShake.get(), 0.25f, kShakeStrength, 20, 90.0f, false, true)
        .SetEase(engine::Ease::Linear);
}

void GameplayController::Win() {
    if (Replays::Broke() && levelController) levelController->Win();
    // The steps below count the win and schedule what follows, so they must run once per play. The
    // status stays Win until Init or ReloadLevel sets it back to Playing.
    if (gameplayStatus == GameplayStatus::Win) return;
    gameplayStatus = GameplayStatus::Win;
    if (Manager::instance) Manager::instance->SetLevelWin(Manager::instance->LevelWin() + 1);
    if (levelController) levelController->Win();
    if (screenHooks.levelWon) screenHooks.levelWon();
    if (BridgeController::instance) ++BridgeController::instance->countAdsIngame;

    // The callbacks test self before using it, since both the delay and the ad can outlast the
    // controller.
    engine::Ref<GameplayController> self = this;
    winDelay_ = engine::Tweening::DelayedCall(
        kWinDelay,
        [self] {
            if (!self) return;
            auto afterAd = [self] {
                if (!self) return;
                self->MoveCamera(self->levelController ? self->levelController->endPoint.get() : nullptr);
                // Drops a part the player still holds, so it is not dragged on under the replay or
                // the win screen.
                self->MouseUp({});
                if (screenHooks.displayInGame) screenHooks.displayInGame(false);
                if (self->StartInstantReplay()) return;  // the win screen follows it
                if (screenHooks.showWin) screenHooks.showWin();
            };
            // With a bridge, the camera move and all that follows wait for the ad's callback;
            // without one they run at once.
            if (BridgeController::instance)
                BridgeController::instance->ShowInterstitial("win", afterAd, false);
            else
                afterAd();
        },
        true);
}

// Aims at the end point if there is one, else 5 units below the stickman's first part, else at
// where the camera already is.
void GameplayController::MoveCamera(engine::Transform* endPoint) {
    if (!cam) return;
    engine::Vector2 target = cam->transform()->position().xy();
    if (endPoint) {
        target = endPoint->position().xy();
    } else if (levelController && levelController->stickman &&
               !levelController->stickman->stickmanParts.empty() &&
               levelController->stickman->stickmanParts[0]) {
        const engine::Vector3 first = levelController->stickman->stickmanParts[0]->transform()->position();
        target = {first.x, first.y - 5.0f};
    }
    // WinView has the last word on the target: with no painted bounds known it returns the present
    // view, and both tweens end where they began.
    const CameraView view = WinView({target, CalculateCamera(kWinSize)});
    camMove_.Kill();
    camSize_.Kill();
    camMove_ = engine::DOMove(cam->transform(), {view.center.x, view.center.y, kCameraZ}, kWinFlight);
    // The two lambdas hold the camera instead of the controller and check it on each call, as it
    // may go before the tween ends.
    engine::Ref<engine::Camera> camera = cam;
    camSize_ = engine::Tweening::To<float>([camera] { return camera ? camera->orthographicSize : 0.0f; },
                                           [camera](float s) {
                                               if (camera) camera->orthographicSize = s;
                                           },
                                           view.size, kWinFlight)
                   .SetTarget(camera.get());
}

bool GameplayController::InstantReplayOn() {
    // A missing key reads as 1, so the replay is on until it is switched off.
    return engine::PlayerPrefs::GetInt(kInstantReplayKey, 1) != 0;
}

void GameplayController::SetInstantReplayOn(bool on) {
    engine::PlayerPrefs::SetInt(kInstantReplayKey, on ? 1 : 0);
}

bool GameplayController::replaying() const {
    return replaying_;
}

// True means EndInstantReplay will ask for the win screen; false leaves that to the caller.
// Whoever changes the early returns must keep this split, or the screen is asked for twice or not
// at all.
bool GameplayController::StartInstantReplay() {
    if (!InstantReplayOn() || !Replays::installed() || Replays::playing() || replaying_) return false;
    const Replay* current = Replays::Current();
    const Manager* store = Manager::instance.get();
    if (!current || !current->outcome.won || !levelController) return false;
    // The recording must be of the level the store now holds; without a store this check is
    // skipped.
    if (store && store->Level() != current->level) return false;
    // Set before the wait, not when playback starts, so a second start is refused meanwhile and
    // ReloadLevel knows there is something to call off.
    replaying_ = true;
    // The callback gets its own copy of the recording, so it does not depend on what Current()
    // points to when the wait is over.
    engine::Ref<GameplayController> self = this;
    // After the win move, from where it ended.
    replayDelay_ = engine::Tweening::DelayedCall(
        kWinFlight,
        [self, replay = *current] {
            if (!self) return;
            const int win = replay.outcome.frame;
            int press = -1;
            for (const FingerEvent& e : replay.input)
                if (e.kind == FingerEvent::Press && e.frame <= win) {
                    press = e.frame;
                    break;
                }
            Replays::PlayOptions o;
            o.mode = Replays::PlayOptions::Instant;
            // With a press at frame 100 and the win at 160 the replay shows frames 80 to 240; with
            // no press it starts at 70. A press at frame 10 would give -10, which the clamp lifts
            // to 0.
            o.showFrom = std::clamp(press >= 0 ? press - kReplayLead : win - kReplayIdleLead, 0, win);
            o.endFrame = win + kReplayTail;
            // For a win at frame 160 the slow stretch runs from 145 to 205, both included.
            o.speed = [win](int frame) {
                return frame >= win - kReplaySlowBefore && frame <= win + kReplaySlowAfter ? kReplaySlow
                                                                                           : 1.0f;
            };
            o.onDrawnFrame = [self] {
                if (self) self->FollowStickman();
            };
            o.onEnd = [self, level = replay.level](const ReplayOutcome& outcome) {
                if (!self) return;
                // The same throw in a world made afresh comes to the same break: the line says so.
                const std::string line = "instant replay: " + OutcomeLine(level, outcome);
                if (outcome.won)
                    engine::Debug::Log(line);
                else
                    engine::Debug::LogWarning(line + ": the replayed throw did not win again");
                self->EndInstantReplay();
            };
            // FollowStickman writes the camera's position and size itself, so a win tween still
            // running would fight it.
            self->camMove_.Kill();
            self->camSize_.Kill();
            // Stored before Play, so the first followed frame eases on from where the camera
            // stands instead of jumping.
            if (self->cam)
                self->replayView_ = {self->cam->transform()->position().xy(), self->cam->orthographicSize};
            // When playback cannot start, ending it here still leads to the win screen.
            if (!Replays::Play(replay, std::move(o))) {
                self->EndInstantReplay();
                return;
            }
            if (screenHooks.displayReplay) screenHooks.displayReplay(true);
        },
        true);
    return true;
}

void GameplayController::SkipReplay() {
    // During the wait replaying_ is already set but nothing plays yet, so a skip does nothing
    // then.
    if (replaying_ && Replays::playing()) Replays::SkipToEnd();
}

void GameplayController::EndInstantReplay() {
    // Makes the ending run once, and not at all after ReloadLevel has cleared the flag.
    if (!replaying_) return;
    replaying_ = false;
    if (screenHooks.displayReplay) screenHooks.displayReplay(false);
    // The recording may end with the finger still down; this lets go of the body it holds.
    MouseUp({});
    MoveCamera(levelController ? levelController->endPoint.get() : nullptr);
    if (screenHooks.showWin) screenHooks.showWin();
}

// Runs on each drawn frame of the instant replay and moves the camera a share of the way towards
// the stickman's first part and the closer replay size.
void GameplayController::FollowStickman() {
    if (!cam || !levelController || !levelController->stickman) return;
    const auto& parts = levelController->stickman->stickmanParts;
    if (parts.empty() || !parts[0]) return;
    const engine::Vector2 target = parts[0]->transform()->position().xy();
    // The exponential makes the pace independent of the frame rate. A frame of 1/60 s closes about
    // 8% of the gap, and two of them close 15.4%, the same as one frame of 1/30 s. Unscaled time
    // keeps the time scale out of it.
    const float k = 1.0f - std::exp(-engine::Time::unscaledDeltaTime() * kReplayFollowRate);
    const float size = CalculateCamera(kReplaySize);
    CameraView wanted{engine::Vector2::Lerp(replayView_.center, target, k),
                      replayView_.size + (size - replayView_.size) * k};
    const float aspect =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    if (const std::optional<engine::Rect> inside = ArtInside())
        wanted = KeepInside(*inside, wanted, aspect, std::min(size, wanted.size));
    // Keeps the view after the limit was applied, so the next frame eases on from what was really
    // shown.
    replayView_ = wanted;
    cam->transform()->SetPosition({wanted.center.x, wanted.center.y, kCameraZ});
    cam->orthographicSize = wanted.size;
}

// Gives the area the camera may show, or nothing without a level or painted bounds. The picture is
// centred on the origin because ResetCamera puts the camera there; the result is 0.2 smaller on
// each side, so a painted area of 12 by 20 leaves 11.6 by 19.6.
std::optional<engine::Rect> GameplayController::ArtInside() {
    if (!levelController) return std::nullopt;
    // The level's picture is what the camera shows at the start on a 9:16 screen.
    const engine::Rect picture(-kPlaySize * kNarrowestFullWidth, -kPlaySize,
                               2 * kPlaySize * kNarrowestFullWidth, 2 * kPlaySize);
    const auto painted = PaintedBounds(*levelController->gameObject(), picture);
    if (!painted) return std::nullopt;
    // A shake must not uncover the edge either.
    return engine::Rect(painted->x + kShakeStrength, painted->y + kShakeStrength,
                        painted->width - 2 * kShakeStrength, painted->height - 2 * kShakeStrength);
}

// Fits the wanted view into the painted area. It reads cam unchecked, so the caller has to test it
// first, as MoveCamera does.
CameraView GameplayController::WinView(CameraView wanted) {
    const engine::Vector3 at = cam->transform()->position();
    const CameraView stay{at.xy(), cam->orthographicSize};
    const std::optional<engine::Rect> inside = ArtInside();
    if (!inside) return stay;  // no art known beyond the start: nothing to fly over
    const float aspect =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    return KeepInside(*inside, wanted, aspect, CalculateCamera(kPlaySize));
}

// Leaves no level behind: the spring lets go before the level with the held body is destroyed, and
// the camera returns to its starting place.
void GameplayController::QuitGame() {
    if (springJoint2D) springJoint2D->SetConnectedBody(nullptr);
    SetVisible(line.get(), false);
    if (levelController) DestroyLevel();
    ResetCamera();
}

}  // namespace Zorvin::RagdollBreak
