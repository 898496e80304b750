#include "audio/Voices.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Math.h"
#include "engine/Time.h"

namespace engine::audio {
namespace {

constexpr int kChannels = 32;
constexpr size_t kMaxRecorded = 4096;

struct SilentVoice {
    double start;
    float length;
    bool loop;
    // A loop goes on on the device if the device opens while it plays.
    std::weak_ptr<AudioClip> clip;
    float volume;
};

struct State {
    Audio::Mode mode = Audio::Mode::Silent;
    int nextVoice = 0;
    float master = 1;
    // Device: voice -> channel, channel -> voice (the last one started there), voice volumes.
    std::unordered_map<int, int> channelOf;
    std::vector<int> ownerOf = std::vector<int>(kChannels, 0);
    std::unordered_map<int, float> volumeOf;
    // Silent voices.
    std::unordered_map<int, SilentVoice> silent;
    std::vector<Audio::Event> recorded;
    bool warnedChannels = false;
    // The app is in the background: every voice holds, and the silent ones measure their time
    // from pausedAt.
    bool paused = false;
    double pausedAt = 0;
};

// Hears the app go to the background and come back.
struct PauseListener final : Subsystem {
    void AppPaused(bool paused) override { SetPaused(paused); }
};

State& S() {
    static State s;
    static PauseListener listener;
    static const bool listening = [] {
        Loop::AddSubsystem(&listener);
        s.paused = Application::isPaused();
        s.pausedAt = Time::realtimeSinceStartup();
        return true;
    }();
    (void)listening;
    return s;
}

int MixVolume(float v) {
    return static_cast<int>(std::lround(Mathf::Clamp01(v * S().master) * MIX_MAX_VOLUME));
}

}  // namespace

namespace {
// Starts `clip` on a free channel of the open device as `voice`; false when it cannot.
bool PlayOnDevice(int voice, AudioClip& clip, float volume, bool loop) {
    State& s = S();
    auto* chunk = static_cast<Mix_Chunk*>(clip.deviceData());
    if (!chunk) {
        if (clip.file().empty()) return false;
        chunk = Mix_LoadWAV(clip.file().c_str());
        if (!chunk) {
            Debug::LogError("cannot decode " + clip.file() + ": " + Mix_GetError());
            return false;
        }
        clip.SetDeviceData(chunk);
    }
    const int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) {
        if (!s.warnedChannels) Debug::LogWarning(std::string("no free sound channel: ") + Mix_GetError());
        s.warnedChannels = true;
        return false;
    }
    Mix_Volume(ch, MixVolume(volume));
    if (s.paused) Mix_Pause(ch);  // started as the app left: it waits with the rest
    if (const int old = s.ownerOf[static_cast<size_t>(ch)]) s.channelOf.erase(old);
    s.ownerOf[static_cast<size_t>(ch)] = voice;
    s.channelOf[voice] = ch;
    s.volumeOf[voice] = volume;
    return true;
}
}  // namespace

int Play(AudioClip& clip, float volume, bool loop) {
    State& s = S();
    const int voice = ++s.nextVoice;
    if (s.mode == Audio::Mode::Silent) {
        s.silent[voice] = {Time::realtimeSinceStartup(), clip.length(), loop, clip.weak_from_this(), volume};
        return voice;
    }
    return PlayOnDevice(voice, clip, volume, loop) ? voice : 0;
}

// An id that is 0, unknown or already stopped matches neither map and has no effect, so callers
// need not check first.
void Stop(int voice) {
    State& s = S();
    s.silent.erase(voice);
    auto it = s.channelOf.find(voice);
    if (it == s.channelOf.end()) return;
    if (s.mode == Audio::Mode::Device && s.ownerOf[static_cast<size_t>(it->second)] == voice)
        Mix_HaltChannel(it->second);
    s.ownerOf[static_cast<size_t>(it->second)] = 0;
    s.volumeOf.erase(voice);
    s.channelOf.erase(it);
}

void SetVolume(int voice, float volume) {
    State& s = S();
    if (auto silent = s.silent.find(voice); silent != s.silent.end()) silent->second.volume = volume;
    auto it = s.channelOf.find(voice);
    if (it == s.channelOf.end()) return;
    s.volumeOf[voice] = volume;
    if (s.mode == Audio::Mode::Device) Mix_Volume(it->second, MixVolume(volume));
}

bool IsPlaying(int voice) {
    State& s = S();
    if (voice <= 0) return false;
    if (auto it = s.silent.find(voice); it != s.silent.end()) {
        const SilentVoice& v = it->second;
        const double now = s.paused ? std::max(s.pausedAt, v.start) : Time::realtimeSinceStartup();
        return v.loop || now - v.start < static_cast<double>(v.length);
    }
    auto it = s.channelOf.find(voice);
    if (it == s.channelOf.end()) return false;
    return s.mode == Audio::Mode::Device && s.ownerOf[static_cast<size_t>(it->second)] == voice &&
           Mix_Playing(it->second) != 0;
}

void SetPaused(bool paused) {
    State& s = S();
    if (s.paused == paused) return;
    s.paused = paused;
    const double now = Time::realtimeSinceStartup();
    if (paused) {
        s.pausedAt = now;
        if (s.mode == Audio::Mode::Device) Mix_Pause(-1);
    } else {
        // What had played before the pause still has the rest of its length to go.
        for (auto& [voice, v] : s.silent) v.start = now - std::max(0.0, s.pausedAt - v.start);
        if (s.mode == Audio::Mode::Device) Mix_Resume(-1);
    }
    Record({paused ? Audio::Event::Pause : Audio::Event::Resume, "", "", 0, false, false});
}

void Record(Audio::Event e) {
    auto& r = S().recorded;
    // The frame is stamped here, so callers can leave it out of the event.
    e.frame = Time::frameCount();
    if (r.size() >= kMaxRecorded) r.erase(r.begin(), r.begin() + static_cast<long>(kMaxRecorded / 2));
    r.push_back(std::move(e));
}

}  // namespace engine::audio

namespace engine::Audio {

Mode mode() {
    return audio::S().mode;
}

bool paused() {
    return audio::S().paused;
}

bool OpenDevice() {
    auto& s = audio::S();
    if (s.mode == Mode::Device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("no audio device, playing silently: ") + SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Debug::LogWarning(std::string("cannot open the audio device, playing silently: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(audio::kChannels);
    s.mode = Mode::Device;
    // Loops that started before the device opened (music under the first frames) carry on on
    // it under the same voices; a short sound that started silently is not started late.
    auto silent = std::move(s.silent);
    s.silent.clear();
    for (auto& [voice, v] : silent)
        if (auto clip = v.clip.lock(); clip && v.loop) audio::PlayOnDevice(voice, *clip, v.volume, true);
    return true;
}

void UseSilent() {
    auto& s = audio::S();
    if (s.mode == Mode::Device) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // Ids handed out earlier no longer resolve and are reported as not playing. nextVoice is not
    // reset, so new ids cannot match old ones that sources still hold.
    s.channelOf.clear();
    s.volumeOf.clear();
    std::fill(s.ownerOf.begin(), s.ownerOf.end(), 0);
    s.mode = Mode::Silent;
}

const std::vector<Event>& Recorded() {
    return audio::S().recorded;
}
void ClearRecorded() {
    audio::S().recorded.clear();
}

float masterVolume() {
    return audio::S().master;
}
void SetMasterVolume(float v) {
    auto& s = audio::S();
    // volumeOf keeps the voices' volumes without the master, so raising the master from 0 brings
    // back their balance. In silent mode the value is only stored, for plays on a device later.
    s.master = Mathf::Clamp01(v);
    if (s.mode == Mode::Device)
        for (auto& [voice, ch] : s.channelOf) Mix_Volume(ch, audio::MixVolume(s.volumeOf[voice]));
}

}  // namespace engine::Audio
