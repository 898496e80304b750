#pragma once
// The drawing of every prop skeleton (any data name but the head): a round bomb that pulses, and
// an explosion for animation names containing "boom", "explo" or "burst", which leaves nothing
// to draw once a one-shot has run its 0.7 s.
#include <string_view>

#include "engine/SkeletonAnimation.h"

namespace Zorvin {

class BombDrawing : public engine::SkeletonDrawing {
public:
    static bool IsExplosion(std::string_view animation);

    float Duration(std::string_view animation) const override;
    void Draw(engine::Pen& pen, const engine::Skeleton& skeleton,
              const engine::TrackEntry* current) const override;
};

}  // namespace Zorvin
