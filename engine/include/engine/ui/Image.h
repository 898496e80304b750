#pragma once
// A picture, or a plain or rounded rectangle of colour when it has no sprite. A Filled image
// shows only `fillAmount` of itself, cut horizontally, vertically or like a clock hand.
#include "engine/Graphics.h"
#include "engine/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    ENGINE_COMPONENT(Image)

    enum class Type { Simple, Filled };

    SpritePtr sprite;  // none: a rectangle of `color`
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;  // 0..1, Filled only
    // Horizontal: 0 from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the
    // top. Radial360: the start direction, 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Fits the sprite's proportions inside the rectangle instead of stretching it.
    bool preserveAspect = false;
    // Corner radius in canvas units for an image without a sprite.
    float cornerRadius = 0;

    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();
    // Where the image draws, in the space of its rect(): the rect, or the aspect-fitted part.
    Rect DrawingRect() const;

    void OnDraw(const GraphicDrawArgs& args) override;

private:
    Rect FitIn(const Rect& r) const;
};

}  // namespace engine
