/*
 * Holds a level's settings and switches its objects over on a win. DeclareFields ties the names
 * used in level data to the members, and Awake fills in a stickman that was not named.
 */
#include "game/gameplay/LevelController.h"

#include "game/gameplay/StickmanController.h"

namespace Zorvin::RagdollBreak {

void LevelController::Awake() {
    if (!stickman) stickman = GetComponentInChildren<StickmanController>(true);
}

void LevelController::Win() {
    // An object in both lists ends up switched off, because the hides run second. Empty references
    // are skipped.
    for (const auto& go : winShows)
        if (go) go->SetActive(true);
    for (const auto& go : winHides)
        if (go) go->SetActive(false);
}

void LevelController::DeclareFields(engine::FieldList<LevelController>& f) {
    f.Value("levelName", &LevelController::levelName);
    f.Enum("skinType", &LevelController::skinType, MemberNames<SkinType>());
    f.Ref("stickman", &LevelController::stickman);
    f.RefList("winShows", &LevelController::winShows);
    f.RefList("winHides", &LevelController::winHides);
    f.Ref("endPoint", &LevelController::endPoint);
    f.Ref("tutorial", &LevelController::tutorial);
    f.Value("canBreak", &LevelController::canBreak);
}

}  // namespace Zorvin::RagdollBreak
