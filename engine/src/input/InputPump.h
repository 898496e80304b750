#pragma once
// The input phase of the frame: clears the last frame's presses, then feeds what the window
// delivered (SDL events, when a window is attached) and what the injector scheduled.
#include <SDL.h>

#include <functional>

namespace engine::input {

// Registers the pump with the loop (idempotent).
void Attach();
// Reads SDL events every frame: pointer, touch and keys go to engine::Input; everything else
// (window and quit events, and F11) goes to `other`.
void UseWindowEvents(SDL_Window* window, std::function<void(const SDL_Event&)> other);
void DetachWindow();
// Converts one SDL event to Input feeds; true when it was a pointer, touch or key event.
bool Translate(const SDL_Event& e, SDL_Window* window);

}  // namespace engine::input
