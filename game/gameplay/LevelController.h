#pragma once
// The root of a level: what the rest of the game needs to know about it.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "game/gameplay/SharedTypes.h"

namespace Zorvin::RagdollBreak {

class StickmanController;

class LevelController : public engine::Component {
    ENGINE_COMPONENT(LevelController)
public:
    std::string levelName;
    // Worn by the stickman unless the player's own skin is in use.
    SkinType skinType = SkinType::basic;
    // Found below the root on wake when left empty.
    engine::Ref<StickmanController> stickman;
    std::vector<engine::Ref<engine::GameObject>> winShows;
    std::vector<engine::Ref<engine::GameObject>> winHides;
    // Where the camera goes after the win; null follows the stickman.
    engine::Ref<engine::Transform> endPoint;
    // Hidden the first time the player grabs a body; may be null.
    engine::Ref<engine::GameObject> tutorial;
    // Whether the stickman's joints may get finite break forces at all.
    bool canBreak = true;

    // Switches on winShows, then switches off winHides, each in list order.
    void Win();

    void Awake() override;
    static void DeclareFields(engine::FieldList<LevelController>& f);
};

}  // namespace Zorvin::RagdollBreak
