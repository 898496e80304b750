#pragma once
// Puts the promotion catalogue's content on the screens: a video panel on the home, win and
// lose screens, a banner on the settings screen and an icon on the home screen. Whether an item
// shows comes from the catalogue's master switch and display switches; videos play straight
// from the catalogue's current address. A video panel is shown or hidden by activating or
// deactivating the parent object of its player, and hiding it ends playback.
#include "engine/Component.h"
#include "engine/VideoPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

class CrossPromotionManager : public engine::Component {
    ENGINE_COMPONENT(CrossPromotionManager)
public:
    static inline engine::Ref<CrossPromotionManager> instance;

    engine::Ref<engine::Image> sprBannerSetting;
    engine::Ref<engine::VideoPlayer> videoPlayer;      // its parent is the home video panel
    engine::Ref<engine::VideoPlayer> videoPlayerWin;   // its parent is the win video panel
    engine::Ref<engine::VideoPlayer> videoPlayerLose;  // its parent is the lose video panel
    engine::Ref<engine::RawImage> meshVideo;           // the home video surface
    engine::Ref<engine::RawImage> meshVideoEndGame;    // the win video surface

    void ShowVideoMenu();
    void ShowVideoWin();
    void ShowVideoLose();
    void _ShowBannerInSettings();
    void ShowBanner(engine::Image* banner);
    void ShowIcon(engine::Image* icon);
    void _PressedCloseVideoMain();
    void _PressedCloseVideoWin();
    void _PressedCloseVideoLose();
    // A press on a promoted item opens its app's store page and moves that kind on to its next
    // app, which shows from the next time the item is shown.
    void _PressedVideo();
    void _PressedIcon();
    void _PressedBanner();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void DeclareFields(engine::FieldList<CrossPromotionManager>& f);

private:
    void ShowVideoEndGame(engine::VideoPlayer* player);
};

namespace Zorvin {
struct ScreenContext;
// Builds the placements over the screens built before it (home, win, settings), whose places it
// finds by name, and the lose card of its own. Goes after the settings screen in the stack.
::CrossPromotionManager* BuildCrossPromotion(ScreenContext& ctx);
}  // namespace Zorvin
