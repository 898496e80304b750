#include "gameplay/LevelController.h"

#include "gameplay/StickmanController.h"

namespace Zorvin::RagdollBreak {

void LevelController::Awake() {
    if (!stickman) stickman = GetComponentInChildren<StickmanController>(true);
}

void LevelController::Win() {
    for (const auto& go : winShows)
        if (go) go->SetActive(true);
    for (const auto& go : winHides)
        if (go) go->SetActive(false);
}

void LevelController::RemapReferences(const engine::RefRemapper& map) {
    map(stickman);
    map(winShows);
    map(winHides);
    map(endPoint);
    map(tutorial);
}

}  // namespace Zorvin::RagdollBreak
