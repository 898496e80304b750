/*
 * Loads clips by name from the sounds folder and plays them through a music source and an effects
 * source. Awake puts callbacks into the store's static hooks, so a flipped switch comes back here
 * and reaches the sources; Start applies both settings once, without a fade. Music goes through
 * PlayRandomMusic and effects through PlaySFX, and both drop the request when the clip or the
 * source is absent.
 */
#include "game/data/AudioController.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "game/data/Manager.h"
#include "game/data/Vibration.h"

namespace Zorvin {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSoundsFolder = "Sounds";

// Turns a failed load into an empty clip, which the play methods skip. Only ResourceError is
// caught here.
AudioController::Clip LoadClip(const std::string& name) {
    const std::string path = std::string(kSoundsFolder) + "/" + name;
    try {
        return engine::AudioClip::Load(path);
    } catch (const engine::ResourceError& e) {
        engine::Debug::LogWarning(std::string("sound missing, played as silence: ") + e.what());
        return nullptr;
    }
}

// Every sound whose name starts with `prefix` ("die" finds die1, die2, ...), in name order.
std::vector<AudioController::Clip> LoadClipSet(const std::string& prefix) {
    const fs::path folder = engine::Paths::AssetsDir() / kSoundsFolder;
    std::vector<std::string> names;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception, and the warning below reports it.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        const std::string ext = e.path().extension().string();
        const std::string stem = e.path().stem().string();
        if ((ext == ".wav" || ext == ".ogg") && stem.starts_with(prefix)) names.push_back(stem);
    }
    std::sort(names.begin(), names.end());
    // unique drops only neighbours, so the sort must come first. die1.wav and die1.ogg share the
    // stem die1, which would otherwise be loaded twice and drawn twice as often.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::vector<AudioController::Clip> clips;
    for (const auto& name : names)
        if (auto clip = LoadClip(name)) clips.push_back(std::move(clip));
    if (clips.empty())
        engine::Debug::LogWarning("no sounds " + (folder / (prefix + "*")).string() + ", played as silence");
    return clips;
}

}  // namespace

void AudioController::Awake() {
    if (!instance) instance = this;
    // The callbacks look up instance when they are called instead of capturing this, so they do
    // nothing once the instance has been cleared.
    Manager::hooks.soundSwitched = [] {
        if (instance) instance->SetMuteSounds();
    };
    Manager::hooks.musicSwitched = [] {
        if (instance) instance->SetMuteMusic(true);
    };
}

void AudioController::Start() {
    SetMuteMusic(false);
    SetMuteSounds();
}

void AudioController::OnDestroy() {
    // The fade's callback names this controller; the music source may outlive it.
    fade_.Kill();
    if (instance.get() == this) instance = nullptr;
}

void AudioController::DeclareFields(engine::FieldList<AudioController>& f) {
    f.Ref("musicSource", &AudioController::musicSource);
    f.Ref("soundSource", &AudioController::soundSource);
}

void AudioController::SetMuteMusic(bool smooth) {
    const Manager* store = Manager::instance;
    if (!store) return;
    isMuteMusic = store->isMuteMusic();
    if (!musicSource) return;
    // A newer setting replaces a fade still running, so the last switch is what sticks.
    fade_.Kill();
    const float volume = isMuteMusic ? 0.0f : kMusicVolume;
    if (smooth) {
        // The callback keeps a Ref and tests it, since the controller or its source may be gone
        // when the fade ends.
        engine::Ref<AudioController> self = this;
        fade_ = engine::DOFade(musicSource, volume, kMusicFadeSeconds).SetUpdate(true).OnComplete([self] {
            if (self && self->musicSource) self->musicSource->SetMute(self->isMuteMusic);
        });
    } else {
        musicSource->SetMute(isMuteMusic);
        musicSource->SetVolume(volume);
    }
}

void AudioController::SetMuteSounds() {
    const Manager* store = Manager::instance;
    if (!store || !soundSource) return;
    soundSource->SetMute(store->isMuteSound());
}

void AudioController::PlaySoundButtonClick() {
    PlaySFX(buttonClick);
    // Independent of PlaySFX: with sounds muted the click is dropped, but the pulse is still asked
    // for.
    Vibration::Vibrate(kButtonClickPulseMs);
}

void AudioController::PlayMenuMusic() {
    PlayRandomMusic(menu);
}

void AudioController::PlayInGameMusic() {
    PlayRandomMusic(inGame);
}

// Range must leave out its upper bound here: three clips have the indexes 0 to 2. The checks come
// before the assignment, so a failed draw leaves the current music alone.
void AudioController::PlayRandomMusic(const std::vector<Clip>& clips) {
    if (clips.empty()) return;
    const Clip& clip =
        clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
    if (!clip || !musicSource) return;
    musicSource->clip = clip;
    musicSource->Play();
}

void AudioController::PlaySFX(const Clip& clip) {
    const Manager* store = Manager::instance;
    if (!store || store->isMuteSound() || !clip || !soundSource) return;
    soundSource->PlayOneShot(clip);
}

void AudioController::PlaySoundWin() {
    PlaySFX(win);
}

void AudioController::PlaySoundHit() {
    PlaySFX(hit);
}

void AudioController::PlaySoundDie() {
    // An empty set has no valid index to draw.
    if (die.empty()) return;
    PlaySFX(die[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(die.size())))]);
}

void AudioController::PlayBoneBreak() {
    PlaySFX(boneBreak);
    Vibration::Vibrate(kBoneBreakPulseMs);
}

void AudioController::LoadClips() {
    menu = LoadClipSet("menu");
    inGame = LoadClipSet("ingame");
    buttonClick = LoadClip("click");
    win = LoadClip("win");
    hit = LoadClip("hit");
    boneBreak = LoadClip("bonebreak");
    die = LoadClipSet("die");
}

}  // namespace Zorvin
