#pragma once
// An authoring helper: shuffles a set of level objects and renames them Level_2, Level_3, ...
// in their new order, so that Level_1 keeps its fixed place.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace Zorvin::RagdollBreak {

class ToolRandomLevel : public engine::Component {
    ENGINE_COMPONENT(ToolRandomLevel)
public:
    std::vector<engine::Ref<engine::GameObject>> levels;

    void RandomLevel();
    static void DeclareFields(engine::FieldList<ToolRandomLevel>& f);
};

}  // namespace Zorvin::RagdollBreak
