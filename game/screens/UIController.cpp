/*
 * Ties the screens on one canvas together: it answers gameplay's hooks, sends the back key to the
 * top-most open screen, steps between levels and works out which skins are still locked. The
 * screens are looked up among the children on each call rather than cached, so callers test for
 * null. The first controller to wake holds the shared instance and the hooks until it is
 * destroyed.
 */
#include "game/screens/UIController.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "game/data/Manager.h"
#include "game/data/toolkit/Tamblor.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/ScreenHooks.h"
#include "game/screens/UIConnectionError.h"
#include "game/screens/UIHome.h"
#include "game/screens/UIInGame.h"
#include "game/screens/UILevel.h"
#include "game/screens/UISelectLevel.h"
#include "game/screens/UISetting.h"
#include "game/screens/UISkin.h"
#include "game/screens/UISkinOffer.h"
#include "game/screens/UIWin.h"
#include "game/screens/qc/QC.h"
#include "game/screens/widgets/NativeAds.h"

namespace Zorvin {

using RagdollBreak::GameplayController;

void UIController::Awake() {
    // A second controller leaves here, so the hooks are installed once, by the holder of the
    // instance. The lambdas capture nothing and read instance at each call, giving null or nullopt
    // when there is no controller or no shop.
    if (instance) return;
    instance = this;
    RagdollBreak::ScreenHooks& hooks = RagdollBreak::screenHooks;
    hooks.screenCanvas = []() -> const engine::Canvas* {
        return instance ? instance->canvas.get() : nullptr;
    };
    hooks.shopSkinType = [](int id) -> std::optional<SkinType> {
        const Zorvin::UISkin* shop = instance ? instance->UISkin() : nullptr;
        if (!shop) return std::nullopt;
        return shop->GetSkinTypeById(id);
    };
}

void UIController::OnDestroy() {
    // Only the holder clears the hooks; a duplicate going away must not cut off the one in use.
    if (instance.get() != this) return;
    instance = nullptr;
    RagdollBreak::screenHooks.screenCanvas = nullptr;
    RagdollBreak::screenHooks.shopSkinType = nullptr;
}

void UIController::Update() {
    if (engine::Input::GetKeyDown("escape")) Back();
}

namespace {
// Uses activeInHierarchy, so a panel that is switched on under a switched-off parent counts as
// closed.
bool Open(const engine::Ref<engine::GameObject>& panel) {
    return panel && panel->activeInHierarchy();
}
}  // namespace

// Gives the press to the first open screen in this order and returns true once one has taken it.
// False means nothing was closed, either because no screen was open or because the one on top does
// not yield to Back.
bool UIController::Back() {
    // Top-most first: the dialogs, then the screens they open over.
    if (const Zorvin::UIConnectionError* offline = UIConnectionError(); offline && offline->isShown())
        return false;
    if (Zorvin::UISkinOffer* offer = UISkinOffer(); offer && Open(offer->pnlSkinOffer)) {
        offer->OnClickButtonClose();
        return true;
    }
    if (Zorvin::UISetting* settings = UISetting(); settings && Open(settings->pnlSetting)) {
        settings->OnClickButtonClose();
        return true;
    }
    if (Zorvin::UISkin* shop = UISkin(); shop && Open(shop->pnlSkin)) {
        shop->OnClickButtonBack();
        return true;
    }
    if (Zorvin::UILevel* list = UILevel(); list && Open(list->pnlSelectLevel)) {
        list->OnClickButtonBack();
        return true;
    }
    if (Zorvin::UISelectLevel* choice = UISelectLevel(); choice && Open(choice->pnlSelectLevel)) {
        choice->OnClickButtonBack();
        return true;
    }
    // Returning here keeps the press from reaching the HUD, which is tested next and may still be
    // open under the win screen.
    if (const Zorvin::UIWin* win = UIWin(); win && Open(win->pnlWin)) return false;
    if (Zorvin::UIInGame* hud = UIInGame(); hud && Open(hud->pnlInGame)) {
        hud->OnClickButtonBack();  // acts only while the level is played
        return true;
    }
    return false;
}

void UIController::DeclareFields(engine::FieldList<UIController>& f) {
    f.Ref("camUI", &UIController::camUI);
    f.Ref("canvas", &UIController::canvas);
    f.RefList("go", &UIController::go);
    f.Ref("nativeAds", &UIController::nativeAds);
    f.Ref("nativeAdInGame", &UIController::nativeAdInGame);
    f.Ref("nativeAdWin", &UIController::nativeAdWin);
}

// The getters share their names with the screen classes, and inside this class the method hides
// the type, hence the Zorvin:: prefix on each.
Zorvin::UIHome* UIController::UIHome() const {
    return GetComponentInChildren<Zorvin::UIHome>();
}
Zorvin::UIInGame* UIController::UIInGame() const {
    return GetComponentInChildren<Zorvin::UIInGame>();
}
Zorvin::UISetting* UIController::UISetting() const {
    return GetComponentInChildren<Zorvin::UISetting>();
}
Zorvin::UIWin* UIController::UIWin() const {
    return GetComponentInChildren<Zorvin::UIWin>();
}
Zorvin::UILevel* UIController::UILevel() const {
    return GetComponentInChildren<Zorvin::UILevel>();
}
Zorvin::UISelectLevel* UIController::UISelectLevel() const {
    return GetComponentInChildren<Zorvin::UISelectLevel>();
}
Zorvin::UISkin* UIController::UISkin() const {
    return GetComponentInChildren<Zorvin::UISkin>();
}
Zorvin::UISkinOffer* UIController::UISkinOffer() const {
    return GetComponentInChildren<Zorvin::UISkinOffer>();
}
Zorvin::UIConnectionError* UIController::UIConnectionError() const {
    return GetComponentInChildren<Zorvin::UIConnectionError>();
}

// A missing key reads as 0, so the setting is off until SetImmortal(true) has stored a 1.
bool UIController::Immortal() const {
    return engine::PlayerPrefs::GetInt(kImmortalKey, 0) == 1;
}

void UIController::SetImmortal(bool on) {
    engine::PlayerPrefs::SetInt(kImmortalKey, on ? 1 : 0);
}

void UIController::NextLevel() {
    Manager* store = Manager::instance.get();
    if (!store) return;
    // Capped at kLastLevel, so stepping on from the last level starts that level again.
    StepToLevel(std::min(store->Level() + 1, kLastLevel));
}

void UIController::BackLevel() {
    Manager* store = Manager::instance.get();
    if (!store) return;
    // There is no level 0: stepping back from the first level replays it.
    StepToLevel(std::max(1, store->Level() - 1));
}

// Starts the level through gameplay and hides the home screen only after Init has returned. If
// Init throws a std::exception, the error is logged and home stays as it was.
void UIController::StepToLevel(int level) {
    GameplayController* gameplay = GameplayController::instance.get();
    if (!gameplay) return;
    // Init stores the level once it has started; a level that cannot start is not stored, so
    // the next launch does not try to resume it.
    try {
        gameplay->Init(level);
    } catch (const std::exception& e) {
        engine::Debug::LogError("cannot start level " + std::to_string(level) + ": " + e.what());
        return;
    }
    if (Zorvin::UIHome* home = UIHome()) home->DisplayPanelHome(false);
}

// Turns the stored ids into skin types, then walks the enum and keeps what is not among them, so
// the result follows the enum's order. With a default A, further skins B and C, and B unlocked, it
// returns just C. Without a store nothing counts as unlocked, and every skin but the default comes
// back.
std::vector<SkinType> UIController::GetLockedSkins() const {
    std::vector<SkinType> unlocked;
    if (Manager* store = Manager::instance.get()) {
        const Zorvin::UISkin* shop = UISkin();
        // Without the shop on the canvas the catalogue file answers the same lookup.
        const SkinDataSO catalogue = shop ? SkinDataSO{} : SkinDataSO::Load();
        for (int id : store->UnlockedSkins())
            unlocked.push_back(shop ? shop->GetSkinTypeById(id) : catalogue.GetSkinTypeById(id));
    }
    std::vector<SkinType> locked;
    for (const auto& member : EnumMembers(SkinType{})) {
        const SkinType type = Brisalt::Tamblor::ToEnum<SkinType>(member.name);
        // The default look is owned from the start: never locked, so never offered.
        if (type == kDefaultSkin) continue;
        if (std::find(unlocked.begin(), unlocked.end(), type) == unlocked.end()) locked.push_back(type);
    }
    return locked;
}

// Works only while a QC instance exists. Each object's own state is flipped rather than set, so
// one that was already hidden appears as the others vanish, and a second click restores the mix.
void UIController::OnClickButtonHideUI() {
    if (!QC::instance) return;
    for (const auto& ref : go)
        if (engine::GameObject* obj = ref.get()) obj->SetActive(!obj->activeSelf());
}

// Switches off the object the holder refers to, not the holder's own; a null holder or an unset
// reference is ignored.
void UIController::HideNativeAd(const NativeAds* holder) {
    if (!holder) return;
    if (engine::GameObject* panel = holder->nativeAds.get()) panel->SetActive(false);
}

}  // namespace Zorvin
