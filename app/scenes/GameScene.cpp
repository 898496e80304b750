/*
 * Builds the game scene in code: the camera, the drag spring with its line and hand, the touch
 * surface, sound, services and screens. RegisterScenes gives the scene manager a builder that runs
 * when the scene is loaded. BuildGameplayRig makes the part that play itself needs and is shared
 * with the ragdoll demo, which adds its own floor, walls and toys. Presses travel from the touch
 * surface to the gameplay controller, which has been handed the spring, line and hand. Services
 * that may already have come from the loading scene are made here only when absent.
 */
#include "app/scenes/GameScene.h"

#include "app/scenes/LoadingSceneBuilder.h"
#include "engine/AudioSource.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/HingeJoint2D.h"
#include "engine/LineRenderer.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Resources.h"
#include "engine/SpringJoint2D.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/AudioController.h"
#include "game/data/Manager.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/InputManager.h"
#include "game/gameplay/Registration.h"
#include "game/gameplay/StickmanController.h"
#include "game/screens/ScreensScene.h"
#include "game/services/bridge/BridgeController.h"
#include "game/services/connectivity/ConnectInternetManager.h"
#include "game/services/promotion_catalogue/CrossPromotionManager.h"
#include "game/services/time/MyTime.h"

namespace Zorvin {
namespace {

using namespace engine;
using RagdollBreak::GameplayController;

constexpr Color kSky = Color::FromRGB(0xBFE3F2);
// The drag spring: stiff enough to fling the stickman, soft enough to swing it.
constexpr float kSpringFrequency = 4.5f;
// A ratio below 1 leaves the spring underdamped, so a held body swings a little past the finger
// before it settles.
constexpr float kSpringDamping = 0.6f;

SpritePtr HandPicture() {
    auto texture = Texture2D::Load("Effects/hand");
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    // The fingertip sits on the pointer; the picture is 0.9 units wide.
    return Sprite::Create(texture, Rect(0, 0, w, h), {0.38f, 0.97f}, w / 0.9f);
}

// The full-screen surface under every screen that turns presses into grabs.
void BuildTouchSurface(Camera* camera, GameplayController* gameplay) {
    GameObject* canvasGo = GameObject::Create("TouchCanvas");
    auto* canvas = canvasGo->AddComponent<Canvas>();
    canvas->sortingOrder = -100;
    GameObject* surface = GameObject::Create("InputManager", canvasGo->transform());
    RectTransform::Of(surface)->Stretch();
    auto* image = surface->AddComponent<Image>();
    image->color = Color::clear();  // takes presses, draws nothing, lets presses reach the props
    auto* input = surface->AddComponent<InputManager>();
    input->camGameplay = camera;
    // The listeners hold a Ref and test it on each press, so that a press arriving after the
    // controller has been destroyed does nothing.
    Ref<GameplayController> target = gameplay;
    input->OnMouseDown.AddListener([target](Vector2 p) {
        if (target) target->MouseDown(p);
    });
    input->OnMouseUp.AddListener([target](Vector2 p) {
        if (target) target->MouseUp(p);
    });
}

}  // namespace

// Makes the camera, controller, spring, line, hand and touch surface and wires them together. The
// returned controller can still be adjusted by the caller, as the ragdoll demo does with
// playerLayer.
RagdollBreak::GameplayController* BuildGameplayRig() {
    // The camera hangs under an object of its own for shaking, so a shake can move the parent and
    // leave the camera's local position alone.
    GameObject* shake = GameObject::Create("camShake");
    GameObject* camGo = GameObject::Create("Main Camera", shake->transform());
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* camera = camGo->AddComponent<Camera>();
    camera->orthographic = true;
    // Half the height of the view: 19.2 units from top to bottom, which on a 1080 x 1920 screen
    // makes 10.8 units across and 100 pixels to a unit.
    camera->orthographicSize = 9.6f;
    camera->backgroundColor = kSky;

    GameObject* gameplayGo = GameObject::Create("GameplayController");
    auto* gameplay = gameplayGo->AddComponent<GameplayController>();
    gameplay->camShake = shake->transform();
    gameplay->cam = camera;
    // A layer is a number but a mask is a set of bits, hence the shift.
    gameplay->playerLayer = LayerMask(1 << RagdollBreak::kPlayerLayer);

    // The spring's own body, moved by code to the finger.
    GameObject* anchor = GameObject::Create("DragAnchor");
    // Kinematic, so neither gravity nor the pull of the spring moves the anchor; the held body
    // does all the yielding.
    anchor->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* spring = anchor->AddComponent<SpringJoint2D>();
    // Automatic distance would take the rest length from where the bodies happen to be. With it
    // off and the length at 0, the spring pulls the held point right up to the anchor.
    spring->SetAutoConfigureDistance(false);
    spring->SetDistance(0);
    spring->SetFrequency(kSpringFrequency);
    spring->SetDampingRatio(kSpringDamping);
    gameplay->springJoint2D = spring;

    auto* line = GameObject::Create("DragLine")->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {0, 0, 0}});
    line->startWidth = 0.09f;
    line->endWidth = 0.05f;
    line->startColor = Color(1, 1, 1, 0.95f);
    line->endColor = Color(1, 1, 1, 0.6f);
    line->roundCaps = true;
    line->sortingOrder = 50;
    // Starts hidden, as does the hand below, because nothing is held yet.
    line->SetEnabled(false);
    gameplay->line = line;

    auto* hand = GameObject::Create("Hand")->AddComponent<SpriteRenderer>();
    hand->sprite = HandPicture();
    // One above the line's 50, so the hand covers the end of the line.
    hand->sortingOrder = 51;
    hand->SetEnabled(false);
    gameplay->hand = hand;

    // Built last, when the controller that receives the presses has all its parts.
    BuildTouchSurface(camera, gameplay);
    return gameplay;
}

void BuildGameScene(const GameSceneOptions& options) {
    RagdollBreak::RegisterGameplay();
    GameObject::Create("Manager")->AddComponent<Manager>();

    GameObject* audioGo = GameObject::Create("AudioController");
    auto* audio = audioGo->AddComponent<AudioController>();
    auto* music = GameObject::Create("Music", audioGo->transform())->AddComponent<AudioSource>();
    music->loop = true;
    audio->musicSource = music;
    audio->soundSource = GameObject::Create("Sound", audioGo->transform())->AddComponent<AudioSource>();
    audio->LoadClips();

    // The hub comes from the loading scene and outlives it; a game scene loaded on its own
    // (tests, tools) makes its own.
    if (!Brisalt::Bridge::BridgeController::instance) {
        GameObject* hubGo = GameObject::Create("BridgeController");
        auto* hub = hubGo->AddComponent<Brisalt::Bridge::BridgeController>();
        // Applies just to a hub made here; one that came from the loading scene keeps the setting
        // it already has.
        hub->testGame = options.testAds;
        AddReviewAndLinks(hubGo);
    }

    // The clock of the game, from online time when the sites are set.
    Brisalt::MyTime::hooks.started = &Brisalt::ConnectInternetManager::StartIfAbsent;
    auto* time = GameObject::Create("MyTime")->AddComponent<Brisalt::MyTime>();
    try {
        // Bad site settings do not stop the scene: the error is logged and online time is switched
        // off.
        time->urls = Brisalt::MyTime::SitesFromSettings();
    } catch (const std::exception& e) {
        Debug::LogError(std::string(e.what()) + "; the game keeps the device's time");
        time->isAllowGetTimeOnline = false;
    }
    // The promotion catalogue also comes from the loading scene; alone, the game scene makes one
    // that waits, switched off, for remote values.
    if (!Brisalt::CrossPromotion::CrossPromotionManager::instance)
        GameObject::Create("CrossPromotionManager")
            ->AddComponent<Brisalt::CrossPromotion::CrossPromotionManager>();

    BuildGameplayRig();
    BuildScreens();
}

// The builder runs later, when the scene is loaded, so it keeps a copy of the options; a reference
// could outlive the caller's temporary.
void RegisterScenes(const GameSceneOptions& options) {
    RegisterLoadingScene(options);
    SceneManager::RegisterScene(kGameSceneIndex, "Game", [options](Scene&) { BuildGameScene(options); });
}

namespace {

// The playground's toys are grabbable like the stickman, on a layer of their own so that they
// still stack (the stickman's layer does not collide with itself).
constexpr int kToyLayer = 9;

// Makes a rounded box whose collider is the full rectangle. Without `dynamic` it gets no rigid
// body, so it stays fixed, keeps its default layer and ignores `mass`; with it, the box can fall
// and be grabbed.
GameObject* Block(const char* name, Vector3 at, Vector2 size, Color color, bool dynamic, float mass = 1) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::RoundedRectangle(size, 0.08f);
    r->color = color;
    go->AddComponent<BoxCollider2D>()->SetSize(size);
    if (dynamic) {
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->SetMass(mass);
        go->SetLayer(kToyLayer);
    }
    return go;
}

}  // namespace

void BuildRagdollDemo() {
    RagdollBreak::RegisterGameplay();
    GameplayController* gameplay = BuildGameplayRig();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    // Replaces the mask set by the rig, so the stickman's layer has to be named again beside the
    // toys' layer.
    gameplay->playerLayer = LayerMask((1 << RagdollBreak::kPlayerLayer) | (1 << kToyLayer));

    // The floor's top is at -8.2 + 1.2 = -7, and the walls' inner faces are at -5.4 and 5.4, the
    // edges of a 10.8 unit wide view.
    Block("Floor", {0, -8.2f, 0}, {12, 2.4f}, Color::FromRGB(0x6FA85A), false);
    Block("Left wall", {-5.9f, 0, 0}, {1, 20}, Color::FromRGB(0x8D6E63), false);
    Block("Right wall", {5.9f, 0, 0}, {1, 20}, Color::FromRGB(0x8D6E63), false);
    // Centres at -6.5, -5.48 and -4.46: the lowest crate just touches the floor, and the 0.02 gaps
    // keep the others from starting inside each other.
    for (int i = 0; i < 3; ++i)
        Block("Crate", {3.2f, -6.5f + 1.02f * static_cast<float>(i), 0}, {1, 1}, Color::FromRGB(0xD9A066),
              true, 2);

    // A log on a rope of two hinges from the ceiling.
    GameObject* hook = Block("Hook", {-2.5f, 8.5f, 0}, {0.4f, 0.4f}, Color::FromRGB(0x455A64), false);
    GameObject* log = Block("Log", {-2.5f, 5.5f, 0}, {2.4f, 0.6f}, Color::FromRGB(0xA1887F), true, 3);
    auto* pin = log->AddComponent<HingeJoint2D>();
    // In the log's own space: 5.5 + 3 = 8.5, the centre of the hook.
    pin->SetAnchor({0, 3.0f});
    // No connected body pins the log to a fixed point in the world; the hook is there to be seen
    // and carries no weight.
    pin->SetConnectedBody(nullptr);
    (void)hook;
    auto* rope = log->AddComponent<LineRenderer>();
    // Local points turn with the log, so the drawn rope keeps running from its centre to the pin
    // at (0, 3) without being updated.
    rope->useWorldSpace = false;
    rope->SetPositions({{0, 0, 0}, {0, 3.0f, 0}});
    rope->SetWidth(0.06f);
    rope->SetColor(Color::FromRGB(0x5D4037));

    const Prefab stickman = Resources::LoadPrefab("prefabs/Stickman");
    Instantiate(stickman.get(), Vector3{0.5f, -5.3f, 0}, nullptr);
}

}  // namespace Zorvin
