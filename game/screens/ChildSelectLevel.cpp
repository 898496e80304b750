/*
 * Fills a level's preview and runs the choice card that starts that level. ShowLevelPreview is a
 * free function working on plain pointers, so cards of different classes can share it, and it
 * skips any widget that is null. For the card, SetUp stores the level and the caller's isAds
 * decision, which OnClick later reads to choose between LoadLevel and a rewarded advertisement.
 */
#include "game/screens/ChildSelectLevel.h"

#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "game/data/AudioController.h"
#include "game/data/level/LevelHeader.h"
#include "game/gameplay/GameplayController.h"
#include "game/screens/StickmanUI.h"
#include "game/screens/UIController.h"
#include "game/screens/UIInGame.h"
#include "game/screens/UISelectLevel.h"
#include "game/screens/widgets/TextNotice.h"
#include "game/services/bridge/BridgeController.h"

namespace Zorvin {

using Brisalt::Bridge::BridgeController;
using RagdollBreak::GameplayController;

void ShowLevelPreview(int level, engine::Image* preview, engine::GameObject* placeholder, engine::Text* name,
                      engine::Text* number, StickmanUI* figure) {
    const std::string icon = "IconLevels/" + std::to_string(level);
    // Level 7 gives the key "IconLevels/7", checked with the .png extension. The result drives the
    // sprite, its colour and the placeholder together, so picture and placeholder are not shown at
    // once.
    const bool hasPicture = engine::Resources::Exists(icon, {".png"});
    if (preview) {
        // Sprite and colour are assigned in both cases, so a card set up again for another level
        // doesn't keep the earlier picture or tint.
        preview->sprite = hasPicture ? engine::Sprite::Load(icon) : nullptr;
        preview->color = hasPicture ? engine::Color::white() : engine::Color::FromRGB(0xCFE8F7);
    }
    if (placeholder) placeholder->SetActive(!hasPicture);
    if (number) number->text = "Level " + std::to_string(level);
    // Only the level file's map properties are read, nothing is built. A level that cannot be
    // read is named in the log and shown by its number alone; starting it reports the same
    // error from the gameplay side.
    try {
        // The header is read before the figure or name is touched, so a runtime_error thrown here
        // leaves both for the handler to reset. Exceptions of other types pass on to the caller.
        const Levels::LevelHeader info = Levels::ReadLevelHeader(level);
        if (figure) figure->SetSkin(info.skinType);
        if (name) name->text = info.levelName;
    } catch (const std::runtime_error& e) {
        engine::Debug::LogError(std::string("level list: level ") + std::to_string(level) + ": " + e.what());
        if (figure) figure->SetSkin(SkinType::basic);
        if (name) name->text.clear();
    }
}

void ChildSelectLevel::Awake() {
    engine::Ref<ChildSelectLevel> self = this;
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.AddListener([self] {
            if (ChildSelectLevel* card = self.get()) card->OnClick();
        });
}

void ChildSelectLevel::DeclareFields(engine::FieldList<ChildSelectLevel>& f) {
    f.Ref("txtName", &ChildSelectLevel::txtName);
    f.Ref("imgPreview", &ChildSelectLevel::imgPreview);
    f.Ref("ads", &ChildSelectLevel::ads);
    f.Ref("stickmanUI", &ChildSelectLevel::stickmanUI);
    f.Ref("txtNumber", &ChildSelectLevel::txtNumber);
    f.Ref("placeholder", &ChildSelectLevel::placeholder);
}

void ChildSelectLevel::SetUp(int level_, bool isAds_) {
    level = level_;
    isAds = isAds_;
    if (ads) ads->SetActive(isAds);
    ShowLevelPreview(level, imgPreview.get(), placeholder.get(), txtName.get(), txtNumber.get(),
                     stickmanUI.get());
}

void ChildSelectLevel::OnClick() {
    // isAds is not cleared after a reward, so a later press asks for another advertisement unless
    // SetUp has changed the flag.
    if (!isAds) {
        LoadLevel();
        return;
    }
    BridgeController* bridge = BridgeController::instance.get();
    if (!bridge) return;
    if (!bridge->IsRewardReady()) {
        TextNotice::ActiveNotice(UIInGame::kAdNotReady);
        return;
    }
    // The reward callback may run after the card is gone, so it holds a Ref and checks it before
    // loading.
    engine::Ref<ChildSelectLevel> self = this;
    bridge->ShowRewarded("chooselevel", [self] {
        if (ChildSelectLevel* card = self.get()) card->LoadLevel();
    });
}

void ChildSelectLevel::LoadLevel() {
    // Each controller is checked on its own, so a missing one skips only its own step.
    if (UIController* ui = UIController::instance.get())
        if (UISelectLevel* choice = ui->UISelectLevel()) choice->DisplayPanelSelectLevel(false);
    if (GameplayController* gameplay = GameplayController::instance.get()) gameplay->Init(level);
    if (AudioController* audio = AudioController::instance.get()) audio->PlayInGameMusic();
}

}  // namespace Zorvin
