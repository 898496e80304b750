#include "ui/UIInGame.h"

namespace Zorvin {

void UIInGame::Awake() {
    if (!instance) instance = this;
}

void UIInGame::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void UIInGame::DisplayPanelInGame(bool enable) {
    if (pnlInGame) pnlInGame->SetActive(enable);
}

void UIInGame::HideButtonLevelSkin() {
    if (buttonChooseLevelSkinObject) buttonChooseLevelSkinObject->SetActive(false);
}

void UIInGame::ShowButtonLevelSkin(SkinType, engine::Vector3) {
    if (buttonChooseLevelSkinObject) buttonChooseLevelSkinObject->SetActive(true);
}

}  // namespace Zorvin
