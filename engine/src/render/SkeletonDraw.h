#pragma once
// The drawn stand-ins of skeletal animation: the stickman head with a face per skin and an
// expression per animation, and a round bomb for props. Drawing happens in unit space: the head
// is the circle of radius 1 around the origin, mapped to the screen by `toScreen`.
#include <string_view>

#include "engine/SkeletonAnimation.h"
#include "render/Painter.h"

namespace engine::render {

bool IsExplosion(std::string_view animationName);

void DrawSkeleton(Painter& painter, const Affine& toScreen, std::string_view skeletonData,
                  const Skeleton& skeleton, const AnimationState& state, Color tint);

}  // namespace engine::render
