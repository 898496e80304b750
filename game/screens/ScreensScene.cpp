#include "game/screens/ScreensScene.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "game/screens/FadeManager.h"
#include "game/screens/Theme.h"
#include "game/screens/UIConnectionError.h"
#include "game/screens/UIController.h"
#include "game/screens/UIHome.h"
#include "game/screens/UIInGame.h"
#include "game/screens/UILevel.h"
#include "game/screens/UISelectLevel.h"
#include "game/screens/UISetting.h"
#include "game/screens/UISkin.h"
#include "game/screens/UISkinOffer.h"
#include "game/screens/UIWin.h"
#include "game/screens/promotion_placements/CrossPromotionManager.h"
#include "game/screens/widgets/NativeAds.h"
#include "game/screens/widgets/TextNotice.h"

namespace Zorvin {

namespace {

// A builder as the table holds it, whatever the builder returns.
template <auto Build>
void Screen(ScreenContext& ctx) {
    Build(ctx);
}

using ScreenBuilder = void (*)(ScreenContext&);

// Every screen of the game scene, bottom first.
constexpr ScreenBuilder kScreens[] = {
    Screen<BuildHomeScreen>,
    Screen<BuildInGameScreen>,
    Screen<BuildWinScreen>,
    Screen<BuildSelectLevelScreen>,
    Screen<BuildLevelScreen>,
    Screen<BuildSkinScreen>,
    Screen<BuildSkinOfferScreen>,
    Screen<BuildSettingScreen>,
    Screen<BuildCrossPromotion>,         // places on the home, win and settings screens
    Screen<BuildConnectionErrorScreen>,  // over every screen and promotion
    Screen<BuildNativeAdPanels>,
    Screen<BuildNoticeLayer>,  // over the native-ad panels
    Screen<BuildFadeLayer>,    // the fade covers everything
};

}  // namespace

UIController* BuildScreens() {
    engine::GameObject* canvasObj = engine::GameObject::Create("ScreenCanvas");
    auto* canvas = canvasObj->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 10;
    auto* scaler = canvasObj->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    // Narrow phones keep the layout's width, wider screens its height.
    const float aspect = static_cast<float>(engine::Screen::width()) /
                         static_cast<float>(std::max(1, engine::Screen::height()));
    scaler->matchWidthOrHeight = aspect < 0.55f ? 0.0f : 1.0f;
    engine::GameObject::Create("EventSystem", canvasObj->transform())->AddComponent<engine::EventSystem>();

    engine::RectTransform* root = Theme::NewFill(canvasObj->transform(), "UIController");
    auto* controller = root->gameObject()->AddComponent<UIController>();
    controller->canvas = canvas;

    ScreenContext ctx{canvas, root->transform(), controller};
    for (ScreenBuilder build : kScreens) build(ctx);
    return controller;
}

}  // namespace Zorvin
