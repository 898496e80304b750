/*
 * Shuffles the listed level objects, then names them by position.
 */
#include "game/gameplay/ToolRandomLevel.h"

#include <string>

#include "game/gameplay/MyExtensions.h"

namespace Zorvin::RagdollBreak {

void ToolRandomLevel::RandomLevel() {
    MyExtensions::Shuffle(levels);
    // An empty entry still uses up its number: with index 1 empty, no object becomes Level_3.
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i]) levels[i]->SetName("Level_" + std::to_string(i + 2));
}

void ToolRandomLevel::DeclareFields(engine::FieldList<ToolRandomLevel>& f) {
    f.RefList("levels", &ToolRandomLevel::levels);
}

}  // namespace Zorvin::RagdollBreak
