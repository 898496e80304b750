#pragma once
// The transition layer of the game scene: a full-screen white image that covers the screen,
// lets the caller swap what is behind it, and uncovers it again; and a logo that flies in and
// out around additive scene loads. Every tween here runs on real time, so a transition plays
// while the game's time scale is 0.
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"

class FadeManager : public engine::Component {
public:
    ENGINE_COMPONENT(FadeManager)

    static inline engine::Ref<FadeManager> instance;  // the first that woke

    engine::Ref<engine::Image> imgFade;          // full-screen cover
    engine::Ref<engine::GameObject> background;  // shown behind the logo
    engine::Ref<engine::Image> imgLogo;
    static void DeclareFields(engine::FieldList<FadeManager>& f) {
        f.Ref("imgFade", &FadeManager::imgFade);
        f.Ref("background", &FadeManager::background);
        f.Ref("imgLogo", &FadeManager::imgLogo);
    }

    // Covers the screen in 0.5 s, calls onDoneFadeIn (swap the screens there), waits 0.5 s,
    // uncovers in 0.5 s and calls onDoneFadeOut. Both callbacks may be empty. Without an
    // instance there is nothing to fade: both callbacks run at once, in order, so the screen
    // change still happens.
    static void Fade(engine::Action onDoneFadeIn = {}, engine::Action onDoneFadeOut = {});

    // Covers the screen and leaves it covered, then onDone.
    void FadeIn(engine::Action onDone = {});
    // Starts covered, uncovers after 0.5 s in 0.5 s, then onDone.
    void FadeOut(engine::Action onDone = {});

    // The logo flies in from large and turned (0.8 s), then onDone.
    void FadeInAnim(engine::Action onDone = {});
    // The logo flies out; when it has grown away (0.8 s) logo and background are hidden, then onDone.
    void FadeOutAnim(engine::Action onDone = {});
    // FadeInAnim, onDoneFadeIn, FadeOutAnim, onDoneFadeOut.
    void FadeAnim(engine::Action onDoneFadeIn = {}, engine::Action onDoneFadeOut = {});

    // Logo in; home screen hidden and in-game music started; the scene loaded additively and
    // made active; onDoneFadeIn; logo out; onDoneFadeOut.
    void LoadScene(int sceneBuildIndex, engine::Action onDoneFadeIn = {}, engine::Action onDoneFadeOut = {});
    // The load of LoadScene, once the logo covers the screen.
    engine::IEnumerator IE_LoadScene(int sceneBuildIndex, engine::Action onDoneFadeIn,
                                     engine::Action onDoneFadeOut);

    void Awake() override;
    void OnDestroy() override;

private:
    void FadeCover(engine::Action onDoneFadeIn, engine::Action onDoneFadeOut);
    void KillTweens();
};

namespace Zorvin {
struct ScreenContext;
// Builds the fade layer over every screen of the controller: the white cover, and the logo with
// its backdrop, all hidden. Registered with the screen builders.
FadeManager* BuildFadeLayer(ScreenContext& ctx);
}  // namespace Zorvin
