#pragma once
// One entry of the full level list: like a choice card, and every level not won yet carries
// the advertisement marker. Each press also plays the button sound.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Zorvin {

class StickmanUI;

class ChildLevel : public engine::Component {
    ENGINE_COMPONENT(ChildLevel)
public:
    int level = 0;
    bool isAds = false;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Image> imgPreview;
    engine::Ref<engine::GameObject> ads;
    engine::Ref<StickmanUI> stickmanUI;
    engine::Ref<engine::Text> txtNumber;
    engine::Ref<engine::GameObject> placeholder;

    void SetUp(int level);
    // Marks the entry when its level is not among the won ones.
    void Display(const std::vector<int>& playedLevels);
    void OnClick();
    void LoadLevel();

    void Awake() override;
    static void DeclareFields(engine::FieldList<ChildLevel>& f);
};

}  // namespace Zorvin
