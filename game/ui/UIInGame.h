#pragma once
// The overlay shown while a level is played.
#include "data/SkinDataSO.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace Zorvin {

class UIInGame : public engine::Component {
    ENGINE_COMPONENT(UIInGame)
public:
    static inline engine::Ref<UIInGame> instance;

    engine::Ref<engine::GameObject> pnlInGame;
    engine::Ref<engine::GameObject> buttonChooseLevelSkinObject;

    void DisplayPanelInGame(bool enable);
    void HideButtonLevelSkin();
    // pos: local position on the screen canvas.
    void ShowButtonLevelSkin(SkinType skinType, engine::Vector3 pos);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Zorvin
