#pragma once
// The home screen, the menu between levels: play, settings and skins, menu music, the
// collapsible banner and the promotion video of the menu.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace Zorvin {

class StickmanUI;

class UIHome : public engine::Component {
    ENGINE_COMPONENT(UIHome)
public:
    static inline engine::Ref<UIHome> instance;  // the first that woke

    engine::Ref<engine::GameObject> pnlHome;
    // Decoration: the figure on the menu and the caption under the play button.
    engine::Ref<StickmanUI> stickmanUI;
    engine::Ref<engine::Text> txtNext;

    void DisplayPanelHome(bool enable);
    // Dresses the menu figure in the skin the next level will use (after a choice in the shop).
    void RefreshFigure();
    void OnClickButtonSetting();
    void OnClickButtonSkin();
    void OnClickButtonPlay();

    void Awake() override;
    void OnDestroy() override;
    static void DeclareFields(engine::FieldList<UIHome>& f);
};

struct ScreenContext;

// Builds the screen under the controller (ScreensScene.cpp lists it).
UIHome* BuildHomeScreen(ScreenContext& ctx);

}  // namespace Zorvin
