// The placement manager, and the screen builder that makes its places: video cards on the home
// and win screens and a lose card of its own, the banner on the settings screen and the icon on
// the home screen, run after the screens it decorates.
#include "game/screens/promotion_placements/CrossPromotionManager.h"

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "game/data/Manager.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/Theme.h"
#include "game/screens/promotion_placements/PromoSlots.h"
#include "game/services/promotion_catalogue/CrossPromotionManager.h"
#include "sdk/sim/Services.h"

namespace {

using CrossCatalogue = Brisalt::CrossPromotion::CrossPromotionManager;

// Acts on the player's parent, the card, and does nothing for a null player or one without a
// parent, so callers can pass a reference that was never set.
void SetPanel(engine::VideoPlayer* player, bool on) {
    engine::Transform* parent = player ? player->transform()->parent() : nullptr;
    if (parent) parent->gameObject()->SetActive(on);
}

// Counts a missing catalogue as switched off. Once this returns true, callers can use the pointer
// without a null check of their own.
bool Enabled(const CrossCatalogue* cross) {
    return cross && cross->EnableCrossPromotion;
}

// The whole texture as a sprite, pivot at the centre.
engine::SpritePtr WholeSprite(const std::shared_ptr<engine::Texture2D>& texture) {
    // Reads the texture's size, so the texture must not be null; ShowBanner and ShowIcon test the
    // picture before they come here.
    return engine::Sprite::Create(
        texture,
        engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
        {0.5f, 0.5f});
}

// The steps every video panel shares once its own gate has passed: the master switch, the
// display switch, then the address.
void PlayFromCatalogue(engine::VideoPlayer* player, bool (CrossCatalogue::*displaySwitch)() const) {
    // The player must not be null here, since it is used directly further down; both callers
    // return early on null.
    CrossCatalogue* cross = CrossCatalogue::instance.get();
    if (!Enabled(cross)) {
        SetPanel(player, false);
        return;
    }
    // The member pointer picks the switch for the place: EnableVideoOnStart for the home card,
    // EnableVideoOnEndgame for the win and lose cards. A switch that is off leaves the panel in
    // whatever state it had, unlike the master switch above, which hides it.
    if (!(cross->*displaySwitch)()) return;
    const std::string url = cross->GetVideoURL();
    if (url.empty()) {
        engine::Debug::Log("No Video");
        SetPanel(player, false);
        return;
    }
    engine::Debug::Log("Video");
    // The panel goes active before Play because the player sits inside it, and an inactive panel
    // ends playback.
    SetPanel(player, true);
    player->url = url;
    player->Play();
    // A refused address (logged by the address check) shows no empty frame either.
    if (!player->isPlaying()) SetPanel(player, false);
}

}  // namespace

// Keeps the first placement manager. A later one destroys its whole object, with everything built
// under it, and leaves the instance untouched.
void CrossPromotionManager::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
}

// Clears the instance only if it is this object, so the end of a duplicate does not unregister the
// manager in use.
void CrossPromotionManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void CrossPromotionManager::DeclareFields(engine::FieldList<CrossPromotionManager>& f) {
    f.Ref("sprBannerSetting", &CrossPromotionManager::sprBannerSetting);
    f.Ref("videoPlayer", &CrossPromotionManager::videoPlayer);
    f.Ref("videoPlayerWin", &CrossPromotionManager::videoPlayerWin);
    f.Ref("videoPlayerLose", &CrossPromotionManager::videoPlayerLose);
    f.Ref("meshVideo", &CrossPromotionManager::meshVideo);
    f.Ref("meshVideoEndGame", &CrossPromotionManager::meshVideoEndGame);
}

// Puts the video cards in a known hidden state. The home card is hidden before ShowVideoMenu is
// tried, because that call can return without touching the panel when the display switch is off.
// The win and lose cards then wait for ShowVideoWin and ShowVideoLose.
void CrossPromotionManager::Start() {
    if (videoPlayer) {
        SetPanel(videoPlayer.get(), false);
        const Zorvin::Manager* store = Zorvin::Manager::instance.get();
        // The home video starts from level 5: Level() at 4 keeps the card hidden and 5 shows it.
        // Without a data store the card stays hidden too.
        if (store && store->Level() > 4) ShowVideoMenu();
    }
    if (videoPlayerWin) SetPanel(videoPlayerWin.get(), false);
    if (videoPlayerLose) SetPanel(videoPlayerLose.get(), false);
}

// Has no test for a video already showing, unlike ShowVideoEndGame, so a second call asks the
// catalogue for an address and plays again.
void CrossPromotionManager::ShowVideoMenu() {
    engine::VideoPlayer* player = videoPlayer.get();
    if (!player) return;
    PlayFromCatalogue(player, &CrossCatalogue::EnableVideoOnStart);
}

// Shared path of the win and lose cards. The activity test takes in the parents as well, so a card
// under a hidden screen counts as not showing and goes on to PlayFromCatalogue.
void CrossPromotionManager::ShowVideoEndGame(engine::VideoPlayer* player) {
    // A video already showing is not restarted.
    if (!player || player->gameObject()->activeInHierarchy()) return;
    PlayFromCatalogue(player, &CrossCatalogue::EnableVideoOnEndgame);
}

// The player is null when the builder found no win panel; ShowVideoEndGame then returns at once.
void CrossPromotionManager::ShowVideoWin() {
    ShowVideoEndGame(videoPlayerWin.get());
}
void CrossPromotionManager::ShowVideoLose() {
    ShowVideoEndGame(videoPlayerLose.get());
}

// Applies the switches for the settings screen and leaves the picture to ShowBanner. As with the
// videos, the master switch hides the banner, while the display switch only decides whether
// ShowBanner is called.
void CrossPromotionManager::_ShowBannerInSettings() {
    engine::Image* banner = sprBannerSetting.get();
    if (!banner || banner->gameObject()->activeInHierarchy()) return;
    CrossCatalogue* cross = CrossCatalogue::instance.get();
    if (!Enabled(cross)) {
        banner->gameObject()->SetActive(false);
        return;
    }
    if (cross->EnableBannerOnSetting()) ShowBanner(banner);
}

// Tests only that a picture exists; the master and display switches are the caller's job. The
// banner's own object is toggled, since the image is itself the pressable item.
void CrossPromotionManager::ShowBanner(engine::Image* banner) {
    if (!banner) return;
    engine::Debug::Log("Show Banner Cross");
    CrossCatalogue* cross = CrossCatalogue::instance.get();
    if (!cross || !cross->appBanner) {
        engine::Debug::Log("No Banner Cross");
        banner->gameObject()->SetActive(false);
        return;
    }
    banner->sprite = WholeSprite(cross->appBanner);
    banner->gameObject()->SetActive(true);
}

// Toggles the icon's parent, not the icon, so that the plate drawn behind the picture and its
// button appear and vanish with it. The switches are checked beforehand, in
// PromoIconSlot::Refresh.
void CrossPromotionManager::ShowIcon(engine::Image* icon) {
    if (!icon) return;
    engine::Debug::Log("Show Icon");
    engine::Transform* parent = icon->transform()->parent();
    CrossCatalogue* cross = CrossCatalogue::instance.get();
    if (!cross || !cross->appIcon) {
        engine::Debug::Log("No Icon");
        if (parent) parent->gameObject()->SetActive(false);
        return;
    }
    icon->sprite = WholeSprite(cross->appIcon);
    if (parent) parent->gameObject()->SetActive(true);
}

namespace {
// Does nothing for an empty address or where there are no Android services. The press handlers
// don't learn of it and move on to the next app either way.
void OpenStorePage(const std::string& url) {
    if (url.empty()) return;
    if (sdk::AndroidServices* android = sdk::Services::android()) android->OpenURL(url);
}
}  // namespace

// Serves the home, win and lose cards alike. The address is read before the step to the next
// video, so the page opened belongs to the current app and not to its successor.
void CrossPromotionManager::_PressedVideo() {
    CrossCatalogue* cross = CrossCatalogue::instance.get();
    if (!Enabled(cross)) return;
    OpenStorePage(cross->GetCurrentUrlStoreCrossAppByVideo());
    cross->NextCrossVideoByClick();
}

// The same order as for a video: the store address of the current app first, then the step to the
// next one.
void CrossPromotionManager::_PressedIcon() {
    CrossCatalogue* cross = CrossCatalogue::instance.get();
    if (!Enabled(cross)) return;
    OpenStorePage(CrossCatalogue::StoreUrlOf(cross->GetCurrentCrossAppByIcon()));
    cross->NextCrossIconByClick();
}

void CrossPromotionManager::_PressedBanner() {
    CrossCatalogue* cross = CrossCatalogue::instance.get();
    if (!Enabled(cross)) return;
    OpenStorePage(CrossCatalogue::StoreUrlOf(cross->GetCurrentCrossAppByBanner()));
    cross->NextCrossBannerByClick();
}

void CrossPromotionManager::_PressedCloseVideoMain() {
    SetPanel(videoPlayer.get(), false);
}
void CrossPromotionManager::_PressedCloseVideoWin() {
    SetPanel(videoPlayerWin.get(), false);
}
void CrossPromotionManager::_PressedCloseVideoLose() {
    SetPanel(videoPlayerLose.get(), false);
}

namespace Zorvin {

using CrossCatalogue = Brisalt::CrossPromotion::CrossPromotionManager;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
namespace P = Theme::Palette;

namespace {

// The generated clips' size; other clips are scaled to it.
constexpr int kClipW = 360, kClipH = 640;
// The settings banner's centre above the bottom of the screen: its 300 units stand clear of the
// tallest anchored banner advertisement (90 dp, 270 units) and of the pop-up above.
constexpr float kBannerSlotY = 450;

// What a slot remembers of the catalogue to notice a change. The texture pointer is only compared,
// never followed, so it needs no ownership.
struct Key {
    const void* texture;
    bool enabled;
};

// The member pointer selects the picture to watch, appIcon or appBanner. Without a catalogue the
// result is null and false, the same values a slot's fields start with, so the slot sees no change
// until a catalogue brings something.
Key Current(std::shared_ptr<engine::Texture2D> CrossCatalogue::*picture) {
    const CrossCatalogue* cross = CrossCatalogue::instance.get();
    return {cross ? (cross->*picture).get() : nullptr, cross && cross->EnableCrossPromotion};
}

// Makes `go` a button over `graphic` that runs `onPress`.
void PressTarget(engine::GameObject* go, engine::Graphic* graphic, std::function<void()> onPress) {
    // The graphic has to be a raycast target, or the button would receive no presses.
    graphic->raycastTarget = true;
    auto* button = go->AddComponent<engine::Button>();
    button->targetGraphic = graphic;
    button->onClick.AddListener(std::move(onPress));
}

// A card with a video surface and a close button; the surface carries the player, so the card
// is the player's parent, and takes presses. Starts hidden.
engine::VideoPlayer* VideoCard(Transform* parent, const char* name, Vector2 anchor, Vector2 pos, float height,
                               std::function<void()> onClose, std::function<void()> onPress,
                               engine::Ref<engine::RawImage>* surfaceOut = nullptr) {
    // Keeps the clip's proportions. A height of 460 gives 460 * 360 / 640 = 258.75. Height is a
    // float and is multiplied first, so no integer division cuts the ratio to 0.
    const float width = height * kClipW / kClipH;
    // The extra 28 units leave a border of 14 on each side of the centred surface: the 460 high
    // home card measures 286.75 by 488.
    RectTransform* card = Theme::NewRect(parent, name, anchor, pos, {width + 28, height + 28});
    Theme::Plate* plate = Theme::AddPanel(card, P::Outline, P::Outline, 30);
    plate->lipHeight = 0;
    RectTransform* surface =
        Theme::NewRect(card->transform(), "Video", {0.5f, 0.5f}, {0, 0}, {width, height});
    auto* image = surface->gameObject()->AddComponent<engine::RawImage>();
    PressTarget(surface->gameObject(), image, std::move(onPress));
    auto* player = surface->gameObject()->AddComponent<engine::VideoPlayer>();
    // Player and surface share this one texture: the player writes its frames into it and the
    // RawImage displays it.
    player->targetTexture = std::make_shared<engine::Texture2D>(kClipW, kClipH);
    image->texture = player->targetTexture;
    if (surfaceOut) *surfaceOut = image;
    // The close button hangs on the card, beside the surface and not under it, and has its own
    // handler, separate from the store press.
    Theme::AddRoundButton(Theme::NewRect(card->transform(), "btnClose", {1, 1}, {-8, -8}, {96, 96}),
                          Theme::IconKind::Close, P::Red, P::RedLip, std::move(onClose));
    card->gameObject()->SetActive(false);
    return player;
}

// Wraps a handler for a button. It keeps a reference and looks it up at each press, so a button
// that outlives the placement does nothing instead of calling through a dangling pointer.
template <void (::CrossPromotionManager::*Handler)()>
std::function<void()> Call(::CrossPromotionManager* placement) {
    engine::Ref<::CrossPromotionManager> ref = placement;
    return [ref] {
        if (::CrossPromotionManager* p = ref.get()) (p->*Handler)();
    };
}

}  // namespace

::CrossPromotionManager* BuildCrossPromotion(ScreenContext& ctx) {
    // A screen that Find doesn't locate gets no places, and the matching fields stay null, which
    // the manager's methods check for. Only the lose card needs no other screen, as it stands
    // under this root.
    RectTransform* root = Theme::NewFill(ctx.root, "CrossPromotionManager");
    auto* placement = root->gameObject()->AddComponent<::CrossPromotionManager>();

    if (Transform* home = ctx.root->Find("UIHome/pnlHome")) {
        placement->videoPlayer =
            VideoCard(home, "VideoMenu", {1, 0.5f}, {-205, 120}, 460,
                      Call<&::CrossPromotionManager::_PressedCloseVideoMain>(placement),
                      Call<&::CrossPromotionManager::_PressedVideo>(placement), &placement->meshVideo);
        RectTransform* slot = Theme::NewRect(home, "IconSlot", {0, 1}, {110, -110}, {170, 170});
        // The slot component sits on the outer object, which stays active while ShowIcon and
        // Refresh toggle the holder inside. On the holder itself it would stop updating once
        // hidden and could not bring the icon back.
        auto* slotComponent = slot->gameObject()->AddComponent<PromoIconSlot>();
        RectTransform* holder = Theme::NewFill(slot->transform(), "IconHolder");
        Theme::Plate* plate = Theme::AddPanel(holder, P::White, P::PanelLip, 36);
        plate->shadowOffset = 8;
        PressTarget(holder->gameObject(), plate, Call<&::CrossPromotionManager::_PressedIcon>(placement));
        RectTransform* icon =
            Theme::NewRect(holder->transform(), "imgIcon", {0.5f, 0.5f}, {0, 6}, {144, 144});
        auto* image = icon->gameObject()->AddComponent<engine::Image>();
        // Lets presses on the picture through to the plate behind it, which is the button's
        // target.
        image->raycastTarget = false;
        slotComponent->icon = image;
        holder->gameObject()->SetActive(false);
    }
    // Between the top of the screen and the win panel's ribbon, its close button in sight.
    if (Transform* win = ctx.root->Find("UIWin/pnlWin"))
        placement->videoPlayerWin =
            VideoCard(win, "VideoWin", {0.5f, 1}, {0, -226}, 250,
                      Call<&::CrossPromotionManager::_PressedCloseVideoWin>(placement),
                      Call<&::CrossPromotionManager::_PressedVideo>(placement), &placement->meshVideoEndGame);
    placement->videoPlayerLose = VideoCard(root->transform(), "VideoLose", {0.5f, 0.5f}, {0, 0}, 900,
                                           Call<&::CrossPromotionManager::_PressedCloseVideoLose>(placement),
                                           Call<&::CrossPromotionManager::_PressedVideo>(placement));
    // The slot is 300 high with its centre at 450, so it covers 300 to 600 above the bottom edge
    // and leaves 30 units over a 270 unit advertisement.
    if (Transform* setting = ctx.root->Find("UISetting/PnlSetting")) {
        // Under the settings pop-up and clear of the tallest banner advertisement at the bottom.
        RectTransform* slot = Theme::NewRect(setting, "BannerSlot", {0.5f, 0}, {0, kBannerSlotY}, {900, 300});
        // Kept on the outer slot for the same reason as the icon's: the banner below it is
        // switched off and on, and the watcher must go on running.
        slot->gameObject()->AddComponent<PromoBannerSlot>();
        RectTransform* banner = Theme::NewFill(slot->transform(), "sprBannerSetting");
        auto* image = banner->gameObject()->AddComponent<engine::Image>();
        image->preserveAspect = true;
        PressTarget(banner->gameObject(), image, Call<&::CrossPromotionManager::_PressedBanner>(placement));
        placement->sprBannerSetting = image;
        banner->gameObject()->SetActive(false);
    }
    return placement;
}

// Runs each time the home screen comes up, which is when the app chosen by an earlier press gets
// its picture shown.
void PromoIconSlot::OnEnable() {
    Refresh();
}

// Compares two plain values per frame and rebuilds the sprite only when one differs.
void PromoIconSlot::Update() {
    const Key now = Current(&CrossCatalogue::appIcon);
    if (now.texture != shownTexture_ || now.enabled != shownEnabled_) Refresh();
}

// Stores the new key before anything can return, so Update doesn't call this again every frame for
// the same change.
void PromoIconSlot::Refresh() {
    const Key now = Current(&CrossCatalogue::appIcon);
    shownTexture_ = now.texture;
    shownEnabled_ = now.enabled;
    engine::Image* image = icon.get();
    if (!image) return;
    const CrossCatalogue* cross = CrossCatalogue::instance.get();
    ::CrossPromotionManager* placement = ::CrossPromotionManager::instance.get();
    // An enabled key implies that the catalogue exists, which is why `cross` is used without a
    // null test. The order of the conditions matters for that.
    if (placement && now.enabled && cross->EnableIconOnMenu()) {
        placement->ShowIcon(image);
    } else if (Transform* holder = image->transform()->parent()) {
        holder->gameObject()->SetActive(false);
    }
}

// Records the key first, then leaves the decision to the manager, if there is one.
void PromoBannerSlot::OnEnable() {
    const Key now = Current(&CrossCatalogue::appBanner);
    shownTexture_ = now.texture;
    shownEnabled_ = now.enabled;
    if (::CrossPromotionManager* placement = ::CrossPromotionManager::instance.get())
        placement->_ShowBannerInSettings();
}

// Repeats the OnEnable steps on a change. For instance, when appBanner goes from null to a texture
// while the settings are open, the hidden banner gets its chance to appear without the screen
// being reopened.
void PromoBannerSlot::Update() {
    const Key now = Current(&CrossCatalogue::appBanner);
    if (now.texture != shownTexture_ || now.enabled != shownEnabled_) OnEnable();
}

}  // namespace Zorvin
