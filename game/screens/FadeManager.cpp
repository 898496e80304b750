/*
 * Runs screen transitions as chains of real-time tweens, where the completion of one step calls
 * back the owner and starts the next. The plain fades animate the alpha of the cover image; the
 * logo animations combine alpha, scale and turn, and the scale tween carries the completion.
 * LoadScene puts a coroutine between logo in and logo out, so the scene is swapped behind the
 * backdrop. When an image is missing, its step is skipped and the callback runs at once, so a
 * chain does not stall. The layer's objects are built inactive and are switched on by the fades.
 */
#include "game/screens/FadeManager.h"

#include <memory>

#include "engine/Coroutine.h"
#include "engine/Scene.h"
#include "engine/TransformTweens.h"
#include "engine/Tween.h"
#include "game/data/AudioController.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/Theme.h"
#include "game/screens/UIHome.h"
#include "game/screens/widgets/LogoPicture.h"

using engine::Action;
using engine::Color;
using engine::Ease;
using engine::Image;
using engine::InvokeAction;
using engine::Transform;
using engine::Tween;

namespace {

constexpr float kCoverSeconds = 0.5f;  // cover, hold and uncover take this long each

// A real-time alpha tween of an image; the image is its target, so destroying it ends the tween.
Tween FadeAlpha(Image* img, float to, float duration) {
    return engine::Tweening::To<float>([img] { return img->color.a; }, [img](float a) { img->color.a = a; },
                                       to, duration)
        .SetTarget(img)
        .SetUpdate(true);
}

void SetShown(Image* img, bool on) {
    if (img) img->gameObject()->SetActive(on);
}

}  // namespace

void FadeManager::Awake() {
    if (!instance) instance = this;
}

// The tween callbacks hold plain Image pointers, so the tweens are ended before the layer goes.
// The slot is cleared only by its holder: a second layer being destroyed must not unregister the
// first.
void FadeManager::OnDestroy() {
    KillTweens();
    if (instance.get() == this) instance = nullptr;
}

// The logo needs two kills because its tweens have two targets: the alpha tween is tied to the
// image, the scale and turn to its transform.
void FadeManager::KillTweens() {
    if (Image* img = imgFade.get()) engine::Tweening::KillTarget(img);
    if (Image* logo = imgLogo.get()) {
        engine::Tweening::KillTarget(logo);
        engine::DOKill(logo->transform());
    }
}

void FadeManager::Fade(Action onDoneFadeIn, Action onDoneFadeOut) {
    if (FadeManager* fm = instance.get()) {
        fm->FadeCover(std::move(onDoneFadeIn), std::move(onDoneFadeOut));
        return;
    }
    // No transition layer in this scene: the change behind it must still happen.
    InvokeAction(onDoneFadeIn);
    InvokeAction(onDoneFadeOut);
}

// The uncovering tween is created only when the covering one completes, so its 0.5 s delay counts
// from after the swap. Measured from the call, the cover is opaque at 0.5 s, starts to clear at
// 1.0 s and is clear at 1.5 s.
void FadeManager::FadeCover(Action onDoneFadeIn, Action onDoneFadeOut) {
    Image* img = imgFade.get();
    if (!img) {
        InvokeAction(onDoneFadeIn);
        InvokeAction(onDoneFadeOut);
        return;
    }
    img->color = Color(1, 1, 1, 0);
    SetShown(img, true);
    FadeAlpha(img, 1, kCoverSeconds).OnComplete([img, onDoneFadeIn, onDoneFadeOut] {
        InvokeAction(onDoneFadeIn);
        FadeAlpha(img, 0, kCoverSeconds).SetDelay(kCoverSeconds).OnComplete([img, onDoneFadeOut] {
            // The cover is still active during this callback, though fully transparent; FadeOut
            // does it the other way round and hides the cover before calling onDone.
            InvokeAction(onDoneFadeOut);
            SetShown(img, false);
        });
    });
}

// The cover stays active and opaque afterwards and keeps taking presses, so the caller has to
// follow with FadeOut or another fade that hides it.
void FadeManager::FadeIn(Action onDone) {
    Image* img = imgFade.get();
    if (!img) {
        InvokeAction(onDone);
        return;
    }
    img->color = Color(1, 1, 1, 0);
    SetShown(img, true);
    FadeAlpha(img, 1, kCoverSeconds).OnComplete([onDone] { InvokeAction(onDone); });
}

void FadeManager::FadeOut(Action onDone) {
    Image* img = imgFade.get();
    if (!img) {
        InvokeAction(onDone);
        return;
    }
    img->color = Color(1, 1, 1, 1);
    SetShown(img, true);
    FadeAlpha(img, 0, kCoverSeconds).SetDelay(kCoverSeconds).OnComplete([img, onDone] {
        SetShown(img, false);
        InvokeAction(onDone);
    });
}

void FadeManager::FadeInAnim(Action onDone) {
    Image* logo = imgLogo.get();
    if (!logo) {
        InvokeAction(onDone);
        return;
    }
    // The start pose is set before the logo is switched on, so it does not appear in the pose an
    // earlier animation left.
    Transform* t = logo->transform();
    t->SetLocalScale({5, 5, 5});
    t->SetLocalEulerZ(-90);
    logo->color = Color(1, 1, 1, 0);
    SetShown(logo, true);
    if (background) background->SetActive(true);
    // The alpha runs from 0.4 s to 0.6 s, so the logo is opaque before it lands at 0.8 s.
    FadeAlpha(logo, 1, 0.2f).SetDelay(0.4f);
    engine::DOLocalRotate(t, 0, 0.8f).SetUpdate(true);
    // OutBack runs past its target and returns, so the logo shrinks slightly below full size
    // before it settles at 1.
    engine::DOScale(t, 1.0f, 0.8f).SetEase(Ease::OutBack).SetUpdate(true).OnComplete([onDone] {
        InvokeAction(onDone);
    });
}

// Expects the logo and backdrop to be showing already, since it resets the pose but activates
// neither. Without a logo it still hides the backdrop, which would otherwise stay over the game.
void FadeManager::FadeOutAnim(Action onDone) {
    Image* logo = imgLogo.get();
    if (!logo) {
        if (background) background->SetActive(false);
        InvokeAction(onDone);
        return;
    }
    Transform* t = logo->transform();
    t->SetLocalScale({1, 1, 1});
    t->SetLocalEulerZ(0);
    logo->color = Color(1, 1, 1, 1);
    FadeAlpha(logo, 0, 0.2f).SetDelay(0.4f);
    engine::DOLocalRotate(t, 90, 0.8f).SetDelay(0.3f).SetUpdate(true);
    // The completion keeps its own reference to the backdrop, so it does not need the manager.
    engine::Ref<engine::GameObject> bg = background;
    engine::DOScale(t, 5.0f, 0.8f).SetEase(Ease::InBack).SetUpdate(true).OnComplete([logo, bg, onDone] {
        SetShown(logo, false);
        if (bg) bg->SetActive(false);
        InvokeAction(onDone);
    });
}

// The first callback may replace the screen that owns this layer, so the manager is checked again
// through the Ref before the logo flies out. If it is gone, onDoneFadeOut is not called.
void FadeManager::FadeAnim(Action onDoneFadeIn, Action onDoneFadeOut) {
    engine::Ref<FadeManager> self = this;
    FadeInAnim([self, onDoneFadeIn, onDoneFadeOut] {
        InvokeAction(onDoneFadeIn);
        if (FadeManager* fm = self.get()) fm->FadeOutAnim(onDoneFadeOut);
    });
}

// The home screen and the music change only once the logo is in, when the backdrop already hides
// the switch. If the manager has gone by then, nothing is loaded and neither callback runs.
void FadeManager::LoadScene(int sceneBuildIndex, Action onDoneFadeIn, Action onDoneFadeOut) {
    engine::Ref<FadeManager> self = this;
    FadeInAnim([self, sceneBuildIndex, onDoneFadeIn, onDoneFadeOut] {
        FadeManager* fm = self.get();
        if (!fm) return;
        if (Zorvin::UIHome* home = Zorvin::UIHome::instance.get()) home->DisplayPanelHome(false);
        if (Zorvin::AudioController* audio = Zorvin::AudioController::instance.get())
            audio->PlayInGameMusic();
        fm->StartCoroutine(fm->IE_LoadScene(sceneBuildIndex, onDoneFadeIn, onDoneFadeOut));
    });
}

// The callbacks are taken by value because the coroutine outlives the call that started it.
engine::IEnumerator FadeManager::IE_LoadScene(int sceneBuildIndex, Action onDoneFadeIn,
                                              Action onDoneFadeOut) {
    std::shared_ptr<engine::AsyncOperation> op =
        engine::SceneManager::LoadSceneAsync(sceneBuildIndex, engine::LoadSceneMode::Additive);
    op->allowSceneActivation = true;
    while (!op->isDone()) co_yield nullptr;
    // A scene can be made active only after it has loaded, so this has to follow the wait for
    // isDone.
    engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByBuildIndex(sceneBuildIndex));
    // Lets the current frame finish with the new scene in place before the owner's callback works
    // on it.
    co_yield engine::WaitForEndOfFrame{};
    InvokeAction(onDoneFadeIn);
    FadeOutAnim(std::move(onDoneFadeOut));
}

namespace Zorvin {

FadeManager* BuildFadeLayer(ScreenContext& ctx) {
    auto* layer = Theme::NewFill(ctx.root, "FadeManager");
    auto* fade = layer->gameObject()->AddComponent<FadeManager>();

    auto* bg = Theme::NewFill(layer->transform(), "Background");
    auto* sky = bg->gameObject()->AddComponent<Image>();
    sky->sprite = Theme::GradientSprite(Theme::Palette::SkyTop, Theme::Palette::SkyBottom);
    // The backdrop takes presses while the logo animates; the logo itself lets them through to it.
    sky->raycastTarget = true;
    fade->background = bg->gameObject();
    bg->gameObject()->SetActive(false);

    auto* logo = Theme::NewRect(layer->transform(), "Logo", {0.5f, 0.5f}, {0, 80}, {560, 560});
    fade->imgLogo = logo->gameObject()->AddComponent<Image>();
    fade->imgLogo->sprite = LogoSprite(512);
    fade->imgLogo->raycastTarget = false;
    logo->gameObject()->SetActive(false);

    // The cover takes every press while it shows, so nothing changes under it by hand.
    auto* cover = Theme::NewFill(layer->transform(), "Fade");
    fade->imgFade = cover->gameObject()->AddComponent<Image>();
    fade->imgFade->raycastTarget = true;
    cover->gameObject()->SetActive(false);
    return fade;
}

}  // namespace Zorvin
