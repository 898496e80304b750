#pragma once
// A component that plays clips. Play starts `clip` from the beginning (replacing what the
// source itself plays); PlayOneShot plays a clip over whatever plays, without changing `clip`.
// volume and mute apply to everything the source plays, one-shots included, at once; Stop
// stops everything. Audio runs on real time: it is not slowed by the game's time scale.
#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Tween.h"

namespace engine {

class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource)
public:
    // "clip" is a sound path ("Sounds/explosion").
    static void DeclareFields(FieldList<AudioSource>& f);

    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void SetVolume(float v);  // clamped to 0..1
    bool mute() const { return mute_; }
    void SetMute(bool m);

    void Play();
    void Stop();
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    // The source's own clip is playing; one-shots do not count.
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Apply();
    void ForgetFinishedShots();
    float volume_ = 1;
    bool mute_ = false;
    int voice_ = 0;  // backend voice of Play; 0 for none
    struct Shot {
        int voice;
        float scale;
    };
    std::vector<Shot> shots_;
};

// Fades the source's volume to `to` over `duration` seconds; the tween's target is the source,
// so destroying the source kills it.
Tween DOFade(AudioSource* source, float to, float duration);

}  // namespace engine
