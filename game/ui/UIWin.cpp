#include "ui/UIWin.h"

namespace Zorvin {

void UIWin::Awake() {
    if (!instance) instance = this;
}

void UIWin::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void UIWin::DisplayPanelWin(bool enable) {
    if (pnlWin) pnlWin->SetActive(enable);
}

}  // namespace Zorvin
