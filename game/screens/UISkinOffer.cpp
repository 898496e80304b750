/*
 * Offers one random locked skin and, once a rewarded advertisement pays out, unlocks and chooses
 * it. DisplayPanelSkinOffer(true) gets the locked skins from the screen controller, draws one and
 * keeps it in skinTypeToUnlock, fills the dialog and shows it. The unlock button starts the
 * advertisement, and its callback reads that field back, turns the type into a catalogue id
 * through the skin shop and writes the result to the player store. The builder leaves the panel
 * inactive until it is asked for.
 */
#include "game/screens/UISkinOffer.h"

#include <vector>

#include "engine/Random.h"
#include "engine/TransformTweens.h"
#include "game/data/Manager.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/Theme.h"
#include "game/screens/UIController.h"
#include "game/screens/UISkin.h"
#include "game/screens/widgets/ScaleButtonLook.h"
#include "game/screens/widgets/TextNotice.h"
#include "game/services/bridge/BridgeController.h"

namespace Zorvin {

using Brisalt::Bridge::BridgeController;
namespace Palette = Theme::Palette;

namespace {
// Prefers the shop held by the screen controller and falls back to the first one that woke. The
// result is null when neither exists, so callers have to check it.
UISkin* Shop() {
    if (UIController* ui = UIController::instance.get())
        if (UISkin* shop = ui->UISkin()) return shop;
    return UISkin::instance.get();
}
}  // namespace

void UISkinOffer::DeclareFields(engine::FieldList<UISkinOffer>& f) {
    f.Ref("pnlSkinOffer", &UISkinOffer::pnlSkinOffer);
    f.Ref("dialogSkinOffer", &UISkinOffer::dialogSkinOffer);
    f.Ref("txtSkinName", &UISkinOffer::txtSkinName);
    f.Ref("stickmanUI", &UISkinOffer::stickmanUI);
}

void UISkinOffer::Awake() {
    if (!instance) instance = this;
}

void UISkinOffer::OnDestroy() {
    // Stops the punch started when the dialog was shown, before the transform it scales is gone.
    if (dialogSkinOffer) engine::DOKill(dialogSkinOffer.get());
    if (instance.get() == this) instance = nullptr;
}

void UISkinOffer::DisplayPanelSkinOffer(bool enable) {
    if (!enable) {
        if (pnlSkinOffer) pnlSkinOffer->SetActive(false);
        return;
    }
    UIController* ui = UIController::instance.get();
    if (!ui) return;
    const std::vector<SkinType> locked = ui->GetLockedSkins();
    // Leaves before any field or picture is changed, and guards the draw below, which needs at
    // least one entry.
    if (locked.empty()) return;
    // The size is passed as the upper bound, so the index relies on Range leaving that bound out:
    // with 3 locked skins the call is Range(0, 3) and the index is 0, 1 or 2.
    skinTypeToUnlock =
        locked[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(locked.size())))];
    // The figure and the name are set before the panel is activated, so the dialog never appears
    // with the skin of an earlier offer. Without a shop the name is left empty.
    if (stickmanUI) stickmanUI->SetSkin(skinTypeToUnlock);
    if (txtSkinName) {
        UISkin* shop = Shop();
        txtSkinName->text = shop ? shop->GetSkinName(skinTypeToUnlock) : std::string();
    }
    if (pnlSkinOffer) pnlSkinOffer->SetActive(true);
    // A small punch of 3 percent for 0.2 s. SetUpdate(true) lets it play while game time is
    // stopped.
    if (engine::Transform* dialog = dialogSkinOffer.get())
        engine::DOPunchScale(dialog, engine::Vector3::one() * 0.03f, 0.2f, 20, 1).SetUpdate(true);
}

void UISkinOffer::OnClickButtonClose() {
    DisplayPanelSkinOffer(false);
}

void UISkinOffer::OnClickButtonUnlock() {
    BridgeController* bridge = BridgeController::instance.get();
    // With no hub or no loaded advertisement the tap only shows a notice; the dialog stays open
    // and can be tried again.
    if (!bridge || !bridge->IsRewardReady()) {
        TextNotice::ActiveNotice("Ad is not ready!");
        return;
    }
    engine::Ref<UISkinOffer> self = this;
    // Nothing is unlocked at the tap, only in this callback. The advertisement may outlast the
    // dialog, so the callback holds it through a reference and looks the store up afresh.
    bridge->ShowRewarded("unlockskin_win", [self] {
        UISkinOffer* offer = self.get();
        Manager* store = Manager::instance.get();
        if (!offer || !store) return;
        store->SetIsUseSkin(true);
        UISkin* shop = Shop();
        // The offer keeps a skin type while the store works with catalogue ids, so the type is
        // converted here.
        const int id = shop ? shop->GetSkinIdByType(offer->skinTypeToUnlock) : -1;
        store->SetSkinId(id);
        // The store takes the whole list, so the new id is appended to the current one and the
        // result written back: with 2 and 5 unlocked, gaining 7 stores 2, 5, 7. Writing only the
        // new id would drop the earlier skins.
        std::vector<int> unlocked = store->UnlockedSkins();
        unlocked.push_back(id);
        store->SetUnlockedSkins(unlocked);
        offer->DisplayPanelSkinOffer(false);
    });
}

UISkinOffer* BuildSkinOfferScreen(ScreenContext& ctx) {
    auto* screen = Theme::NewFill(ctx.root, "UISkinOffer");
    auto* offer = screen->gameObject()->AddComponent<UISkinOffer>();
    auto* pnl = Theme::NewFill(screen->transform(), "PnlSkinOffer");
    offer->pnlSkinOffer = pnl->gameObject();
    Theme::AddDim(pnl);

    auto* dialog = Theme::NewRect(pnl->transform(), "Dialog", {0.5f, 0.5f}, {0, 40}, {880, 1180});
    offer->dialogSkinOffer = dialog->transform();
    Theme::AddPanel(dialog);
    auto* ribbon = Theme::NewRect(dialog->transform(), "Ribbon", {0.5f, 1}, {0, 0}, {700, 170});
    auto* ribbonPlate = Theme::AddPanel(ribbon, Palette::Purple, Palette::PurpleLip, 85);
    ribbonPlate->shadowOffset = 10;
    Theme::AddCaption(Theme::NewRect(ribbon->transform(), "Title", {0.5f, 0.5f}, {0, 8}, {640, 150}),
                      "NEW SKIN!", Theme::FontSize::Heading);

    auto* stage = Theme::NewRect(dialog->transform(), "Stage", {0.5f, 0.5f}, {0, 110}, {560, 600});
    auto* stageImg = stage->gameObject()->AddComponent<engine::Image>();
    stageImg->sprite = Theme::GradientSprite(Palette::SkyTop, Palette::SkyBottom);
    stageImg->raycastTarget = false;
    auto* figure = Theme::NewRect(stage->transform(), "Stickman", {0.5f, 0.5f}, {0, 10}, {300, 500});
    // The figure is built once, inside its own box on the stage; each offer only changes its skin.
    offer->stickmanUI = StickmanUI::Build(figure);

    auto* name = Theme::NewRect(dialog->transform(), "SkinName", {0.5f, 0}, {0, 330}, {760, 110});
    // Empty until an offer fills it in.
    offer->txtSkinName = Theme::AddText(name, "", Theme::FontSize::Heading, Palette::Ink);

    auto* unlock = Theme::NewRect(dialog->transform(), "BtnUnlock", {0.5f, 0}, {0, 170}, {560, 160});
    ScaleButtonLook look;
    look.icon = Theme::IconKind::Ad;
    look.label = "UNLOCK";
    // The click handlers keep a plain pointer to the offer, which is fine because both buttons sit
    // below its object and go with it.
    AddScaleButton(unlock, look, [offer] { offer->OnClickButtonUnlock(); });

    auto* close = Theme::NewRect(dialog->transform(), "BtnClose", {1, 1}, {-20, -10}, {130, 130});
    ScaleButtonLook closeLook;
    closeLook.face = Palette::Red;
    closeLook.lip = Palette::RedLip;
    closeLook.icon = Theme::IconKind::Close;
    AddScaleButton(close, closeLook, [offer] { offer->OnClickButtonClose(); });

    // The panel is hidden but the component's object is not, so the offer can still be found and
    // opened.
    pnl->gameObject()->SetActive(false);
    return offer;
}

}  // namespace Zorvin
