#pragma once
// The root of the screen canvas and the one object through which gameplay and the screens
// reach each other. Every screen sits below it on an object that stays active; a screen shows
// and hides only its panel child, so the accessors below always find it. The accessors search
// the active descendants on every read and cache nothing.
//
// It also owns what several screens share: stepping to the next or previous level, the list of
// locked skins, the "Immortal" debug switch, and the hide-UI button of quality-check builds.
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/gameplay/SharedTypes.h"
#include "game/gameplay/StickmanController.h"

class NativeAds;

namespace Zorvin {

class UIHome;
class UIInGame;
class UISetting;
class UIWin;
class UILevel;
class UISelectLevel;
class UISkin;
class UISkinOffer;
class UIConnectionError;

class UIController : public engine::Component {
    ENGINE_COMPONENT(UIController)
public:
    static constexpr const char* kImmortalKey = RagdollBreak::StickmanController::kImmortalKey;
    static constexpr int kLastLevel = 108;

    // The first controller that woke.
    static inline engine::Ref<UIController> instance;

    engine::Ref<engine::Camera> camUI;  // none for an overlay canvas; nothing reads it
    engine::Ref<engine::Canvas> canvas;
    // What the hide-UI button shows and hides.
    std::vector<engine::Ref<engine::GameObject>> go;
    engine::Ref<NativeAds> nativeAds;       // menus
    engine::Ref<NativeAds> nativeAdInGame;  // in-game HUD
    engine::Ref<NativeAds> nativeAdWin;     // win screen

    // The first active descendant of each screen type, or null.
    Zorvin::UIHome* UIHome() const;
    Zorvin::UIInGame* UIInGame() const;
    Zorvin::UISetting* UISetting() const;
    Zorvin::UIWin* UIWin() const;
    Zorvin::UILevel* UILevel() const;
    Zorvin::UISelectLevel* UISelectLevel() const;
    Zorvin::UISkin* UISkin() const;
    Zorvin::UISkinOffer* UISkinOffer() const;
    Zorvin::UIConnectionError* UIConnectionError() const;

    // The preference "Immortal": on only when it holds exactly 1.
    bool Immortal() const;
    void SetImmortal(bool on);

    // The level after the current one (at most 108) is started and stored; one that cannot
    // start is logged and changes nothing.
    void NextLevel();
    // The level before the current one (at least 1) is started and stored, likewise.
    void BackLevel();
    // Every skin type whose catalogue id is not among the unlocked ids, in declaration order,
    // but for the default look, which is owned from the start; a new list on every call.
    std::vector<SkinType> GetLockedSkins() const;
    // Quality-check builds only: flips the own active flag of every object in `go`.
    void OnClickButtonHideUI();

    // Hides a native-ad panel (they are only ever hidden); null does nothing.
    static void HideNativeAd(const NativeAds* holder);

    // The phone's back button (Escape on a keyboard): the top-most open screen that has a back
    // or close control acts as if it were pressed. The offline dialog keeps the key (it has no
    // way out but a connection); the win screen and the home screen have no back and ignore it.
    // Returns whether a screen acted.
    bool Back();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    static void DeclareFields(engine::FieldList<UIController>& f);

private:
    void StepToLevel(int level);
};

}  // namespace Zorvin
