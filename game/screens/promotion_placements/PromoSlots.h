#pragma once
// Holders that keep a promoted picture on its screen up to date: the catalogue's pictures and
// switches arrive after the screens are first shown (when the remote values are fetched), so a
// holder asks the placement manager again whenever they change while its screen is up.
#include "engine/Component.h"
#include "engine/ui/Image.h"

namespace Zorvin {

// The home screen's promoted icon: shown while the catalogue is switched on and its menu icon
// switch is set, hidden otherwise. `icon` sits under the object that the placement toggles.
class PromoIconSlot : public engine::Component {
    ENGINE_COMPONENT(PromoIconSlot)
public:
    engine::Ref<engine::Image> icon;

    void OnEnable() override;
    void Update() override;
    static void DeclareFields(engine::FieldList<PromoIconSlot>& f) { f.Ref("icon", &PromoIconSlot::icon); }

private:
    void Refresh();
    const void* shownTexture_ = nullptr;
    bool shownEnabled_ = false;
};

// The settings screen's promoted banner, through the placement manager's settings rule.
class PromoBannerSlot : public engine::Component {
    ENGINE_COMPONENT(PromoBannerSlot)
public:
    void OnEnable() override;
    void Update() override;

private:
    const void* shownTexture_ = nullptr;
    bool shownEnabled_ = false;
};

}  // namespace Zorvin
