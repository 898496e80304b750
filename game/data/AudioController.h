#pragma once
// The game's music and shared sound effects. Two sources: `musicSource` plays one clip at a time
// (its looping is set up with the scene), `soundSource` plays effects as overlapping one-shots.
// The music and sound switches come from the player store: music plays at volume 0.5 when on
// and 0 when off, and every effect checks the sound switch at the moment it is asked for, so a
// muted effect is dropped, never queued. The button click and the bone break also pulse the
// device (28 ms and 25 ms) unless vibration is off.
//
// Without a player store there is no setting to follow: the switches are not applied and no
// effect or pulse plays. Music clips still start, silent or not as the source was left.
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Tween.h"

namespace Zorvin {

class AudioController : public engine::Component {
    ENGINE_COMPONENT(AudioController)
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    static constexpr float kMusicVolume = 0.5f;
    static constexpr float kMusicFadeSeconds = 0.2f;
    static constexpr int kButtonClickPulseMs = 28;
    static constexpr int kBoneBreakPulseMs = 25;

    static inline engine::Ref<AudioController> instance;

    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::AudioSource> soundSource;
    std::vector<Clip> menu;    // music of the home screen
    std::vector<Clip> inGame;  // music of the levels
    Clip buttonClick;
    Clip win;
    Clip hit;
    Clip boneBreak;
    std::vector<Clip> die;     // one at random when the stickman breaks
    bool isMuteMusic = false;  // the music setting as last applied

    // Applies the store's music setting; smooth fades the volume over 0.2 s of real time and
    // sets the mute flag when the fade ends (so switching music on stays silent for the fade).
    void SetMuteMusic(bool smooth);
    void SetMuteSounds();
    void PlaySoundButtonClick();
    void PlayMenuMusic();
    void PlayInGameMusic();
    void PlaySFX(const Clip& clip);
    void PlaySoundWin();
    void PlaySoundHit();
    void PlaySoundDie();
    void PlayBoneBreak();

    // Fills the clip fields from the sounds of the assets folder ("Sounds/<name>"); a clip that
    // is not there is left empty with a warning naming it, so the game runs without it.
    void LoadClips();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void DeclareFields(engine::FieldList<AudioController>& f);

private:
    void PlayRandomMusic(const std::vector<Clip>& clips);
    engine::Tween fade_;
};

}  // namespace Zorvin
