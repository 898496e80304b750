/*
 * Runs the display over a level: its number, the back, replay and skip buttons, the skin offer,
 * the bubble that swaps skins and the instant-replay layer. Gameplay drives it through hooks that
 * the first component to wake installs and that the same one removes. Button presses go the other
 * way, to the gameplay controller and the store, several of them by way of an advertisement and a
 * fade whose callbacks run later. The skin shown on the offer card is itself the record of what is
 * on offer: opening the panel sets it and the reward reads it back. The builder creates all
 * objects and fills the references, which the methods test before use.
 */
#include "game/screens/UIInGame.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/TransformTweens.h"
#include "engine/ui/Button.h"
#include "game/data/Manager.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/ScreenHooks.h"
#include "game/gameplay/StickmanController.h"
#include "game/screens/FadeManager.h"
#include "game/screens/PlayArea.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/StickmanUI.h"
#include "game/screens/Theme.h"
#include "game/screens/UIController.h"
#include "game/screens/UIHome.h"
#include "game/screens/UILevel.h"
#include "game/screens/UISelectLevel.h"
#include "game/screens/UISkin.h"
#include "game/screens/qc/QC.h"
#include "game/screens/widgets/ButtonScale.h"
#include "game/screens/widgets/TextNotice.h"
#include "game/services/bridge/BridgeController.h"

namespace Zorvin {

using Brisalt::Bridge::BridgeController;
using engine::Vector3;
using RagdollBreak::GameplayController;

namespace {

// A missing controller counts as not playing. The back, replay, skip and unlock buttons test this
// first, so a press outside play does nothing.
bool IsPlaying() {
    const GameplayController* gameplay = GameplayController::instance.get();
    return gameplay && gameplay->gameplayStatus == GameplayStatus::Playing;
}

// Null as soon as one link of the chain is missing. A non-null result therefore also proves that
// the gameplay controller and its level controller exist.
RagdollBreak::StickmanController* LevelStickman() {
    const GameplayController* gameplay = GameplayController::instance.get();
    if (!gameplay || !gameplay->levelController) return nullptr;
    return gameplay->levelController->stickman.get();
}

// The level choice without a quality-check component, else the full list.
void OpenLevelChoice() {
    UIController* ui = UIController::instance.get();
    if (!ui) return;
    if (!QC::instance) {
        if (UISelectLevel* choice = ui->UISelectLevel()) choice->DisplayPanelSelectLevel(true);
    } else if (UILevel* list = ui->UILevel()) {
        list->DisplayPanelSelectLevel(true);
    }
}

}  // namespace

void UIInGame::Awake() {
    // A second component returns before touching the hooks, so they keep leading to the first.
    if (instance) return;
    instance = this;
    RagdollBreak::ScreenHooks& hooks = RagdollBreak::screenHooks;
    hooks.displayInGame = [](bool enable) {
        if (instance) instance->DisplayPanelInGame(enable);
    };
    // Yields null when no display exists, so a caller has to be ready for that.
    hooks.inGameCanvas = []() -> const engine::Canvas* {
        return instance ? engine::Canvas::Containing(instance->transform()) : nullptr;
    };
    hooks.hideLevelSkinButton = [] {
        if (instance) instance->HideButtonLevelSkin();
    };
    hooks.showLevelSkinButton = [](SkinType skin, engine::Vector3 pos) {
        if (instance) instance->ShowButtonLevelSkin(skin, pos);
    };
    hooks.levelWon = [] {
        if (instance) instance->HideOffersAtWin();
    };
    hooks.displayReplay = [](bool enable) {
        if (instance) instance->DisplayReplay(enable);
    };
}

void UIInGame::OnDestroy() {
    // Done for a duplicate too, since the card belongs to the component and not to the static
    // instance. A scale tween left running would go on working on the card's transform.
    if (buttonSkin) engine::DOKill(buttonSkin->transform());
    // Only the owner clears the hooks; a duplicate going away must not cut gameplay off from the
    // display in use.
    if (instance.get() == this) {
        instance = nullptr;
        RagdollBreak::ScreenHooks& hooks = RagdollBreak::screenHooks;
        hooks.displayInGame = nullptr;
        hooks.inGameCanvas = nullptr;
        hooks.hideLevelSkinButton = nullptr;
        hooks.showLevelSkinButton = nullptr;
        hooks.levelWon = nullptr;
        hooks.displayReplay = nullptr;
    }
}

void UIInGame::DeclareFields(engine::FieldList<UIInGame>& f) {
    f.Ref("pnlInGame", &UIInGame::pnlInGame);
    f.Ref("rectPanel", &UIInGame::rectPanel);
    f.Ref("txtLevel", &UIInGame::txtLevel);
    f.Ref("txtTitle", &UIInGame::txtTitle);
    f.Ref("pnlReplay", &UIInGame::pnlReplay);
    f.Ref("buttonSkin", &UIInGame::buttonSkin);
    f.Ref("stickmanUI", &UIInGame::stickmanUI);
    f.Ref("btnChooseLevelSkin", &UIInGame::btnChooseLevelSkin);
    f.Ref("buttonChooseLevelSkin", &UIInGame::buttonChooseLevelSkin);
    f.Ref("animHead", &UIInGame::animHead);
}

// Opening refreshes the level number and draws a new skin offer before the panel appears, so old
// contents are not shown first. Closing leaves the offer as it is. The native ad is hidden either
// way.
void UIInGame::DisplayPanelInGame(bool enable) {
    UIController* ui = UIController::instance.get();
    if (enable) {
        // The number is capped at the last level: a stored 120 is shown as "Level 108".
        if (Manager* store = Manager::instance.get(); store && txtLevel)
            txtLevel->text = "Level " + std::to_string(std::min(store->Level(), UIController::kLastLevel));
        // The list is a fresh copy, so the level's own skin can be erased from it without changing
        // what is locked. Offering that skin would show the player no difference.
        std::vector<SkinType> locked = ui ? ui->GetLockedSkins() : std::vector<SkinType>{};
        if (const GameplayController* gameplay = GameplayController::instance.get();
            gameplay && gameplay->levelController)
            std::erase(locked, gameplay->levelController->skinType);
        if (!locked.empty()) {
            // The size is passed as the upper bound, which relies on that bound being excluded:
            // three skins give index 0, 1 or 2. The emptiness test above keeps the range from
            // being empty.
            const SkinType offer =
                locked[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(locked.size())))];
            // This choice decides the prize: OnClickButtonSkin unlocks whatever skin the figure
            // wears when the reward arrives.
            if (stickmanUI) stickmanUI->SetSkin(offer);
            if (buttonSkin) buttonSkin->SetActive(true);
        } else if (buttonSkin) {
            buttonSkin->SetActive(false);
        }
        if (pnlInGame) pnlInGame->SetActive(true);
    } else if (pnlInGame) {
        pnlInGame->SetActive(false);
    }
    if (ui) UIController::HideNativeAd(ui->nativeAdInGame.get());
}

void UIInGame::HideOffersAtWin() {
    // The card and the bubble lie over the level's top left, where its win caption shows.
    if (buttonSkin) {
        // The tween is stopped before the card is hidden, so that no animation continues on a
        // hidden object.
        engine::DOKill(buttonSkin->transform());
        buttonSkin->SetActive(false);
    }
    HideButtonLevelSkin();
}

void UIInGame::SetTitle(const std::string& title) {
    if (txtTitle) txtTitle->text = title;
}

void UIInGame::HideButtonLevelSkin() {
    if (buttonChooseLevelSkin) buttonChooseLevelSkin->gameObject()->SetActive(false);
}

// The order matters: the scale is reset, the bubble is placed, the placement is corrected against
// the panel's edges, and last the button takes over the final scale.
void UIInGame::ShowButtonLevelSkin(SkinType skinType, Vector3 pos) {
    engine::RectTransform* bubble = buttonChooseLevelSkin.get();
    if (!bubble) return;
    bubble->gameObject()->SetActive(true);
    // Undoes the mirroring of an earlier showing; otherwise a bubble once flipped at the right
    // edge would stay flipped in the middle of the screen.
    bubble->transform()->SetLocalScale({1, 1, 1});
    if (animHead) animHead->skeleton.SetSkin(SkinTypeName(skinType));
    bubble->transform()->SetLocalPosition(pos);
    if (rectPanel) {
        const engine::Rect rect = rectPanel->rect();
        // Read after the local position is set, because it follows from it. The bubble is anchored
        // at the panel's centre while the edges count from the panel's pivot, so the comparison
        // needs that pivot to be the centre.
        const engine::Vector2 at = bubble->anchoredPosition();
        // With the right edge at 540 and the bubble at 400, 140 units remain; if kBubbleRoomRight
        // is larger, the bubble is mirrored. The pivot is its lower left corner, so it then opens
        // to the left while the tip stays at the head.
        if (rect.xMax() - at.x < kBubbleRoomRight) {
            const Vector3 s = bubble->transform()->localScale();
            bubble->transform()->SetLocalScale({-1, s.y, 1});
        }
        // Too little room above is solved by moving down instead of flipping: y becomes the top
        // edge less the needed room, and x is kept.
        if (rect.yMax() - at.y < kBubbleRoomTop)
            bubble->SetAnchoredPosition({at.x, rect.yMax() - kBubbleRoomTop});
    }
    // The press scale follows the rest scale, so a mirrored bubble stays mirrored when held.
    if (btnChooseLevelSkin) btnChooseLevelSkin->RefreshSizeCache();
}

// Swaps between the level's skin and the player's chosen one. If the chosen one is off and the
// stored id is -1, there is nothing to swap to and only the bubble closes.
void UIInGame::OnClickButtonChooseLevelSkin() {
    HideButtonLevelSkin();
    Manager* store = Manager::instance.get();
    if (!store) return;
    RagdollBreak::StickmanController* stickman = LevelStickman();
    const GameplayController* gameplay = GameplayController::instance.get();
    if (store->IsUseSkin()) {
        store->SetIsUseSkin(false);
        // The gameplay pointer needs no test of its own here, because a stickman is found only
        // through it.
        if (stickman && gameplay->levelController) stickman->SetSkin(gameplay->levelController->skinType);
    } else if (const int id = store->SkinId(); id != -1) {
        // The choice is stored even when no stickman or shop is at hand to show it; the menu
        // figure reads the same two values.
        store->SetIsUseSkin(true);
        UIController* ui = UIController::instance.get();
        const UISkin* shop = ui ? ui->UISkin() : nullptr;
        if (stickman && shop) stickman->SetSkin(shop->GetSkinTypeById(id));
    }
}

// Leaves the level in three steps: interstitial, fade, then quitting and opening the next screen.
// Each step runs in the callback of the one before.
void UIInGame::OnClickButtonBack() {
    if (!IsPlaying()) return;
    BridgeController* bridge = BridgeController::instance.get();
    if (!bridge) return;
    // The callbacks may run after this component is gone, so they hold a Ref and ask it again
    // instead of capturing this.
    engine::Ref<UIInGame> self = this;
    bridge->ShowInterstitial("backhome", [self] {
        // Freezes scaled time for the fade. The fade must not depend on scaled time, or its
        // callback, which sets the scale back to 1, would not come.
        engine::Time::SetTimeScale(0);
        FadeManager::Fade([self] {
            // The level is quit before time runs again, so it does not play on behind the next
            // screen.
            if (GameplayController* gameplay = GameplayController::instance.get()) gameplay->QuitGame();
            if (UIInGame* hud = self.get()) hud->DisplayPanelInGame(false);
            engine::Time::SetTimeScale(1);
            UIController* ui = UIController::instance.get();
            if (!ui) return;
            // Without a quality-check component the way back leads to the home screen, otherwise
            // to the full level list.
            if (!QC::instance) {
                if (UIHome* home = ui->UIHome()) home->DisplayPanelHome(true);
            } else if (UILevel* list = ui->UILevel()) {
                list->DisplayPanelSelectLevel(true);
            }
        });
    });
}

void UIInGame::OnClickButtonReplay() {
    if (!IsPlaying()) return;
    BridgeController* bridge = BridgeController::instance.get();
    if (!bridge) return;
    // The lambda captures nothing; store and controller are looked up when it runs, and the level
    // is the one stored at that moment.
    bridge->ShowInterstitial("replay", [] {
        Manager* store = Manager::instance.get();
        GameplayController* gameplay = GameplayController::instance.get();
        if (store && gameplay) gameplay->Init(store->Level());
    });
}

void UIInGame::OnClickButtonSkip() {
    if (!IsPlaying()) return;
    BridgeController* bridge = BridgeController::instance.get();
    if (!bridge) return;
    // Asked before the advertisement is requested, so the player gets a notice instead of a button
    // that seems dead.
    if (!bridge->IsRewardReady()) {
        TextNotice::ActiveNotice(kAdNotReady);
        return;
    }
    engine::Ref<UIInGame> self = this;
    bridge->ShowRewarded("skip", [self] {
        // Marks that no next level is chosen. It is stored before the fade, so it holds even if
        // the display vanishes meanwhile; with levels already played, the home screen's play
        // button then opens the choice.
        if (Manager* store = Manager::instance.get()) store->SetLevel(0);
        engine::Time::SetTimeScale(0);
        FadeManager::Fade([self] {
            engine::Time::SetTimeScale(1);
            if (GameplayController* gameplay = GameplayController::instance.get()) gameplay->QuitGame();
            if (UIInGame* hud = self.get()) hud->DisplayPanelInGame(false);
            OpenLevelChoice();
        });
    });
}

void UIInGame::DisplayReplay(bool enable) {
    if (pnlReplay) pnlReplay->SetActive(enable);
}

void UIInGame::OnClickReplay() {
    // Only asks gameplay to end the replay. The layer itself is switched in DisplayReplay, which
    // gameplay reaches through the displayReplay hook.
    if (RagdollBreak::GameplayController* g = RagdollBreak::GameplayController::instance.get())
        g->SkipReplay();
}

void UIInGame::OnClickButtonSkin() {
    if (!IsPlaying()) return;
    BridgeController* bridge = BridgeController::instance.get();
    if (!bridge) return;
    if (!bridge->IsRewardReady()) {
        TextNotice::ActiveNotice(kAdNotReady);
        return;
    }
    engine::Ref<UIInGame> self = this;
    bridge->ShowRewarded("unlockskin_ingame", [self] {
        UIInGame* hud = self.get();
        Manager* store = Manager::instance.get();
        // Everything needed to name and store the prize is tested before the first write, so an
        // early return leaves the store untouched.
        if (!hud || !store || !hud->stickmanUI) return;
        store->SetIsUseSkin(true);
        hud->HideButtonLevelSkin();
        const SkinType skin = hud->stickmanUI->skin;
        UIController* ui = UIController::instance.get();
        const UISkin* shop = ui ? ui->UISkin() : nullptr;
        const int id = shop ? shop->GetSkinIdByType(skin) : -1;
        store->SetSkinId(id);
        // The store takes the list as a whole, so the new id is appended to the existing ones;
        // writing the new id alone would drop the others.
        std::vector<int> unlocked = store->UnlockedSkins();
        unlocked.push_back(id);
        store->SetUnlockedSkins(unlocked);
        if (RagdollBreak::StickmanController* stickman = LevelStickman()) stickman->SetSkin(skin);
        // The offer is used up; the next opening of the panel draws another from what is still
        // locked.
        if (hud->buttonSkin) hud->buttonSkin->SetActive(false);
    });
}

// Shows the card in a cycle of about 20 seconds. The waits start together with the tweens, not
// after them, so the 15 seconds include the half second of growing and the 5 seconds include the
// shrinking.
engine::IEnumerator UIInGame::ShowButtonSkin() {
    if (!buttonSkin) co_return;
    engine::Transform* button = buttonSkin->transform();
    button->SetLocalScale(Vector3::zero());
    co_yield engine::WaitForSeconds{5};
    for (;;) {
        std::vector<SkinType> others;
        // Looked up anew in each round, since the level and its stickman may have changed during
        // the waits. Without a stickman no skin is left out.
        const RagdollBreak::StickmanController* stickman = LevelStickman();
        for (const auto& member : EnumMembers(SkinType{}))
            if (!stickman || member.value != stickman->skinType) others.push_back(member.value);
        if (stickmanUI && !others.empty())
            stickmanUI->SetSkin(
                others[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(others.size())))]);
        // SetUpdate(true) makes the tween run on unscaled time, so it finishes even while the time
        // scale is 0.
        engine::DOScale(button, 1.0f, 0.5f).SetEase(engine::Ease::OutBack).SetUpdate(true);
        co_yield engine::WaitForSeconds{15};
        engine::DOScale(button, 0.0f, 0.5f).SetEase(engine::Ease::InBack).SetUpdate(true);
        co_yield engine::WaitForSeconds{5};
    }
}

// --- The screen ------------------------------------------------------------------------------

namespace {
using namespace ScreenParts;

RectTransform* Place(Transform* parent, const PlayArea::Piece& piece) {
    return NewRect(parent, std::string(piece.name), piece.anchor, piece.pos, piece.size);
}

// Shows its children only while a quality-check component exists: the debug controls.
class QualityCheckOnly : public engine::Component {
    ENGINE_COMPONENT(QualityCheckOnly)
public:
    // Belongs on the parent, which stays active: an inactive object gets no Update and could not
    // switch itself back on.
    void Update() override {
        const bool on = static_cast<bool>(QC::instance);
        // Compares first, so SetActive is called only when the state changes and not in every
        // frame.
        for (Transform* child : transform()->children())
            if (child->gameObject()->activeSelf() != on) child->gameObject()->SetActive(on);
    }
};
}  // namespace

UIInGame* BuildInGameScreen(ScreenContext& ctx) {
    auto* hud = ScreenObject<UIInGame>(ctx, "UIInGame");
    RectTransform* pnl = HiddenPanel(hud, "pnlInGame");
    hud->pnlInGame = pnl->gameObject();
    hud->rectPanel = pnl;
    Transform* t = pnl->transform();

    // What the hide-UI button of quality-check builds hides: everything but the bubble.
    RectTransform* controls = NewFill(t, "Controls");
    Transform* c = controls->transform();
    // The debug strip hangs on the panel and not on these controls, so the hide-UI button stays in
    // reach to bring them back.
    ctx.controller->go.emplace_back(controls->gameObject());

    // Where each piece goes is the play area's: levels keep what matters out from under them.
    namespace Hud = PlayArea::Hud;
    Theme::AddRoundButton(Place(c, Hud::kBack), IconKind::Home, P::Blue, P::BlueLip,
                          Call(hud, &UIInGame::OnClickButtonBack));
    Theme::AddRoundButton(Place(c, Hud::kReplay), IconKind::Replay, P::Green, P::GreenLip,
                          Call(hud, &UIInGame::OnClickButtonReplay));

    auto* level = Theme::AddCaption(Place(c, Hud::kLevel), "Level 1", 104);
    level->outlineWidth = 10;
    hud->txtLevel = level;
    auto* title = Theme::AddCaption(Place(c, Hud::kTitle), "Break the stickman!", Theme::FontSize::Body);
    title->outlineWidth = 5;
    hud->txtTitle = title;

    Theme::ButtonLook skip;
    skip.face = P::Orange;
    skip.lip = P::OrangeLip;
    skip.icon = IconKind::Skip;
    skip.label = "SKIP";
    skip.fontSize = 52;
    Theme::ButtonParts skipButton =
        Theme::AddButton(Place(c, Hud::kSkip), skip, Call(hud, &UIInGame::OnClickButtonSkip));
    Theme::AddAdBadge(skipButton.go->transform(), 0.8f);

    // The unlock-skin button: the skin on offer on a figure, for an advertisement.
    auto* skinRect = Place(c, Hud::kSkinCard);
    Theme::ButtonLook skinLook;
    skinLook.face = P::Panel;
    skinLook.lip = P::PanelLip;
    skinLook.radius = 40;
    Theme::ButtonParts skinButton =
        Theme::AddButton(skinRect, skinLook, Call(hud, &UIInGame::OnClickButtonSkin));
    hud->buttonSkin = skinButton.go;
    hud->stickmanUI =
        StickmanUI::Build(NewRect(skinRect->transform(), "Stickman", kCentre, {0, 28}, {120, 200}));
    auto* chip = NewRect(skinRect->transform(), "Caption", kBottom, {0, 40}, {200, 56});
    auto* chipPlate = chip->gameObject()->AddComponent<Theme::Plate>();
    chipPlate->color = P::Purple;
    chipPlate->lip = P::PurpleLip;
    chipPlate->radius = 28;
    chipPlate->lipHeight = 6;
    chipPlate->shadowOffset = 0;
    // The caption plate lets presses through to the card's button below it.
    chipPlate->raycastTarget = false;
    Theme::AddText(NewRect(chip->transform(), "Text", kCentre, {0, 3}, {190, 50}), "TRY IT", 34, P::White);
    Theme::AddAdBadge(skinRect->transform(), 0.8f);
    // Hidden until DisplayPanelInGame finds a locked skin to offer.
    skinButton.go->SetActive(false);

    // The instant replay: a tap anywhere skips it.
    RectTransform* replay = HiddenPanel(hud, "pnlReplay");
    hud->pnlReplay = replay->gameObject();
    auto* catcher = replay->gameObject()->AddComponent<engine::Image>();
    // Invisible, but still a graphic that receives taps; the button needs one to cover the screen.
    catcher->color = Color::clear();
    auto* skipReplay = replay->gameObject()->AddComponent<engine::Button>();
    skipReplay->targetGraphic = catcher;
    skipReplay->onClick.AddListener(Call(hud, &UIInGame::OnClickReplay));
    auto* caption =
        Theme::AddCaption(NewRect(replay->transform(), "txtReplay", kTop, Hud::kLevel.pos, Hud::kLevel.size),
                          "REPLAY", 104, P::Red);
    caption->outlineWidth = 10;
    caption->raycastTarget = false;

    // Quality-check builds: previous and next level, hide the controls, the Immortal switch.
    auto* debug = NewRect(t, "QualityCheck", kBottom, {0, 110}, {700, 120});
    debug->gameObject()->AddComponent<QualityCheckOnly>();
    UIController* controller = ctx.controller;
    // The x values lie 160 apart and the Immortal button continues the row at 240. At a width of
    // 110 this leaves gaps of 50, and the row from -295 to 295 fits the strip's 700.
    const struct {
        const char* name;
        IconKind icon;
        float x;
        void (UIController::*handler)();
    } tools[] = {{"btnBackLevel", IconKind::Back, -240, &UIController::BackLevel},
                 {"btnNextLevel", IconKind::Skip, -80, &UIController::NextLevel},
                 {"btnHideUI", IconKind::Close, 80, &UIController::OnClickButtonHideUI}};
    for (const auto& tool : tools)
        Theme::AddRoundButton(NewRect(debug->transform(), tool.name, kCentre, {tool.x, 0}, {110, 110}),
                              tool.icon, Color::FromRGB(0x607D8B), Color::FromRGB(0x455A64),
                              Call(controller, tool.handler));
    // Gets no handler here because its handler must recolour the plate, which exists only once the
    // button is built.
    Theme::ButtonParts immortal =
        Theme::AddRoundButton(NewRect(debug->transform(), "btnImmortal", kCentre, {240, 0}, {110, 110}),
                              IconKind::Star, Color::FromRGB(0x607D8B), Color::FromRGB(0x455A64), nullptr);
    engine::Ref<UIController> ref = controller;
    engine::Ref<Theme::Plate> plate = immortal.plate;
    // Captures both Refs by value, since the button's listener keeps a copy long after this
    // function has returned.
    auto showImmortal = [ref, plate] {
        if (ref && plate) plate->color = ref->Immortal() ? P::Red : Color::FromRGB(0x607D8B);
    };
    immortal.button->onClick.AddListener([ref, showImmortal] {
        if (ref) ref->SetImmortal(!ref->Immortal());
        showImmortal();
    });
    // Paints the stored state once at the start; afterwards the colour is renewed only by a press.
    showImmortal();
    // Starts the tools hidden, so they do not show before the first Update of QualityCheckOnly.
    // The strip itself stays active for that Update to run.
    for (Transform* child : debug->transform()->children()) child->gameObject()->SetActive(false);

    // The skin-swap bubble beside the ragdoll's head. Its pivot is the corner that points at
    // the head; it opens up and to the right (mirrored near the right edge).
    auto* bubble = NewRect(t, "buttonChooseLevelSkin", kCentre, {0, 0}, {300, 270});
    // With the pivot in the lower left corner, setting the position puts the tail's corner at the
    // given point, and a scale of -1 mirrors around it.
    bubble->SetPivot({0, 0});
    // The transparent image makes the whole 300 by 270 box pressable, including the gaps around
    // the round body.
    auto* hit = bubble->gameObject()->AddComponent<engine::Image>();
    hit->color = Color::clear();
    auto* bubbleButton = bubble->gameObject()->AddComponent<ButtonScale>();
    bubbleButton->targetGraphic = hit;
    bubbleButton->onClick().AddListener(Call(hud, &UIInGame::OnClickButtonChooseLevelSkin));
    hud->btnChooseLevelSkin = bubbleButton;
    hud->buttonChooseLevelSkin = bubble;
    // The tail runs from the corner at the head to the round body; the picture's box is the
    // triangle's.
    Shape(bubble->transform(), "Tail", {0, 0}, {87, 85}, {126, 130}, P::Panel,
          engine::Sprite::Polygon({{24, 20}, {150, 80}, {80, 150}}));
    // Half the width as radius makes the plate a circle around (170, 150). The tail's two base
    // corners, (150, 80) and (80, 150), are about 73 and 90 from that centre, within the radius of
    // 110, so no gap opens between tail and body.
    auto* body = NewRect(bubble->transform(), "Body", {0, 0}, {170, 150}, {220, 220});
    auto* bodyPlate = body->gameObject()->AddComponent<Theme::Plate>();
    bodyPlate->color = P::Panel;
    bodyPlate->lip = P::PanelLip;
    bodyPlate->radius = 110;
    bodyPlate->lipHeight = 10;
    bodyPlate->raycastTarget = false;
    auto* head = NewRect(body->transform(), "animHead", kCentre, {0, 8}, {170, 170})
                     ->gameObject()
                     ->AddComponent<Theme::SkeletonGraphic>();
    head->state.SetAnimation(0, "z-01-1-be", true);
    hud->animHead = head;
    // Anchored to the body's lower right corner, so the badge overlaps the circle's edge.
    auto* swap = NewRect(body->transform(), "Swap", {1, 0}, {-20, 20}, {80, 80});
    auto* swapPlate = swap->gameObject()->AddComponent<Theme::Plate>();
    swapPlate->color = P::Blue;
    swapPlate->lip = P::BlueLip;
    swapPlate->radius = 40;
    swapPlate->lipHeight = 6;
    swapPlate->shadowOffset = 0;
    swapPlate->raycastTarget = false;
    Theme::AddIcon(NewRect(swap->transform(), "Icon", kCentre, {0, 3}, {48, 48}), IconKind::Replay);
    // Stays hidden until ShowButtonLevelSkin places it; its position here has no meaning yet.
    bubble->gameObject()->SetActive(false);
    return hud;
}

}  // namespace Zorvin
