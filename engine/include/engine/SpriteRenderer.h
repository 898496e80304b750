#pragma once
// Draws a sprite (a picture or a code-drawn shape) on its transform: the sprite's pivot sits on
// the transform's position; rotation and scale apply, and a negative scale mirrors it like
// flipX / flipY do (both mirror about the pivot). `color` multiplies the sprite's colours.
#include <array>
#include <memory>

#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
    ENGINE_COMPONENT(SpriteRenderer)
public:
    // "sprite" is a picture path, fitted to the size of the sprite it replaces.
    static void DeclareFields(FieldList<SpriteRenderer>& f);

    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    // The world-space corners of the drawn sprite (after flips), bottom-left, bottom-right,
    // top-right, top-left of the picture; all at the position when there is no sprite.
    std::array<Vector3, 4> WorldCorners() const;

    void Draw(const Camera& camera) override;
};

}  // namespace engine
