/*
 * Plays one main clip and any number of overlapping one-shots by holding voice ids from the audio
 * backend. voice_ is the main sound, 0 after a stop, and shots_ keeps each one-shot with its own
 * scale so that later volume or mute changes can be reapplied to all that is sounding. Requests
 * are also recorded as events, even when the backend could not start a voice.
 */
#include "engine/AudioSource.h"

#include "audio/Voices.h"

namespace engine {

namespace {
std::string NameOf(const AudioSource& s) {
    return s.gameObject() ? s.gameObject()->name() : s.name();
}
}  // namespace

// The voice ids are left out of the copy: two sources holding the same voice would each stop it
// when destroyed.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      clip(o.clip),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      volume_(o.volume_),
      mute_(o.mute_) {}

AudioSource::~AudioSource() {
    if (voice_) audio::Stop(voice_);
    for (const Shot& s : shots_) audio::Stop(s.voice);
    Tweening::KillTarget(this);
}

void AudioSource::SetVolume(float v) {
    v = Mathf::Clamp01(v);
    if (v == volume_) return;
    volume_ = v;
    audio::Record({Audio::Event::Volume, NameOf(*this), "", mute_ ? 0 : volume_, false, mute_});
    Apply();
}

void AudioSource::SetMute(bool m) {
    if (m == mute_) return;
    mute_ = m;
    audio::Record({Audio::Event::Mute, NameOf(*this), "", mute_ ? 0 : volume_, false, mute_});
    Apply();
}

void AudioSource::Apply() {
    const float v = mute_ ? 0 : volume_;
    if (voice_) audio::SetVolume(voice_, v);
    // With volume 0.5 and scale 0.4 the one-shot gets 0.2, and unmuting brings it back to that
    // rather than to the full volume.
    for (const Shot& s : shots_) audio::SetVolume(s.voice, v * s.scale);
}

void AudioSource::ForgetFinishedShots() {
    std::erase_if(shots_, [](const Shot& s) {
        if (audio::IsPlaying(s.voice)) return false;
        // A finished voice still has entries in the backend's maps, and Stop is what removes them.
        audio::Stop(s.voice);
        return true;
    });
}

void AudioSource::Play() {
    if (!clip) return;
    if (voice_) audio::Stop(voice_);
    const float v = mute_ ? 0 : volume_;
    voice_ = audio::Play(*clip, v, loop);
    audio::Record({Audio::Event::Play, NameOf(*this), clip->name(), v, loop, mute_});
}

void AudioSource::Stop() {
    if (voice_) audio::Stop(voice_);
    voice_ = 0;
    for (const Shot& s : shots_) audio::Stop(s.voice);
    shots_.clear();
    audio::Record({Audio::Event::Stop, NameOf(*this), clip ? clip->name() : "", 0, loop, mute_});
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    ForgetFinishedShots();
    const float v = (mute_ ? 0 : volume_) * volumeScale;
    if (const int voice = audio::Play(*oneShot, v, false)) shots_.push_back({voice, volumeScale});
    audio::Record({Audio::Event::PlayOneShot, NameOf(*this), oneShot->name(), v, false, mute_});
}

bool AudioSource::isPlaying() const {
    return voice_ && audio::IsPlaying(voice_);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

// The test keeps a Stop event out of the record when the source holds no voice.
void AudioSource::OnDisable() {
    if (voice_ || !shots_.empty()) Stop();
}

void AudioSource::OnDestroy() {
    Tweening::KillTarget(this);
}

// The tween's two functions hold a bare pointer to the source. Tagging the tween with SetTarget
// lets OnDestroy and the destructor end it before that pointer dangles.
Tween DOFade(AudioSource* source, float to, float duration) {
    if (!source) return {};
    return Tweening::To([source] { return source->volume(); }, [source](float v) { source->SetVolume(v); },
                        to, duration)
        .SetTarget(source);
}

void AudioSource::DeclareFields(FieldList<AudioSource>& f) {
    f.Value<std::string>("clip", [](AudioSource& a, std::string path) { a.clip = AudioClip::Load(path); });
    f.Value("loop", &AudioSource::loop);
    f.Value("playOnAwake", &AudioSource::playOnAwake);
    f.Value("volume", &AudioSource::SetVolume);
    f.Value("mute", &AudioSource::SetMute);
}

}  // namespace engine
