#pragma once
// The holder of a native-advertisement panel. No native advertisement is loaded: the panel is
// hidden when the holder wakes and whenever a screen asks to show or hide it.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class NativeAds : public engine::Component {
public:
    ENGINE_COMPONENT(NativeAds)

    static inline engine::Ref<NativeAds> instance;  // the first that woke

    std::string adUnitId;  // the ad network's unit id; a build setting, never shown
    bool isIconNative = false;
    engine::Ref<engine::GameObject> nativeAds;  // the panel
    engine::Ref<engine::Image> rawMainImage;
    engine::Ref<engine::Image> rawIconImage;
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Text> txtDescription;
    engine::Ref<engine::Text> txtButton;

    // Hides the panel whatever `enable` says: there is nothing to show in it.
    void DisplayNativeAds(bool enable);

    static void DeclareFields(engine::FieldList<NativeAds>& f);
    void Awake() override;
    void OnDestroy() override;
};

namespace Zorvin {
struct ScreenContext;
// Builds the three holders of the controller (menus, in-game HUD, win screen), each with its
// hidden panel, over the screens. Registered with the screen builders.
void BuildNativeAdPanels(ScreenContext& ctx);
}  // namespace Zorvin
