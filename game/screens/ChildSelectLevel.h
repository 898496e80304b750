#pragma once
// One card of the level choice: a level's preview picture, name and stickman in the level's
// own skin, and the advertisement marker when starting it costs a rewarded advertisement.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Zorvin {

class StickmanUI;

class ChildSelectLevel : public engine::Component {
    ENGINE_COMPONENT(ChildSelectLevel)
public:
    int level = 0;
    bool isAds = false;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Image> imgPreview;
    engine::Ref<engine::GameObject> ads;  // shown exactly when isAds
    engine::Ref<StickmanUI> stickmanUI;
    // Decoration: the level number and the picture drawn when a level has no preview.
    engine::Ref<engine::Text> txtNumber;
    engine::Ref<engine::GameObject> placeholder;

    void SetUp(int level, bool isAds);
    void OnClick();
    void LoadLevel();

    // Wires the card's own button to OnClick.
    void Awake() override;
    static void DeclareFields(engine::FieldList<ChildSelectLevel>& f);
};

// What a card and a list entry show of level `level`: the "IconLevels" preview (the
// placeholder when the picture is missing), and the name and skin from the level file's header.
void ShowLevelPreview(int level, engine::Image* preview, engine::GameObject* placeholder, engine::Text* name,
                      engine::Text* number, StickmanUI* figure);

}  // namespace Zorvin
