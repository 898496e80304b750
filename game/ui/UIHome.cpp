/*
 * Runs the menu between levels. DisplayPanelHome opens it with music, promotion, banner, figure
 * and caption, and closes it again together with the promotion video. OnClickButtonPlay closes the
 * menu first and then either starts a level or opens a level choice. The decision rests on
 * Manager's saved state: the played levels, and a current level where 0 means that none is chosen.
 */
#include "ui/UIHome.h"

#include <string>

#include "bridge/BridgeController.h"
#include "data/AudioController.h"
#include "data/Manager.h"
#include "engine/Log.h"
#include "gameplay/GameplayController.h"
#include "promo/CrossPromotionManager.h"
#include "qc/QC.h"
#include "ui/StickmanUI.h"
#include "ui/UIController.h"
#include "ui/UILevel.h"
#include "ui/UISelectLevel.h"
#include "ui/UISetting.h"
#include "ui/UISkin.h"

namespace Zorvin {

using Brisalt::Bridge::BridgeController;
using RagdollBreak::GameplayController;

void UIHome::Awake() {
    if (!instance) instance = this;
}

void UIHome::OnDestroy() {
    // Only the registered screen clears the field; a duplicate that goes away leaves it alone.
    if (instance.get() == this) instance = nullptr;
}

void UIHome::RemapReferences(const engine::RefRemapper& map) {
    map(pnlHome);
    map(stickmanUI);
    map(txtNext);
}

void UIHome::RefreshFigure() {
    // The menu figure wears what the next level's stickman will wear.
    Manager* store = Manager::instance.get();
    // The controller may be missing; the figure then falls back to the basic skin instead of
    // staying unchanged.
    UIController* ui = UIController::instance.get();
    if (!stickmanUI || !store) return;
    const Zorvin::UISkin* shop = ui ? ui->UISkin() : nullptr;
    const int id = store->SkinId();
    // The whole chain of conditions decides between the two skins. The chosen one needs the use
    // flag, an id other than -1 and a shop to translate that id; if one of them is missing, the
    // figure wears basic.
    stickmanUI->SetSkin(store->IsUseSkin() && id != -1 && shop ? shop->GetSkinTypeById(id) : SkinType::basic);
}

void UIHome::DisplayPanelHome(bool enable) {
    UIController* ui = UIController::instance.get();
    if (enable) {
        if (pnlHome) pnlHome->SetActive(true);
        if (AudioController* audio = AudioController::instance.get()) audio->PlayMenuMusic();
        if (ui) UIController::HideNativeAd(ui->nativeAds.get());
        BridgeController* bridge = BridgeController::instance.get();
        Manager* store = Manager::instance.get();
        // The limit is inclusive: with a limit of 3, three won levels are enough for the video.
        // The banner below does not depend on it.
        if (bridge && store && store->LevelWin() >= bridge->LevelShowAds())
            if (CrossPromotionManager* promo = CrossPromotionManager::instance.get()) promo->ShowVideoMenu();
        if (bridge) bridge->ShowBannerCollapsible();
        // Done at each opening, because the skin may have been changed during the level just left.
        RefreshFigure();
        if (txtNext && store) {
            const int level = store->Level();
            // Level 0 is what skipping a level stores, so the caption then asks for a choice
            // instead of naming a level.
            txtNext->text = level > 0 ? "Level " + std::to_string(level) : "Pick your next level";
        }
    } else {
        if (pnlHome) pnlHome->SetActive(false);
        if (ui) UIController::HideNativeAd(ui->nativeAds.get());
        // Called at each closing, whether or not this opening showed a video.
        if (CrossPromotionManager* promo = CrossPromotionManager::instance.get())
            promo->_PressedCloseVideoMain();
    }
}

void UIHome::OnClickButtonSetting() {
    if (UIController* ui = UIController::instance.get())
        if (Zorvin::UISetting* setting = ui->UISetting()) setting->DisplayPanelSetting(true);
}

void UIHome::OnClickButtonSkin() {
    if (UIController* ui = UIController::instance.get())
        if (Zorvin::UISkin* shop = ui->UISkin()) shop->DisplayPanelSkin(true);
}

void UIHome::OnClickButtonPlay() {
    Manager* store = Manager::instance.get();
    GameplayController* gameplay = GameplayController::instance.get();
    if (!store || !gameplay) return;
    // The menu closes before the outcome is known. That suits both ways on: a started level needs
    // it gone, and after a failure a level choice takes its place.
    DisplayPanelHome(false);
    AudioController* audio = AudioController::instance.get();
    // A level that cannot start (a save from a build with more levels) leads to the choice
    // below instead of an empty playfield.
    auto start = [&](int level) {
        // Turns a thrown error into false, so the caller falls through to the level choice below.
        try {
            gameplay->Init(level);
        } catch (const std::exception& e) {
            engine::Debug::LogError("cannot start level " + std::to_string(level) + ": " + e.what());
            return false;
        }
        // Comes after Init, so a level that fails to start leaves the menu music playing.
        if (audio) audio->PlayInGameMusic();
        return true;
    };
    // With no level played yet, level 1 starts whatever number is stored. Otherwise the stored
    // level starts, unless it is 0.
    if (store->PlayedLevels().empty()) {
        if (start(1)) return;
    } else if (const int level = store->Level(); level != 0) {
        if (start(level)) return;
    }
    // The last level was finished and no next one chosen: the choice opens, the music stays.
    UIController* ui = UIController::instance.get();
    if (!ui) return;
    // Without a quality-check component the level choice opens, with one the full list.
    if (!QC::instance) {
        if (Zorvin::UISelectLevel* choice = ui->UISelectLevel()) choice->DisplayPanelSelectLevel(true);
    } else if (Zorvin::UILevel* list = ui->UILevel()) {
        list->DisplayPanelSelectLevel(true);
    }
}

}  // namespace Zorvin
