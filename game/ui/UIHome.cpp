#include "ui/UIHome.h"

namespace Zorvin {

void UIHome::Awake() {
    if (!instance) instance = this;
}

void UIHome::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void UIHome::DisplayPanelHome(bool enable) {
    if (pnlHome) pnlHome->SetActive(enable);
}

}  // namespace Zorvin
