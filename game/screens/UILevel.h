#pragma once
// The full list of the 108 levels, used instead of the level choice in quality-check builds.
// Won levels start directly; every other one costs a rewarded advertisement. The entries are
// made once per scene from the template, on pages of a paged scroll view; later showings only
// refresh their markers.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/ScrollRect.h"

namespace Zorvin {

class ChildLevel;

class UILevel : public engine::Component {
    ENGINE_COMPONENT(UILevel)
public:
    static constexpr int kEntriesPerPage = 12;
    // Level names are set in one size, the largest (up to kNameSize) at which the longest fits
    // the kNameWidth of its line.
    static constexpr float kNameSize = 36;
    static constexpr float kNameWidth = 220;

    engine::Ref<engine::GameObject> pnlSelectLevel;
    engine::Ref<engine::ScrollRect> scrollLevel;  // entries go inside its content's pages
    std::vector<engine::Ref<ChildLevel>> childSelectLevels;
    bool setup = false;
    engine::Ref<ChildLevel> preChildLevel;  // the template entry
    // A page of the content, copied for every kEntriesPerPage entries.
    engine::Ref<engine::GameObject> prePage;

    void DisplayPanelSelectLevel(bool enable);
    void OnClickButtonBack();
    // Sets every entry's name in the one size that lets the longest fit.
    void OneNameSize();

    static void DeclareFields(engine::FieldList<UILevel>& f);
};

struct ScreenContext;

// Builds the screen under the controller (ScreensScene.cpp lists it).
UILevel* BuildLevelScreen(ScreenContext& ctx);

}  // namespace Zorvin
