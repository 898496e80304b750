#pragma once
// The skin shop: a scrolling grid with one card per skin of the catalogue, in catalogue order.
// It also answers the lookups between catalogue ids, skin types and names that the ragdoll and
// the other screens use.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "game/data/SkinDataSO.h"
#include "game/screens/ChildSkin.h"

namespace Zorvin {

class UISkin : public engine::Component {
    ENGINE_COMPONENT(UISkin)
public:
    static inline engine::Ref<UISkin> instance;  // the first that woke

    SkinDataSO skinDataSO;  // the catalogue; its order is the shop's order
    engine::Ref<engine::GameObject> pnlSkin;
    engine::Ref<engine::CanvasGroup> canvasGroup;    // fades the shop in
    engine::Ref<engine::ScrollRect> scrollSkin;      // cards go into its content
    engine::Ref<ChildSkin> preChildSkin;             // template card
    std::vector<engine::Ref<ChildSkin>> childSkins;  // created cards, catalogue order
    bool setUp = false;

    // Shows the shop (cards created the first time, markers refreshed from the stored choice
    // every time, faded in over 0.5 s of real time) or hides it.
    void DisplayPanelSkin(bool enable);
    // Linear searches of the catalogue; the first match wins.
    SkinType GetSkinTypeById(int skinId) const;    // basic when no record has the id
    int GetSkinIdByType(SkinType type) const;      // -1 when no record shows the type
    std::string GetSkinName(SkinType type) const;  // empty when no record shows the type
    // Interstitial "skin_back", then the shop closes.
    void OnClickButtonBack();

    static void DeclareFields(engine::FieldList<UISkin>& f);
    void Awake() override;
    void OnDestroy() override;
};

struct ScreenContext;

// Builds the skin shop, hidden, as the next screen of the controller (catalogue from the
// assets folder). Registered with the screen builders.
UISkin* BuildSkinScreen(ScreenContext& ctx);

}  // namespace Zorvin
