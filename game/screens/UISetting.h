#pragma once
// The settings pop-up over the home screen: switches for music, sound effects, vibration and
// the win's instant replay, a review button, a video-channel button and a close button. The switches show and
// flip the settings record of the player store, which stores and applies each change at once.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"

namespace Zorvin {

class UISetting : public engine::Component {
    ENGINE_COMPONENT(UISetting)
public:
    static inline engine::Ref<UISetting> instance;  // the first that woke

    engine::Ref<engine::GameObject> pnlSetting;
    engine::Ref<engine::Transform> popUpSetting;  // punched when the pop-up opens
    engine::Ref<engine::Image> bgSetMusic;
    engine::Ref<engine::Image> bgSetSound;
    engine::Ref<engine::Image> bgSetVibrate;
    engine::Ref<engine::Image> bgSetReplay;
    engine::SpritePtr sprMusicOn, sprMusicOff;
    engine::SpritePtr sprSoundOn, sprSoundOff;
    engine::SpritePtr sprVibrateOn, sprVibrateOff;

    // true: switches drawn from the stored settings, pop-up shown and punched, collapsible
    // banner asked for. false: hidden, banner hidden.
    void DisplayPanelSetting(bool enable);
    // Each flips its setting through the store and shows the new state.
    void SetMusic();
    void SetSound();
    void SetVibrate();
    // The instant replay of a won throw before the win panel (GameplayController), on by default.
    void SetReplay();
    void OnClickButtonClose();
    void OnClickButtonYouTube();
    void OnClickButtonRateUs();

    static void DeclareFields(engine::FieldList<UISetting>& f);
    void Awake() override;
    void OnDestroy() override;
};

// The picture of a settings switch: a pill, green with the knob on the right when on, grey
// with the knob on the left when off. `pixels` is its height; it is twice as wide.
engine::SpritePtr SwitchSprite(bool on, int pixels = 120);

struct ScreenContext;

// Builds the settings pop-up, hidden, as the next screen of the controller.
UISetting* BuildSettingScreen(ScreenContext& ctx);

}  // namespace Zorvin
