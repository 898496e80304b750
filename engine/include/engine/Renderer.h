#pragma once
// The base of everything a camera draws in the world: sprites, lines, particles, texts,
// skeletons. Drawing order: sortingLayer, then sortingOrder (lower first, so higher values are
// on top), then creation order. Only active, enabled renderers whose object's layer is in the
// camera's cullingMask are drawn.
#include <cstdint>
#include <vector>

#include "engine/Component.h"

namespace engine {

class Camera;

class Renderer : public Component {
public:
    Renderer();
    Renderer(const Renderer& other);
    ~Renderer() override;

    int sortingLayer = 0;
    int sortingOrder = 0;

    // Draws for `camera` in the frame being rendered. Engine renderers use the internal painter;
    // others may use the Graphics screen functions with camera.WorldToScreenPoint.
    virtual void Draw(const Camera& camera) = 0;

    // Creation order (a copy made by Instantiate is newer than its original).
    std::uint64_t sequence() const { return sequence_; }

    // Active, enabled renderers in drawing order.
    static std::vector<Renderer*> DrawOrder();

private:
    std::uint64_t sequence_;
};

}  // namespace engine
