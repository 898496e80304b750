/*
 * Closes a won level: records it, celebrates, and leads the player on. Awake puts a function into
 * the gameplay's screen hooks, so the gameplay can open this screen without knowing it.
 * DisplayPanelWin(true) writes the progress and starts the sound and firework at once; a second
 * later ShowPanel fades the panel in and deals with advertisements, analytics and the skin offer.
 * The continue button passes through an interstitial and a screen fade, then hides everything and
 * picks what comes next. The two tween handles are shared by these steps, so hiding or showing
 * again can stop a sequence under way.
 */
#include "game/screens/UIWin.h"

#include <string>
#include <vector>

#include "engine/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "game/data/AudioController.h"
#include "game/data/Manager.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/ScreenHooks.h"
#include "game/screens/FadeManager.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/Theme.h"
#include "game/screens/UIController.h"
#include "game/screens/UILevel.h"
#include "game/screens/UISelectLevel.h"
#include "game/screens/UISkinOffer.h"
#include "game/screens/promotion_placements/CrossPromotionManager.h"
#include "game/screens/qc/QC.h"
#include "game/services/bridge/BridgeController.h"

namespace Zorvin {

using Brisalt::Bridge::BridgeController;
using RagdollBreak::GameplayController;

namespace {

// The firework is several bursts: every particle system on the effect's object and below it.
std::vector<engine::ParticleSystem*> Bursts(const engine::ParticleSystem* effect) {
    // An empty list lets the callers loop without a check of their own.
    if (!effect) return {};
    return effect->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true);
}

}  // namespace

void UIWin::Awake() {
    // A second win screen leaves both the instance and the hook with the first.
    if (instance) return;
    instance = this;
    // Captures nothing and looks at instance when called, so the hook does not depend on one
    // particular screen object.
    RagdollBreak::screenHooks.showWin = [] {
        if (instance) instance->DisplayPanelWin(true);
    };
}

void UIWin::OnDestroy() {
    KillTweens();
    // Only the screen that owns the hook removes it; otherwise the end of a duplicate would cut
    // the gameplay off from the live screen.
    if (instance.get() == this) {
        instance = nullptr;
        RagdollBreak::screenHooks.showWin = nullptr;
    }
}

void UIWin::DeclareFields(engine::FieldList<UIWin>& f) {
    f.Ref("pnlWin", &UIWin::pnlWin);
    f.Ref("canvasGroup", &UIWin::canvasGroup);
    f.Ref("effectFireWork", &UIWin::effectFireWork);
    f.Ref("txtLevel", &UIWin::txtLevel);
}

// Also called before either tween was ever started, so Kill has to work on an empty handle.
void UIWin::KillTweens() {
    delay_.Kill();
    fadeIn_.Kill();
}

void UIWin::DisplayPanelWin(bool enable) {
    BridgeController* bridge = BridgeController::instance.get();
    UIController* ui = UIController::instance.get();
    if (!enable) {
        // Comes first because the delayed ShowPanel may still be waiting; left alone, it would
        // bring the panel back after it was hidden.
        KillTweens();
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
    // Example: with Level 7 and played levels 1 and 3, this leaves Level 0 and played levels 1, 3,
    // 7, and won is 7. The number is copied out through the reference because Level no longer
    // holds it afterwards.
    Manager::ChangePlayerData([&won](Manager::PlayerData& progress) {
        won = progress.Level;
        progress.Level = 0;
        progress.PlayedLevels.push_back(won);
        // The check follows the append, so a list that exactly reaches the cap is kept and only
        // one entry more makes it start over.
        if (static_cast<int>(progress.PlayedLevels.size()) > kPlayedLevelsCap)
            progress.PlayedLevels = PlayedLevelsAfterReset();
    });
    const int wins = store->LevelWin();
    if (wins % kWinsPerReview == 0 && bridge) bridge->RateGame();
    // Counts only the wins beyond the threshold; a total equal to it does not count yet. ShowPanel
    // passes this counter to OfferDue.
    if (wins > kWinsBeforeOffer) ++countWinShowOffer;
    if (AudioController* audio = AudioController::instance.get()) audio->PlaySFX(audio->win);
    if (txtLevel) txtLevel->text = "Level " + std::to_string(won);
    if (effectFireWork) {
        // The object is inactive between wins and its bursts do not play on awake, so it is
        // switched on first and then each burst is started.
        effectFireWork->gameObject()->SetActive(true);
        for (engine::ParticleSystem* ps : Bursts(effectFireWork.get())) ps->Play();
    }
    // Clears a sequence left from an earlier call, so that there is one pending ShowPanel and not
    // two.
    KillTweens();
    engine::Ref<UIWin> self = this;
    // The pause leaves the firework alone over the finished level before the panel covers it.
    delay_ = engine::Tweening::DelayedCall(1.0f, [self] {
        if (UIWin* win = self.get()) win->ShowPanel();
    });
}

// Runs from the delayed call. The panel is shown and its fade started before the hub and the store
// are checked, so without them the player still gets the panel, just without banner, analytics or
// offer.
void UIWin::ShowPanel() {
    if (pnlWin) pnlWin->SetActive(true);
    if (engine::CanvasGroup* group = canvasGroup.get()) {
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
    // The limit itself counts: if LevelShowAds gives 3, the video appears from a total of 3 wins
    // on.
    if (wins >= bridge->LevelShowAds())
        if (CrossPromotionManager* promo = CrossPromotionManager::instance.get()) promo->ShowVideoWin();
    bridge->ShowBannerCollapsible();
    bridge->LogLevelCompleteWithParameter(wins);
    // The log gets the number of wins and the property gets the number after it: with 4 wins they
    // are 4 and "5".
    bridge->SetPropertyLevel(std::to_string(wins + 1));
    if (OfferDue(countWinShowOffer, bridge->SkinOfferInterval()))
        if (UIController* ui = UIController::instance.get())
            if (UISkinOffer* offer = ui->UISkinOffer()) offer->DisplayPanelSkinOffer(true);
}

// Due at the first counted win and then at every interval-th one: with interval 3, at counts 1, 4,
// 7. An interval of 0 or less turns the offer off, and testing it first also keeps the remainder
// from dividing by zero.
bool UIWin::OfferDue(int countWinShowOffer, int interval) {
    return interval > 0 && countWinShowOffer > 0 && (countWinShowOffer - 1) % interval == 0;
}

void UIWin::OnClickButtonContinue() {
    BridgeController* bridge = BridgeController::instance.get();
    if (!bridge) return;
    engine::Ref<UIWin> self = this;
    // Two waits follow each other, the advertisement and then the fade, so the screen is held
    // through a reference. The controllers are looked up inside the last callback, where their
    // current state counts.
    bridge->ShowInterstitial("win_continue", [self] {
        FadeManager::Fade([self] {
            if (UIWin* win = self.get()) win->DisplayPanelWin(false);
            GameplayController* gameplay = GameplayController::instance.get();
            Manager* store = Manager::instance.get();
            UIController* ui = UIController::instance.get();
            if (!gameplay || !store) return;
            if (!QC::instance) {
                // True only when level 1 is the single entry, which is the case right after the
                // first win: the player goes straight on to level 2. With 1 and 2 recorded, the
                // game is quit and the level choice opens.
                if (store->PlayedLevels() == std::vector<int>{1}) {
                    gameplay->Init(2);
                    if (AudioController* audio = AudioController::instance.get()) audio->PlayInGameMusic();
                } else {
                    gameplay->QuitGame();
                    if (UISelectLevel* choice = ui ? ui->UISelectLevel() : nullptr)
                        choice->DisplayPanelSelectLevel(true);
                }
            } else {
                // With a QC object present the full level list opens instead of the choice, after
                // the first win too.
                gameplay->QuitGame();
                if (UILevel* list = ui ? ui->UILevel() : nullptr) list->DisplayPanelSelectLevel(true);
            }
        });
    });
}

// --- The screen ------------------------------------------------------------------------------

namespace {
using namespace ScreenParts;

// Builds one looping burst and hands it back through out. The small rect only gives it a place;
// its size does not limit the particles.
void AddFireworkBurst(Transform* parent, const char* name, Vector2 pos, float startTime, Color a, Color b,
                      engine::ParticleSystem*& out) {
    auto* rt = NewRect(parent, name, kCentre, pos, {10, 10});
    auto* ps = rt->gameObject()->AddComponent<engine::ParticleSystem>();
    ps->SetEnabled(false);  // stepped and drawn by CanvasParticles
    ps->playOnAwake = false;
    ps->loop = true;
    ps->duration = 1.6f;
    // No steady stream: the particles come from the single burst of 90 at startTime. That time has
    // to lie within the duration of 1.6 s, and the loop then repeats the burst every 1.6 s. The
    // callers' 0, 0.35, 0.7 and 1.05 spread the four bursts over one round.
    ps->rateOverTime = 0;
    ps->bursts = {{startTime, 90}};
    ps->shape = engine::EmitShape::Circle;
    ps->radius = 16;
    ps->startSpeed = {300, 820};
    ps->startLifetime = {0.9f, 1.5f};
    ps->startSize = {18, 34};
    ps->startColor = a;
    ps->startColor2 = b;
    ps->gravityModifier = 36;
    ps->drag = 1.1f;
    ps->endSizeFactor = 0.35f;
    ps->fadeOut = true;
    rt->gameObject()->AddComponent<Theme::CanvasParticles>();
    out = ps;
}
}  // namespace

UIWin* BuildWinScreen(ScreenContext& ctx) {
    auto* win = ScreenObject<UIWin>(ctx, "UIWin");
    RectTransform* pnl = HiddenPanel(win, "pnlWin");
    win->pnlWin = pnl->gameObject();
    win->canvasGroup = pnl->gameObject()->AddComponent<engine::CanvasGroup>();
    Theme::AddDim(pnl, Color::FromRGB(0x0B1830, 0.55f));
    Transform* t = pnl->transform();

    // A slow sunburst behind the panel's prize.
    auto* burst = Shape(t, "Sunburst", kCentre, {0, 170}, {1500, 1500}, Color::FromRGB(0xFFE27A, 0.16f),
                        Theme::SunburstSprite(1500));
    burst->gameObject()->AddComponent<Theme::Spin>()->degreesPerSecond = 14;
    Shape(t, "Glow", kCentre, {0, 170}, {620, 620}, Color::FromRGB(0xFFF1B0, 0.18f));

    auto* panel = NewRect(t, "Panel", kCentre, {0, -40}, {880, 1060});
    Theme::AddPanel(panel);
    Transform* p = panel->transform();
    AddChip(p, "Ribbon", kTop, {0, 10}, {800, 180}, P::Orange, P::OrangeLip, IconKind::None, "");
    auto* banner = Theme::AddCaption(NewRect(p, "txtWin", kTop, {0, 20}, {740, 150}), "AWESOME!", 100);
    banner->outlineColor = P::OrangeLip;
    banner->outlineWidth = 9;

    // Offsets from the panel's top edge: the middle star is larger and sits 25 units higher than
    // the two beside it.
    const struct { float x, y, size; } stars[] = {{-230, -225, 150}, {0, -200, 200}, {230, -225, 150}};
    for (const auto& s : stars) {
        auto* star =
            Theme::AddIcon(NewRect(p, "Star", kTop, {s.x, s.y}, {s.size, s.size}), IconKind::Star, P::Yellow);
        star->shadow = Color::FromRGB(0xD9A600);
    }
    Theme::AddIcon(NewRect(p, "Trophy", kCentre, {0, 90}, {220, 220}), IconKind::Trophy, P::Yellow)->shadow =
        Color::FromRGB(0xD9A600);
    // The text is a filler that DisplayPanelWin replaces with the number of the level won.
    win->txtLevel = Theme::AddText(NewRect(p, "txtLevel", kCentre, {0, -90}, {800, 100}), "Level 1",
                                   Theme::FontSize::Heading, P::Ink);
    Theme::AddText(NewRect(p, "txtComplete", kCentre, {0, -170}, {800, 64}), "COMPLETE!", 52, P::Green);

    Theme::ButtonLook cont;
    cont.icon = IconKind::Play;
    cont.label = "CONTINUE";
    cont.fontSize = 70;
    Theme::AddButton(NewRect(p, "btnContinue", kBottom, {0, 150}, {660, 190}), cont,
                     Call(win, &UIWin::OnClickButtonContinue));

    // Over the finished level first, then over the panel.
    RectTransform* fx = NewFill(win->transform(), "FireWork");
    engine::ParticleSystem* main = nullptr;
    engine::ParticleSystem* other = nullptr;
    // The firework hangs below the screen's object and not below the panel, so it can be seen
    // while the panel is still inactive.
    AddFireworkBurst(fx->transform(), "Burst", {-260, 520}, 0.0f, Color::FromRGB(0xFFD23F),
                     Color::FromRGB(0xFF5A5F), main);
    // The other bursts hang below the first one's object, so starting it finds them all.
    Transform* under = main->transform();
    // Positions from here on are relative to the first burst at (-260, 520), so (560, 160) lands
    // at (300, 680). Moving the first burst moves them all.
    AddFireworkBurst(under, "Burst", {560, 160}, 0.35f, Color::FromRGB(0x3DDCFF), Color::FromRGB(0xFFFFFF),
                     other);
    AddFireworkBurst(under, "Burst", {250, -420}, 0.7f, Color::FromRGB(0x7BFF6A), Color::FromRGB(0xFFD23F),
                     other);
    AddFireworkBurst(under, "Burst", {-20, 260}, 1.05f, Color::FromRGB(0xFF7AE0), Color::FromRGB(0x9B5DE5),
                     other);
    // Keeping the first burst is enough, since the others are found below it. Its object stays
    // inactive until a win switches it on.
    win->effectFireWork = main;
    main->gameObject()->SetActive(false);
    return win;
}

}  // namespace Zorvin
