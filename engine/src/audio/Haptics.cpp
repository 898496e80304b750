/*
 * Sends vibration to at most one device: an SDL haptic device or, failing that, a game controller
 * with rumble. OpenDevice picks it and CloseDevice releases it along with the SDL subsystems; in
 * between, Vibrate drives whichever pointer is set. Requests are recorded too, even when no device
 * is open.
 */
#include "engine/Haptics.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Log.h"

namespace engine::Haptics {
namespace {
struct State {
    SDL_Haptic* haptic = nullptr;
    SDL_GameController* controller = nullptr;
    bool initialised = false;
    std::vector<int> recorded;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void OpenDevice() {
    State& s = S();
    if (s.haptic || s.controller) return;
    if (!s.initialised) {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) return;
        s.initialised = true;
    }
    for (int i = 0; i < SDL_NumHaptics() && !s.haptic; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        // Rumble must be initialised before Vibrate can play it. A device that opens but fails one
        // of the later steps is closed at once and the next one is tried.
        if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            s.haptic = h;
        } else if (h) {
            SDL_HapticClose(h);
        }
    }
    for (int i = 0; i < SDL_NumJoysticks() && !s.haptic && !s.controller; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (c && SDL_GameControllerHasRumble(c) == SDL_TRUE)
            s.controller = c;
        else if (c)
            SDL_GameControllerClose(c);
    }
    if (s.haptic || s.controller) Debug::Log("vibration through a connected rumble device");
}

void CloseDevice() {
    State& s = S();
    if (s.haptic) SDL_HapticClose(s.haptic);
    if (s.controller) SDL_GameControllerClose(s.controller);
    s.haptic = nullptr;
    s.controller = nullptr;
    // The devices are closed before their subsystems quit. SDL counts subsystem starts, so the
    // flag matches this quit to one successful init.
    if (s.initialised) SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
    s.initialised = false;
}

bool Available() {
    return S().haptic || S().controller;
}

void Vibrate(int ms) {
    State& s = S();
    ms = std::max(0, ms);
    // At 4096 entries the oldest 2048 go, which bounds the list and shifts it only once in 2048
    // calls.
    if (s.recorded.size() >= 4096) s.recorded.erase(s.recorded.begin(), s.recorded.begin() + 2048);
    s.recorded.push_back(ms);
    // A zero or negative request is recorded as 0 but does not cut short a rumble already running.
    if (ms == 0) return;
    if (s.haptic)
        SDL_HapticRumblePlay(s.haptic, 0.6f, static_cast<Uint32>(ms));
    else if (s.controller)
        SDL_GameControllerRumble(s.controller, 0x9000, 0x9000, static_cast<Uint32>(ms));
}

const std::vector<int>& Recorded() {
    return S().recorded;
}
void ClearRecorded() {
    S().recorded.clear();
}

}  // namespace engine::Haptics
