#pragma once
// The small stickman figure that screens draw in one skin: the head is a skeleton whose skin
// is switched by name, the torso and limbs are pictures loaded by skin name from
// "Skins/<skin>/body", "arm", "hand", "leg" and "toe". basic is drawn black, every other skin
// white. A picture missing from the assets is drawn as a plain limb in the skin's colour, so a
// screen still shows which skin it means.
#include <vector>

#include "engine/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/SharedTypes.h"
#include "game/screens/Theme.h"

namespace Zorvin {

class StickmanUI : public engine::Component {
    ENGINE_COMPONENT(StickmanUI)
public:
    SkinType skin = SkinType::basic;  // applied at start
    engine::Ref<Theme::SkeletonGraphic> head;
    engine::Ref<engine::Image> body;
    std::vector<engine::Ref<engine::Image>> upperArms;
    std::vector<engine::Ref<engine::Image>> lowerArms;
    std::vector<engine::Ref<engine::Image>> upperLegs;
    std::vector<engine::Ref<engine::Image>> lowerLegs;

    void SetSkin(SkinType skinType);

    // A figure standing in `at`, as tall as `at` is high, with its parts and references.
    static StickmanUI* Build(engine::RectTransform* at);

    void Start() override;
    static void DeclareFields(engine::FieldList<StickmanUI>& f);
};

}  // namespace Zorvin
