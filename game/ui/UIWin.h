#pragma once
// The win screen shown after a level is won.
#include "engine/GameObject.h"

namespace Zorvin {

class UIWin : public engine::Component {
    ENGINE_COMPONENT(UIWin)
public:
    static inline engine::Ref<UIWin> instance;

    engine::Ref<engine::GameObject> pnlWin;

    void DisplayPanelWin(bool enable);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Zorvin
