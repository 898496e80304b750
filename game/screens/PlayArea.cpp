/*
 * Lists the canvas areas that cover a level and converts canvas rectangles to world units around
 * the level's centre.
 */
#include "game/screens/PlayArea.h"

#include "game/gameplay/GameplayController.h"
#include "sdk/mediation/MediationSdk.h"

namespace Zorvin::PlayArea {

std::vector<Cover> Covers() {
    std::vector<Cover> out;
    for (const Piece& p : {Hud::kBack, Hud::kReplay, Hud::kLevel, Hud::kTitle, Hud::kSkip, Hud::kSkinCard})
        out.push_back({p.what, p.Box()});
    out.push_back({"the bottom banner strip", engine::Rect(0, 0, kLayout.x, sdk::mediation::kBannerHeight)});
    return out;
}

engine::Rect ToWorld(const engine::Rect& canvas) {
    // The play camera sits on the level's centre and shows the layout's height.
    const float unit = 2 * RagdollBreak::GameplayController::kPlaySize / kLayout.y;
    return engine::Rect((canvas.x - kLayout.x / 2) * unit, (canvas.y - kLayout.y / 2) * unit,
                        canvas.width * unit, canvas.height * unit);
}

engine::Rect PlayView() {
    return ToWorld(engine::Rect(0, 0, kLayout.x, kLayout.y));
}

}  // namespace Zorvin::PlayArea
