#include <SDL.h>

#include <string>

#include "engine/Input.h"

namespace engine::Screen {
namespace {

// The game's window, when it has one (headless runs have none).
SDL_Window* GameWindow() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return nullptr;
    for (Uint32 id = 1; id < 16; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
}

}  // namespace

bool SetResolution(int width, int height, bool fullScreen, std::string* error) {
    SDL_Window* w = GameWindow();
    if (!w) {
        SetSize(width, height);
        return true;
    }
    // Leave full screen first so the window takes the new size.
    SDL_SetWindowFullscreen(w, 0);
    SDL_SetWindowSize(w, width, height);
    if (fullScreen && SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace engine::Screen
