#pragma once
// A dialog that offers one random locked skin for a rewarded advertisement. Unlocking chooses
// the skin too, so the ragdoll wears it from the next level on.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "game/data/SkinDataSO.h"
#include "game/screens/StickmanUI.h"

namespace Zorvin {

class UISkinOffer : public engine::Component {
    ENGINE_COMPONENT(UISkinOffer)
public:
    static inline engine::Ref<UISkinOffer> instance;  // the first that woke

    engine::Ref<engine::GameObject> pnlSkinOffer;
    engine::Ref<engine::Transform> dialogSkinOffer;  // punched when shown
    engine::Ref<engine::Text> txtSkinName;
    engine::Ref<StickmanUI> stickmanUI;
    SkinType skinTypeToUnlock = SkinType::basic;

    // true: offers a random locked skin; with none locked the dialog stays hidden. false: hides.
    void DisplayPanelSkinOffer(bool enable);
    // Rewarded "unlockskin_win"; on reward the offered skin is unlocked and chosen.
    void OnClickButtonUnlock();
    void OnClickButtonClose();

    static void DeclareFields(engine::FieldList<UISkinOffer>& f);
    void Awake() override;
    void OnDestroy() override;
};

struct ScreenContext;

// Builds the skin offer, hidden, as the next screen of the controller.
UISkinOffer* BuildSkinOfferScreen(ScreenContext& ctx);

}  // namespace Zorvin
