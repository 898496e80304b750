/*
 * Builds the loading scene in code and wires its parts together. The services come first: a hub
 * object carrying the analytics and advertising adapters, then the promotion catalogue and the
 * remote configuration. The canvas follows, with the logo, the captions and the progress bar,
 * whose changing parts are handed to the loader. Building loads nothing: control reaches the
 * loader through the consent step's callback. The logo's entrance runs beside this on its own
 * component, driven by the fade layer's callback.
 */
#include "app/scenes/LoadingSceneBuilder.h"

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/TransformTweens.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UITweens.h"
#include "game/screens/FadeManager.h"
#include "game/screens/LoadingManager.h"
#include "game/screens/Theme.h"
#include "game/screens/widgets/CheckSizeCanvas.h"
#include "game/screens/widgets/FPSDisplay.h"
#include "game/screens/widgets/LogoPicture.h"
#include "game/services/CMP.h"
#include "game/services/CommunityController.h"
#include "game/services/FacebookController.h"
#include "game/services/InAppReviewManager.h"
#include "game/services/adapters/AdmobController.h"
#include "game/services/adapters/MaxManager.h"
#include "game/services/bridge/AnalyticsManager.h"
#include "game/services/bridge/BridgeController.h"
#include "game/services/bridge/RemoteConfig.h"
#include "game/services/promotion_catalogue/CrossPromotionManager.h"

namespace Zorvin {

using engine::Color;
namespace Palette = Theme::Palette;

namespace {

// Plays the logo's entrance when the scene starts: the logo flies in, then the name and the
// tag line fade in and the logo keeps breathing while the bar fills.
class LogoIntro : public engine::Component {
    ENGINE_COMPONENT(LogoIntro)
public:
    engine::Ref<FadeManager> fade;
    // The name and the tag line, each under its own group: a group fades outlines too.
    engine::Ref<engine::CanvasGroup> title;
    engine::Ref<engine::CanvasGroup> tagLine;
    static void DeclareFields(engine::FieldList<LogoIntro>& f) {
        f.Ref("fade", &LogoIntro::fade);
        f.Ref("title", &LogoIntro::title);
        f.Ref("tagLine", &LogoIntro::tagLine);
    }

    // The captions are hidden here and come back only in Landed, which the fade layer calls when
    // its animation is done. Without a fade reference that call never comes and both stay at alpha
    // 0, whereas a missing caption group is merely skipped.
    void Start() override {
        for (engine::CanvasGroup* g : {title.get(), tagLine.get()})
            if (g) g->alpha = 0;
        // The callback holds a Ref and tests it, because the scene may be gone by the time the
        // animation ends.
        engine::Ref<LogoIntro> self = this;
        if (FadeManager* fm = fade.get())
            fm->FadeInAnim([self] {
                if (LogoIntro* intro = self.get()) intro->Landed();
            });
    }

    // The breathing tween loops without end, so it has to be killed with the scene; the caption
    // fades end by themselves.
    void OnDestroy() override {
        if (fade && fade->imgLogo) engine::DOKill(fade->imgLogo->transform());
    }

private:
    // The tag line starts 0.2 s after the name, so the name is fully shown at 0.35 s and the tag
    // line at 0.55 s.
    void Landed() {
        if (engine::CanvasGroup* g = title.get()) engine::DOFade(g, 1, 0.35f).SetUpdate(true);
        if (engine::CanvasGroup* g = tagLine.get())
            engine::DOFade(g, 1, 0.35f).SetDelay(0.2f).SetUpdate(true);
        // Yoyo plays each second loop backwards, so one breath takes 1.8 s; at scale 1.04 the 500
        // unit logo is 520 units wide.
        if (fade && fade->imgLogo)
            engine::DOScale(fade->imgLogo->transform(), 1.04f, 0.9f)
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetUpdate(true);
    }
};

}  // namespace

// Looks the hub up on the object itself, so the hub component must be added before this is called.
// Without one, the review and community components are still added, but no social component is.
void AddReviewAndLinks(engine::GameObject* hubObject) {
    hubObject->AddComponent<TolviMobileAds::InAppReviewManager>();
    auto* community = hubObject->AddComponent<TolviMobileAds::CommunityController>();
    if (auto* hub = hubObject->GetComponent<Brisalt::Bridge::BridgeController>()) {
        hub->Communnity = community;
        hub->Facebook = hubObject->AddComponent<TolviMobileAds::FacebookController>();
    }
    // Failing settings cost only the store and social pages: the error is logged and the rest of
    // the scene is still built.
    try {
        community->LoadSettings();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string(e.what()) + "; the store and social pages cannot be opened");
    }
}

void BuildLoadingServices(const GameSceneOptions& options) {
    // The hub wakes first (it counts the launch), then the remote configuration starts the
    // analytics platform and raises the hub's isCheckFirebase. The two advertising adapters live
    // under the hub and outlive the scene with it. The promotion catalogue is there before the
    // fetch completes, so the hub finds it to write the remote values into.
    Brisalt::Bridge::BridgeController::frameTimeDisplay = &FPSDisplay::ShowOn;
    engine::GameObject* hubObject = engine::GameObject::Create("BridgeController");
    auto* hub = hubObject->AddComponent<Brisalt::Bridge::BridgeController>();
    hub->testGame = options.testAds;
    hub->analytics = engine::GameObject::Create("AnalyticsManager", hubObject->transform())
                         ->AddComponent<Brisalt::Bridge::AnalyticsManager>();
    auto* max = engine::GameObject::Create("MaxManager", hubObject->transform())
                    ->AddComponent<TolviMobileAds::MaxManager>();
    // Each adapter loads its settings before the hub gets its pointer, so the hub is not handed an
    // unconfigured one.
    max->LoadSettings();
    hub->AdsManager = max;
    auto* admob = engine::GameObject::Create("AdmobController", hubObject->transform())
                      ->AddComponent<TolviMobileAds::AdmobController>();
    admob->LoadSettings();
    hub->Admob = admob;
    AddReviewAndLinks(hubObject);
    // These two are made without the hub as parent, unlike the adapters, so they are not destroyed
    // along with its object.
    engine::GameObject::Create("CrossPromotionManager")
        ->AddComponent<Brisalt::CrossPromotion::CrossPromotionManager>();
    engine::GameObject::Create("RemoteConfig")->AddComponent<Brisalt::Bridge::RemoteConfig>();
}

void BuildLoadingScene(engine::Scene&, const GameSceneOptions& options) {
    BuildLoadingServices(options);

    engine::GameObject* root = engine::GameObject::Create("Canvas");
    root->AddComponent<engine::Canvas>();
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    // The sizes and positions below are in units of this resolution: the 860 unit bar leaves 110
    // units free on either side of a 1080 wide screen.
    scaler->referenceResolution = {1080, 1920};
    root->AddComponent<CheckSizeCanvas>();
    engine::RectTransform* canvas = engine::RectTransform::Of(root);

    Theme::AddMenuBackdrop(Theme::NewFill(canvas->transform(), "Backdrop"));

    // The logo: the fade layer's logo animation plays it in.
    auto* logoLayer = Theme::NewFill(canvas->transform(), "Logo");
    auto* fade = logoLayer->gameObject()->AddComponent<FadeManager>();
    auto* logo = Theme::NewRect(logoLayer->transform(), "ImgLogo", {0.5f, 0.5f}, {0, 380}, {500, 500});
    fade->imgLogo = logo->gameObject()->AddComponent<engine::Image>();
    fade->imgLogo->sprite = LogoSprite(512);
    fade->imgLogo->raycastTarget = false;
    // Only the image's object starts inactive. The fade manager and the intro sit on its parent
    // layer, which stays active. Nothing in this builder switches the logo on again.
    logo->gameObject()->SetActive(false);

    auto* title = Theme::AddCaption(
        Theme::NewRect(canvas->transform(), "Title", {0.5f, 0.5f}, {0, -80}, {1000, 190}), "SNAPDOLL", 150);
    title->outlineWidth = 12;
    title->shadowOffset = 12;
    auto* tag =
        Theme::AddCaption(Theme::NewRect(canvas->transform(), "TagLine", {0.5f, 0.5f}, {0, -200}, {1000, 90}),
                          "Throw it. Break it. Win!", Theme::FontSize::Body);
    tag->color = Palette::Yellow;

    auto* intro = logoLayer->gameObject()->AddComponent<LogoIntro>();
    intro->fade = fade;
    intro->title = title->gameObject()->AddComponent<engine::CanvasGroup>();
    intro->tagLine = tag->gameObject()->AddComponent<engine::CanvasGroup>();

    // The bar: a dark track, the green fill cut by fill amount, and a gloss on it that the
    // slider stretches with its value.
    // The loader starts once consent is settled: the consent step's completion calls LoadScene,
    // which starts the advertising SDKs and then loads the game scene.
    auto* loader = engine::GameObject::Create("Loader", root->transform())->AddComponent<LoadingManager>();
    auto* consent = engine::GameObject::Create("CMP")->AddComponent<Pimzap::CMP>();
    // The consent object stands outside the canvas and can outlive the loader, so the listener
    // holds a Ref and does nothing once the loader is gone. This is the builder's only call of
    // LoadScene.
    engine::Ref<LoadingManager> loaderRef = loader;
    consent->consentCallback.AddListener([loaderRef] {
        if (LoadingManager* l = loaderRef.get()) l->LoadScene();
    });
    auto* caption =
        Theme::AddCaption(Theme::NewRect(canvas->transform(), "TxtLoading", {0.5f, 0}, {0, 420}, {600, 100}),
                          "Loading   ", Theme::FontSize::Heading - 10);
    // Left alignment keeps the start of the word in place when the length of the text changes.
    caption->alignment = engine::TextAnchor::MiddleLeft;
    caption->rectTransform()->SetAnchoredPosition({90, 420});
    loader->txtLoading = caption;

    auto* bar = Theme::NewRect(canvas->transform(), "Progress", {0.5f, 0}, {0, 300}, {860, 92});
    // The radius of 46 is half the bar's height of 92, which makes the ends full half circles.
    auto* track = Theme::AddPanel(bar, Color::FromRGB(0x1D2A44, 0.55f), Color::FromRGB(0x0B1830, 0.4f), 46);
    track->lipHeight = 0;
    track->shadowOffset = 0;
    track->raycastTarget = false;
    auto* area = Theme::NewFill(bar->transform(), "FillArea");
    // The inset of 12 on each side leaves 836 by 68 units, so the fill's radius of 34 is again
    // half its height and its ends run parallel to the track's.
    area->SetOffsetMin({12, 12});
    area->SetOffsetMax({-12, -12});
    auto* fillImg = Theme::NewFill(area->transform(), "Fill")->gameObject()->AddComponent<engine::Image>();
    fillImg->color = Palette::Green;
    fillImg->cornerRadius = 34;
    fillImg->type = engine::Image::Type::Filled;
    fillImg->fillMethod = engine::FillMethod::Horizontal;
    fillImg->fillAmount = 0;
    fillImg->raycastTarget = false;
    // The loader gets the fill, the slider and the percentage separately. Nothing here ties them
    // together, so a new progress value has to be written to all three.
    loader->progessValue = fillImg;

    auto* handle = Theme::NewFill(area->transform(), "SliderFill");
    // Both anchors start at the left edge, so the strip has no width until the slider moves the
    // right one: at half its range it covers 418 of the 836 units.
    handle->SetAnchors({0, 0}, {0, 1});
    auto* gloss = Theme::NewFill(handle->transform(), "Gloss");
    // These offsets leave a band from 36 to 58 in the height of 68. It is 22 units high, hence the
    // radius of 11, and 28 units narrower than the strip.
    gloss->SetOffsetMin({14, 36});
    gloss->SetOffsetMax({-14, -10});
    auto* glossImg = gloss->gameObject()->AddComponent<engine::Image>();
    glossImg->color = Color(1, 1, 1, 0.3f);
    glossImg->cornerRadius = 11;
    glossImg->raycastTarget = false;
    auto* slider = bar->gameObject()->AddComponent<engine::Slider>();
    slider->fillRect = handle;
    // The slider only displays progress. It takes no input, and without a transition its disabled
    // state does not change how it looks.
    slider->SetInteractable(false);
    slider->transition = engine::Selectable::Transition::None;
    loader->progress = slider;

    auto* pct =
        Theme::AddCaption(Theme::NewRect(bar->transform(), "TxtProgress", {0.5f, 0.5f}, {0, 2}, {300, 80}),
                          "0%", Theme::FontSize::Body);
    pct->outlineWidth = 5;
    pct->shadowOffset = 0;
    loader->txtProgress = pct;
}

void RegisterLoadingScene(const GameSceneOptions& options) {
    // The options are captured by value because the scene is built later, when the caller's
    // object, possibly the temporary default argument, no longer exists.
    engine::SceneManager::RegisterScene(kLoadingSceneIndex, "Loading", [options](engine::Scene& scene) {
        BuildLoadingScene(scene, options);
    });
}

}  // namespace Zorvin
