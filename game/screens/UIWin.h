#pragma once
// The win screen. Showing it records the won level, celebrates for a second with a sound and
// a firework over the finished level, asks for a review every seventh win and reports the
// completion; then the panel fades in, and on some wins the skin offer opens over it (OfferDue).
// Continue leads, through an interstitial and a fade, to level 2 after the very first win and
// to the level choice after any other.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Zorvin {

class UIWin : public engine::Component {
    ENGINE_COMPONENT(UIWin)
public:
    static constexpr int kPlayedLevelsCap = 105;  // more entries reset the list to 1 and 2
    // The played list when the cycle of levels starts again.
    static std::vector<int> PlayedLevelsAfterReset() { return {1, 2}; }
    static constexpr int kWinsPerReview = 7;
    static constexpr int kWinsBeforeOffer = 3;

    static inline engine::Ref<UIWin> instance;  // the first that woke

    engine::Ref<engine::GameObject> pnlWin;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::ParticleSystem> effectFireWork;  // its object holds the other bursts too
    int countWinShowOffer = 0;                           // wins from the fourth on; not persisted
    // The caption naming the level just won.
    engine::Ref<engine::Text> txtLevel;

    void DisplayPanelWin(bool enable);
    // Whether the panel opens the skin offer: on the 1st, (n+1)-th, (2n+1)-th ... of the wins
    // counted in countWinShowOffer (wins from the fourth on, this launch), n the hub's
    // SkinOfferInterval; never with n = 0. The offer itself stays shut when no skin is locked.
    static bool OfferDue(int countWinShowOffer, int interval);
    void OnClickButtonContinue();

    void Awake() override;
    void OnDestroy() override;
    static void DeclareFields(engine::FieldList<UIWin>& f);

private:
    void ShowPanel();
    void KillTweens();
    engine::Tween delay_, fadeIn_;
};

struct ScreenContext;

// Builds the screen under the controller (ScreensScene.cpp lists it).
UIWin* BuildWinScreen(ScreenContext& ctx);

}  // namespace Zorvin
