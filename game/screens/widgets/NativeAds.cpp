/*
 * Builds the advertisement panels and keeps them hidden. BuildNativeAdPanels makes one full-size
 * layer with three holders on it and gives them to the controller; each holder keeps references to
 * the parts of its own panel. The holder object itself stays active, and only the panel below it
 * is switched off, by the builder, by Awake and by DisplayNativeAds.
 */
#include "game/screens/widgets/NativeAds.h"

#include "game/screens/ScreenParts.h"
#include "game/screens/Theme.h"
#include "game/screens/UIController.h"

void NativeAds::DeclareFields(engine::FieldList<NativeAds>& f) {
    f.Ref("nativeAds", &NativeAds::nativeAds);
    f.Ref("rawMainImage", &NativeAds::rawMainImage);
    f.Ref("rawIconImage", &NativeAds::rawIconImage);
    f.Ref("txtTitle", &NativeAds::txtTitle);
    f.Ref("txtDescription", &NativeAds::txtDescription);
    f.Ref("txtButton", &NativeAds::txtButton);
}

void NativeAds::Awake() {
    // Later holders leave the shared reference alone, so with several holders it names just one of
    // them.
    if (!instance) instance = this;
    if (nativeAds) nativeAds->SetActive(false);
}

void NativeAds::OnDestroy() {
    // Only the holder that owns the shared reference clears it; destroying another one must not.
    if (instance.get() == this) instance = nullptr;
}

void NativeAds::DisplayNativeAds(bool /*enable*/) {
    if (nativeAds) nativeAds->SetActive(false);
}

namespace Zorvin {

namespace {

// A card at the bottom of the screen: picture, icon, title, description and action.
NativeAds* BuildHolder(engine::Transform* parent, const char* name) {
    namespace Palette = Theme::Palette;
    // The holder fills its parent, so the panel's bottom-centre anchor refers to the whole layer.
    auto* holderRect = Theme::NewFill(parent, name);
    auto* holder = holderRect->gameObject()->AddComponent<NativeAds>();
    auto* panel = Theme::NewRect(holderRect->transform(), "nativeAds", {0.5f, 0}, {0, 250}, {1000, 300});
    Theme::AddPanel(panel, Palette::Panel, Palette::PanelLip, 36);
    holder->nativeAds = panel->gameObject();
    // Both pictures share one look and differ in name and placement. They ignore raycasts, so they
    // do not take presses themselves.
    auto image = [&](const char* n, engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size) {
        auto* img = Theme::NewRect(panel->transform(), n, anchor, pos, size)
                        ->gameObject()
                        ->AddComponent<engine::Image>();
        img->color = Palette::PanelInset;
        img->cornerRadius = 20;
        img->raycastTarget = false;
        return img;
    };
    holder->rawMainImage = image("MainImage", {0, 0.5f}, {150, 0}, {240, 240});
    holder->rawIconImage = image("Icon", {0, 1}, {330, -70}, {90, 90});
    // Texts start empty, so the panel has its layout but no content of its own.
    holder->txtTitle =
        Theme::AddText(Theme::NewRect(panel->transform(), "Title", {0.5f, 1}, {170, -70}, {500, 70}), "",
                       Theme::FontSize::Body, Palette::Ink, engine::TextAnchor::MiddleLeft);
    holder->txtDescription =
        Theme::AddText(Theme::NewRect(panel->transform(), "Description", {0.5f, 0.5f}, {120, -10}, {600, 80}),
                       "", Theme::FontSize::Small, Palette::InkSoft, engine::TextAnchor::MiddleLeft, false);
    auto* action = Theme::NewRect(panel->transform(), "Button", {1, 0}, {-150, 60}, {240, 80});
    Theme::AddPanel(action, Palette::Green, Palette::GreenLip, 40);
    holder->txtButton = Theme::AddText(Theme::NewFill(action->transform(), "Text"), "",
                                       Theme::FontSize::Small, Palette::White);
    // The panel is assigned after the component was added, so it is hidden here directly rather
    // than relying on Awake to have seen it.
    panel->gameObject()->SetActive(false);
    return holder;
}

}  // namespace

void BuildNativeAdPanels(ScreenContext& ctx) {
    auto* layer = Theme::NewFill(ctx.root, "NativeAds");
    NativeAds* menus = BuildHolder(layer->transform(), "NativeAdsMenu");
    NativeAds* inGame = BuildHolder(layer->transform(), "NativeAdsInGame");
    NativeAds* win = BuildHolder(layer->transform(), "NativeAdsWin");
    // Without a controller the holders are still built; only the wiring is skipped.
    if (UIController* ui = ctx.controller) {
        ui->nativeAds = menus;
        ui->nativeAdInGame = inGame;
        ui->nativeAdWin = win;
    }
}

}  // namespace Zorvin
