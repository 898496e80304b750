/*
 * Handles a won level from the saved result to the next screen. Showing first records the win and
 * starts the sound and firework, then a delayed call opens the panel with its advertisements,
 * analytics and perhaps a skin offer. Continue closes all this behind an interstitial and a fade,
 * and picks the next level or a level list. The delay and the fade-in are kept as tweens, so that
 * hiding, showing again or destroying the component can stop them.
 */
#include "ui/UIWin.h"

#include <string>
#include <vector>

#include "bridge/BridgeController.h"
#include "data/AudioController.h"
#include "data/Manager.h"
#include "gameplay/GameplayController.h"
#include "promo/CrossPromotionManager.h"
#include "qc/QC.h"
#include "ui/FadeManager.h"
#include "ui/UIController.h"
#include "ui/UILevel.h"
#include "ui/UISelectLevel.h"
#include "ui/UISkinOffer.h"

namespace Zorvin {

using Brisalt::Bridge::BridgeController;
using RagdollBreak::GameplayController;

namespace {

// The firework is several bursts: every particle system on the effect's object and below it.
std::vector<engine::ParticleSystem*> Bursts(const engine::ParticleSystem* effect) {
    if (!effect) return {};
    return effect->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true);
}

}  // namespace

void UIWin::Awake() {
    if (!instance) instance = this;
}

// The fade-in writes through a plain CanvasGroup pointer, so it must not outlive this screen.
void UIWin::OnDestroy() {
    KillTweens();
    if (instance.get() == this) instance = nullptr;
}

void UIWin::RemapReferences(const engine::RefRemapper& map) {
    map(pnlWin);
    map(canvasGroup);
    map(effectFireWork);
    map(txtLevel);
}

void UIWin::KillTweens() {
    delay_.Kill();
    fadeIn_.Kill();
}

// Call with true once per win, while the saved level is still the one just won: each such call
// records a win. Hiding also works before the panel has opened, because it stops the pending
// delay.
void UIWin::DisplayPanelWin(bool enable) {
    BridgeController* bridge = BridgeController::instance.get();
    UIController* ui = UIController::instance.get();
    if (!enable) {
        KillTweens();
        // The bursts are stopped before their object is switched off.
        for (engine::ParticleSystem* ps : Bursts(effectFireWork.get())) ps->Stop(true);
        if (effectFireWork) effectFireWork->gameObject()->SetActive(false);
        if (pnlWin) pnlWin->SetActive(false);
        if (ui) {
            UIController::HideNativeAd(ui->nativeAds.get());
            UIController::HideNativeAd(ui->nativeAdWin.get());
        }
        if (CrossPromotionManager* promo = CrossPromotionManager::instance.get())
            promo->_PressedCloseVideoWin();
        if (bridge) bridge->HideBannerCollapsible();
        return;
    }

    Manager* store = Manager::instance.get();
    if (!store) return;
    // The level is over and recorded as finished in one write: a kill at any moment leaves it
    // either still in progress (to be won again) or finished, never finished but unrecorded.
    int won = 0;
    // Saved level 7 with played levels 1 and 2 becomes level 0 with 1, 2 and 7. Once the list
    // would grow beyond kPlayedLevelsCap, PlayedLevelsAfterReset takes its place.
    store->ChangePlayerData([&won](Manager::PlayerData& progress) {
        won = progress.Level;
        progress.Level = 0;
        progress.PlayedLevels.push_back(won);
        if (static_cast<int>(progress.PlayedLevels.size()) > kPlayedLevelsCap)
            progress.PlayedLevels = PlayedLevelsAfterReset();
    });
    // Read after the write above, so the count is taken from the updated data.
    const int wins = store->LevelWin();
    if (wins % kWinsPerReview == 0 && bridge) bridge->RateGame();
    // Wins up to kWinsBeforeOffer leave the counter alone, so OfferDue starts counting after them.
    if (wins > kWinsBeforeOffer) ++countWinShowOffer;
    if (AudioController* audio = AudioController::instance.get()) audio->PlaySFX(audio->win);
    if (txtLevel) txtLevel->text = "Level " + std::to_string(won);
    if (effectFireWork) {
        effectFireWork->gameObject()->SetActive(true);
        for (engine::ParticleSystem* ps : Bursts(effectFireWork.get())) ps->Play();
    }
    // A second call within the delay would otherwise open the panel twice.
    KillTweens();
    engine::Ref<UIWin> self = this;
    delay_ = engine::Tweening::DelayedCall(1.0f, [self] {
        if (UIWin* win = self.get()) win->ShowPanel();
    });
}

// Second half of showing, run one second after the win so the firework is seen first. The panel
// opens even without a bridge or store; those are needed from the advertisements on.
void UIWin::ShowPanel() {
    if (pnlWin) pnlWin->SetActive(true);
    if (engine::CanvasGroup* group = canvasGroup.get()) {
        // Starts transparent and reaches full opacity in half a second.
        group->alpha = 0;
        fadeIn_ = engine::Tweening::To<float>([group] { return group->alpha; },
                                              [group](float a) { group->alpha = a; }, 1.0f, 0.5f)
                      .SetTarget(group);
    }
    if (UIController* ui = UIController::instance.get()) {
        UIController::HideNativeAd(ui->nativeAds.get());
        UIController::HideNativeAd(ui->nativeAdWin.get());
    }
    BridgeController* bridge = BridgeController::instance.get();
    Manager* store = Manager::instance.get();
    if (!bridge || !store) return;
    const int wins = store->LevelWin();
    if (wins >= bridge->LevelShowAds())
        if (CrossPromotionManager* promo = CrossPromotionManager::instance.get()) promo->ShowVideoWin();
    bridge->ShowBannerCollapsible();
    bridge->LogLevelCompleteWithParameter(wins);
    // The level property is one ahead of the wins: after 4 wins it is "5".
    bridge->SetPropertyLevel(std::to_string(wins + 1));
    if (OfferDue(countWinShowOffer, bridge->SkinOfferInterval()))
        if (UIController* ui = UIController::instance.get())
            if (UISkinOffer* offer = ui->UISkinOffer()) offer->DisplayPanelSkinOffer(true);
}

// True at the first counted win and then every interval wins: an interval of 3 gives 1, 4, 7. An
// interval of 0 or less turns the offer off, and testing it first also keeps the remainder from
// dividing by zero.
bool UIWin::OfferDue(int countWinShowOffer, int interval) {
    return interval > 0 && countWinShowOffer > 0 && (countWinShowOffer - 1) % interval == 0;
}

void UIWin::OnClickButtonContinue() {
    BridgeController* bridge = BridgeController::instance.get();
    if (!bridge) return;
    engine::Ref<UIWin> self = this;
    bridge->ShowInterstitial("win_continue", [self] {
        FadeManager::Fade([self] {
            // The win screen closes before the checks below, so it goes away even when gameplay or
            // the store is missing.
            if (UIWin* win = self.get()) win->DisplayPanelWin(false);
            GameplayController* gameplay = GameplayController::instance.get();
            Manager* store = Manager::instance.get();
            UIController* ui = UIController::instance.get();
            if (!gameplay || !store) return;
            if (!QC::instance) {
                // Holds only when level 1 is the sole level played, so a first win runs straight
                // on into level 2. Any other list, such as 1 and 2, leads to the level choice.
                if (store->PlayedLevels() == std::vector<int>{1}) {
                    gameplay->Init(2);
                    if (AudioController* audio = AudioController::instance.get()) audio->PlayInGameMusic();
                } else {
                    gameplay->QuitGame();
                    if (UISelectLevel* choice = ui ? ui->UISelectLevel() : nullptr)
                        choice->DisplayPanelSelectLevel(true);
                }
            } else {
                gameplay->QuitGame();
                if (UILevel* list = ui ? ui->UILevel() : nullptr) list->DisplayPanelSelectLevel(true);
            }
        });
    });
}

}  // namespace Zorvin
