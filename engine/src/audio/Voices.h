#pragma once
// The playing sounds of the active backend, by voice id (> 0). The device backend maps voices
// to SDL_mixer channels; the silent one keeps a start time and length per voice and measures
// them against the loop's real-time clock.
#include "engine/Audio.h"
#include "engine/AudioClip.h"

namespace engine::audio {

int Play(AudioClip& clip, float volume, bool loop);  // 0 when it cannot play
void Stop(int voice);
void SetVolume(int voice, float volume);
bool IsPlaying(int voice);
void Record(Audio::Event e);
// Every voice, and every voice started meanwhile, holds where it is until resumed.
void SetPaused(bool paused);

}  // namespace engine::audio
