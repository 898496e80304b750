#pragma once
// Where the promotion videos of the home and win screens appear. Until the promotion
// catalogue is wired in there is nothing to show; the calls are recorded.
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace Brisalt {

class CrossPromotionManager : public engine::Component {
    ENGINE_COMPONENT(CrossPromotionManager)
public:
    static inline engine::Ref<CrossPromotionManager> instance;

    void ShowVideoMenu() { calls.push_back("ShowVideoMenu"); }
    void ShowVideoWin() { calls.push_back("ShowVideoWin"); }
    void _PressedCloseVideoMain() { calls.push_back("_PressedCloseVideoMain"); }
    void _PressedCloseVideoWin() { calls.push_back("_PressedCloseVideoWin"); }

    std::vector<std::string> calls;

    void Awake() override {
        if (!instance) instance = this;
    }
    void OnDestroy() override {
        if (instance.get() == this) instance = nullptr;
    }
};

}  // namespace Brisalt
