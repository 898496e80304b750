#pragma once
// The overlay while a level is played: the level caption and five controls. Back, replay and
// skip leave or restart the level through an advertisement request (and a fade when leaving);
// the skin button unlocks the skin it shows for a rewarded advertisement; the bubble beside the
// ragdoll's head swaps between the level's skin and the player's chosen one. Back, replay,
// skip and the skin button act only while the level is being played.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/SharedTypes.h"

class ButtonScale;

namespace Zorvin {

class StickmanUI;
namespace Theme {
class SkeletonGraphic;
}

class UIInGame : public engine::Component {
    ENGINE_COMPONENT(UIInGame)
public:
    static constexpr const char* kAdNotReady = "Ad is not ready!";
    // Room the bubble needs to the right of and above its place before it is mirrored or
    // pushed down.
    static constexpr float kBubbleRoomRight = 380;
    static constexpr float kBubbleRoomTop = 310;

    static inline engine::Ref<UIInGame> instance;  // the first that woke

    engine::Ref<engine::GameObject> pnlInGame;
    engine::Ref<engine::RectTransform> rectPanel;  // the HUD's area; bounds for the bubble
    engine::Ref<engine::Text> txtLevel;
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::GameObject> buttonSkin;  // unlock-skin button
    engine::Ref<StickmanUI> stickmanUI;          // inside it; its skin is the one on offer
    engine::Ref<ButtonScale> btnChooseLevelSkin;
    engine::Ref<engine::RectTransform> buttonChooseLevelSkin;  // the bubble's transform
    engine::Ref<Theme::SkeletonGraphic> animHead;              // the head in the bubble
    // Over the level while the win's instant replay plays: the "REPLAY" caption, and the whole
    // screen a tap that skips to the win screen (nothing under it reaches the replayed level).
    engine::Ref<engine::GameObject> pnlReplay;

    void DisplayPanelInGame(bool enable);
    void SetTitle(const std::string& title);
    void HideButtonLevelSkin();
    // At a win: the skin card and the skin-swap bubble go, so the win caption shows whole.
    void HideOffersAtWin();
    // pos: local position on the canvas (relative to its centre).
    void ShowButtonLevelSkin(SkinType skinType, engine::Vector3 pos);
    void OnClickButtonChooseLevelSkin();
    void OnClickButtonBack();
    void OnClickButtonSkin();
    void OnClickButtonReplay();
    void OnClickButtonSkip();
    void DisplayReplay(bool enable);
    void OnClickReplay();
    // Pops the skin button in and out every 20 s with a new random skin; nothing starts it.
    engine::IEnumerator ShowButtonSkin();

    void Awake() override;
    void OnDestroy() override;
    static void DeclareFields(engine::FieldList<UIInGame>& f);
};

struct ScreenContext;

// Builds the screen under the controller (ScreensScene.cpp lists it).
UIInGame* BuildInGameScreen(ScreenContext& ctx);

}  // namespace Zorvin
