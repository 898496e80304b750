/*
 * Hands the renderer's registry two shared drawings, one by name and one as fallback, building
 * fresh instances each call.
 */
#include "art/Art.h"

#include <memory>

#include "art/BombDrawing.h"
#include "art/StickmanHeadDrawing.h"
#include "engine/SkeletonAnimation.h"

namespace Zorvin {

void RegisterArt() {
    engine::SkeletonDrawings::Register("head", std::make_shared<StickmanHeadDrawing>());
    engine::SkeletonDrawings::SetFallback(std::make_shared<BombDrawing>());
}

}  // namespace Zorvin
