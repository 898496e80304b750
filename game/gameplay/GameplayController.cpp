#include "game/gameplay/GameplayController.h"

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Log.h"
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
#include "game/services/bridge/BridgeController.h"

namespace Zorvin::RagdollBreak {
namespace {

using Brisalt::Bridge::BridgeController;

constexpr float kNarrowestFullWidth = 0.5625f;  // 9:16
constexpr float kCameraZ = -10.0f;
// How far an impact's shake throws the camera off its place.
constexpr float kShakeStrength = 0.2f;

void PlayInGameMusic() {
    if (AudioController::instance) AudioController::instance->PlayInGameMusic();
}

void SetVisible(engine::Renderer* r, bool on) {
    if (r) r->SetEnabled(on);
}

}  // namespace

void GameplayController::Awake() {
    if (!instance) instance = this;
}

void GameplayController::OnDestroy() {
    winDelay_.Kill();
    camMove_.Kill();
    camSize_.Kill();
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

void GameplayController::Init(int level) {
    // The level asset is read before anything changes: a missing or broken level then leaves
    // the level on screen and the saved progress as they were, instead of resuming a level
    // that cannot load at every later launch.
    const std::string path = "levels/Level_" + std::to_string(level);
    const engine::Prefab asset = engine::Resources::LoadPrefab(path);
    if (!asset->GetComponent<LevelController>())
        throw engine::ResourceError("resource '" + path +
                                    "' is not a level: its root has no LevelController");

    if (BridgeController::instance) BridgeController::instance->HideBannerCollapsible();
    if (levelController) DestroyLevel();
    Manager* store = Manager::instance.get();
    if (store) {
        store->SetLevel(level);
        store->SetCountInitLevel(store->CountInitLevel() + 1);
    }

    levelController = engine::Instantiate(asset->GetComponent<LevelController>(), transform());

    if (screenHooks.displayInGame) screenHooks.displayInGame(true);
    ResetCamera();
    gameplayStatus = GameplayStatus::Playing;
    engine::Time::SetTimeScale(1);
    if (BridgeController::instance && store)
        BridgeController::instance->LogLevelStartWithParameter(store->LevelWin() + 1);
}

void GameplayController::DestroyLevel() {
    // Switched off first: the old level is gone before the next physics step, but a trap of it
    // must not react to anything in the rest of this phase either.
    levelController->gameObject()->SetActive(false);
    engine::Destroy(levelController->gameObject());
    levelController = nullptr;
}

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

void GameplayController::MouseDown(engine::Vector2 /*point*/) {
    if (!springJoint2D || !cam || springJoint2D->connectedBody()) return;
    const engine::Vector2 pointer = engine::Input::mousePosition();
    ray = cam->ScreenPointToRay({pointer.x, pointer.y, 0});
    hit = engine::Physics2D::Raycast(ray.origin.xy(), ray.direction.xy(), engine::Physics2D::kInfinity,
                                     playerLayer);
    if (!hit) {
        const float reach = kGrabReach / 1080.0f * 2.0f * cam->orthographicSize * cam->aspect();
        if (engine::Collider2D* near = NearestPart(ray.origin.xy(), reach)) {
            hit.collider = near;
            hit.point = ray.origin.xy();
            hit.rigidbody = near->attachedRigidbody();
            hit.transform = near->transform();
        }
    }
    if (!hit) return;
    engine::Rigidbody2D* body = hit.collider->attachedRigidbody();
    if (!body) return;
    if (body->isKinematic()) body->SetBodyType(engine::RigidbodyType2D::Dynamic);

    // The spring grips the body where the finger is: its anchor must be there when it connects.
    const engine::Vector3 finger = cam->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    springJoint2D->transform()->SetPosition({finger.x, finger.y, 0});
    springJoint2D->SetConnectedBody(body);
    SetVisible(line.get(), true);
    SetVisible(hand.get(), true);
    if (line) {
        line->SetPosition(0, {finger.x, finger.y, 0});
        line->SetPosition(1, {finger.x, finger.y, 0});
    }
    if (hand) hand->transform()->SetPosition({finger.x, finger.y, hand->transform()->position().z});

    if (levelController && levelController->tutorial && levelController->tutorial->activeSelf())
        levelController->tutorial->SetActive(false);
    if (auto* stickman = hit.collider->GetComponentInParent<StickmanController>())
        stickman->ActiveBalance(false);
    if (screenHooks.hideLevelSkinButton) screenHooks.hideLevelSkinButton();
}

engine::Collider2D* GameplayController::NearestPart(engine::Vector2 at, float reach) const {
    std::vector<engine::Collider2D*> found = engine::Physics2D::OverlapCircleAll(at, reach, playerLayer);
    if (found.empty()) return nullptr;
    // The smallest circle round the press that still touches a part finds the nearest one:
    // halve the gap until it is far below a pixel.
    float lo = 0, hi = reach;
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
    if (!held) return;
    const engine::Vector2 pointer = engine::Input::mousePosition();
    engine::Vector3 p = cam->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    p.z = 0;
    springJoint2D->transform()->SetPosition(p);
    if (line) {
        line->SetPosition(0, p);
        const engine::Vector2 at = held->position();
        line->SetPosition(1, {at.x, at.y, 0});
    }
    if (hand) hand->transform()->SetPosition({p.x, p.y, hand->transform()->position().z});
}

void GameplayController::MouseUp(engine::Vector2 /*point*/) {
    if (!springJoint2D) return;
    engine::Rigidbody2D* held = springJoint2D->connectedBody();
    if (!held) return;
    if (auto* stickman = held->GetComponentInParent<StickmanController>()) stickman->ActiveBalance(true);
    springJoint2D->SetConnectedBody(nullptr);
    SetVisible(line.get(), false);
    SetVisible(hand.get(), false);
}

void GameplayController::ShakeCamera() {
    if (!camShake) return;
    engine::DOKill(camShake.get(), true);
    engine::DOShakePosition(camShake.get(), 0.25f, kShakeStrength, 20, 90.0f, false, true)
        .SetEase(engine::Ease::Linear);
}

void GameplayController::Win() {
    if (gameplayStatus == GameplayStatus::Win) return;
    gameplayStatus = GameplayStatus::Win;
    if (Manager::instance) Manager::instance->SetLevelWin(Manager::instance->LevelWin() + 1);
    if (levelController) levelController->Win();
    if (screenHooks.levelWon) screenHooks.levelWon();
    if (BridgeController::instance) ++BridgeController::instance->countAdsIngame;

    engine::Ref<GameplayController> self = this;
    winDelay_ = engine::Tweening::DelayedCall(
        kWinDelay,
        [self] {
            if (!self) return;
            auto afterAd = [self] {
                if (!self) return;
                self->MoveCamera(self->levelController ? self->levelController->endPoint.get() : nullptr);
                self->MouseUp({});
                if (screenHooks.displayInGame) screenHooks.displayInGame(false);
                if (screenHooks.showWin) screenHooks.showWin();
            };
            if (BridgeController::instance)
                BridgeController::instance->ShowInterstitial("win", afterAd, false);
            else
                afterAd();
        },
        true);
}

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
    const CameraView view = WinView({target, CalculateCamera(kWinSize)});
    camMove_.Kill();
    camSize_.Kill();
    camMove_ = engine::DOMove(cam->transform(), {view.center.x, view.center.y, kCameraZ}, kWinFlight);
    engine::Ref<engine::Camera> camera = cam;
    camSize_ = engine::Tweening::To<float>([camera] { return camera ? camera->orthographicSize : 0.0f; },
                                           [camera](float s) {
                                               if (camera) camera->orthographicSize = s;
                                           },
                                           view.size, kWinFlight)
                   .SetTarget(camera.get());
}

CameraView GameplayController::WinView(CameraView wanted) {
    const engine::Vector3 at = cam->transform()->position();
    const CameraView stay{at.xy(), cam->orthographicSize};
    if (!levelController) return stay;
    // The level's picture is what the camera shows at the start on a 9:16 screen.
    const engine::Rect picture(-kPlaySize * kNarrowestFullWidth, -kPlaySize,
                               2 * kPlaySize * kNarrowestFullWidth, 2 * kPlaySize);
    const auto painted = PaintedBounds(*levelController->gameObject(), picture);
    if (!painted) return stay;  // no art known beyond the start: nothing to fly over
    // A shake during the flight must not uncover the edge either.
    const engine::Rect inside(painted->x + kShakeStrength, painted->y + kShakeStrength,
                              painted->width - 2 * kShakeStrength, painted->height - 2 * kShakeStrength);
    const float aspect =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    return KeepInside(inside, wanted, aspect, CalculateCamera(kPlaySize));
}

void GameplayController::QuitGame() {
    if (springJoint2D) springJoint2D->SetConnectedBody(nullptr);
    SetVisible(line.get(), false);
    if (levelController) DestroyLevel();
    ResetCamera();
}

}  // namespace Zorvin::RagdollBreak
