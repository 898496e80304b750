#pragma once
// The drawing of skeleton data "head": the stickman's head in each skin's costume. Unknown skin
// names look like basic. The expression follows the face animation: a name ending in "-be" is
// worried, one ending in "-win" dizzy and broken (crossed eyes), anything else a calm idle that
// blinks; each of them moves gently.
#include "engine/SkeletonAnimation.h"

namespace Zorvin {

class StickmanHeadDrawing : public engine::SkeletonDrawing {
public:
    float Duration(std::string_view animation) const override;
    void Draw(engine::Pen& pen, const engine::Skeleton& skeleton,
              const engine::TrackEntry* current) const override;
};

}  // namespace Zorvin
