/*
 * Draws the look shared by the screens and builds the controls that use it. The graphics turn
 * their canvas rect into a screen box and a pixel scale, then paint layers from back to front with
 * screen-space shapes; icons are drawn from code through a pen that works in a unit square. The
 * builders below create rects, add these graphics and fill in their fields, with AddButton
 * layering a press target and scale feedback over AddButtonFace. Animation here runs on unscaled
 * time, so it goes on while game time is stopped.
 */
#include "game/screens/Theme.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Graphics.h"
#include "engine/Texture2D.h"
#include "engine/Time.h"
#include "engine/TransformTweens.h"

namespace Zorvin::Theme {

using engine::Color;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using engine::Graphics::DrawScreenCircle;
using engine::Graphics::DrawScreenLine;
using engine::Graphics::DrawScreenPolygon;
using engine::Graphics::DrawScreenRect;

namespace {

// Where a graphic lands on the screen, and how many pixels one canvas unit of it covers.
struct ScreenBox {
    Rect rect;
    // Lengths given in canvas units, such as radius or lip height, are multiplied by this before
    // drawing.
    float scale = 1;
};

ScreenBox BoxOf(const engine::Graphic& g) {
    const engine::RectTransform* rt = g.rectTransform();
    // The absolute value keeps lengths positive when an object is mirrored by a negative scale.
    const Vector3 s = g.transform()->lossyScale();
    return {rt->WorldBounds(), std::fabs(s.y)};
}

// Multiplies colours channel by channel. The extra alpha carries the fade of the enclosing group
// for layers that do not get their colour from DrawColor.
Color Mul(Color c, Color tint, float alpha) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha};
}

// Icon shapes live in a unit square from -1 to 1, y up.
struct IconPen {
    Vector2 centre;
    float half;  // pixels per unit
    Color ink;
    // Paints holes over the ink, since nothing is really cut out. An alpha of zero means the icon
    // is drawn without holes.
    Color cut;

    // Maps icon space to pixels: with the centre at (100, 100) and half 20, the point (0.5, -1)
    // lands on (110, 80).
    Vector2 P(float x, float y) const { return {centre.x + x * half, centre.y + y * half}; }
    float L(float v) const { return v * half; }
    // Takes points in icon space. Points that were already mapped with P must go straight to
    // DrawScreenPolygon, or they would be scaled twice.
    void Poly(std::initializer_list<Vector2> pts, bool cutout = false) const {
        std::vector<Vector2> out;
        out.reserve(pts.size());
        for (Vector2 p : pts) out.push_back(P(p.x, p.y));
        DrawScreenPolygon(out, cutout ? cut : ink);
    }
    void Circle(float x, float y, float r, bool cutout = false) const {
        DrawScreenCircle(P(x, y), L(r), cutout ? cut : ink);
    }
    // The callers pass the lower left corner first, then the upper right. The radius is in icon
    // units like the corners.
    void Box(float x0, float y0, float x1, float y1, float radius = 0, bool cutout = false) const {
        const Vector2 a = P(x0, y0), b = P(x1, y1);
        DrawScreenRect(Rect::MinMax(a.x, a.y, b.x, b.y), cutout ? cut : ink, L(radius));
    }
    // A thick polyline with round joints and ends.
    void Stroke(std::initializer_list<Vector2> pts, float width) const {
        // Null only for the first point, which gets a circle but no line. Each later point draws
        // the line back to the one before it.
        const Vector2* prev = nullptr;
        for (const Vector2& p : pts) {
            if (prev) DrawScreenLine(P(prev->x, prev->y), P(p.x, p.y), L(width), ink);
            Circle(p.x, p.y, width / 2);
            prev = &p;
        }
    }
    // An arc of radius r from angle a0 to a1 (degrees, counter-clockwise), `width` thick, with
    // round ends: one band polygon, so it costs about as much as a box.
    void Arc(float x, float y, float r, float a0, float a1, float width) const {
        // About one segment per 10 degrees, with at least 6 for short arcs. The sweep from 115 to
        // 390 is 275 degrees, so it gets 27 segments and 56 band points.
        const int n = std::max(6, static_cast<int>(std::fabs(a1 - a0) / 10));
        const float ro = r + width / 2, ri = r - width / 2;
        std::vector<Vector2> band;
        band.reserve(static_cast<size_t>(2 * (n + 1)));
        // The outer edge runs from a0 to a1 and the inner edge below runs back from a1 to a0. Both
        // in the same direction would make the outline cross itself.
        for (int i = 0; i <= n; ++i) {
            const float a =
                (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n)) * engine::kDeg2Rad;
            band.push_back(P(x + ro * std::cos(a), y + ro * std::sin(a)));
        }
        for (int i = n; i >= 0; --i) {
            const float a =
                (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n)) * engine::kDeg2Rad;
            band.push_back(P(x + ri * std::cos(a), y + ri * std::sin(a)));
        }
        DrawScreenPolygon(band, ink);
        // The band ends in flat cuts, and a circle as wide as the band rounds each of them.
        for (float a : {a0, a1})
            Circle(x + r * std::cos(a * engine::kDeg2Rad), y + r * std::sin(a * engine::kDeg2Rad), width / 2);
    }
};

void DrawIconShape(IconKind kind, const IconPen& pen) {
    // False in the shadow pass, which hands over a clear cut colour, so shadows come out solid.
    const bool hasCut = pen.cut.a > 0;
    switch (kind) {
        case IconKind::None:
            break;
        case IconKind::Play:
            pen.Poly({{-0.42f, -0.68f}, {0.72f, 0}, {-0.42f, 0.68f}});
            break;
        case IconKind::Replay:
            // The end angle passes 360 to keep the sweep counter-clockwise through the bottom.
            // That leaves a gap from 30 to 115 degrees at the top, and the arrowhead sits at its
            // left end and points into it.
            pen.Arc(0, 0, 0.56f, 115, 390, 0.26f);
            pen.Poly({{-0.62f, 0.88f}, {-0.02f, 0.5f}, {-0.62f, 0.12f}});
            break;
        case IconKind::Skip:
            pen.Poly({{-0.78f, -0.58f}, {-0.08f, 0}, {-0.78f, 0.58f}});
            // Starts at -0.12, a little left of the first triangle's tip at -0.08, so that the
            // shapes overlap and no gap shows. The bar overlaps this tip in the same way.
            pen.Poly({{-0.12f, -0.58f}, {0.58f, 0}, {-0.12f, 0.58f}});
            pen.Box(0.56f, -0.58f, 0.78f, 0.58f, 0.06f);
            break;
        case IconKind::Back:
            pen.Poly({{-0.78f, 0}, {-0.12f, 0.62f}, {-0.12f, -0.62f}});
            pen.Box(-0.2f, -0.21f, 0.72f, 0.21f, 0.08f);
            break;
        case IconKind::Home:
            pen.Poly({{-0.86f, 0.02f}, {0, 0.78f}, {0.86f, 0.02f}});
            // The doorway is a notch in the outline, not a cutout, so it shows the background even
            // when there is no cut colour. The walls end at 0.12, inside the roof, to hide the
            // seam.
            pen.Poly({{-0.58f, -0.74f},
                      {-0.17f, -0.74f},
                      {-0.17f, -0.28f},
                      {0.17f, -0.28f},
                      {0.17f, -0.74f},
                      {0.58f, -0.74f},
                      {0.58f, 0.12f},
                      {-0.58f, 0.12f}});
            break;
        case IconKind::Skin:
            // One symmetric shirt outline: sleeves reach x of 0.86 on both sides, and the last
            // points dip to 0.47 for the neckline.
            pen.Poly({{-0.28f, 0.7f},
                      {-0.86f, 0.38f},
                      {-0.62f, -0.02f},
                      {-0.42f, 0.08f},
                      {-0.42f, -0.74f},
                      {0.42f, -0.74f},
                      {0.42f, 0.08f},
                      {0.62f, -0.02f},
                      {0.86f, 0.38f},
                      {0.28f, 0.7f},
                      {0.14f, 0.52f},
                      {0, 0.47f},
                      {-0.14f, 0.52f}});
            break;
        case IconKind::Settings: {
            constexpr int teeth = 8;
            std::vector<Vector2> pts;
            for (int i = 0; i < teeth; ++i) {
                // Teeth are 45 degrees apart and have four points each: root, tip, tip, root. The
                // second tooth has them at 28, 35, 55 and 62 degrees.
                const float base = static_cast<float>(i) * 360.0f / teeth;
                for (const auto& [da, r] :
                     {std::pair{-17.0f, 0.58f}, {-10.0f, 0.84f}, {10.0f, 0.84f}, {17.0f, 0.58f}}) {
                    const float a = (base + da) * engine::kDeg2Rad;
                    pts.push_back(pen.P(r * std::cos(a), r * std::sin(a)));
                }
            }
            DrawScreenPolygon(pts, pen.ink);
            // The disc of radius 0.62 covers the tooth roots at 0.58, so the straight edges
            // between teeth look round.
            pen.Circle(0, 0, 0.62f);
            if (hasCut) pen.Circle(0, 0, 0.26f, true);
            break;
        }
        case IconKind::Lock:
            pen.Arc(0, 0.18f, 0.36f, 0, 180, 0.17f);
            // Two short legs carry the shackle from the ends of its half circle down behind the
            // body, whose top edge is at 0.14. Without them a gap would show under the arc.
            pen.Box(-0.45f, 0.05f, -0.28f, 0.22f);
            pen.Box(0.28f, 0.05f, 0.45f, 0.22f);
            pen.Box(-0.64f, -0.76f, 0.64f, 0.14f, 0.14f);
            // The keyhole is a circle with a slot that starts inside it, at -0.26, so the two read
            // as one hole.
            if (hasCut) {
                pen.Circle(0, -0.24f, 0.13f, true);
                pen.Box(-0.05f, -0.52f, 0.05f, -0.26f, 0, true);
            }
            break;
        case IconKind::Ad:
            pen.Box(-0.84f, -0.58f, 0.84f, 0.58f, 0.18f);
            // Without a cut colour the badge stays a plain rounded box, because a triangle in ink
            // would not show on it.
            if (hasCut) pen.Poly({{-0.22f, -0.32f}, {0.36f, 0}, {-0.22f, 0.32f}}, true);
            break;
        case IconKind::Close:
            pen.Stroke({{-0.55f, -0.55f}, {0.55f, 0.55f}}, 0.28f);
            pen.Stroke({{-0.55f, 0.55f}, {0.55f, -0.55f}}, 0.28f);
            break;
        case IconKind::Check:
            pen.Stroke({{-0.62f, 0.02f}, {-0.16f, -0.46f}, {0.66f, 0.5f}}, 0.28f);
            break;
        case IconKind::Star: {
            std::vector<Vector2> pts;
            for (int i = 0; i < 10; ++i) {
                // Even points are tips and odd points are notches, 36 degrees apart from the top.
                // The first tip is at 90 degrees with radius 0.92.
                const float r = i % 2 == 0 ? 0.92f : 0.4f;
                const float a = (90.0f + static_cast<float>(i) * 36.0f) * engine::kDeg2Rad;
                // The lower tips of a star reach only 0.74 below its centre while the top reaches
                // 0.92. Moving it down by 0.06 gives 0.86 above and 0.80 below, which looks
                // centred.
                pts.push_back(pen.P(r * std::cos(a), r * std::sin(a) - 0.06f));
            }
            DrawScreenPolygon(pts, pen.ink);
            break;
        }
        case IconKind::NoSignal:
            pen.Circle(0, -0.62f, 0.13f);
            // The three arcs share a centre just below the dot and grow by 0.42 in radius. The
            // outermost sweeps 76 degrees instead of 84, which keeps it narrower at the sides.
            pen.Arc(0, -0.66f, 0.44f, 48, 132, 0.16f);
            pen.Arc(0, -0.66f, 0.86f, 48, 132, 0.16f);
            pen.Arc(0, -0.66f, 1.28f, 52, 128, 0.16f);
            pen.Stroke({{-0.74f, 0.74f}, {0.74f, -0.74f}}, 0.18f);
            break;
        case IconKind::Picture:
            pen.Circle(0.42f, 0.42f, 0.2f);
            pen.Poly({{-0.86f, -0.64f}, {-0.34f, 0.18f}, {0.02f, -0.22f}, {0.36f, 0.08f}, {0.86f, -0.64f}});
            break;
        case IconKind::Trophy:
            pen.Poly({{-0.56f, 0.78f},
                      {0.56f, 0.78f},
                      {0.46f, 0.12f},
                      {0.14f, -0.16f},
                      {-0.14f, -0.16f},
                      {-0.46f, 0.12f}});
            // The handles are half circles that open towards the cup: the left one runs through
            // 180 degrees, the right one through 0.
            pen.Arc(-0.56f, 0.44f, 0.26f, 90, 270, 0.12f);
            pen.Arc(0.56f, 0.44f, 0.26f, -90, 90, 0.12f);
            // The stem starts at -0.1, inside the cup whose lower edge is at -0.16, so no seam
            // shows between them.
            pen.Box(-0.1f, -0.5f, 0.1f, -0.1f);
            pen.Box(-0.44f, -0.8f, 0.44f, -0.5f, 0.08f);
            break;
    }
}

}  // namespace

// --- Graphics --------------------------------------------------------------------------------

void Plate::OnDraw(const engine::GraphicDrawArgs& args) {
    const ScreenBox box = BoxOf(*this);
    const Rect& r = box.rect;
    if (r.width <= 0 || r.height <= 0) return;
    // On a low plate the lip is held to a third of the height so that a face remains. At scale 0.5
    // a lip of 16 is 8 pixels, but a plate 18 pixels high gets 6.
    const float lipPx = std::min(lipHeight * box.scale, r.height / 3);
    const float radiusPx = std::min(radius * box.scale, r.height / 2);
    const Color face = DrawColor(args);
    // The shadow goes first because later layers cover it. Screen y points up, so subtracting the
    // offset moves it down.
    if (shadowOffset > 0 && shadow.a > 0) {
        const float off = shadowOffset * box.scale;
        DrawScreenRect({r.x, r.y - off, r.width, r.height}, Mul(shadow, tint(), args.groupAlpha), radiusPx);
    }
    // The lip is painted over the whole rect and the face then covers all but the strip at the
    // bottom.
    if (lipPx > 0) DrawScreenRect(r, Mul(lip, tint(), args.groupAlpha), radiusPx);
    // Raised by the lip and shortened by as much, so the top edges meet: 100 pixels with a lip of
    // 8 gives a face 92 high.
    const Rect faceRect{r.x, r.y + lipPx, r.width, r.height - lipPx};
    DrawScreenRect(faceRect, face, std::min(radiusPx, faceRect.height / 2));
    if (gloss) {
        // The highlight lies in the upper part of the face. On a face of 300 by 100 the inset is
        // 12, so the strip is 276 wide and runs from 54 to 94 above the lower edge.
        const float inset = std::min(faceRect.width, faceRect.height) * 0.12f;
        const Rect g{faceRect.x + inset, faceRect.y + faceRect.height * 0.54f, faceRect.width - 2 * inset,
                     faceRect.height * 0.46f - inset * 0.5f};
        // Its alpha follows that of the face, so a fading plate does not leave the highlight
        // behind.
        DrawScreenRect(g, Color{1, 1, 1, 0.16f * face.a}, std::min(radiusPx * 0.7f, g.height / 2));
    }
}

void Icon::OnDraw(const engine::GraphicDrawArgs& args) {
    const ScreenBox box = BoxOf(*this);
    // The shorter side sets the size, so an icon in an oblong rect stays undistorted and centred.
    const float side = std::min(box.rect.width, box.rect.height);
    if (side <= 0) return;
    const Vector2 c = box.rect.center();
    const Color cut = Mul(cutout, tint(), args.groupAlpha);
    // The shadow is the same shape, lowered by 5 percent of the side and drawn first. A
    // transparent shadow colour skips this pass altogether.
    if (shadow.a > 0) {
        const Color sh = Mul(shadow, tint(), args.groupAlpha);
        DrawIconShape(kind, {{c.x, c.y - side * 0.05f}, side / 2, sh, Color::clear()});
    }
    DrawIconShape(kind, {c, side / 2, DrawColor(args), cut});
}

void Caption::OnDraw(const engine::GraphicDrawArgs& args) {
    if (text.empty()) return;
    const ScreenBox box = BoxOf(*this);
    engine::TextStyle style;
    // With bestFit the text starts from the largest size and the minimum gives the lower limit.
    // Otherwise fontSize is used and the minimum is passed as 0.
    style.fontSize = (bestFit ? maxFontSize : fontSize) * box.scale;
    style.minFontSize = bestFit ? minFontSize * box.scale : 0;
    style.fontStyle = fontStyle;
    style.alignment = alignment;
    style.wrap = wrap;
    style.lineSpacing = lineSpacing;
    style.outlineWidth = outlineWidth * box.scale;
    style.outlineColor = Mul(outlineColor, tint(), args.groupAlpha);
    if (shadowOffset > 0) {
        // Copied after the layout fields and the outline are set, so both passes are laid out
        // alike and the shadow falls exactly under the text.
        engine::TextStyle sh = style;
        sh.color = Mul(Color{0, 0, 0, 0.28f}, tint(), args.groupAlpha);
        // The outline takes the shadow colour too, which turns letters and outline into one
        // silhouette.
        sh.outlineColor = sh.color;
        Rect r = box.rect;
        r.y -= shadowOffset * box.scale;
        engine::Graphics::DrawScreenText(text, r, sh);
    }
    style.color = DrawColor(args);
    engine::Graphics::DrawScreenText(text, box.rect, style);
}

void SkeletonGraphic::Update() {
    // Only the animation state moves on here; OnDraw reads it together with the skeleton's current
    // skin.
    state.Update(engine::Time::unscaledDeltaTime());
}

void SkeletonGraphic::OnDraw(const engine::GraphicDrawArgs& args) {
    const ScreenBox box = BoxOf(*this);
    const float d = std::min(box.rect.width, box.rect.height);
    engine::DrawSkeletonScreen(skeletonDataName, skeleton, state, box.rect.center(), d, DrawColor(args));
}

void CanvasParticles::Update() {
    // The particle system is looked up on this same object, and without one both Update and OnDraw
    // do nothing.
    if (auto* ps = GetComponent<engine::ParticleSystem>()) ps->Simulate(engine::Time::unscaledDeltaTime());
}

void CanvasParticles::OnDraw(const engine::GraphicDrawArgs& args) {
    const auto* ps = GetComponent<engine::ParticleSystem>();
    if (!ps) return;
    const float scale = std::fabs(transform()->lossyScale().x);
    for (const auto& p : ps->particles()) {
        // Runs from 0 at birth to 1 at the end of the lifetime, and drives both size and fade.
        const float life = engine::Mathf::Clamp01(p.age / p.lifetime);
        // Size goes linearly to endSizeFactor times the start size. A particle of size 20 with a
        // factor of 0 is 15 at a quarter of its life, before the canvas scale.
        const float size = p.size * engine::Mathf::LerpUnclamped(1, ps->endSizeFactor, life) * scale;
        // Particles of half a pixel or less are skipped to save the draw call.
        if (size <= 0.5f) continue;
        // The factor is 1 because DrawColor already receives the draw arguments.
        Color c = Mul(p.color, DrawColor(args), 1);
        if (ps->fadeOut) c.a *= 1 - life;
        if (c.a <= 0) continue;
        const Vector3 at = transform()->TransformPoint({p.position.x, p.position.y, 0});
        if (ps->particleShape == engine::ParticleShape::Circle) {
            DrawScreenCircle({at.x, at.y}, size / 2, c);
        } else {
            // A square turned about its centre. At rotation 0 sn is 0 and cs is half the size, so
            // the corners lie half a size away on each axis.
            const float a = p.rotation * engine::kDeg2Rad, h = size / 2;
            const float cs = std::cos(a) * h, sn = std::sin(a) * h;
            DrawScreenPolygon({{at.x - cs + sn, at.y - sn - cs},
                               {at.x + cs + sn, at.y + sn - cs},
                               {at.x + cs - sn, at.y + sn + cs},
                               {at.x - cs - sn, at.y - sn + cs}},
                              c);
        }
    }
}

void PressFeedback::OnPointerDown(engine::PointerEventData& e) {
    if (e.button != engine::InputButton::Left) return;
    engine::Transform* t = transform();
    engine::DOKill(t, true);  // an unfinished punch first returns to rest
    // Read only after the kill above has completed the old tween. A scale taken in the middle of a
    // punch would become the new rest size, and quick presses would make the control drift.
    rest_ = t->localScale();
    held_ = true;
    engine::DOScale(t, rest_ * pressedFactor, 0.07f).SetUpdate(true);
}

void PressFeedback::OnPointerUp(engine::PointerEventData& e) {
    // An up without a matching left press is ignored, since rest_ would then hold no scale from
    // this press.
    if (e.button != engine::InputButton::Left || !held_) return;
    held_ = false;
    engine::Transform* t = transform();
    // Not completed, unlike in OnPointerDown: the press tween may be halfway, and the next line
    // sets the scale outright before the punch starts from it.
    engine::DOKill(t);
    t->SetLocalScale(rest_);
    engine::DOPunchScale(t, rest_ * 0.1f, 0.3f, 8, 1).SetUpdate(true);
}

void PressFeedback::OnDisable() {
    engine::Transform* t = transform();
    // Completing ends a punch at its rest scale, but ends a press tween at the pressed scale. That
    // is why a held control also gets rest_ back, and clearing held_ makes a later up do nothing.
    engine::DOKill(t, true);
    if (held_) t->SetLocalScale(rest_);
    held_ = false;
}

void PressFeedback::OnDestroy() {
    // Stops tweens that would otherwise go on working on a transform that is being destroyed.
    engine::DOKill(transform());
}

void Spin::Update() {
    engine::Transform* t = transform();
    // Wrapping keeps the angle small however long it spins: 350 plus 20 becomes 10. A negative
    // speed gives angles between -360 and 0.
    t->SetLocalEulerZ(
        std::fmod(t->localEulerZ() + degreesPerSecond * engine::Time::unscaledDeltaTime(), 360.0f));
}

engine::SpritePtr SunburstSprite(float size, int rays) {
    std::vector<Vector2> pts;
    const float outer = size / 2, inner = size * 0.06f;
    // Rays must be above zero to give a shape. With 12 the step is 30 degrees and the first ray
    // has its points at -15, -6.6 and 6.6.
    const float step = 360.0f / static_cast<float>(rays);
    for (int i = 0; i < rays; ++i) {
        const float a = static_cast<float>(i) * step;
        // Each ray gives one inner point and two outer ones. Its closing inner point is the first
        // point of the next ray, so all rays form a single closed polygon of three points per ray.
        for (const auto& [da, r] :
             {std::pair{-step * 0.5f, inner}, {-step * 0.22f, outer}, {step * 0.22f, outer}}) {
            const float rad = (a + da) * engine::kDeg2Rad;
            pts.push_back({r * std::cos(rad), r * std::sin(rad)});
        }
    }
    return engine::Sprite::Polygon(std::move(pts));
}

// --- Builders --------------------------------------------------------------------------------

engine::RectTransform* NewRect(engine::Transform* parent, std::string name, Vector2 anchor, Vector2 pos,
                               Vector2 size) {
    engine::GameObject* go = engine::GameObject::Create(std::move(name), parent);
    engine::RectTransform* rt = engine::RectTransform::Of(go);
    // Both anchors are the same point, so sizeDelta is the real size, which AddButtonFace and
    // StickmanUI::Build read back. The position is measured from that anchor to the centre of the
    // rect.
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

engine::RectTransform* NewFill(engine::Transform* parent, std::string name) {
    engine::GameObject* go = engine::GameObject::Create(std::move(name), parent);
    engine::RectTransform* rt = engine::RectTransform::Of(go);
    // The rect follows its parent from now on, so its sizeDelta no longer tells its size.
    rt->Stretch();
    return rt;
}

engine::SpritePtr GradientSprite(Color top, Color bottom) {
    constexpr int h = 64;
    auto tex = std::make_shared<engine::Texture2D>(2, h);
    for (int y = 0; y < h; ++y) {
        // Dividing by h - 1 makes the last row exactly the second colour, as row 0 is exactly the
        // first.
        const Color c = Color::Lerp(top, bottom, static_cast<float>(y) / (h - 1));
        tex->SetPixel(0, y, c);
        tex->SetPixel(1, y, c);
    }
    tex->Apply();
    // Only the texel centres: the ends keep their exact colours.
    return engine::Sprite::Create(tex, Rect{0.5f, 0.5f, 1, h - 1});
}

engine::Image* AddDim(engine::RectTransform* at, Color color) {
    auto* img = at->gameObject()->AddComponent<engine::Image>();
    img->color = color;
    // The dim takes presses itself, so they do not reach what lies beneath it.
    img->raycastTarget = true;
    return img;
}

void AddMenuBackdrop(engine::RectTransform* at) {
    auto* sky = at->gameObject()->AddComponent<engine::Image>();
    sky->sprite = GradientSprite(Palette::SkyTop, Palette::SkyBottom);
    // The sky catches presses that miss every control, while the decorations over it let them
    // through to it.
    sky->raycastTarget = true;
    auto shape = [&](const char* name, Vector2 anchor, Vector2 pos, Vector2 size, Color c) {
        auto* img =
            NewRect(at->transform(), name, anchor, pos, size)->gameObject()->AddComponent<engine::Image>();
        img->sprite = engine::Sprite::Ellipse(size);
        img->color = c;
        img->raycastTarget = false;
    };
    // Clouds are pairs of overlapping ellipses. Their anchors are fractions of the parent, so they
    // spread with the screen while their sizes stay fixed.
    shape("Cloud", {0.18f, 0.86f}, {0, 0}, {300, 120}, Palette::Cloud);
    shape("Cloud", {0.3f, 0.88f}, {0, 0}, {220, 150}, Palette::Cloud);
    shape("Cloud", {0.8f, 0.74f}, {0, 0}, {340, 130}, Palette::Cloud);
    shape("Cloud", {0.7f, 0.76f}, {0, 0}, {200, 140}, Palette::Cloud);
    // The centre is 40 above the bottom edge and the height is 520, so the hill rises 300 and the
    // rest lies below the edge.
    shape("Hill", {0.15f, 0}, {0, 40}, {1200, 520}, Palette::GrassDark);
    shape("Hill", {0.9f, 0}, {0, 10}, {1100, 460}, Palette::Grass);
    auto* ground = NewRect(at->transform(), "Ground", {0.5f, 0}, {0, 60}, {1400, 120});
    auto* g = ground->gameObject()->AddComponent<engine::Image>();
    g->color = Palette::Grass;
    g->raycastTarget = false;
    // Switches the ground from a fixed width to the full width of the parent. From here
    // sizeDelta.x is an addition to that width, so it has to be reset to 0 or 1400 units would be
    // added.
    ground->SetAnchors({0, 0}, {1, 0});
    ground->SetSizeDelta({0, 120});
}

Plate* AddPanel(engine::RectTransform* at, Color face, Color lip, float radius) {
    auto* p = at->gameObject()->AddComponent<Plate>();
    p->color = face;
    p->lip = lip;
    p->radius = radius;
    // Starting values that a caller may change on the returned plate, as CardPlate does.
    p->lipHeight = 16;
    p->shadowOffset = 16;
    p->gloss = false;
    return p;
}

engine::Text* AddText(engine::RectTransform* at, std::string text, float fontSize, Color color,
                      engine::TextAnchor alignment, bool bold) {
    auto* t = at->gameObject()->AddComponent<engine::Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    t->fontStyle = bold ? engine::FontStyle::Bold : engine::FontStyle::Normal;
    // Labels let presses through to the control they are drawn on.
    t->raycastTarget = false;
    return t;
}

Caption* AddCaption(engine::RectTransform* at, std::string text, float fontSize, Color color) {
    auto* t = at->gameObject()->AddComponent<Caption>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->fontStyle = engine::FontStyle::Bold;
    t->raycastTarget = false;
    // Both grow with the text but have a lower limit: size 100 gives 7 and 7, while size 40 gives
    // 3 and 4.
    t->outlineWidth = std::max(3.0f, fontSize * 0.07f);
    t->shadowOffset = std::max(4.0f, fontSize * 0.07f);
    return t;
}

Icon* AddIcon(engine::RectTransform* at, IconKind kind, Color color) {
    auto* icon = at->gameObject()->AddComponent<Icon>();
    icon->kind = kind;
    icon->color = color;
    return icon;
}

ButtonParts AddButtonFace(engine::RectTransform* at, const ButtonLook& look) {
    ButtonParts parts;
    parts.go = at->gameObject();
    // Needs a rect with coinciding anchors, as from NewRect, since everything below is measured
    // from this size.
    const Vector2 size = at->sizeDelta();
    parts.plate = parts.go->AddComponent<Plate>();
    parts.plate->color = look.face;
    parts.plate->lip = look.lip;
    // A negative radius asks for fully round ends, half the height.
    parts.plate->radius = look.radius < 0 ? size.y / 2 : look.radius;
    // A button 150 high gets a lip of 12. One of 60 is raised from 4.8 to 6, and one of 250 is
    // held at 16.
    parts.plate->lipHeight = std::clamp(size.y * 0.08f, 6.0f, 16.0f);
    parts.plate->shadowOffset = parts.plate->lipHeight * 0.8f;
    // A face alone takes no presses, so a chip leaves them to its card; AddButton switches this
    // on.
    parts.plate->raycastTarget = false;

    // The face sits above the lip, so the contents are raised by half of it.
    const float lift = parts.plate->lipHeight / 2;
    const bool hasIcon = look.icon != IconKind::None;
    const bool hasLabel = !look.label.empty();
    const float iconSize = hasLabel ? size.y * 0.5f : size.y * 0.56f;
    const float gap = hasIcon && hasLabel ? size.y * 0.12f : 0;
    float fontSize = look.fontSize;
    float labelWidth = 0;
    if (hasLabel) {
        engine::TextStyle st;
        st.fontSize = fontSize;
        st.fontStyle = engine::FontStyle::Bold;
        // The added 0.3 of the font size leaves space for the outline, which the measuring style
        // does not include.
        labelWidth = engine::Graphics::MeasureText(look.label, st).x + fontSize * 0.3f;
        // A label too long for the face is set smaller rather than spilling over the edge.
        const float room = size.x - size.y * 0.5f - (hasIcon ? iconSize + gap : 0);
        // On a button of 420 by 150 with an icon of 75 and a gap of 18 the room is 252. A label
        // measured at 300 is scaled by 0.84 to fit. Without any room the size is left alone, since
        // the factor would be zero or negative.
        if (labelWidth > room && room > 0) {
            fontSize *= room / labelWidth;
            labelWidth = room;
        }
    }
    const float total = (hasIcon ? iconSize : 0) + gap + labelWidth;
    // Icon, gap and label are centred as one group, and x moves along its left edges. In the
    // example above the total is 345, so the icon is centred at -135 and the label at 46.5.
    float x = -total / 2;
    if (hasIcon) {
        parts.icon = AddIcon(
            NewRect(at->transform(), "Icon", {0.5f, 0.5f}, {x + iconSize / 2, lift}, {iconSize, iconSize}),
            look.icon, look.ink);
        // Holes painted in the face colour look as if the plate showed through.
        parts.icon->cutout = look.face;
        x += iconSize + gap;
    }
    if (hasLabel) {
        auto* labelRect = NewRect(at->transform(), "Label", {0.5f, 0.5f}, {x + labelWidth / 2, lift},
                                  {labelWidth, size.y * 0.8f});
        Caption* c = AddCaption(labelRect, look.label, fontSize, look.ink);
        c->outlineColor = look.lip;
        c->shadowOffset = 0;
        parts.label = c;
    }
    return parts;
}

ButtonParts AddButton(engine::RectTransform* at, const ButtonLook& look, std::function<void()> onClick) {
    ButtonParts parts = AddButtonFace(at, look);
    // The plate is the press target and covers the whole rect; icon and label only decorate it.
    parts.plate->raycastTarget = true;
    parts.button = parts.go->AddComponent<engine::Button>();
    parts.button->targetGraphic = parts.plate;
    // An empty function is not added, so a caller can pass none and use the returned button's
    // onClick instead.
    if (onClick) parts.button->onClick.AddListener(std::move(onClick));
    // Scales the whole object, so plate, icon and label shrink and bounce together.
    parts.go->AddComponent<PressFeedback>();
    return parts;
}

ButtonParts AddRoundButton(engine::RectTransform* at, IconKind icon, Color face, Color lip,
                           std::function<void()> onClick) {
    // No label is set, so AddButtonFace centres the icon alone, at 0.56 of the height.
    ButtonLook look;
    look.face = face;
    look.lip = lip;
    look.icon = icon;
    return AddButton(at, look, std::move(onClick));
}

engine::GameObject* AddAdBadge(engine::Transform* parent, float scale) {
    // At scale 1 the centre is 37 left of the parent's top right corner, so 29 units reach past
    // the right edge and about half the height stands above the top.
    const Vector2 size = Vector2{132, 68} * scale;
    // Over the corner, mostly outside the control, so it never covers a label.
    auto* rt = NewRect(parent, "AdBadge", {1, 1}, {-size.x * 0.28f, size.y * 0.02f}, size);
    auto* plate = rt->gameObject()->AddComponent<Plate>();
    plate->color = Palette::Yellow;
    plate->lip = Palette::YellowLip;
    plate->radius = size.y / 2;
    plate->lipHeight = 6 * scale;
    plate->shadowOffset = 5 * scale;
    // The badge lets presses through to the control it marks.
    plate->raycastTarget = false;
    const float lift = plate->lipHeight / 2;
    // Icon and text sit 0.2 of the width to either side of the middle, raised by half the lip to
    // look centred on the face.
    Icon* icon = AddIcon(NewRect(rt->transform(), "Icon", {0.5f, 0.5f}, {-size.x * 0.2f, lift},
                                 Vector2{size.y * 0.62f, size.y * 0.62f}),
                         IconKind::Ad, Palette::Ink);
    icon->cutout = Palette::Yellow;
    icon->shadow = Color::clear();
    engine::Text* t = AddText(
        NewRect(rt->transform(), "Text", {0.5f, 0.5f}, {size.x * 0.2f, lift}, {size.x * 0.5f, size.y}), "AD",
        38 * scale, Palette::Ink);
    t->alignment = engine::TextAnchor::MiddleCenter;
    return rt->gameObject();
}

}  // namespace Zorvin::Theme
