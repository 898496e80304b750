/*
 * Opens and closes the offline dialog as the connectivity monitor reports, and runs the manual
 * check behind its button. Opening and closing both go through DisplayPanelConnectionError, while
 * the button's path, ending in CheckAnswered, changes only the texts and checking_. That flag
 * links the two paths: it blocks a second check and keeps a report from overwriting the checking
 * text.
 */
#include "game/screens/UIConnectionError.h"

#include "engine/TransformTweens.h"
#include "game/data/Manager.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/Theme.h"
#include "game/screens/widgets/ScaleButtonLook.h"
#include "game/services/bridge/BridgeController.h"
#include "game/services/connectivity/ConnectInternetManager.h"

namespace Zorvin {

using Brisalt::ConnectInternetManager;
using Brisalt::Bridge::BridgeController;
namespace Palette = Theme::Palette;

void UIConnectionError::DeclareFields(engine::FieldList<UIConnectionError>& f) {
    f.Ref("pnlConnectionError", &UIConnectionError::pnlConnectionError);
    f.Ref("dialog", &UIConnectionError::dialog);
    f.Ref("txtMessage", &UIConnectionError::txtMessage);
    f.Ref("txtTryAgain", &UIConnectionError::txtTryAgain);
}

void UIConnectionError::Awake() {
    if (!instance) instance = this;
}

void UIConnectionError::Start() {
    StartCoroutine(Subscribe());
}

// Waits a frame at a time until the monitor exists, so the dialog may start before it. The
// listeners hold a Ref and test it on each report instead of relying on a raw this; the returned
// ids are kept for OnDestroy.
engine::IEnumerator UIConnectionError::Subscribe() {
    while (!ConnectInternetManager::instance) co_yield nullptr;
    ConnectInternetManager* monitor = ConnectInternetManager::instance.get();
    engine::Ref<UIConnectionError> self = this;
    onConnect_ = monitor->onConnectInternet.AddListener([self] {
        if (UIConnectionError* d = self.get()) d->DisplayPanelConnectionError(false);
    });
    onDisconnect_ = monitor->onDisconnectInternet.AddListener([self] {
        if (UIConnectionError* d = self.get()) d->DisplayPanelConnectionError(true);
    });
}

void UIConnectionError::OnDestroy() {
    // The monitor outlives the game scene: take the subscriptions with the dialog.
    if (ConnectInternetManager* monitor = ConnectInternetManager::instance.get()) {
        monitor->onConnectInternet.RemoveListener(onConnect_);
        monitor->onDisconnectInternet.RemoveListener(onDisconnect_);
    }
    // The punch tween works on this transform, so it is stopped before the dialog goes.
    if (dialog) engine::DOKill(dialog.get());
    // A later duplicate never took the instance, so it must not clear it either.
    if (instance.get() == this) instance = nullptr;
}

void UIConnectionError::DisplayPanelConnectionError(bool enable) {
    if (!enable) {
        if (pnlConnectionError) pnlConnectionError->SetActive(false);
        return;
    }
    const BridgeController* hub = BridgeController::instance.get();
    const Manager* store = Manager::instance.get();
    // Without the hub or the store the rule cannot be evaluated, and the dialog stays as it is.
    // The level bound is inclusive: with LevelCheckInternet at 5, level 4 plays on undisturbed and
    // level 5 gets the dialog.
    if (!hub || !store || !hub->InternetRequire()) return;
    if (store->Level() < hub->LevelCheckInternet()) return;
    // A fresh opening starts with the plain message; a report while it is up keeps what it says.
    if (!isShown() && !checking_) ShowState(kMessage, kTryAgain);
    if (pnlConnectionError) pnlConnectionError->SetActive(true);
    if (engine::Transform* d = dialog.get())
        engine::DOPunchScale(d, engine::Vector3::one() * 0.03f, 0.2f, 20, 1);
}

void UIConnectionError::OnClickButtonTryAgain() {
    ConnectInternetManager* monitor = ConnectInternetManager::instance.get();
    if (!monitor || checking_) return;
    // Set before the call, so that an answer arriving inside CheckInternet is not overwritten and
    // the button left blocked.
    checking_ = true;
    ShowState(kChecking, kCheckingLabel);
    engine::Ref<UIConnectionError> self = this;
    monitor->CheckInternet(
        [self] {
            if (UIConnectionError* d = self.get()) d->CheckAnswered(true);
        },
        [self] {
            if (UIConnectionError* d = self.get()) d->CheckAnswered(false);
        });
}

// Frees the button for another check. An online answer restores the plain message but does not
// hide the panel; that is left to the connect listener.
void UIConnectionError::CheckAnswered(bool online) {
    checking_ = false;
    ShowState(online ? kMessage : kStillOffline, kTryAgain);
}

void UIConnectionError::ShowState(const char* message, const char* label) {
    if (txtMessage) txtMessage->text = message;
    if (txtTryAgain) txtTryAgain->text = label;
}

UIConnectionError* BuildConnectionErrorScreen(ScreenContext& ctx) {
    auto* screen = Theme::NewFill(ctx.root, "UIConnectionError");
    // The component sits on the outer object, which stays active while the panel below it is
    // switched off, so its coroutine can run with the dialog hidden.
    auto* ui = screen->gameObject()->AddComponent<UIConnectionError>();
    auto* pnl = Theme::NewFill(screen->transform(), "PnlConnectionError");
    ui->pnlConnectionError = pnl->gameObject();
    Theme::AddDim(pnl);

    auto* dialog = Theme::NewRect(pnl->transform(), "Dialog", {0.5f, 0.5f}, {0, 40}, {860, 900});
    ui->dialog = dialog->transform();
    Theme::AddPanel(dialog);
    // Centred on the dialog's top edge, so half of its 170 units stick out above; the radius of 85
    // is half the height, which gives round ends.
    auto* ribbon = Theme::NewRect(dialog->transform(), "Ribbon", {0.5f, 1}, {0, 0}, {720, 170});
    auto* ribbonPlate = Theme::AddPanel(ribbon, Palette::Red, Palette::RedLip, 85);
    ribbonPlate->shadowOffset = 10;
    Theme::AddCaption(Theme::NewRect(ribbon->transform(), "Title", {0.5f, 0.5f}, {0, 8}, {680, 150}),
                      "NO INTERNET", Theme::FontSize::Heading);

    // A radius of 130 on a 260 square makes a disc. Its centre lies 120 above the dialog's middle
    // (450 - 330), so it reaches down to -10, exactly where the message's box begins (-110 + 100).
    auto* badge = Theme::NewRect(dialog->transform(), "Badge", {0.5f, 1}, {0, -330}, {260, 260});
    auto* badgePlate = Theme::AddPanel(badge, Palette::PanelInset, Palette::PanelLip, 130);
    badgePlate->lipHeight = 0;
    badgePlate->shadowOffset = 0;
    badgePlate->gloss = false;
    badgePlate->raycastTarget = false;
    Theme::AddIcon(Theme::NewRect(badge->transform(), "Icon", {0.5f, 0.5f}, {0, 0}, {170, 170}),
                   Theme::IconKind::NoSignal, Palette::Red);

    auto* text = Theme::NewRect(dialog->transform(), "TxtMessage", {0.5f, 0.5f}, {0, -110}, {740, 200});
    ui->txtMessage = Theme::AddText(text, UIConnectionError::kMessage, Theme::FontSize::Body, Palette::Ink);

    auto* retry = Theme::NewRect(dialog->transform(), "BtnTryAgain", {0.5f, 0}, {0, 150}, {560, 160});
    ScaleButtonLook look;
    look.icon = Theme::IconKind::Replay;
    look.label = UIConnectionError::kTryAgain;
    ui->txtTryAgain =
        AddScaleButton(retry, look, ScreenParts::Call(ui, &UIConnectionError::OnClickButtonTryAgain)).label;

    pnl->gameObject()->SetActive(false);
    return ui;
}

}  // namespace Zorvin
