/*
 * Drives the overlay of a running level: its label, the offer of another skin, the skin bubble,
 * and the back, replay, skip and skin buttons. The four button handlers act if a level is being
 * played when pressed, then pass through an advertisement of the bridge, and their callback
 * changes the level or the saved data. Back and skip also freeze time and run a fade before they
 * leave the level. The callbacks outlive the press, so they keep a Ref to this component and look
 * up the other singletons afresh.
 */
#include "ui/UIInGame.h"

#include <algorithm>
#include <string>
#include <vector>

#include "bridge/BridgeController.h"
#include "data/Manager.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/TransformTweens.h"
#include "gameplay/GameplayController.h"
#include "gameplay/LevelController.h"
#include "gameplay/StickmanController.h"
#include "qc/QC.h"
#include "ui/FadeManager.h"
#include "ui/StickmanUI.h"
#include "ui/Theme.h"
#include "ui/UIController.h"
#include "ui/UIHome.h"
#include "ui/UILevel.h"
#include "ui/UISelectLevel.h"
#include "ui/UISkin.h"
#include "ui/widgets/ButtonScale.h"
#include "ui/widgets/TextNotice.h"

namespace Zorvin {

using Brisalt::Bridge::BridgeController;
using engine::Vector3;
using RagdollBreak::GameplayController;

namespace {

// False as well when there is no gameplay controller, so the buttons do nothing without one.
bool IsPlaying() {
    const GameplayController* gameplay = GameplayController::instance.get();
    return gameplay && gameplay->gameplayStatus == GameplayStatus::Playing;
}

// Null while no level is loaded. A non-null result also proves that the gameplay controller and
// its level controller exist, which callers may build on.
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

// The first component to wake keeps the instance; a later one leaves it alone.
void UIInGame::Awake() {
    if (!instance) instance = this;
}

// The pop tweens of ShowButtonSkin work on this button's transform, so they end before the
// component goes. The instance is cleared just by the component that holds it, so a duplicate's
// end does not drop the live one.
void UIInGame::OnDestroy() {
    if (buttonSkin) engine::DOKill(buttonSkin->transform());
    if (instance.get() == this) instance = nullptr;
}

void UIInGame::DeclareFields(engine::FieldList<UIInGame>& f) {
    f.Ref("pnlInGame", &UIInGame::pnlInGame);
    f.Ref("rectPanel", &UIInGame::rectPanel);
    f.Ref("txtLevel", &UIInGame::txtLevel);
    f.Ref("txtTitle", &UIInGame::txtTitle);
    f.Ref("buttonSkin", &UIInGame::buttonSkin);
    f.Ref("stickmanUI", &UIInGame::stickmanUI);
    f.Ref("btnChooseLevelSkin", &UIInGame::btnChooseLevelSkin);
    f.Ref("buttonChooseLevelSkin", &UIInGame::buttonChooseLevelSkin);
    f.Ref("animHead", &UIInGame::animHead);
}

// Showing fills in the label and the skin offer before the panel is switched on. Each part is
// guarded by itself, so a missing reference skips that part and leaves the rest working.
void UIInGame::DisplayPanelInGame(bool enable) {
    UIController* ui = UIController::instance.get();
    if (enable) {
        // The label stops at the last level: with a last level of 50, a saved level of 53 would
        // read "Level 50".
        if (Manager* store = Manager::instance.get(); store && txtLevel)
            txtLevel->text = "Level " + std::to_string(std::min(store->Level(), UIController::kLastLevel));
        std::vector<SkinType> locked = ui ? ui->GetLockedSkins() : std::vector<SkinType>{};
        // The level's own skin is taken out of the locked ones, since offering what the stickman
        // already wears here would be pointless.
        if (const GameplayController* gameplay = GameplayController::instance.get();
            gameplay && gameplay->levelController)
            std::erase(locked, gameplay->levelController->skinType);
        // The list must hold an entry before the random pick below indexes into it; with nothing
        // left to offer the button is hidden.
        if (!locked.empty()) {
            const SkinType offer =
                locked[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(locked.size())))];
            if (stickmanUI) stickmanUI->SetSkin(offer);
            if (buttonSkin) buttonSkin->SetActive(true);
        } else if (buttonSkin) {
            buttonSkin->SetActive(false);
        }
        if (pnlInGame) pnlInGame->SetActive(true);
    } else if (pnlInGame) {
        pnlInGame->SetActive(false);
    }
    // Runs for showing and hiding alike, so the native-ad panel is off after either call.
    if (ui) UIController::HideNativeAd(ui->nativeAdInGame.get());
}

void UIInGame::SetTitle(const std::string& title) {
    if (txtTitle) txtTitle->text = title;
}

void UIInGame::HideButtonLevelSkin() {
    if (buttonChooseLevelSkin) buttonChooseLevelSkin->gameObject()->SetActive(false);
}

// Places the bubble at pos, then adjusts it to the room left in the panel: mirrored when near the
// right edge, moved down when near the top. Without a panel rectangle it stays where pos puts it.
void UIInGame::ShowButtonLevelSkin(SkinType skinType, Vector3 pos) {
    engine::RectTransform* bubble = buttonChooseLevelSkin.get();
    if (!bubble) return;
    bubble->gameObject()->SetActive(true);
    // The scale goes back to 1 first, because an earlier call may have left the bubble mirrored.
    bubble->transform()->SetLocalScale({1, 1, 1});
    if (animHead) animHead->skeleton.SetSkin(SkinTypeName(skinType));
    bubble->transform()->SetLocalPosition(pos);
    if (rectPanel) {
        const engine::Rect rect = rectPanel->rect();
        const engine::Vector2 at = bubble->anchoredPosition();
        // With the panel's right edge at 540 and the bubble at 500, 40 units are left; if
        // kBubbleRoomRight is larger, the x scale turns to -1 and the bubble opens to the left.
        if (rect.xMax() - at.x < kBubbleRoomRight) {
            const Vector3 s = bubble->transform()->localScale();
            bubble->transform()->SetLocalScale({-1, s.y, 1});
        }
        // Lowers the bubble until exactly kBubbleRoomTop remains above it; x is kept.
        if (rect.yMax() - at.y < kBubbleRoomTop)
            bubble->SetAnchoredPosition({at.x, rect.yMax() - kBubbleRoomTop});
    }
    // The press scale follows the rest scale, so a mirrored bubble stays mirrored when held.
    if (btnChooseLevelSkin) btnChooseLevelSkin->RefreshSizeCache();
}

// Switches between the saved skin and the level's own. If the saved skin is in use, the level's
// skin comes back; otherwise the saved one is put on, provided an id is stored (-1 means none).
// The bubble goes away in either case.
void UIInGame::OnClickButtonChooseLevelSkin() {
    HideButtonLevelSkin();
    Manager* store = Manager::instance.get();
    if (!store) return;
    RagdollBreak::StickmanController* stickman = LevelStickman();
    const GameplayController* gameplay = GameplayController::instance.get();
    if (store->IsUseSkin()) {
        store->SetIsUseSkin(false);
        // The gameplay pointer needs no test of its own, since a non-null stickman was reached
        // through it.
        if (stickman && gameplay->levelController) stickman->SetSkin(gameplay->levelController->skinType);
    } else if (const int id = store->SkinId(); id != -1) {
        store->SetIsUseSkin(true);
        UIController* ui = UIController::instance.get();
        const UISkin* shop = ui ? ui->UISkin() : nullptr;
        if (stickman && shop) stickman->SetSkin(shop->GetSkinTypeById(id));
    }
}

void UIInGame::OnClickButtonBack() {
    if (!IsPlaying()) return;
    BridgeController* bridge = BridgeController::instance.get();
    if (!bridge) return;
    engine::Ref<UIInGame> self = this;
    bridge->ShowInterstitial("backhome", [self] {
        // Time stands still from the end of the advertisement until the fade's callback has left
        // the level.
        engine::Time::SetTimeScale(0);
        FadeManager::Fade([self] {
            if (GameplayController* gameplay = GameplayController::instance.get()) gameplay->QuitGame();
            if (UIInGame* hud = self.get()) hud->DisplayPanelInGame(false);
            // Restored before the early return below, so a missing UI controller cannot leave the
            // game frozen.
            engine::Time::SetTimeScale(1);
            UIController* ui = UIController::instance.get();
            if (!ui) return;
            if (!QC::instance) {
                if (UIHome* home = ui->UIHome()) home->DisplayPanelHome(true);
            } else if (UILevel* list = ui->UILevel()) {
                list->DisplayPanelSelectLevel(true);
            }
        });
    });
}

// Starts the saved level again; the saved number is not changed. The playing test is made at the
// press and not repeated after the advertisement.
void UIInGame::OnClickButtonReplay() {
    if (!IsPlaying()) return;
    BridgeController* bridge = BridgeController::instance.get();
    if (!bridge) return;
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
    // Tested before the request, so the player gets a notice when no rewarded advertisement is
    // ready.
    if (!bridge->IsRewardReady()) {
        TextNotice::ActiveNotice(kAdNotReady);
        return;
    }
    engine::Ref<UIInGame> self = this;
    bridge->ShowRewarded("skip", [self] {
        // Level 0 is also what a win writes once a level is over. Unlike a win, this code adds
        // nothing to the played levels.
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
        if (!hud || !store || !hud->stickmanUI) return;
        store->SetIsUseSkin(true);
        hud->HideButtonLevelSkin();
        // The skin granted is the one the button displays when the reward arrives, which need not
        // be the one displayed at the press.
        const SkinType skin = hud->stickmanUI->skin;
        UIController* ui = UIController::instance.get();
        const UISkin* shop = ui ? ui->UISkin() : nullptr;
        const int id = shop ? shop->GetSkinIdByType(skin) : -1;
        store->SetSkinId(id);
        std::vector<int> unlocked = store->UnlockedSkins();
        unlocked.push_back(id);
        store->SetUnlockedSkins(unlocked);
        if (RagdollBreak::StickmanController* stickman = LevelStickman()) stickman->SetSkin(skin);
        if (hud->buttonSkin) hud->buttonSkin->SetActive(false);
    });
}

// Coroutine that makes the skin button come and go for as long as it runs. The button is hidden
// for the first 5 seconds, pops up at 5, shrinks from 20 and pops up again at 25, so a round takes
// 20 seconds. Without a button it ends at once.
engine::IEnumerator UIInGame::ShowButtonSkin() {
    if (!buttonSkin) co_return;
    engine::Transform* button = buttonSkin->transform();
    button->SetLocalScale(Vector3::zero());
    co_yield engine::WaitForSeconds{5};
    for (;;) {
        std::vector<SkinType> others;
        const RagdollBreak::StickmanController* stickman = LevelStickman();
        // Without a stickman every skin is a candidate. Locked or not plays no part here, unlike
        // in DisplayPanelInGame.
        for (const auto& member : EnumMembers(SkinType{}))
            if (!stickman || member.value != stickman->skinType) others.push_back(member.value);
        if (stickmanUI && !others.empty())
            stickmanUI->SetSkin(
                others[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(others.size())))]);
        engine::DOScale(button, 1.0f, 0.5f).SetEase(engine::Ease::OutBack).SetUpdate(true);
        co_yield engine::WaitForSeconds{15};
        engine::DOScale(button, 0.0f, 0.5f).SetEase(engine::Ease::InBack).SetUpdate(true);
        co_yield engine::WaitForSeconds{5};
    }
}

}  // namespace Zorvin
