#pragma once
// Plays one level at a time: picks the first level when the game scene starts, creates levels
// from "levels/Level_N", sizes and moves the camera, drags a grabbed body of the player layer on
// a spring that follows the finger, shakes the camera on impacts and runs the win sequence.
#include <optional>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/LineRenderer.h"
#include "engine/Physics2D.h"
#include "engine/Ray.h"
#include "engine/Resources.h"
#include "engine/SpringJoint2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "game/gameplay/PaintedBounds.h"
#include "game/gameplay/SharedTypes.h"

namespace Zorvin::RagdollBreak {

class LevelController;

class GameplayController : public engine::Component {
    ENGINE_COMPONENT(GameplayController)
public:
    static inline engine::Ref<GameplayController> instance;

    // Orthographic sizes on a 9:16 screen: a level is played at kPlaySize (its 10.8 x 19.2 units
    // fill the screen) and the win sequence flies out towards kWinSize.
    static constexpr float kPlaySize = 9.6f;
    static constexpr float kWinSize = 13.5f;
    // A finger is broad: a press that misses every part by less than this, in pixels of a
    // screen 1080 wide, still takes the nearest part.
    static constexpr float kGrabReach = 24;
    // Real seconds from the win to the interstitial request, then the flight's length.
    static constexpr float kWinDelay = 2.0f;
    static constexpr float kWinFlight = 1.0f;

    // The object the shake moves; the camera hangs below it.
    engine::Ref<engine::Transform> camShake;
    engine::Ref<engine::Camera> cam;
    GameplayStatus gameplayStatus = GameplayStatus::Idle;
    // Layers a press may grab.
    engine::LayerMask playerLayer;
    // The level on screen; null before the first level and after QuitGame.
    engine::Ref<LevelController> levelController;
    // The drag spring on its own anchor body; its connected body is the held body, or none.
    engine::Ref<engine::SpringJoint2D> springJoint2D;
    engine::Ref<engine::LineRenderer> line;
    engine::Ref<engine::SpriteRenderer> hand;
    bool canShowHit = true;
    // The last pick, kept for inspection.
    engine::Ray ray;
    engine::RaycastHit2D hit;

    // Replaces the level on screen by level `level` (1-based) and starts playing it.
    void Init(int level);
    // Replaces the level on screen by a fresh copy of level `level`, and nothing else: the
    // camera, the screens, the play state and the player's progress stay (instant replays,
    // designers reloading a level). Throws what loading throws, leaving the level on screen.
    void ReplaceLevel(int level);
    // The level made again from its file as it is now, for a designer who has just saved it: the
    // camera stays where it is; the level starts over as played. Throws what LoadLevel throws,
    // with nothing changed.
    void ReloadLevel(int level);
    // Grab and release; the point is ignored (the pointer position is read from the input).
    // A press takes the part under the finger, else the nearest one within kGrabReach.
    void MouseDown(engine::Vector2 point);
    void MouseUp(engine::Vector2 point);
    // The orthographic size that shows the width of a 9:16 screen at `size` on narrower ones.
    float CalculateCamera(float size);
    // The first call of a level counts the win and, 2 s of real time later, asks for the
    // interstitial "win"; its callback opens the win screen.
    void Win();
    void ShakeCamera();
    // Flies the camera to the end point, or below the stickman's first part when it is null,
    // zooming out: as far as the level's art goes (PaintedBounds.h), and no further.
    void MoveCamera(engine::Transform* endPoint);
    // Lets go, removes the level and puts the camera back; the play state stays.
    void QuitGame();

    // The win's instant replay: after the win move, the winning throw again from the recorded
    // input, slowly through the break, the camera following the stickman; then the win screen.
    // On unless the preference "InstantReplay" holds 0 (the settings switch).
    static constexpr const char* kInstantReplayKey = "InstantReplay";
    static bool InstantReplayOn();
    static void SetInstantReplayOn(bool on);
    bool replaying() const;
    // A tap during the instant replay: the rest of it runs at once, undrawn.
    void SkipReplay();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void DeclareFields(engine::FieldList<GameplayController>& f);

private:
    // The collider of `playerLayer` nearest to `at`, if one lies within `reach` world units.
    engine::Collider2D* NearestPart(engine::Vector2 at, float reach) const;
    void ReleaseHeld();
    void ResetCamera();
    // The win flight's end: `wanted` kept inside the level's painted bounds.
    CameraView WinView(CameraView wanted);
    void DestroyLevel();
    static engine::Prefab LoadLevel(int level);
    // The level's making: out with the old one, a physics world without past, in with the new.
    void MakeLevel(const engine::Prefab& asset);
    // Starts the instant replay of the level just won, if there is one to show; false when not.
    bool StartInstantReplay();
    void FollowStickman();
    // The level's art less the shake's margin: how far a camera may look (none when unknown).
    std::optional<engine::Rect> ArtInside();
    void EndInstantReplay();
    engine::Tween winDelay_, replayDelay_;
    bool replaying_ = false;
    CameraView replayView_;
    engine::Tween camMove_, camSize_;
};

}  // namespace Zorvin::RagdollBreak
