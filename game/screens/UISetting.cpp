/*
 * Runs the settings pop-up: four switches, a rating button, a video button and a close button.
 * BuildSettingScreen makes it hidden, with switch pictures drawn by SwitchSprite and row icons by
 * SettingIcon. DisplayPanelSetting(true) copies the current state onto the switches at each
 * opening; after that a tap goes through a Set method, which changes the setting at its owner
 * first and then updates the picture. Music, sound and vibration go through the Manager, instant
 * replay through GameplayController.
 */
#include "game/screens/UISetting.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Graphics.h"
#include "engine/Texture2D.h"
#include "engine/TransformTweens.h"
#include "game/data/Manager.h"
#include "game/gameplay/GameplayController.h"
#include "game/screens/ScreenParts.h"
#include "game/screens/Theme.h"
#include "game/screens/widgets/PixelArt.h"
#include "game/screens/widgets/ScaleButtonLook.h"
#include "game/services/bridge/BridgeController.h"

namespace Zorvin {

using Brisalt::Bridge::BridgeController;
using engine::Color;
using engine::Vector2;
using RagdollBreak::GameplayController;
namespace Palette = Theme::Palette;

void UISetting::DeclareFields(engine::FieldList<UISetting>& f) {
    f.Ref("pnlSetting", &UISetting::pnlSetting);
    f.Ref("popUpSetting", &UISetting::popUpSetting);
    f.Ref("bgSetMusic", &UISetting::bgSetMusic);
    f.Ref("bgSetSound", &UISetting::bgSetSound);
    f.Ref("bgSetVibrate", &UISetting::bgSetVibrate);
    f.Ref("bgSetReplay", &UISetting::bgSetReplay);
}

// The first to wake keeps the slot; a later one leaves it alone, and OnDestroy empties it only if
// it still points to this object.
void UISetting::Awake() {
    if (!instance) instance = this;
}

void UISetting::OnDestroy() {
    // The opening punch may still be running; it is stopped so that it cannot go on scaling a
    // transform that is being destroyed.
    if (popUpSetting) engine::DOKill(popUpSetting.get());
    if (instance.get() == this) instance = nullptr;
}

namespace {
// The last argument says whether the setting is off, matching the Manager's isMute and isOff
// flags. A value that means on has to be negated, as the replay calls do. A missing image is
// skipped.
void Show(engine::Image* img, const engine::SpritePtr& on, const engine::SpritePtr& off, bool isOff) {
    if (img) img->sprite = isOff ? off : on;
}
}  // namespace

// The switches are set before the panel is activated, so it opens with current pictures. Without a
// Manager the first three keep what they last showed, while replay is still refreshed.
void UISetting::DisplayPanelSetting(bool enable) {
    BridgeController* bridge = BridgeController::instance.get();
    if (!enable) {
        if (pnlSetting) pnlSetting->SetActive(false);
        if (bridge) bridge->HideBannerCollapsible();
        return;
    }
    if (Manager* store = Manager::instance.get()) {
        const Manager::PlayerSetting& s = store->playerSetting;
        Show(bgSetMusic.get(), sprMusicOn, sprMusicOff, s.isMuteMusic);
        Show(bgSetSound.get(), sprSoundOn, sprSoundOff, s.isMuteSound);
        Show(bgSetVibrate.get(), sprVibrateOn, sprVibrateOff, s.isOffVibration);
    }
    Show(bgSetReplay.get(), sprMusicOn, sprMusicOff, !GameplayController::InstantReplayOn());
    if (pnlSetting) pnlSetting->SetActive(true);
    // A brief punch of 3% of full size over 0.2 s. SetUpdate(true) lets it run on unscaled time,
    // so it plays even while the game is paused through the time scale.
    if (engine::Transform* popUp = popUpSetting.get())
        engine::DOPunchScale(popUp, engine::Vector3::one() * 0.03f, 0.2f, 20, 1).SetUpdate(true);
    if (bridge) bridge->ShowBannerCollapsible();
}

// The Manager's return value is taken as the state after the change, true for muted, and goes
// straight to Show. Without a Manager nothing changes, not even the picture. SetSound and
// SetVibrate work alike.
void UISetting::SetMusic() {
    Manager* store = Manager::instance.get();
    if (!store) return;
    Show(bgSetMusic.get(), sprMusicOn, sprMusicOff, store->SetMusic());
}

void UISetting::SetSound() {
    Manager* store = Manager::instance.get();
    if (!store) return;
    Show(bgSetSound.get(), sprSoundOn, sprSoundOff, store->SetSound());
}

void UISetting::SetVibrate() {
    Manager* store = Manager::instance.get();
    if (!store) return;
    Show(bgSetVibrate.get(), sprVibrateOn, sprVibrateOff, store->SetVibration());
}

// Unlike the other three this needs no Manager: the current state is read and its opposite stored.
// Show gets !on, because it expects to be told what is off.
void UISetting::SetReplay() {
    const bool on = !GameplayController::InstantReplayOn();
    GameplayController::SetInstantReplayOn(on);
    Show(bgSetReplay.get(), sprMusicOn, sprMusicOff, !on);
}

// Goes through DisplayPanelSetting so that the banner is hidden along with the panel.
void UISetting::OnClickButtonClose() {
    DisplayPanelSetting(false);
}

void UISetting::OnClickButtonRateUs() {
    if (BridgeController* bridge = BridgeController::instance.get()) bridge->RateGame();
}

void UISetting::OnClickButtonYouTube() {
    if (BridgeController* bridge = BridgeController::instance.get()) bridge->SubcribeYoutube();
}

// --- The pictures ----------------------------------------------------------------------------

engine::SpritePtr SwitchSprite(bool on, int pixels) {
    // The picture is at least 16 high and twice as wide as high. For h = 100 it is 200 wide, r is
    // 50 and the knob's radius 39, with the knob's centre at x = 150 when on and 50 when off.
    const int h = std::max(16, pixels);
    const int w = h * 2;
    auto tex = std::make_shared<engine::Texture2D>(w, h);
    const float r = h / 2.0f;
    const Color track = on ? Palette::Green : Color::FromRGB(0xB8C2D3);
    const Color trackLip = on ? Palette::GreenLip : Color::FromRGB(0x8E9AAF);
    const float knobR = r * 0.78f;
    const Vector2 knob{on ? w - r : r, r * 0.96f};
    const float lip = h * 0.07f;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Vector2 p = PixelArt::PixelCentre(*tex, x, y);
            // Each shape is a signed distance to its edge, negative inside, which Coverage turns
            // into opacity. The shapes are laid over one another, so the order from back to front
            // matters: lip, face, mark, shadow, knob.
            const float pill = PixelArt::SegmentDistance(p, {r, r}, {w - r, r}) - r;
            PixelArt::Over(*tex, x, y, trackLip, PixelArt::Coverage(pill));
            // The face is shifted by half the lip and its radius cut by the same half. With h =
            // 100 the lip is 7: the face reaches from y = 7 to 100 and leaves a 7-pixel strip of
            // trackLip along the low edge.
            const float face =
                PixelArt::SegmentDistance(p, {r, r + lip * 0.5f}, {w - r, r + lip * 0.5f}) - (r - lip * 0.5f);
            PixelArt::Over(*tex, x, y, track, PixelArt::Coverage(face));
            // The state mark on the free side: a bar when on, a ring when off.
            if (on) {
                const float bar =
                    PixelArt::SegmentDistance(p, {r * 1.05f, r * 0.62f}, {r * 1.05f, r * 1.38f}) - h * 0.055f;
                PixelArt::Over(*tex, x, y, Color(1, 1, 1, 0.95f), PixelArt::Coverage(bar));
            } else {
                // The distance from a circle of radius 0.34 * r, less half the line width: for h =
                // 100 a ring between radii 12 and 22.
                const float ring =
                    std::fabs(Vector2::Distance(p, {w - r * 1.05f, r}) - r * 0.34f) - h * 0.05f;
                PixelArt::Over(*tex, x, y, Color(1, 1, 1, 0.95f), PixelArt::Coverage(ring));
            }
            const float shadow = Vector2::Distance(p, knob - Vector2{0, h * 0.05f}) - knobR;
            PixelArt::Over(*tex, x, y, Color(0, 0, 0, 0.18f), PixelArt::Coverage(shadow));
            const float k = Vector2::Distance(p, knob) - knobR;
            PixelArt::Over(*tex, x, y, Color::white(), PixelArt::Coverage(k));
        }
    }
    tex->Apply();
    tex->SetName(on ? "switch-on" : "switch-off");
    return engine::Sprite::Create(tex, engine::Rect{0, 0, static_cast<float>(w), static_cast<float>(h)});
}

namespace {

enum class SettingGlyph { Music, Sound, Vibrate, Replay };

// The small picture at the start of a settings row, drawn by code in its square.
class SettingIcon : public engine::Graphic {
public:
    ENGINE_COMPONENT(SettingIcon)
    SettingIcon() { raycastTarget = false; }

    SettingGlyph glyph = SettingGlyph::Music;

    void OnDraw(const engine::GraphicDrawArgs& args) override {
        const engine::Rect box = rectTransform()->WorldBounds();
        // Glyphs are laid out in units from -1 to 1 around the centre, and P scales them by half
        // the shorter side, so they stay undistorted in a box of any shape. In the 96 by 96 square
        // from AddSwitchRow, s is 48 at a canvas scale of 1. An empty box gives 0 and draws
        // nothing.
        const float s = std::min(box.width, box.height) / 2;
        if (s <= 0) return;
        const Vector2 c = box.center();
        const Color ink = DrawColor(args);
        auto P = [&](float x, float y) { return Vector2{c.x + x * s, c.y + y * s}; };
        using engine::Graphics::DrawScreenCircle;
        using engine::Graphics::DrawScreenLine;
        using engine::Graphics::DrawScreenPolygon;
        switch (glyph) {
            case SettingGlyph::Music:
                DrawScreenCircle(P(-0.42f, -0.5f), 0.26f * s, ink);
                DrawScreenCircle(P(0.48f, -0.34f), 0.26f * s, ink);
                DrawScreenLine(P(-0.2f, -0.5f), P(-0.2f, 0.66f), 0.14f * s, ink);
                DrawScreenLine(P(0.7f, -0.34f), P(0.7f, 0.82f), 0.14f * s, ink);
                DrawScreenPolygon({P(-0.27f, 0.5f), P(0.77f, 0.68f), P(0.77f, 0.9f), P(-0.27f, 0.74f)}, ink);
                break;
            case SettingGlyph::Sound:
                DrawScreenPolygon({P(-0.8f, -0.26f), P(-0.44f, -0.26f), P(-0.02f, -0.66f), P(-0.02f, 0.66f),
                                   P(-0.44f, 0.26f), P(-0.8f, 0.26f)},
                                  ink);
                // Two arcs of radius 0.34 and 0.64, each made of eight short lines from -45 to 45
                // degrees in steps of 11.25. k = 0 only sets the starting point, hence nine points
                // for eight lines.
                for (int i = 0; i < 2; ++i) {
                    const float rr = 0.34f + 0.3f * static_cast<float>(i);
                    Vector2 prev{};
                    for (int k = 0; k <= 8; ++k) {
                        const float a = (-45.0f + 11.25f * static_cast<float>(k)) * engine::kDeg2Rad;
                        const Vector2 q = P(0.08f + rr * std::cos(a), rr * std::sin(a));
                        if (k > 0) DrawScreenLine(prev, q, 0.12f * s, ink);
                        prev = q;
                    }
                }
                break;
            case SettingGlyph::Vibrate:
                engine::Graphics::DrawScreenRect(
                    engine::Rect::MinMax(c.x - 0.3f * s, c.y - 0.7f * s, c.x + 0.3f * s, c.y + 0.7f * s), ink,
                    0.12f * s);
                // Filled in the row panel's colour, so this inner part looks cut out of the body;
                // it has to be drawn after the body to be seen.
                engine::Graphics::DrawScreenRect(
                    engine::Rect::MinMax(c.x - 0.2f * s, c.y - 0.5f * s, c.x + 0.2f * s, c.y + 0.52f * s),
                    Palette::PanelInset, 0.04f * s);
                for (float side : {-1.0f, 1.0f}) {
                    DrawScreenLine(P(side * 0.5f, -0.3f), P(side * 0.62f, -0.1f), 0.1f * s, ink);
                    DrawScreenLine(P(side * 0.62f, -0.1f), P(side * 0.5f, 0.1f), 0.1f * s, ink);
                    DrawScreenLine(P(side * 0.5f, 0.1f), P(side * 0.62f, 0.3f), 0.1f * s, ink);
                }
                break;
            case SettingGlyph::Replay: {
                // A round arrow about a play mark.
                Vector2 prev{};
                // Runs from 70 to 70 + 14 * 20 = 350 degrees, leaving an 80-degree gap on the
                // right. The arrowhead below sits on the start at 70 degrees and points into that
                // gap.
                for (int k = 0; k <= 14; ++k) {
                    const float a = (70.0f + 20.0f * static_cast<float>(k)) * engine::kDeg2Rad;
                    const Vector2 q = P(0.78f * std::cos(a), 0.78f * std::sin(a));
                    if (k > 0) DrawScreenLine(prev, q, 0.13f * s, ink);
                    prev = q;
                }
                DrawScreenPolygon({P(0.02f, 0.98f), P(0.42f, 0.72f), P(0.02f, 0.5f)}, ink);
                DrawScreenPolygon({P(-0.24f, -0.36f), P(0.4f, 0.0f), P(-0.24f, 0.36f)}, ink);
                break;
            }
        }
    }
};

// One row: picture, caption and the switch; returns the switch's background image.
engine::Image* AddSwitchRow(engine::Transform* parent, float y, SettingGlyph glyph, const char* caption,
                            std::function<void()> onClick) {
    auto* row = Theme::NewRect(parent, caption, {0.5f, 1}, {0, y}, {760, 170});
    Theme::AddPanel(row, Palette::PanelInset, Palette::PanelLip, 44)->shadowOffset = 0;
    auto* iconRect = Theme::NewRect(row->transform(), "Icon", {0, 0.5f}, {90, 6}, {96, 96});
    auto* icon = iconRect->gameObject()->AddComponent<SettingIcon>();
    icon->glyph = glyph;
    icon->color = Palette::Ink;
    Theme::AddText(Theme::NewRect(row->transform(), "Caption", {0, 0.5f}, {330, 6}, {300, 100}), caption,
                   Theme::FontSize::Body + 4, Palette::Ink, engine::TextAnchor::MiddleLeft);
    auto* sw = Theme::NewRect(row->transform(), "Switch", {1, 0.5f}, {-150, 6}, {220, 110});
    auto* img = sw->gameObject()->AddComponent<engine::Image>();
    img->raycastTarget = true;
    img->preserveAspect = true;
    auto* button = sw->gameObject()->AddComponent<ButtonScale>();
    button->targetGraphic = img;
    button->onClick().AddListener(std::move(onClick));
    return img;
}

}  // namespace

UISetting* BuildSettingScreen(ScreenContext& ctx) {
    auto* screen = Theme::NewFill(ctx.root, "UISetting");
    auto* setting = screen->gameObject()->AddComponent<UISetting>();
    // Each picture is drawn once and shared: the three pairs are the same two sprites, and the
    // replay row uses the music pair.
    setting->sprMusicOn = setting->sprSoundOn = setting->sprVibrateOn = SwitchSprite(true);
    setting->sprMusicOff = setting->sprSoundOff = setting->sprVibrateOff = SwitchSprite(false);

    auto* pnl = Theme::NewFill(screen->transform(), "PnlSetting");
    setting->pnlSetting = pnl->gameObject();
    Theme::AddDim(pnl);

    // High enough to leave room below it for the promotion's banner above the advertisement.
    auto* popUp = Theme::NewRect(pnl->transform(), "PopUp", {0.5f, 0.5f}, {0, 265}, {880, 1190});
    setting->popUpSetting = popUp->transform();
    Theme::AddPanel(popUp);
    auto* ribbon = Theme::NewRect(popUp->transform(), "Ribbon", {0.5f, 1}, {0, 0}, {700, 170});
    Theme::AddPanel(ribbon, Palette::Blue, Palette::BlueLip, 85)->shadowOffset = 10;
    Theme::AddCaption(Theme::NewRect(ribbon->transform(), "Title", {0.5f, 0.5f}, {0, 8}, {640, 150}),
                      "SETTINGS", Theme::FontSize::Heading);

    // The y values are row centres measured from the pop-up's top edge. Steps of 190 with rows 170
    // tall leave 20 between them, and the first row's top at -145 clears the ribbon, which reaches
    // down to -85. The handlers hold setting as a plain pointer; the switches are descendants of
    // the object that carries it.
    setting->bgSetMusic = AddSwitchRow(popUp->transform(), -230, SettingGlyph::Music, "Music",
                                       [setting] { setting->SetMusic(); });
    setting->bgSetSound = AddSwitchRow(popUp->transform(), -420, SettingGlyph::Sound, "Sound",
                                       [setting] { setting->SetSound(); });
    setting->bgSetVibrate = AddSwitchRow(popUp->transform(), -610, SettingGlyph::Vibrate, "Vibration",
                                         [setting] { setting->SetVibrate(); });
    setting->bgSetReplay = AddSwitchRow(popUp->transform(), -800, SettingGlyph::Replay, "Replay",
                                        [setting] { setting->SetReplay(); });

    ScaleButtonLook rate;
    rate.face = Palette::Yellow;
    rate.lip = Palette::YellowLip;
    rate.icon = Theme::IconKind::Star;
    rate.label = "RATE US";
    rate.fontSize = Theme::FontSize::Body;
    rate.ink = Palette::White;
    AddScaleButton(Theme::NewRect(popUp->transform(), "BtnRateUs", {0.5f, 0}, {-195, 140}, {360, 150}), rate,
                   [setting] { setting->OnClickButtonRateUs(); });
    ScaleButtonLook video;
    video.face = Palette::Red;
    video.lip = Palette::RedLip;
    video.icon = Theme::IconKind::Play;
    video.label = "VIDEOS";
    video.fontSize = Theme::FontSize::Body;
    AddScaleButton(Theme::NewRect(popUp->transform(), "BtnYouTube", {0.5f, 0}, {195, 140}, {360, 150}), video,
                   [setting] { setting->OnClickButtonYouTube(); });

    ScaleButtonLook close;
    close.face = Palette::Red;
    close.lip = Palette::RedLip;
    close.icon = Theme::IconKind::Close;
    AddScaleButton(Theme::NewRect(popUp->transform(), "BtnClose", {1, 1}, {-20, -10}, {130, 130}), close,
                   [setting] { setting->OnClickButtonClose(); });

    // UISetting sits on the outer object, which is left active. Only the panel is turned off, so
    // the component can wake and take calls while nothing shows.
    pnl->gameObject()->SetActive(false);
    return setting;
}

}  // namespace Zorvin
