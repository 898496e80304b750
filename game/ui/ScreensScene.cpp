/*
 * Assembles the game's user interface in code: one canvas with an event system and, on it, the
 * home menu, in-game HUD, win panel, level choice and paged level list. BuildScreens creates the
 * canvas and the UIController, then runs the built-in builders and those added through
 * RegisterScreenBuilder in one sorted sequence, handing each the same ScreenContext. A built-in
 * builder puts its screen component on an active object, builds a hidden panel below it and stores
 * in the component's fields the objects it will need later. Presses travel the other way, through
 * callbacks made by Call. Registration has to come before BuildScreens, which reads the list once.
 */
#include "ui/ScreensScene.h"

#include <algorithm>
#include <vector>

#include "engine/Input.h"
#include "engine/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PageView.h"
#include "engine/ui/RectMask2D.h"
#include "qc/QC.h"
#include "ui/ChildLevel.h"
#include "ui/ChildSelectLevel.h"
#include "ui/PageSelection.h"
#include "ui/StickmanUI.h"
#include "ui/Theme.h"
#include "ui/UIController.h"
#include "ui/UIHome.h"
#include "ui/UIInGame.h"
#include "ui/UILevel.h"
#include "ui/UISelectLevel.h"
#include "ui/UIWin.h"
#include "ui/widgets/ButtonScale.h"

namespace Zorvin {

namespace P = Theme::Palette;
using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
using Theme::IconKind;
using Theme::NewFill;
using Theme::NewRect;

namespace {

// One builder waiting to be run. The order decides its place in the build sequence; the name is
// the key by which a later registration replaces an earlier one.
struct Entry {
    int order;
    std::string name;
    ScreenBuilder build;
};

// The list is a function-local static, so it is constructed on first use. A registration made
// during static initialisation of another source file therefore finds it ready, whatever order the
// files are initialised in.
std::vector<Entry>& Registered() {
    static std::vector<Entry> entries;
    return entries;
}

// Anchors are fractions of the parent's box with y pointing up: (0, 0) is the bottom left corner
// and (1, 1) the top right. Offsets from kTop or kTopRight that go into the parent are therefore
// negative in y.
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kBottom{0.5f, 0};
constexpr Vector2 kTopLeft{0, 1};
constexpr Vector2 kTopRight{1, 1};

// Shows its children only while a quality-check component exists: the debug controls.
class QualityCheckOnly : public engine::Component {
    // Goes on the parent of the controls, not on the controls themselves, because it has to keep
    // updating while they are inactive. Only direct children are switched.
    ENGINE_COMPONENT(QualityCheckOnly)
public:
    void Update() override {
        const bool on = static_cast<bool>(QC::instance);
        // Comparing first means SetActive is called just on a change, although the state is polled
        // on each update.
        for (Transform* child : transform()->children())
            if (child->gameObject()->activeSelf() != on) child->gameObject()->SetActive(on);
    }
};

// Fades a page of a paged view out while it lies outside the viewport, so the canvas skips
// drawing it: the full level list has over two thousand graphics on pages nobody sees.
class CullOutsideViewport : public engine::Component {
    // Hides with alpha instead of deactivating the page: this component sits on the page itself
    // and must go on running to bring it back into view.
    ENGINE_COMPONENT(CullOutsideViewport)
public:
    engine::Ref<RectTransform> viewport;
    static void DeclareFields(engine::FieldList<CullOutsideViewport>& f) {
        f.Ref("viewport", &CullOutsideViewport::viewport);
    }

    void LateUpdate() override {
        auto* group = GetComponent<engine::CanvasGroup>();
        const RectTransform* view = viewport.get();
        // Without a CanvasGroup beside it or a viewport assigned, the page's alpha is left as it
        // is.
        if (!group || !view) return;
        // Both boxes are compared in world space, so a page that is partly inside during a swipe
        // still counts as seen and is drawn at full alpha.
        const bool seen = view->WorldBounds().Overlaps(RectTransform::Of(gameObject())->WorldBounds());
        group->alpha = seen ? 1.0f : 0.0f;
    }
};

// The screen's own object (always active, fills the canvas) with its component.
template <class T>
T* ScreenObject(ScreenContext& ctx, const char* name) {
    // Screens are siblings under ctx.root, so the sequence in which builders run is also their
    // order as children of that root.
    return NewFill(ctx.root, name)->gameObject()->AddComponent<T>();
}

// A panel child that fills its screen and starts hidden.
RectTransform* HiddenPanel(engine::Component* screen, const char* name) {
    // Only the panel is switched off. The component stays on the active parent, which lets it run
    // and show the panel again later.
    RectTransform* panel = NewFill(screen->transform(), name);
    panel->gameObject()->SetActive(false);
    return panel;
}

// Calls a screen's handler through a reference, so a button outliving its screen is harmless.
template <class T>
std::function<void()> Call(T* screen, void (T::*handler)()) {
    // The reference is captured by value and resolved at the time of the press; if the screen is
    // gone by then the press does nothing. T is deduced from both arguments, so the handler must
    // be declared in the screen's own class: a pointer to an inherited member would name the base
    // class and fail to compile.
    engine::Ref<T> ref = screen;
    return [ref, handler] {
        if (T* s = ref.get()) (s->*handler)();
    };
}

// Adds a decorative image that takes no presses. Without a sprite it draws an ellipse filling the
// given size, so equal sides give a circle.
engine::Image* Shape(Transform* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size, Color c,
                     engine::SpritePtr sprite = nullptr) {
    auto* img = NewRect(parent, name, anchor, pos, size)->gameObject()->AddComponent<engine::Image>();
    img->sprite = sprite ? std::move(sprite) : engine::Sprite::Ellipse(size);
    img->color = c;
    img->raycastTarget = false;
    return img;
}

// A level's preview in a rounded frame, with the picture drawn when the level has none.
void AddPreview(Transform* parent, Vector2 anchor, Vector2 pos, float side, engine::Ref<engine::Image>& image,
                engine::Ref<GameObject>& placeholder) {
    // Everything scales from the side: 300 gives a corner radius of 36, a picture of 270 and a
    // placeholder of 186. The two reference parameters are outputs, through which the caller's
    // card gets hold of the picture and the placeholder.
    auto* frame = NewRect(parent, "PreviewFrame", anchor, pos, {side, side});
    auto* plate = frame->gameObject()->AddComponent<Theme::Plate>();
    plate->color = P::PanelInset;
    plate->lip = P::PanelLip;
    plate->radius = side * 0.12f;
    plate->lipHeight = 0;
    plate->shadowOffset = 0;
    plate->gloss = false;
    plate->raycastTarget = false;
    auto* pic = NewRect(frame->transform(), "imgPreview", kCentre, {0, 0}, {side * 0.9f, side * 0.9f});
    auto* img = pic->gameObject()->AddComponent<engine::Image>();
    img->preserveAspect = true;
    img->raycastTarget = false;
    image = img;
    // The placeholder is a child of the picture's object, so it must be switched separately;
    // deactivating the picture's object would take the placeholder with it.
    auto* ph = NewRect(pic->transform(), "Placeholder", kCentre, {0, 0}, {side * 0.62f, side * 0.62f});
    Theme::Icon* icon = Theme::AddIcon(ph, IconKind::Picture, Color::FromRGB(0x7DBBE3));
    icon->shadow = Color::clear();
    placeholder = ph->gameObject();
}

// A chip drawn on a card: the card itself takes the press.
engine::GameObject* AddChip(Transform* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size,
                            Color face, Color lip, IconKind icon, const char* label) {
    // Builds just the look of a button and passes no handler. The label's font is half the chip's
    // height, so a chip 96 high gets size 48.
    Theme::ButtonLook look;
    look.face = face;
    look.lip = lip;
    look.icon = icon;
    look.label = label;
    look.fontSize = size.y * 0.5f;
    return Theme::AddButtonFace(NewRect(parent, name, anchor, pos, size), look).go;
}

// A card-shaped button whose press the given component handles itself.
Theme::Plate* CardPlate(RectTransform* at) {
    // Adds the Button but attaches no listener. Both callers add their card component to the same
    // object after this call, so the Button already exists by then.
    auto* plate = Theme::AddPanel(at, P::Panel, P::PanelLip, 44);
    plate->lipHeight = 14;
    plate->shadowOffset = 12;
    auto* button = at->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = plate;
    at->gameObject()->AddComponent<Theme::PressFeedback>();
    return plate;
}

Theme::Caption* ScreenTitle(Transform* parent, const char* text) {
    auto* rt = NewRect(parent, "Title", kTop, {0, -200}, {1000, 170});
    Theme::Caption* c = Theme::AddCaption(rt, text, Theme::FontSize::Heading);
    c->outlineWidth = 8;
    return c;
}

}  // namespace

// The last registration under a name wins and moves to the end of the list, which matters among
// entries of equal order. Names are compared only with other registered entries, so registering
// "home" adds a builder that runs beside the built-in one.
void RegisterScreenBuilder(int order, std::string name, ScreenBuilder builder) {
    auto& entries = Registered();
    // Must come before the push below, which moves the name away and leaves nothing reliable to
    // compare with.
    std::erase_if(entries, [&](const Entry& e) { return e.name == name; });
    entries.push_back({order, std::move(name), std::move(builder)});
}

// --- Home ------------------------------------------------------------------------------------

void BuildHomeScreen(ScreenContext& ctx) {
    auto* home = ScreenObject<UIHome>(ctx, "UIHome");
    RectTransform* pnl = HiddenPanel(home, "pnlHome");
    home->pnlHome = pnl->gameObject();
    // The backdrop is added first so that the title, figure and buttons created after it lie in
    // front.
    Theme::AddMenuBackdrop(pnl);
    Transform* t = pnl->transform();

    auto* title = Theme::AddCaption(NewRect(t, "Title", kTop, {0, -300}, {1000, 220}), "SNAPDOLL", 150);
    title->outlineWidth = 12;
    title->shadowOffset = 14;
    auto* tagline = Theme::AddCaption(NewRect(t, "Tagline", kTop, {0, -450}, {1000, 90}),
                                      "Throw it. Break it. Win!", Theme::FontSize::Body);
    tagline->outlineWidth = 5;

    // Placed to meet the figure's feet: the figure is 520 high and centred at 130, so it ends at
    // -130, and the shadow, 60 high around -110, spans -140 to -80. Moving or resizing the figure
    // means moving this too.
    Shape(t, "FigureShadow", kCentre, {0, -110}, {300, 60}, Color{0, 0, 0, 0.16f});
    StickmanUI* figure = StickmanUI::Build(NewRect(t, "Stickman", kCentre, {0, 130}, {300, 520}));
    figure->head->state.SetAnimation(0, "z-01-1-be", true);
    home->stickmanUI = figure;

    Theme::ButtonLook play;
    play.icon = IconKind::Play;
    play.label = "PLAY";
    play.fontSize = 84;
    Theme::AddButton(NewRect(t, "btnPlay", kCentre, {0, -330}, {640, 210}), play,
                     Call(home, &UIHome::OnClickButtonPlay));
    auto* next =
        Theme::AddCaption(NewRect(t, "txtNext", kCentre, {0, -490}, {800, 80}), "", Theme::FontSize::Body);
    next->outlineWidth = 5;
    home->txtNext = next;

    Theme::ButtonLook skins;
    skins.face = P::Purple;
    skins.lip = P::PurpleLip;
    skins.icon = IconKind::Skin;
    skins.label = "SKINS";
    Theme::AddButton(NewRect(t, "btnSkin", kCentre, {0, -690}, {520, 170}), skins,
                     Call(home, &UIHome::OnClickButtonSkin));
    Theme::AddRoundButton(NewRect(t, "btnSetting", kTopRight, {-110, -110}, {150, 150}), IconKind::Settings,
                          P::Blue, P::BlueLip, Call(home, &UIHome::OnClickButtonSetting));
}

// --- In-game HUD -----------------------------------------------------------------------------

void BuildInGameScreen(ScreenContext& ctx) {
    // The HUD panel has three sibling parts: the Controls group, the quality-check row and the
    // skin-swap bubble. Which parent a new element gets decides whether it disappears when
    // Controls is hidden.
    auto* hud = ScreenObject<UIInGame>(ctx, "UIInGame");
    RectTransform* pnl = HiddenPanel(hud, "pnlInGame");
    hud->pnlInGame = pnl->gameObject();
    hud->rectPanel = pnl;
    Transform* t = pnl->transform();

    // What the hide-UI button of quality-check builds hides: everything but the bubble.
    RectTransform* controls = NewFill(t, "Controls");
    Transform* c = controls->transform();
    // Hands the group to the controller as one object, so anything added below Controls is covered
    // without being listed here.
    ctx.controller->go.emplace_back(controls->gameObject());

    Theme::AddRoundButton(NewRect(c, "btnBack", kTopLeft, {110, -130}, {150, 150}), IconKind::Home, P::Blue,
                          P::BlueLip, Call(hud, &UIInGame::OnClickButtonBack));
    Theme::AddRoundButton(NewRect(c, "btnReplay", kTopRight, {-110, -130}, {150, 150}), IconKind::Replay,
                          P::Green, P::GreenLip, Call(hud, &UIInGame::OnClickButtonReplay));

    auto* level = Theme::AddCaption(NewRect(c, "txtLevel", kTop, {0, -125}, {600, 150}), "Level 1", 104);
    level->outlineWidth = 10;
    hud->txtLevel = level;
    auto* title = Theme::AddCaption(NewRect(c, "txtTitle", kTop, {0, -245}, {640, 80}), "Break the stickman!",
                                    Theme::FontSize::Body);
    title->outlineWidth = 5;
    hud->txtTitle = title;

    Theme::ButtonLook skip;
    skip.face = P::Orange;
    skip.lip = P::OrangeLip;
    skip.icon = IconKind::Skip;
    skip.label = "SKIP";
    skip.fontSize = 52;
    Theme::ButtonParts skipButton =
        Theme::AddButton(NewRect(c, "btnSkip", kTopRight, {-170, -330}, {280, 120}), skip,
                         Call(hud, &UIInGame::OnClickButtonSkip));
    Theme::AddAdBadge(skipButton.go->transform(), 0.8f);

    // The unlock-skin button: the skin on offer on a figure, for an advertisement.
    auto* skinRect = NewRect(c, "buttonSkin", kTopLeft, {140, -420}, {220, 290});
    // No icon or label is set: the figure, the caption and the badge added below as children make
    // up the button's content.
    Theme::ButtonLook skinLook;
    skinLook.face = P::Panel;
    skinLook.lip = P::PanelLip;
    skinLook.radius = 40;
    Theme::ButtonParts skinButton =
        Theme::AddButton(skinRect, skinLook, Call(hud, &UIInGame::OnClickButtonSkin));
    hud->buttonSkin = skinButton.go;
    hud->stickmanUI =
        StickmanUI::Build(NewRect(skinRect->transform(), "Stickman", kCentre, {0, 28}, {120, 200}));
    auto* chip = NewRect(skinRect->transform(), "Caption", kBottom, {0, 40}, {200, 56});
    auto* chipPlate = chip->gameObject()->AddComponent<Theme::Plate>();
    chipPlate->color = P::Purple;
    chipPlate->lip = P::PurpleLip;
    chipPlate->radius = 28;
    chipPlate->lipHeight = 6;
    chipPlate->shadowOffset = 0;
    // Keeps the caption's plate from catching presses meant for the button beneath it.
    chipPlate->raycastTarget = false;
    Theme::AddText(NewRect(chip->transform(), "Text", kCentre, {0, 3}, {190, 50}), "TRY IT", 34, P::White);
    Theme::AddAdBadge(skinRect->transform(), 0.8f);
    // Hidden once complete; the figure, caption and badge are children and go with it. Its object
    // was stored in hud->buttonSkin above, which is the handle for showing it.
    skinButton.go->SetActive(false);

    // Quality-check builds: previous and next level, hide the controls, the Immortal switch.
    auto* debug = NewRect(t, "QualityCheck", kBottom, {0, 110}, {700, 120});
    // The row hangs from the panel and not from Controls, so hiding Controls leaves btnHideUI
    // itself on screen to be pressed again.
    debug->gameObject()->AddComponent<QualityCheckOnly>();
    UIController* controller = ctx.controller;
    // Name, icon, horizontal position and controller method of the three plain tools. Steps of 160
    // with buttons 110 wide leave gaps of 50, and the Immortal button continues the row at 240,
    // ending at 295 of the 350 available on that side.
    const struct {
        const char* name;
        IconKind icon;
        float x;
        void (UIController::*handler)();
    } tools[] = {{"btnBackLevel", IconKind::Back, -240, &UIController::BackLevel},
                 {"btnNextLevel", IconKind::Skip, -80, &UIController::NextLevel},
                 {"btnHideUI", IconKind::Close, 80, &UIController::OnClickButtonHideUI}};
    for (const auto& tool : tools)
        Theme::AddRoundButton(NewRect(debug->transform(), tool.name, kCentre, {tool.x, 0}, {110, 110}),
                              tool.icon, Color::FromRGB(0x607D8B), Color::FromRGB(0x455A64),
                              Call(controller, tool.handler));
    // Created without a handler because its listener needs the button's own plate, which is known
    // only after this call returns.
    Theme::ButtonParts immortal =
        Theme::AddRoundButton(NewRect(debug->transform(), "btnImmortal", kCentre, {240, 0}, {110, 110}),
                              IconKind::Star, Color::FromRGB(0x607D8B), Color::FromRGB(0x455A64), nullptr);
    // Both lambdas below outlive this function, so they capture these references by value and
    // check them before use.
    engine::Ref<UIController> ref = controller;
    engine::Ref<Theme::Plate> plate = immortal.plate;
    // Takes the colour from the controller's current state and keeps no flag of its own, so the
    // button cannot drift from what the controller reports at that moment.
    auto showImmortal = [ref, plate] {
        if (ref && plate) plate->color = ref->Immortal() ? P::Red : Color::FromRGB(0x607D8B);
    };
    // Switches first and repaints second; the other way round would show the previous state.
    immortal.button->onClick.AddListener([ref, showImmortal] {
        if (ref) ref->SetImmortal(!ref->Immortal());
        showImmortal();
    });
    // Paints the state the controller starts with. After this the colour is refreshed by a click
    // on this button, not by a change made elsewhere.
    showImmortal();
    // Starts the tools hidden so they don't show before QualityCheckOnly has had its first update.
    // It has to follow the creation of the last tool, as a button added later would start visible.
    for (Transform* child : debug->transform()->children()) child->gameObject()->SetActive(false);

    // The skin-swap bubble beside the ragdoll's head. Its pivot is the corner that points at
    // the head; it opens up and to the right (mirrored near the right edge).
    auto* bubble = NewRect(t, "buttonChooseLevelSkin", kCentre, {0, 0}, {300, 270});
    bubble->SetPivot({0, 0});
    // A transparent image over the whole 300 by 270 box is the press area and the button's target
    // graphic. The tail and the plates drawn on top have raycastTarget off, so the area doesn't
    // depend on their outlines.
    auto* hit = bubble->gameObject()->AddComponent<engine::Image>();
    hit->color = Color::clear();
    auto* bubbleButton = bubble->gameObject()->AddComponent<ButtonScale>();
    bubbleButton->targetGraphic = hit;
    bubbleButton->onClick().AddListener(Call(hud, &UIInGame::OnClickButtonChooseLevelSkin));
    hud->btnChooseLevelSkin = bubbleButton;
    hud->buttonChooseLevelSkin = bubble;
    // The tail runs from the corner at the head to the round body; the picture's box is the
    // triangle's.
    Shape(bubble->transform(), "Tail", {0, 0}, {87, 85}, {126, 130}, P::Panel,
          engine::Sprite::Polygon({{24, 20}, {150, 80}, {80, 150}}));
    // A radius of half the side makes the body a circle of radius 110 around (170, 150), spanning
    // 60 to 280 and 40 to 260 inside the bubble's box. The tail's far corners, (150, 80) and (80,
    // 150), are about 73 and 90 from that centre, so the body covers them and only the point
    // towards (24, 20) sticks out.
    auto* body = NewRect(bubble->transform(), "Body", {0, 0}, {170, 150}, {220, 220});
    auto* bodyPlate = body->gameObject()->AddComponent<Theme::Plate>();
    bodyPlate->color = P::Panel;
    bodyPlate->lip = P::PanelLip;
    bodyPlate->radius = 110;
    bodyPlate->lipHeight = 10;
    bodyPlate->raycastTarget = false;
    auto* head = NewRect(body->transform(), "animHead", kCentre, {0, 8}, {170, 170})
                     ->gameObject()
                     ->AddComponent<Theme::SkeletonGraphic>();
    head->state.SetAnimation(0, "z-01-1-be", true);
    hud->animHead = head;
    // Anchored to the body's lower right corner, and like the body a circle, its radius being half
    // its side.
    auto* swap = NewRect(body->transform(), "Swap", {1, 0}, {-20, 20}, {80, 80});
    auto* swapPlate = swap->gameObject()->AddComponent<Theme::Plate>();
    swapPlate->color = P::Blue;
    swapPlate->lip = P::BlueLip;
    swapPlate->radius = 40;
    swapPlate->lipHeight = 6;
    swapPlate->shadowOffset = 0;
    swapPlate->raycastTarget = false;
    Theme::AddIcon(NewRect(swap->transform(), "Icon", kCentre, {0, 3}, {48, 48}), IconKind::Replay);
    bubble->gameObject()->SetActive(false);
}

// --- Win -------------------------------------------------------------------------------------

namespace {

// Creates one emitter and returns it through the last parameter. It emits nothing continuously,
// only 90 particles at startTime in each cycle of 1.6 seconds, so startTime must stay below the
// duration. Particles live 1.5 seconds at most, which is less than a cycle: one volley has died
// out before the next begins.
void AddFireworkBurst(Transform* parent, const char* name, Vector2 pos, float startTime, Color a, Color b,
                      engine::ParticleSystem*& out) {
    auto* rt = NewRect(parent, name, kCentre, pos, {10, 10});
    auto* ps = rt->gameObject()->AddComponent<engine::ParticleSystem>();
    ps->SetEnabled(false);  // stepped and drawn by CanvasParticles
    ps->playOnAwake = false;
    ps->loop = true;
    ps->duration = 1.6f;
    ps->rateOverTime = 0;
    ps->bursts = {{startTime, 90}};
    ps->shape = engine::EmitShape::Circle;
    ps->radius = 16;
    ps->startSpeed = {300, 820};
    ps->startLifetime = {0.9f, 1.5f};
    ps->startSize = {18, 34};
    ps->startColor = a;
    // With the two start colours a burst mixes a pair of tones given by the caller.
    ps->startColor2 = b;
    ps->gravityModifier = 36;
    ps->drag = 1.1f;
    ps->endSizeFactor = 0.35f;
    ps->fadeOut = true;
    rt->gameObject()->AddComponent<Theme::CanvasParticles>();
    out = ps;
}

}  // namespace

void BuildWinScreen(ScreenContext& ctx) {
    auto* win = ScreenObject<UIWin>(ctx, "UIWin");
    RectTransform* pnl = HiddenPanel(win, "pnlWin");
    win->pnlWin = pnl->gameObject();
    // Sits on the panel, so its alpha covers the dimming, the sunburst and the prize together, but
    // not the fireworks, which are built outside the panel.
    win->canvasGroup = pnl->gameObject()->AddComponent<engine::CanvasGroup>();
    Theme::AddDim(pnl, Color::FromRGB(0x0B1830, 0.55f));
    Transform* t = pnl->transform();

    // A slow sunburst behind the panel's prize.
    auto* burst = Shape(t, "Sunburst", kCentre, {0, 170}, {1500, 1500}, Color::FromRGB(0xFFE27A, 0.16f),
                        Theme::SunburstSprite(1500));
    // A full turn takes 360 / 14, about 26 seconds.
    burst->gameObject()->AddComponent<Theme::Spin>()->degreesPerSecond = 14;
    Shape(t, "Glow", kCentre, {0, 170}, {620, 620}, Color::FromRGB(0xFFF1B0, 0.18f));

    auto* panel = NewRect(t, "Panel", kCentre, {0, -40}, {880, 1060});
    Theme::AddPanel(panel);
    Transform* p = panel->transform();
    // Supplies only the coloured plate: no icon and an empty label, with the banner's outlined
    // caption laid over it. Centred 10 above the panel's top edge and 180 high, it reaches 100
    // above the edge and 80 below it.
    AddChip(p, "Ribbon", kTop, {0, 10}, {800, 180}, P::Orange, P::OrangeLip, IconKind::None, "");
    auto* banner = Theme::AddCaption(NewRect(p, "txtWin", kTop, {0, 20}, {740, 150}), "AWESOME!", 100);
    banner->outlineColor = P::OrangeLip;
    banner->outlineWidth = 9;

    const struct { float x, y, size; } stars[] = {{-230, -225, 150}, {0, -200, 200}, {230, -225, 150}};
    // The positions are measured from the panel's top edge, and the middle star is both larger and
    // higher than its neighbours.
    for (const auto& s : stars) {
        auto* star =
            Theme::AddIcon(NewRect(p, "Star", kTop, {s.x, s.y}, {s.size, s.size}), IconKind::Star, P::Yellow);
        star->shadow = Color::FromRGB(0xD9A600);
    }
    Theme::AddIcon(NewRect(p, "Trophy", kCentre, {0, 90}, {220, 220}), IconKind::Trophy, P::Yellow)->shadow =
        Color::FromRGB(0xD9A600);
    win->txtLevel = Theme::AddText(NewRect(p, "txtLevel", kCentre, {0, -90}, {800, 100}), "Level 1",
                                   Theme::FontSize::Heading, P::Ink);
    Theme::AddText(NewRect(p, "txtComplete", kCentre, {0, -170}, {800, 64}), "COMPLETE!", 52, P::Green);

    Theme::ButtonLook cont;
    cont.icon = IconKind::Play;
    cont.label = "CONTINUE";
    cont.fontSize = 70;
    Theme::AddButton(NewRect(p, "btnContinue", kBottom, {0, 150}, {660, 190}), cont,
                     Call(win, &UIWin::OnClickButtonContinue));

    // Over the finished level first, then over the panel.
    RectTransform* fx = NewFill(win->transform(), "FireWork");
    // The fireworks' parent is a child of the screen and not of pnlWin, so they can play while the
    // panel is still hidden and aren't faded with it. Only the first emitter is kept; the second
    // pointer just receives the others, which are reached through the first one's object.
    engine::ParticleSystem* main = nullptr;
    engine::ParticleSystem* other = nullptr;
    AddFireworkBurst(fx->transform(), "Burst", {-260, 520}, 0.0f, Color::FromRGB(0xFFD23F),
                     Color::FromRGB(0xFF5A5F), main);
    // The other bursts hang below the first one's object, so starting it finds them all.
    Transform* under = main->transform();
    // Positions here are relative to the first burst at (-260, 520), not to the screen: (560, 160)
    // lands at (300, 680) from the centre. Start times of 0, 0.35, 0.7 and 1.05 spread the four
    // volleys over the shared 1.6 second cycle.
    AddFireworkBurst(under, "Burst", {560, 160}, 0.35f, Color::FromRGB(0x3DDCFF), Color::FromRGB(0xFFFFFF),
                     other);
    AddFireworkBurst(under, "Burst", {250, -420}, 0.7f, Color::FromRGB(0x7BFF6A), Color::FromRGB(0xFFD23F),
                     other);
    AddFireworkBurst(under, "Burst", {-20, 260}, 1.05f, Color::FromRGB(0xFF7AE0), Color::FromRGB(0x9B5DE5),
                     other);
    win->effectFireWork = main;
    // Deactivates the three nested bursts along with the first.
    main->gameObject()->SetActive(false);
}

// --- Level choice ----------------------------------------------------------------------------

void BuildSelectLevelScreen(ScreenContext& ctx) {
    auto* choice = ScreenObject<UISelectLevel>(ctx, "UISelectLevel");
    RectTransform* pnl = HiddenPanel(choice, "pnlSelectLevel");
    choice->pnlSelectLevel = pnl->gameObject();
    Theme::AddMenuBackdrop(pnl);
    Transform* t = pnl->transform();
    ScreenTitle(t, "PICK A LEVEL");

    // Vertical centres from top to bottom. They are 410 apart and the cards are 380 high, leaving
    // 30 between cards.
    const float ys[] = {330, -80, -490};
    for (int i = 0; i < 3; ++i) {
        auto* rt = NewRect(t, "ChildSelectLevel", kCentre, {0, ys[i]}, {920, 380});
        CardPlate(rt);
        Transform* ct = rt->transform();
        auto* card = rt->gameObject()->AddComponent<ChildSelectLevel>();
        // Fills the card's picture and placeholder fields through the reference parameters.
        AddPreview(ct, {0, 0.5f}, {185, 8}, 300, card->imgPreview, card->placeholder);
        auto* number = Theme::AddText(NewRect(ct, "txtNumber", {0, 0.5f}, {540, 110}, {330, 56}), "Level 1",
                                      40, P::InkSoft, engine::TextAnchor::MiddleLeft);
        card->txtNumber = number;
        auto* name = Theme::AddText(NewRect(ct, "txtName", {0, 0.5f}, {540, 20}, {330, 120}), "", 58, P::Ink,
                                    engine::TextAnchor::MiddleLeft);
        // The name shrinks to fit its box, but not below size 34.
        name->bestFit = true;
        name->maxFontSize = 58;
        name->minFontSize = 34;
        card->txtName = name;
        AddChip(ct, "Play", {0, 0.5f}, {520, -110}, {290, 96}, P::Green, P::GreenLip, IconKind::Play, "PLAY");
        // The "ads" group fills the card and puts its UNLOCK chip in exactly the rectangle of the
        // PLAY chip. Being added later it covers PLAY, so switching this one group changes the
        // card between its two looks. If one chip moves, the other has to move with it.
        auto* ads = NewFill(ct, "ads");
        AddChip(ads->transform(), "Watch", {0, 0.5f}, {520, -110}, {290, 96}, P::Orange, P::OrangeLip,
                IconKind::Ad, "UNLOCK");
        Theme::AddAdBadge(ads->transform(), 1.1f);
        card->ads = ads->gameObject();
        card->stickmanUI = StickmanUI::Build(NewRect(ct, "Stickman", {1, 0.5f}, {-120, 0}, {180, 300}));
        // Added in loop order, so index 0 is the top card.
        choice->childSelectLevels.emplace_back(card);
    }

    Theme::ButtonLook back;
    back.face = P::Blue;
    back.lip = P::BlueLip;
    back.icon = IconKind::Back;
    back.label = "HOME";
    Theme::AddButton(NewRect(t, "btnBack", kBottom, {0, 150}, {420, 150}), back,
                     Call(choice, &UISelectLevel::OnClickButtonBack));
}

// --- Full level list -------------------------------------------------------------------------

void BuildLevelScreen(ScreenContext& ctx) {
    auto* list = ScreenObject<UILevel>(ctx, "UILevel");
    // The level choice screen uses the same panel name below its own object, so a search by this
    // name alone would be ambiguous.
    RectTransform* pnl = HiddenPanel(list, "pnlSelectLevel");
    list->pnlSelectLevel = pnl->gameObject();
    Theme::AddMenuBackdrop(pnl);
    Transform* t = pnl->transform();
    ScreenTitle(t, "ALL LEVELS");

    auto* view = NewRect(t, "scrollLevel", kCentre, {0, 60}, {1040, 1320});
    // Clips the pages to the view; without it the neighbouring pages would be drawn beyond its
    // edges.
    view->gameObject()->AddComponent<engine::RectMask2D>();
    auto* surface = view->gameObject()->AddComponent<engine::Image>();
    // Invisible, but it gives swipes something to land on in the gaps between cards.
    surface->color = Color::clear();
    auto* pages = view->gameObject()->AddComponent<engine::PageView>();
    pages->vertical = false;
    auto* content = NewRect(view->transform(), "Content", {0, 0.5f}, {0, 0}, {1040, 0});
    // Pinned to the view's left edge and stretched over its full height, with the pivot on the
    // left so that extra width grows to the right. Size and position are set again after the
    // anchors because their meaning depends on them: a height of 0 now means exactly as high as
    // the view.
    content->SetAnchors({0, 0}, {0, 1});
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({1040, 0});
    content->SetAnchoredPosition({0, 0});
    pages->content = content;
    pages->viewport = view;
    list->scrollLevel = pages;

    // Pattern for a page, created without a parent and handed to the list through prePage. The
    // pages' contents are not filled in here.
    GameObject* page = GameObject::CreateTemplate("Page");
    auto* pageRect = RectTransform::Of(page);
    pageRect->SetSizeDelta({1040, 1320});
    auto* grid = page->AddComponent<engine::GridLayoutGroup>();
    // The numbers fit a page of 1040 by 1320: three columns take 3 * 300 + 2 * 30 = 960, and four
    // rows with the top padding take 40 + 4 * 300 + 3 * 24 = 1312. That is room for 12 cards; a
    // larger cell, gap or padding would push the fourth row out of the page.
    grid->cellSize = {300, 300};
    grid->spacing = {30, 24};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    grid->padding.top = 40;  // room for the badges above the first row
    // CullOutsideViewport looks for this group on its own object and does nothing without it.
    page->AddComponent<engine::CanvasGroup>();
    page->AddComponent<CullOutsideViewport>()->viewport = view;
    list->prePage = page;

    GameObject* entryObj = GameObject::CreateTemplate("ChildLevel");
    auto* entryRect = RectTransform::Of(entryObj);
    // Matches the grid's cell size, so the offsets below hold when the card is laid out in a page.
    entryRect->SetSizeDelta({300, 300});
    CardPlate(entryRect);
    auto* entry = entryObj->AddComponent<ChildLevel>();
    Transform* et = entryObj->transform();
    AddPreview(et, kTop, {0, -120}, 200, entry->imgPreview, entry->placeholder);
    entry->txtNumber = Theme::AddText(NewRect(et, "txtNumber", kBottom, {-40, 92}, {220, 44}), "Level 1", 34,
                                      P::InkSoft, engine::TextAnchor::MiddleLeft);
    auto* name = Theme::AddText(NewRect(et, "txtName", kBottom, {-40, 48}, {220, 50}), "", 36, P::Ink,
                                engine::TextAnchor::MiddleLeft);
    name->bestFit = true;
    name->maxFontSize = 36;
    name->minFontSize = 22;
    entry->txtName = name;
    entry->stickmanUI = StickmanUI::Build(NewRect(et, "Stickman", {1, 0}, {-45, 75}, {64, 110}));
    // Groups the badge and the lock so that one object, stored in entry->ads, switches both.
    auto* ads = NewFill(et, "ads");
    Theme::AddAdBadge(ads->transform(), 0.9f);
    auto* lock = NewRect(ads->transform(), "Lock", kTop, {0, -105}, {84, 84});
    Theme::AddIcon(lock, IconKind::Lock, Color::FromRGB(0xFFFFFF, 0.95f))->cutout = Color::FromRGB(0x7DBBE3);
    entry->ads = ads->gameObject();
    list->preChildLevel = entry;

    // Page dots under the pages.
    auto* dots = NewRect(t, "Dots", kBottom, {0, 290}, {1000, 60});
    auto* row = dots->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    // With dots 44 wide, 15 of them take 15 * 44 + 14 * 22 = 968 of the row's 1000; a sixteenth
    // would need 1034.
    row->spacing = 22;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    GameObject* dotObj = GameObject::CreateTemplate("PageSelection");
    RectTransform::Of(dotObj)->SetSizeDelta({44, 44});
    auto* dotImage = dotObj->AddComponent<engine::Image>();
    dotImage->sprite = engine::Sprite::Circle(44);
    dotImage->color = Color::FromRGB(0xFFFFFF, 0.45f);
    dotObj->AddComponent<engine::Button>()->targetGraphic = dotImage;
    // A yellow disc of the same size lies over the faint one, so showing or hiding this child is
    // enough to mark a page. It takes no presses, leaving them to the dot's own button.
    auto* selected = NewRect(dotObj->transform(), "Selected", kCentre, {0, 0}, {44, 44});
    auto* selectedImage = selected->gameObject()->AddComponent<engine::Image>();
    selectedImage->sprite = engine::Sprite::Circle(44);
    selectedImage->color = P::Yellow;
    selectedImage->raycastTarget = false;
    auto* dot = dotObj->AddComponent<PageSelection>();
    dot->selected = selected->gameObject();
    // The page view gets both the pattern for a dot and the row that holds the dots.
    pages->dotTemplate = dot;
    pages->dotContainer = dots;

    Theme::ButtonLook back;
    back.face = P::Blue;
    back.lip = P::BlueLip;
    back.icon = IconKind::Back;
    back.label = "HOME";
    Theme::AddButton(NewRect(t, "btnBack", kBottom, {0, 150}, {420, 150}), back,
                     Call(list, &UILevel::OnClickButtonBack));
}

// --- The canvas ------------------------------------------------------------------------------

UIController* BuildScreens() {
    // Builds the canvas first, then the controller, then the screens, since the builders rely on
    // both through the context. Returns the controller, which lives on the root object that holds
    // the screens.
    GameObject* canvasObj = GameObject::Create("ScreenCanvas");
    auto* canvas = canvasObj->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 10;
    auto* scaler = canvasObj->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    // Narrow phones keep the layout's width, wider screens its height.
    const float aspect = static_cast<float>(engine::Screen::width()) /
                         static_cast<float>(std::max(1, engine::Screen::height()));
    // 0 matches the width and 1 the height. The reference shape is 1080 / 1920 = 0.5625. A 1080 by
    // 2400 phone (0.45) keeps the width of 1080 and gains height; a 1536 by 2048 tablet (0.75)
    // keeps the height of 1920 and becomes 1440 wide. The choice is made once here from the
    // screen's size at that time, and the max above prevents a division by zero when the height is
    // reported as 0.
    scaler->matchWidthOrHeight = aspect < 0.55f ? 0.0f : 1.0f;
    GameObject::Create("EventSystem", canvasObj->transform())->AddComponent<engine::EventSystem>();

    RectTransform* root = NewFill(canvasObj->transform(), "UIController");
    // Must exist before the builders run: the HUD adds its controls to the controller's list and
    // binds buttons to its methods.
    auto* controller = root->gameObject()->AddComponent<UIController>();
    controller->canvas = canvas;

    std::vector<Entry> builders = {{ScreenOrder::Home, "home", BuildHomeScreen},
                                   {ScreenOrder::InGame, "ingame", BuildInGameScreen},
                                   {ScreenOrder::Win, "win", BuildWinScreen},
                                   {ScreenOrder::SelectLevel, "selectlevel", BuildSelectLevelScreen},
                                   {ScreenOrder::Level, "level", BuildLevelScreen}};
    // Copies the registered entries and leaves the registry untouched.
    for (const Entry& e : Registered()) builders.push_back(e);
    // The sort has to be stable: with equal orders, built-in screens stay ahead of registered
    // ones, and registered ones keep their registration order. An entry sharing the win screen's
    // order is thus built after it, and before screens with a higher order.
    std::stable_sort(builders.begin(), builders.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });
    ScreenContext ctx{canvas, root->transform(), controller};
    for (const Entry& e : builders) e.build(ctx);
    return controller;
}

}  // namespace Zorvin
