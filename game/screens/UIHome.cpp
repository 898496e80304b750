/*
 * Runs the menu between levels: it shows and hides the panel, starts the level that the play
 * button asks for, and builds the menu's objects. The first component to wake claims the static
 * instance and installs the showHome hook, which opens the panel. The methods look up the store,
 * audio, advertising and gameplay objects afresh and skip those that are null. Play hides the
 * panel, tries to start a level and falls back to the level choice. The references filled by the
 * builder are tested before use, so a menu without them still works.
 */
#include "game/screens/UIHome.h"

#include <string>

#include "engine/Log.h"
#include "game/data/AudioController.h"
#include "game/data/Manager.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/ScreenHooks.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/StickmanUI.h"
#include "game/screens/Theme.h"
#include "game/screens/UIController.h"
#include "game/screens/UILevel.h"
#include "game/screens/UISelectLevel.h"
#include "game/screens/UISetting.h"
#include "game/screens/UISkin.h"
#include "game/screens/promotion_placements/CrossPromotionManager.h"
#include "game/screens/qc/QC.h"
#include "game/services/bridge/BridgeController.h"

namespace Zorvin {

using Brisalt::Bridge::BridgeController;
using RagdollBreak::GameplayController;

void UIHome::Awake() {
    if (instance) return;
    instance = this;
    // The lambda captures nothing and reads the instance when called, so it never holds a stale
    // pointer.
    RagdollBreak::screenHooks.showHome = [] {
        if (instance) instance->DisplayPanelHome(true);
    };
}

void UIHome::OnDestroy() {
    // A duplicate that never claimed the instance must leave the hook of the active one alone.
    if (instance.get() != this) return;
    instance = nullptr;
    RagdollBreak::screenHooks.showHome = nullptr;
}

void UIHome::DeclareFields(engine::FieldList<UIHome>& f) {
    f.Ref("pnlHome", &UIHome::pnlHome);
    f.Ref("stickmanUI", &UIHome::stickmanUI);
    f.Ref("txtNext", &UIHome::txtNext);
}

void UIHome::RefreshFigure() {
    // The menu figure wears what the next level's stickman will wear.
    Manager* store = Manager::instance.get();
    UIController* ui = UIController::instance.get();
    if (!stickmanUI || !store) return;
    const Zorvin::UISkin* shop = ui ? ui->UISkin() : nullptr;
    const int id = store->SkinId();
    // The chosen skin counts only if its use is switched on, the id is not -1 and the shop is
    // found. Id 5 with the switch off gives the basic look.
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
        // The threshold is inclusive: if LevelShowAds() gives 3, two wins show no video and three
        // do.
        if (bridge && store && store->LevelWin() >= bridge->LevelShowAds())
            if (CrossPromotionManager* promo = CrossPromotionManager::instance.get()) promo->ShowVideoMenu();
        if (bridge) bridge->ShowBannerCollapsible();
        // The skin can change during a level, so the figure is dressed again at each opening.
        RefreshFigure();
        if (txtNext && store) {
            const int level = store->Level();
            // Level 0 stands for no next level chosen; skipping a level stores it. A stored 7
            // reads "Level 7".
            txtNext->text = level > 0 ? "Level " + std::to_string(level) : "Pick your next level";
        }
    } else {
        if (pnlHome) pnlHome->SetActive(false);
        if (ui) UIController::HideNativeAd(ui->nativeAds.get());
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
    // Tested before the panel is hidden, so the menu stays up when either is null.
    if (!store || !gameplay) return;
    DisplayPanelHome(false);
    AudioController* audio = AudioController::instance.get();
    // A level that cannot start (a save from a build with more levels) leads to the choice
    // below instead of an empty playfield.
    auto start = [&](int level) {
        // Init reports failure by throwing. The music changes only after it returns, so a failed
        // start keeps the menu music.
        try {
            gameplay->Init(level);
        } catch (const std::exception& e) {
            engine::Debug::LogError("cannot start level " + std::to_string(level) + ": " + e.what());
            return false;
        }
        if (audio) audio->PlayInGameMusic();
        return true;
    };
    // Without any played level, level 1 starts whatever number is stored. With some played and 0
    // stored, neither branch starts anything and control falls through to the choice.
    if (store->PlayedLevels().empty()) {
        if (start(1)) return;
    } else if (const int level = store->Level(); level != 0) {
        if (start(level)) return;
    }
    // The last level was finished and no next one chosen: the choice opens, the music stays.
    UIController* ui = UIController::instance.get();
    if (!ui) return;
    if (!QC::instance) {
        if (Zorvin::UISelectLevel* choice = ui->UISelectLevel()) choice->DisplayPanelSelectLevel(true);
    } else if (Zorvin::UILevel* list = ui->UILevel()) {
        list->DisplayPanelSelectLevel(true);
    }
}

// --- The screen ------------------------------------------------------------------------------

using namespace ScreenParts;

UIHome* BuildHomeScreen(ScreenContext& ctx) {
    auto* home = ScreenObject<UIHome>(ctx, "UIHome");
    RectTransform* pnl = HiddenPanel(home, "pnlHome");
    home->pnlHome = pnl->gameObject();
    Theme::AddMenuBackdrop(pnl);
    Transform* t = pnl->transform();

    auto* title = Theme::AddCaption(NewRect(t, "Title", kTop, {0, -300}, {1000, 220}), "SNAPDOLL", 150);
    title->outlineWidth = 12;
    title->shadowOffset = 14;
    auto* tagline = Theme::AddCaption(NewRect(t, "Tagline", kTop, {0, -450}, {1000, 90}),
                                      "Throw it. Break it. Win!", Theme::FontSize::Body);
    tagline->outlineWidth = 5;

    Shape(t, "FigureShadow", kCentre, {0, -110}, {300, 60}, Color{0, 0, 0, 0.16f});
    // The figure spans y from -130 to 390 and its shadow from -140 to -80, so the shadow lies at
    // its feet.
    StickmanUI* figure = StickmanUI::Build(NewRect(t, "Stickman", kCentre, {0, 130}, {300, 520}));
    figure->head->state.SetAnimation(0, "z-01-1-be", true);
    home->stickmanUI = figure;

    Theme::ButtonLook play;
    play.icon = IconKind::Play;
    play.label = "PLAY";
    play.fontSize = 84;
    Theme::AddButton(NewRect(t, "btnPlay", kCentre, {0, -330}, {640, 210}), play,
                     Call(home, &UIHome::OnClickButtonPlay));
    // Starts empty and is filled by DisplayPanelHome. It spans y from -530 to -450, between the
    // play button's lower edge at -435 and the skins button's upper edge at -605.
    auto* next =
        Theme::AddCaption(NewRect(t, "txtNext", kCentre, {0, -490}, {800, 80}), "", Theme::FontSize::Body);
    next->outlineWidth = 5;
    home->txtNext = next;

    Theme::ButtonLook skins;
    skins.face = P::Purple;
    skins.lip = P::PurpleLip;
    skins.icon = IconKind::Skin;
    skins.label = "SKINS";
    Theme::AddButton(NewRect(t, "btnSkin", kCentre, {0, -690}, {520, 170}), skins,
                     Call(home, &UIHome::OnClickButtonSkin));
    Theme::AddRoundButton(NewRect(t, "btnSetting", kTopRight, {-110, -110}, {150, 150}), IconKind::Settings,
                          P::Blue, P::BlueLip, Call(home, &UIHome::OnClickButtonSetting));
    return home;
}

}  // namespace Zorvin
