/*
 * Builds clips that carry a name and a playing length, either from a .wav or .ogg resource or with
 * no file at all. Loading only measures the sound; the device backend attaches the decoded chunk
 * on the first play, and the clip's destructor frees it.
 */
#include "engine/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/Resources.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
    const auto file = Resources::Find(resourcePath, {".wav", ".ogg"});
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name_ = std::string(resourcePath);
    clip->file_ = file.string();
    // The length from the file's header and data; the samples are decoded when played.
    SDL_AudioSpec wav;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (file.extension() == ".wav") {
        if (!SDL_LoadWAV(clip->file_.c_str(), &wav, &buf, &len))
            throw ResourceError("sound '" + std::string(resourcePath) + "' (" + clip->file_ +
                                ") is not a readable WAV file: " + SDL_GetError());
        const int bytesPerFrame = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
        // One second of 16-bit stereo at 44100 Hz is 4 bytes per frame times 44100, or 176400
        // bytes, so a len of 88200 gives 0.5 seconds. A zero rate or frame size skips the division
        // and leaves length_ as it was constructed.
        if (bytesPerFrame > 0 && wav.freq > 0)
            clip->length_ = static_cast<float>(len) / static_cast<float>(bytesPerFrame * wav.freq);
        SDL_FreeWAV(buf);
    } else if (Mix_Music* m = Mix_LoadMUS(clip->file_.c_str())) {
        clip->length_ = static_cast<float>(Mix_MusicDuration(m));
        Mix_FreeMusic(m);
    } else {
        throw ResourceError("sound '" + std::string(resourcePath) + "' (" + clip->file_ +
                            ") cannot be read: " + Mix_GetError());
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float lengthSeconds) {
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name_ = std::move(name);
    clip->length_ = lengthSeconds;
    return clip;
}

AudioClip::~AudioClip() {
    // SDL_mixer halts the channels still playing a chunk before freeing it.
    if (chunk_) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk_));
}

}  // namespace engine
