// A scene that shows what the game draws, for looking at (--demo gallery) and for the
// screenshot checks: every head skin and expression, the code-drawn shapes, a picture, lines,
// particles, world texts and an overlay panel with texts, fills and clipping.
#include "app/demos/GalleryDemo.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextRenderer.h"
#include "engine/Time.h"
#include "game/data/art/Art.h"

namespace Zorvin {
namespace {

using namespace engine;

// Draws a screen-space panel through a callback rather than through renderers. The callback is
// registered while the component is enabled and taken out when it is disabled.
class GalleryOverlay : public Component {
    ENGINE_COMPONENT(GalleryOverlay)
public:
    // The handle AddOverlayPass returned, kept so that OnDisable removes this very pass. It has no
    // meaning before the first OnEnable.
    int pass = 0;
    void OnEnable() override {
        // The lambda holds a bare `this`, so the registration must not outlive the component;
        // OnDisable is what ends it.
        pass = Graphics::AddOverlayPass([this] { DrawPanel(); });
    }
    void OnDisable() override { Graphics::RemoveOverlayPass(pass); }

    void DrawPanel() const {
        const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        // Every size below is multiplied by u, heights included, so the layout follows the width
        // alone. On a screen 540 wide u is 0.5 and the 64 point title becomes 32.
        const float u = w / 1080;  // laid out for 1080 wide
        TextStyle title;
        title.fontSize = 64 * u;
        title.fontStyle = FontStyle::Bold;
        title.color = Color::FromRGB(0x22303F);
        Graphics::DrawScreenText("snapdoll gallery", Rect(0, h - 130 * u, w, 100 * u), title);

        const Rect panel(40 * u, 40 * u, w - 80 * u, 230 * u);
        // The shadow: the panel's own rectangle moved by 8 units and drawn first, so the panel
        // then covers all but a thin strip of it.
        Graphics::DrawScreenRect({panel.x, panel.y - 8 * u, panel.width, panel.height}, {0, 0, 0, 0.18f},
                                 36 * u);
        Graphics::DrawScreenRect(panel, Color::FromRGB(0xFFFFFF, 0.94f), 36 * u);
        Graphics::DrawScreenRectOutline(panel, Color::FromRGB(0x3C6E9E), 5 * u, 36 * u);

        // A progress bar that fills over and over, and a dial.
        const float k = std::fmod(Time::time() / 3, 1.0f);
        const Rect bar(panel.x + 40 * u, panel.y + 40 * u, 620 * u, 44 * u);
        Graphics::DrawScreenRect(bar, Color::FromRGB(0xDCE3EA), 22 * u);
        // Static, so the sprite is built on the first draw and reused each frame. It is made in
        // unscaled units, 620 by 44 with radius 22, the proportions of the track, so its round
        // ends still match once stretched to `bar`.
        static const auto pill = Sprite::RoundedRectangle({620, 44}, 22);
        // The fill runs from 0.35 to just under 0.95 in three seconds, then starts again: at time
        // 4.5, k is 0.5 and the fill 0.65.
        Graphics::DrawScreenSprite(*pill, bar, Color::FromRGB(0x4CAF50),
                                   {FillMethod::Horizontal, 0.35f + 0.6f * k});
        static const auto disc = Sprite::Circle(150);
        // Starting 190 from the right edge with a width of 150 leaves a margin of 40, the same as
        // the bar has on the left.
        const Rect dial(panel.xMax() - 190 * u, panel.y + 40 * u, 150 * u, 150 * u);
        Graphics::DrawScreenSprite(*disc, dial, Color::FromRGB(0xDCE3EA));
        Graphics::DrawScreenSprite(*disc, dial, Color::FromRGB(0xFF9800),
                                   {FillMethod::Radial360, 0.7f, 2, true});
        // Painted last, over the middle of both discs, which turns the partly filled disc into a
        // ring.
        Graphics::DrawScreenCircle(dial.center(), 48 * u, Color::white());

        TextStyle label;
        label.fontSize = 40 * u;
        label.color = Color::FromRGB(0x22303F);
        label.alignment = TextAnchor::UpperLeft;
        label.fontStyle = FontStyle::Bold;
        Graphics::DrawScreenText("Level 7", Rect(bar.x, panel.yMax() - 110 * u, 600 * u, 80 * u), label);
        // Clipped text scrolls inside a window of the panel.
        const Rect clip(bar.x + 190 * u, panel.yMax() - 100 * u, 420 * u, 60 * u);
        Graphics::DrawScreenRect(clip, Color::FromRGB(0xEEF3F8), 12 * u);
        // Must be matched by the PopClip below, or later drawing would stay confined to this
        // window. The window's background is drawn before it and is not clipped.
        Graphics::PushClip(clip);
        TextStyle scroll = label;
        scroll.fontStyle = FontStyle::Normal;
        scroll.fontSize = 34 * u;
        scroll.alignment = TextAnchor::MiddleLeft;
        // The text's rectangle is 900 wide and the window only 420, so what runs past the window's
        // edge is cut off there.
        Graphics::DrawScreenText("Throw the stickman into the traps!",
                                 Rect(clip.x + 16 * u, clip.y, 900 * u, clip.height), scroll);
        Graphics::PopClip();
    }
};

GameObject* Make(const char* name, Vector3 at) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(at);
    return g;
}

// Returns the renderer so that the caller can go on to turn or scale the object. Scenery passes
// negative orders to stay behind everything left at 0.
SpriteRenderer* Shape(const char* name, Vector3 at, SpritePtr sprite, Color c, int order = 0) {
    auto* r = Make(name, at)->AddComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->color = c;
    r->sortingOrder = order;
    return r;
}

// Order 5 puts the text above the stickman (2 and 3) and the drag line (4), but below the sparks
// (6) and the firework (20).
TextRenderer* Label(const std::string& text, Vector3 at, float size, Color c) {
    auto* t = Make("Label", at)->AddComponent<TextRenderer>();
    t->text = text;
    t->fontSize = size;
    t->color = c;
    t->sortingOrder = 5;
    return t;
}

// A picture made in memory: a wooden crate, to draw the picture path without an asset.
SpritePtr Crate() {
    auto tex = std::make_shared<Texture2D>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // True on a border 6 pixels wide and on both diagonals, which form the cross brace.
            // Pixel (20, 40) is on the brace, as 20 + 40 - 63 is -3; (32, 20) is 12 and 11 away
            // from the diagonals and is plank.
            const bool frame =
                x < 6 || y < 6 || x > 57 || y > 57 || std::abs(x - y) < 4 || std::abs(x + y - 63) < 4;
            // Depends on y only, so the grain runs in horizontal bands, repeating about every 7
            // pixels.
            const float grain = 0.06f * std::sin(static_cast<float>(y) * 0.9f);
            const Color wood =
                frame ? Color(0.55f, 0.33f, 0.16f) : Color(0.80f + grain, 0.58f + grain, 0.32f);
            tex->SetPixel(x, y, wood);
        }
    tex->SetName("crate");
    // 64 pixels at 64 to the unit make a crate one world unit wide, pivoted at its centre.
    return Sprite::Create(tex, Rect(0, 0, 64, 64), {0.5f, 0.5f}, 64);
}

// A posed figure of sprites with no bodies or joints. All parts are children of one root, so `at`
// moves the whole of it.
void Stickman(Vector3 at, const char* skin) {
    GameObject* root = Make("Stickman", at);
    const Color ink = Color::FromRGB(0x1B1B1F);
    auto limb = [&](Vector3 local, float angle, Vector2 size) {
        GameObject* g = GameObject::Create("Limb", root->transform());
        g->transform()->SetLocalPosition(local);
        g->transform()->SetLocalEulerZ(angle);
        auto* r = g->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::Capsule(size);
        r->color = ink;
        r->sortingOrder = 2;
    };
    limb({0, 0, 0}, 0, {0.34f, 1.5f});
    limb({-0.45f, 0.25f, 0}, -35, {0.22f, 0.95f});
    limb({0.5f, 0.3f, 0}, 50, {0.22f, 0.95f});
    // The legs overlap the torso so that no gap shows: the torso ends at -0.75, while a leg one
    // unit long centred at -1.15 reaches up to about -0.66.
    limb({-0.3f, -1.15f, 0}, -12, {0.24f, 1.0f});
    limb({0.32f, -1.15f, 0}, 15, {0.24f, 1.0f});
    GameObject* head = GameObject::Create("Head", root->transform());
    head->transform()->SetLocalPosition({0, 1.25f, 0});
    auto* anim = head->AddComponent<SkeletonAnimation>();
    anim->size = 1.1f;
    // One above the limbs, so the head covers the top of the torso.
    anim->sortingOrder = 3;
    anim->skeleton.SetSkin(skin);
    anim->state.SetAnimation(0, "z-07-1-be", true);
}

}  // namespace

// Fills the current scene, registering the art before any skin or animation is named. Content lies
// at z 0, in front of the camera at z -10.
void BuildGalleryDemo() {
    RegisterArt();
    GameObject* cam = Make("Main Camera", {0, 0, -10});
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    // Half the visible height: y runs from -9.6 to 9.6, and on a 1080 by 1920 screen x runs from
    // -5.4 to 5.4. Positions below are chosen for that view.
    camera->orthographicSize = 9.6f;
    camera->backgroundColor = Color::FromRGB(0xCFE8F5);

    // Sky and ground.
    Shape("Sun", {3.9f, 8.0f, 0}, Sprite::Circle(1.6f), Color::FromRGB(0xFFE082), -10);
    Shape("Hill", {-3.5f, -7.2f, 0}, Sprite::Ellipse({9, 4}), Color::FromRGB(0xA5D6A7), -9);
    // Spans y from -9.7 to -7.5 and is 11 wide, just past the bottom and sides of a 9:16 view, so
    // no sky shows around it.
    Shape("Ground", {0, -8.6f, 0}, Sprite::Rectangle({11, 2.2f}), Color::FromRGB(0x7CB342), -8);

    // Every skin, with the three expressions in turn.
    static const char* kSkins[] = {"basic",     "captain",    "deadpool", "hulk",     "ironman", "luffy",
                                   "spiderman", "wolverrine", "thanos",   "capybara", "doge",    "panda"};
    static const char* kMoods[] = {"idle", "z-01-1-be", "z-01-1-win"};
    // Four columns by three rows; the count must match kSkins. For i = 6 the cell is column 2, row
    // 1, at (1.3, 3.65), with mood 0. Three moods over four columns also give each column all
    // three.
    for (int i = 0; i < 12; ++i) {
        const float x = -3.9f + 2.6f * static_cast<float>(i % 4);
        const float y = 6.2f - 2.55f * static_cast<float>(i / 4);
        GameObject* g = Make(kSkins[i], {x, y, 0});
        auto* a = g->AddComponent<SkeletonAnimation>();
        a->size = 1.55f;
        a->skeleton.SetSkin(kSkins[i]);
        a->state.SetAnimation(0, kMoods[i % 3], true);
        Label(kSkins[i], {x, y - 1.15f, 0}, 0.34f, Color::FromRGB(0x22303F));
    }

    // Shapes and a picture.
    Shape("Rect", {-4.2f, -2.0f, 0}, Sprite::Rectangle({1.1f, 0.8f}), Color::FromRGB(0xE57373));
    Shape("Rounded", {-2.6f, -2.0f, 0}, Sprite::RoundedRectangle({1.2f, 0.9f}, 0.25f),
          Color::FromRGB(0x64B5F6));
    auto* pill = Shape("Capsule", {-1.0f, -2.0f, 0}, Sprite::Capsule({1.3f, 0.5f}), Color::FromRGB(0xBA68C8));
    pill->transform()->SetEulerZ(25);
    std::vector<Vector2> star;
    // Ten corners 36 degrees apart, starting at the top and alternating outer and inner radius,
    // make five points. Corner 1 is at 126 degrees with radius 0.28, about (-0.16, 0.23).
    for (int i = 0; i < 10; ++i) {
        const float a = kPi / 2 + static_cast<float>(i) * kPi / 5;
        const float r = i % 2 ? 0.28f : 0.65f;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    Shape("Star", {0.6f, -2.0f, 0}, Sprite::Polygon(star), Color::FromRGB(0xFFCA28));
    auto* crate = Shape("Crate", {2.2f, -2.0f, 0}, Crate(), Color::white());
    crate->transform()->SetEulerZ(-10);
    auto* mirrored = Shape("Crate mirrored", {3.9f, -2.0f, 0}, Crate(), Color::FromRGB(0xB0BEC5));
    // The negative x scale flips the picture, which exercises mirrored drawing; the size is 0.8
    // both ways.
    mirrored->transform()->SetLocalScale({-0.8f, 0.8f, 1});

    // A stickman held on a line, with bombs beside him.
    Stickman({-2.2f, -5.0f, 0}, "basic");
    auto* rope = Make("Drag line", {0, 0, 0})->AddComponent<LineRenderer>();
    // The first point is just above the centre of the stickman's head, which is at y -5 + 1.25 =
    // -3.75. Move the two together.
    rope->SetPositions({{-2.2f, -3.5f, 0}, {-1.0f, -3.0f, 0}, {0.2f, -3.3f, 0}});
    rope->startWidth = 0.05f;
    rope->endWidth = 0.12f;
    rope->startColor = Color::FromRGB(0xFFFFFF);
    rope->endColor = Color::FromRGB(0xE53935);
    rope->roundCaps = true;
    rope->sortingOrder = 4;
    GameObject* bomb = Make("Bomb", {1.6f, -5.6f, 0});
    auto* b = bomb->AddComponent<SkeletonAnimation>();
    b->skeletonDataName = "bomb";
    b->size = 1.2f;
    // The data name is set on the component and on its animation state, both before SetAnimation
    // asks for a clip.
    b->state.skeletonDataName = "bomb";
    b->state.SetAnimation(0, "idle", true);
    GameObject* boom = Make("Boom", {3.8f, -5.4f, 0});
    auto* bb = boom->AddComponent<SkeletonAnimation>();
    bb->skeletonDataName = "bomb";
    bb->size = 1.0f;
    bb->state.skeletonDataName = "bomb";
    bb->state.SetAnimation(0, "boom", true);

    // A firework over it all.
    auto* fx = Make("Firework", {1.8f, 3.6f, 0})->AddComponent<ParticleSystem>();
    fx->loop = true;
    fx->duration = 1.5f;
    // No steady stream: all particles come from the burst of 70 at the start of each 1.5 second
    // cycle. The longest lifetime is 1.4, so one burst is gone before the next.
    fx->rateOverTime = 0;
    fx->bursts = {{0.0f, 70}};
    fx->shape = EmitShape::Circle;
    fx->radius = 0.1f;
    fx->startSpeed = {2.5f, 5.0f};
    fx->startLifetime = {0.9f, 1.4f};
    fx->startSize = {0.08f, 0.18f};
    fx->startColor = Color::FromRGB(0xFF5252);
    fx->startColor2 = Color::FromRGB(0xFFD740);
    fx->gravityModifier = 0.25f;
    fx->drag = 0.8f;
    fx->sortingOrder = 20;
    auto* sparks = Make("Sparks", {-2.2f, -7.4f, 0})->AddComponent<ParticleSystem>();
    sparks->shape = EmitShape::Cone;
    sparks->angle = 35;
    // With lifetimes of 0.3 to 0.6 seconds, this rate keeps roughly 12 to 24 sparks alive at once.
    sparks->rateOverTime = 40;
    sparks->startSpeed = {2, 4};
    sparks->startLifetime = {0.3f, 0.6f};
    sparks->startSize = {0.08f, 0.14f};
    sparks->particleShape = ParticleShape::Square;
    sparks->startRotation = {0, 90};
    sparks->startColor = Color::FromRGB(0xFFB300);
    sparks->startColor2 = Color::FromRGB(0xFFF176);
    sparks->gravityModifier = 0.6f;
    sparks->sortingOrder = 6;

    // The object's position has no effect, as the panel is laid out from the screen size.
    Make("Overlay", {0, 0, 0})->AddComponent<GalleryOverlay>();
}

}  // namespace Zorvin
