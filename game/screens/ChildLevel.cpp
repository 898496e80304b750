/*
 * Runs one entry of the level list, from filling in its preview to starting its level. SetUp
 * stores the level number that Display then looks up among the won levels, so SetUp has to come
 * first. The resulting isAds flag decides whether a press leads straight to LoadLevel or through a
 * rewarded advertisement.
 */
#include "game/screens/ChildLevel.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "game/data/AudioController.h"
#include "game/gameplay/GameplayController.h"
#include "game/screens/ChildSelectLevel.h"
#include "game/screens/StickmanUI.h"
#include "game/screens/UIController.h"
#include "game/screens/UIInGame.h"
#include "game/screens/UILevel.h"
#include "game/screens/widgets/TextNotice.h"
#include "game/services/bridge/BridgeController.h"

namespace Zorvin {

using Brisalt::Bridge::BridgeController;
using RagdollBreak::GameplayController;

void ChildLevel::Awake() {
    // The listener keeps a Ref instead of a bare this and resolves it at each press, so an entry
    // that is gone is skipped.
    engine::Ref<ChildLevel> self = this;
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.AddListener([self] {
            if (ChildLevel* entry = self.get()) entry->OnClick();
        });
}

void ChildLevel::DeclareFields(engine::FieldList<ChildLevel>& f) {
    f.Ref("txtName", &ChildLevel::txtName);
    f.Ref("imgPreview", &ChildLevel::imgPreview);
    f.Ref("ads", &ChildLevel::ads);
    f.Ref("stickmanUI", &ChildLevel::stickmanUI);
    f.Ref("txtNumber", &ChildLevel::txtNumber);
    f.Ref("placeholder", &ChildLevel::placeholder);
}

void ChildLevel::SetUp(int level_) {
    level = level_;
    ShowLevelPreview(level, imgPreview.get(), placeholder.get(), txtName.get(), txtNumber.get(),
                     stickmanUI.get());
}

void ChildLevel::Display(const std::vector<int>& playedLevels) {
    // With won levels {1, 2}, level 3 is not found and gets the marker, while level 2 does not; an
    // empty list marks every entry.
    isAds = std::find(playedLevels.begin(), playedLevels.end(), level) == playedLevels.end();
    if (ads) ads->SetActive(isAds);
}

void ChildLevel::OnClick() {
    BridgeController* bridge = BridgeController::instance.get();
    if (!isAds) {
        LoadLevel();
    } else if (bridge && !bridge->IsRewardReady()) {
        // A locked entry stays locked here: the player sees the notice and no level starts.
        TextNotice::ActiveNotice(UIInGame::kAdNotReady);
    } else if (bridge) {
        engine::Ref<ChildLevel> self = this;
        bridge->ShowRewarded("unlocklevel", [self] {
            if (ChildLevel* entry = self.get()) entry->LoadLevel();
        });
    }
    // Reached from every branch, even when the entry is locked and there is no bridge.
    if (AudioController* audio = AudioController::instance.get()) audio->PlaySoundButtonClick();
}

void ChildLevel::LoadLevel() {
    if (GameplayController* gameplay = GameplayController::instance.get()) gameplay->Init(level);
    if (AudioController* audio = AudioController::instance.get()) audio->PlayInGameMusic();
    if (UIController* ui = UIController::instance.get())
        if (UILevel* list = ui->UILevel()) list->DisplayPanelSelectLevel(false);
}

}  // namespace Zorvin
