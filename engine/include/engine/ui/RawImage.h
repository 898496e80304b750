#pragma once
// A texture drawn over the rectangle as it is, without a sprite: a picture that changes every
// frame (a playing video's texture) or one downloaded at run time. uvRect picks the part of the
// texture shown, in 0..1 with (0, 0) at the texture's bottom-left.
#include <memory>

#include "engine/Rect.h"
#include "engine/Texture2D.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    ENGINE_COMPONENT(RawImage)

    std::shared_ptr<Texture2D> texture;  // none: nothing is drawn
    Rect uvRect{0, 0, 1, 1};

    void OnDraw(const GraphicDrawArgs& args) override;
};

}  // namespace engine
