#pragma once
// The home screen: the menu between levels.
#include "engine/GameObject.h"

namespace Zorvin {

class UIHome : public engine::Component {
    ENGINE_COMPONENT(UIHome)
public:
    static inline engine::Ref<UIHome> instance;

    engine::Ref<engine::GameObject> pnlHome;

    void DisplayPanelHome(bool enable);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Zorvin
