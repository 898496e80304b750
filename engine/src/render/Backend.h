#pragma once
// Where a frame's triangles go. The renderer tessellates everything (shapes, pictures, text)
// into triangles in screen pixels and hands them to one backend:
//   SdlBackend over a window's SDL_Renderer, or over a software renderer drawing into a
//   surface in memory (headless screenshots); the two share every line of drawing code.
// The null mode has no backend at all.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "engine/Texture2D.h"

namespace engine::render {

// Vertices are in backend pixels: origin at the TOP-left, y down (SDL's convention).
using Vertex = SDL_Vertex;

class Backend {
public:
    virtual ~Backend() = default;
    // Output size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void BeginFrame() = 0;
    virtual void Clear(Color c) = 0;
    // texture may be null (plain coloured triangles).
    virtual void Triangles(const Texture2D* texture, const std::vector<Vertex>& vertices,
                           const std::vector<int>& indices) = 0;
    // nullopt: no clipping. Rectangles in backend pixels.
    virtual void SetClip(std::optional<SDL_Rect> clip) = 0;
    // Finishes the frame (presents it on a window).
    virtual void EndFrame() = 0;
    // The last finished frame (or the frame in progress), as RGBA texture pixels.
    virtual std::shared_ptr<Texture2D> ReadPixels() = 0;
};

// A backend over a window's renderer (borrowed), presenting each frame.
std::unique_ptr<Backend> MakeWindowBackend(SDL_Renderer* renderer);
// A software renderer over its own surface of w x h pixels.
std::unique_ptr<Backend> MakeOffscreenBackend(int w, int h);

}  // namespace engine::render
