#pragma once
// The frame renderer: a loop subsystem that, in the render phase, lets every camera draw the
// renderers in order and then runs the overlay passes, through one backend.
#include <SDL.h>

#include "engine/Camera.h"
#include "render/Painter.h"

namespace engine::render {

// The painter of the frame being drawn; null outside a frame and in the null mode.
Painter* CurrentPainter();
// World units to screen pixels (y up) for a camera.
Affine WorldToScreen(const Camera& camera);
// Local units of a transform to world units (x, y), with its scale and rotation.
Affine LocalToWorld(const Transform& t);

// Registers the renderer with the loop (idempotent), so Loop::Reset reaches it.
void AttachRenderer();

// Draws into a window's renderer (borrowed; DetachWindow before destroying it).
void UseWindow(SDL_Renderer* renderer);
void DetachWindow();
// The window's display is gone: nothing is drawn any more, and DetachWindow leaves the
// renderer's textures alone (freeing them would talk to the dead display).
void WindowLost();

}  // namespace engine::render
