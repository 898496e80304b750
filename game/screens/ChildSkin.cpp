/*
 * Drives one skin card from a stored SkinData record: SetUp fills the card, and Display then
 * derives its markers from that record, the current id and the unlocked list. The lasting state
 * lives in Manager, while the card holds only its record and its views. A press that changes the
 * choice writes to Manager first, then clears the selection marker on the shop's cards and sets
 * its own, so one card ends up marked. The reward callback follows the same order after adding the
 * id to the unlocked list.
 */
#include "game/screens/ChildSkin.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/Random.h"
#include "game/data/AudioController.h"
#include "game/data/Manager.h"
#include "game/screens/UISkin.h"
#include "game/screens/widgets/TextNotice.h"
#include "game/services/bridge/BridgeController.h"

namespace Zorvin {

using Brisalt::Bridge::BridgeController;

void ChildSkin::DeclareFields(engine::FieldList<ChildSkin>& f) {
    f.Ref("animSkin", &ChildSkin::animSkin);
    f.Ref("objLock", &ChildSkin::objLock);
    f.Ref("objSelected", &ChildSkin::objSelected);
    f.Ref("txtName", &ChildSkin::txtName);
    f.Ref("button", &ChildSkin::button);
}

void ChildSkin::Awake() {
    // Wired here, not in the template: a copied listener would call the template's card.
    if (button) button->onClick().AddListener([this] { OnClick(); });
}

// A card under a UISkin uses that one; a card elsewhere falls back to the shared instance. The
// result can be null, so callers check it.
UISkin* ChildSkin::Shop() const {
    if (UISkin* shop = GetComponentInParent<UISkin>()) return shop;
    return UISkin::instance.get();
}

void ChildSkin::SetUp(const SkinData& record) {
    skinData = record;
    if (txtName) txtName->text = record.name;
    if (Theme::SkeletonGraphic* head = animSkin.get()) {
        head->skeleton.SetSkin(SkinTypeName(record.type));
        char anim[16];
        // The range excludes 20, and %02d pads the draw: 7 gives "z-07-1-be". That is 9 characters
        // plus the terminator, well within the 16 of the buffer.
        std::snprintf(anim, sizeof anim, "z-%02d-1-be", engine::Random::Range(1, 20));
        head->state.SetAnimation(0, anim, true);
    }
}

bool ChildSkin::Owned(const std::vector<int>& unlockedIds) const {
    return skinData.type == kDefaultSkin ||
           std::find(unlockedIds.begin(), unlockedIds.end(), skinData.id) != unlockedIds.end();
}

// Both markers are cleared first, so a card that is displayed again keeps nothing from the last
// call. The current id is tested before ownership, so at most one marker is on.
void ChildSkin::Display(int currentId, const std::vector<int>& unlockedIds) {
    if (objLock) objLock->SetActive(false);
    if (objSelected) objSelected->SetActive(false);
    if (skinData.id == currentId) {
        if (objSelected) objSelected->SetActive(true);
    } else if (!Owned(unlockedIds)) {
        if (objLock) objLock->SetActive(true);
    }
}

void ChildSkin::UnSelect() {
    if (objSelected) objSelected->SetActive(false);
}

void ChildSkin::OnClick() {
    Manager* store = Manager::instance.get();
    if (store) {
        std::vector<int> unlocked = store->UnlockedSkins();
        const int id = skinData.id;
        if (Owned(unlocked)) {
            if (store->SkinId() != id) {
                store->SetIsUseSkin(true);
                store->SetSkinId(id);
                if (UISkin* shop = Shop())
                    for (auto& card : shop->childSkins)
                        if (card) card->UnSelect();
                if (objSelected) objSelected->SetActive(true);
            }
        } else {
            BridgeController* bridge = BridgeController::instance.get();
            if (!bridge || !bridge->IsRewardReady()) {
                TextNotice::ActiveNotice("Ad is not ready!");
            } else {
                engine::Ref<ChildSkin> self = this;
                // The answer may come after the card is gone, so the callback holds it through a
                // Ref and carries its own copies of the id and the list; mutable lets it append to
                // that list.
                bridge->ShowRewarded("unlockskin_shop", [self, unlocked, id]() mutable {
                    Manager* m = Manager::instance.get();
                    if (!m) return;
                    m->SetIsUseSkin(true);
                    unlocked.push_back(id);
                    m->SetUnlockedSkins(unlocked);
                    m->SetSkinId(id);
                    // The unlock and the choice are already stored here, so a missing card only
                    // skips the marker updates.
                    ChildSkin* card = self.get();
                    if (!card) return;
                    if (UISkin* shop = card->Shop())
                        for (auto& other : shop->childSkins)
                            if (other) other->UnSelect();
                    if (card->objLock) card->objLock->SetActive(false);
                    if (card->objSelected) card->objSelected->SetActive(true);
                });
            }
        }
    }
    if (AudioController* audio = AudioController::instance.get()) audio->PlaySoundButtonClick();
}

}  // namespace Zorvin
