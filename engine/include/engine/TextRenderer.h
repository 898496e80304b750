#pragma once
// Text in the world, placed on its transform (rotation and scale apply): a caption over a
// prop, a number that floats up. fontSize is the em size in world units.
#include <string>

#include "engine/Graphics.h"
#include "engine/Renderer.h"

namespace engine {

class TextRenderer : public Renderer {
    ENGINE_COMPONENT(TextRenderer)
public:
    static void DeclareFields(FieldList<TextRenderer>& f);

    std::string text;
    float fontSize = 0.5f;  // world units
    Color color = Color::white();
    FontStyle fontStyle = FontStyle::Normal;
    // Where the transform's position sits on the text block (MiddleCenter: its centre).
    TextAnchor anchor = TextAnchor::MiddleCenter;
    float outlineWidth = 0;  // world units
    Color outlineColor = Color::black();
    float lineSpacing = 1;

    // Size of the block in world units (at scale 1).
    Vector2 Measure() const;

    void Draw(const Camera& camera) override;
};

}  // namespace engine
