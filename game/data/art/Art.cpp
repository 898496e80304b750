/*
 * Each call builds fresh drawings; they hold no fields, so replacing earlier ones would not alter
 * the picture.
 */
#include "game/data/art/Art.h"

#include <memory>

#include "engine/SkeletonAnimation.h"
#include "game/data/art/BombDrawing.h"
#include "game/data/art/StickmanHeadDrawing.h"

namespace Zorvin {

void RegisterArt() {
    engine::SkeletonDrawings::Register("head", std::make_shared<StickmanHeadDrawing>());
    engine::SkeletonDrawings::SetFallback(std::make_shared<BombDrawing>());
}

}  // namespace Zorvin
