#pragma once
// One card of the skin shop: the skin on an animated head, a lock marker while the skin is
// locked and a selection marker while it is the chosen one. Pressing the card chooses an
// unlocked skin, or unlocks a locked one for a rewarded advertisement (and chooses it).
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "game/data/SkinDataSO.h"
#include "game/screens/Theme.h"
#include "game/screens/widgets/ButtonScale.h"

namespace Zorvin {

class UISkin;

class ChildSkin : public engine::Component {
    ENGINE_COMPONENT(ChildSkin)
public:
    SkinData skinData;
    engine::Ref<Theme::SkeletonGraphic> animSkin;  // the head
    engine::Ref<engine::GameObject> objLock;
    engine::Ref<engine::GameObject> objSelected;
    engine::Ref<engine::Text> txtName;  // the skin's display name, when the card has one
    engine::Ref<ButtonScale> button;    // the card's control; pressing it calls OnClick

    // Stores the record, dresses the head in its skin and starts a random worried face
    // ("z-01-1-be" to "z-19-1-be"), looping.
    void SetUp(const SkinData& record);
    // Markers from the stored choice: selected when the card's id is currentId, else locked
    // when the card is not owned.
    void Display(int currentId, const std::vector<int>& unlockedIds);
    void UnSelect();
    // An owned card is chosen at once; a locked one is unlocked for a rewarded advertisement.
    void OnClick();
    // The default look, or an id among unlockedIds.
    bool Owned(const std::vector<int>& unlockedIds) const;

    static void DeclareFields(engine::FieldList<ChildSkin>& f);
    void Awake() override;

private:
    UISkin* Shop() const;
};

}  // namespace Zorvin
