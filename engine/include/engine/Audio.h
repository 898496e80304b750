#pragma once
// Where sound goes. The device backend plays through SDL_mixer; the silent backend (headless
// runs, tests, and whenever the device cannot open) plays nothing but keeps time, so a source
// is playing for its clip's length. Both record every play, stop, volume and mute change.
#include <string>
#include <vector>

namespace engine::Audio {

enum class Mode { Silent, Device };
Mode mode();
// Opens the audio device; on failure logs why and stays silent. Returns whether it opened.
// Loops playing silently go on on the device; shorter sounds started silently stay unheard.
bool OpenDevice();
void UseSilent();  // closes the device if open

struct Event {
    // Pause and Resume: every sound, as the app leaves the foreground and comes back (no source).
    enum Kind { Play, PlayOneShot, Stop, Volume, Mute, Pause, Resume } kind;
    std::string source;  // the source's object name
    std::string clip;    // clip name for plays
    float volume = 0;    // effective volume for plays and volume changes (0 when muted)
    bool loop = false;
    bool mute = false;
    int frame = 0;  // Time::frameCount() when it happened
};
// Whether every sound is paused with the app (Application::EnterBackground): nothing is heard
// and a sound started meanwhile waits to begin until the app comes back.
bool paused();

// Every event since the last ClearRecorded (the oldest are dropped beyond a few thousand).
const std::vector<Event>& Recorded();
void ClearRecorded();

// Overall volume over every source (0..1).
float masterVolume();
void SetMasterVolume(float v);

}  // namespace engine::Audio
