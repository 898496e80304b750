#pragma once
// The level choice: three cards, each a random unplayed level, one of them costing a rewarded
// advertisement. While the player is new the cards come from a fixed list of easy levels. The
// cards are drawn anew every time the panel is shown.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace Zorvin {

class ChildSelectLevel;

class UISelectLevel : public engine::Component {
    ENGINE_COMPONENT(UISelectLevel)
public:
    engine::Ref<engine::GameObject> pnlSelectLevel;
    std::vector<engine::Ref<ChildSelectLevel>> childSelectLevels;  // exactly three
    // The levels a new player is offered; the level tools mark them in their reports.
    static inline const std::vector<int> kLevelsEasy{1,  2,  4,  10, 13, 15, 18, 21, 22, 23,
                                                     25, 26, 31, 32, 41, 47, 52, 53, 54};
    std::vector<int> levelsEasy = kLevelsEasy;

    void DisplayPanelSelectLevel(bool enable);
    // The levels the cards are drawn from; a new list on every call.
    std::vector<int> GetUnplayLevels() const;
    void OnClickButtonBack();

    static void DeclareFields(engine::FieldList<UISelectLevel>& f);
};

struct ScreenContext;

// Builds the screen under the controller (ScreensScene.cpp lists it).
UISelectLevel* BuildSelectLevelScreen(ScreenContext& ctx);

}  // namespace Zorvin
