// The screen-space drawing functions over the frame's painter, sprite cutting for fills, and
// the overlay passes.
#include "engine/Graphics.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/Input.h"
#include "engine/Log.h"
#include "render/Overlay.h"
#include "render/RenderSystem.h"
#include "render/SpriteGeometry.h"
#include "render/TextLayout.h"

namespace engine {
namespace render {
namespace {
struct Pass {
    int id;
    int order;
    std::function<void()> fn;
};
std::vector<Pass>& Passes() {
    static std::vector<Pass> p;
    return p;
}
}  // namespace

// Works on a sorted copy, so a pass may add or remove passes while running; one added now waits
// for the next call. The stable sort keeps registration order among equal orders.
void RunOverlayPasses() {
    auto passes = Passes();
    std::stable_sort(passes.begin(), passes.end(),
                     [](const Pass& a, const Pass& b) { return a.order < b.order; });
    for (const Pass& p : passes) {
        // A pass may remove itself or another one; a removed pass does not run.
        const bool alive =
            std::any_of(Passes().begin(), Passes().end(), [&](const Pass& q) { return q.id == p.id; });
        if (!alive || !p.fn) continue;
        Painter* painter = CurrentPainter();
        const size_t depth = painter ? painter->clipDepth() : 0;
        // A pass that throws a std::exception is logged and the loop goes on, with its leftover
        // clips popped below as for any other.
        try {
            p.fn();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("overlay pass failed: ") + e.what());
        }
        // A pass that forgot a PopClip must not clip the next one.
        while (painter && painter->clipDepth() > depth) painter->PopClip();
    }
}
void ClearOverlayPasses() {
    Passes().clear();
}
}  // namespace render

namespace Graphics {
using render::CurrentPainter;

void DrawScreenRect(const Rect& r, Color c, float cornerRadius) {
    render::Painter* p = CurrentPainter();
    if (!p || r.width <= 0 || r.height <= 0 || c.a <= 0) return;
    const auto outline = render::RoundedRectOutline(r, cornerRadius);
    p->FillPolygon(outline, c);
}

void DrawScreenRectOutline(const Rect& r, Color c, float thickness, float cornerRadius) {
    render::Painter* p = CurrentPainter();
    if (!p || r.width <= 0 || r.height <= 0 || thickness <= 0) return;
    const float radius = std::min(cornerRadius, std::min(r.width, r.height) / 2);
    // The band between the outline and the outline moved inwards by `thickness`, as quads.
    const float t = std::min(thickness, std::min(r.width, r.height) / 2);
    // A 10 x 4 rectangle with thickness 3 gets t = 2, so the inner rectangle shrinks to height 0
    // instead of turning inside out.
    const Rect inRect(r.x + t, r.y + t, r.width - 2 * t, r.height - 2 * t);
    // Both outlines are given the same segment count because FillBand pairs their points by index
    // and draws nothing when the counts differ.
    const int seg = render::Painter::QuarterSegments(radius);
    const auto outerFixed = render::RoundedRectOutline(r, radius, seg);
    // Reducing the radius by t keeps the corner arcs concentric: 8 outside and 3 thick leaves 5
    // inside.
    const auto inner = render::RoundedRectOutline(inRect, std::max(0.0f, radius - t), seg);
    p->FillBand(outerFixed, inner, c);
}

void DrawScreenCircle(Vector2 centre, float radius, Color c) {
    if (render::Painter* p = CurrentPainter()) p->FillCircle(centre, radius, c);
}

void DrawScreenPolygon(const std::vector<Vector2>& points, Color c) {
    if (render::Painter* p = CurrentPainter()) p->FillPolygon(points, c);
}

void DrawScreenLine(Vector2 a, Vector2 b, float width, Color c) {
    if (render::Painter* p = CurrentPainter()) p->FillSegment(a, b, width, c);
}

void DrawScreenSprite(const Sprite& sprite, const Rect& r, Color tint, const ImageFill& fill) {
    render::Painter* p = CurrentPainter();
    if (!p || r.width == 0 || r.height == 0) return;
    // Maps the unit square onto the rectangle: (0, 0) goes to (x, y) and (1, 1) to (x + width, y +
    // height).
    const render::Affine toScreen{r.width, 0, 0, r.height, r.x, r.y};
    render::DrawSpriteUnit(*p, sprite, toScreen, {r.width, r.height}, tint, fill);
}

void DrawScreenSpriteQuad(const Sprite& sprite, const std::array<Vector2, 4>& c, Color tint) {
    render::Painter* p = CurrentPainter();
    if (!p) return;
    // The quad as the image of the unit square: bottom-left origin, the two edges as axes.
    const Vector2 ex = c[1] - c[0], ey = c[3] - c[0];
    // c[2] is not read: the quad is taken as a parallelogram whose far corner is c[1] + c[3] -
    // c[0]. With (0, 0), (4, 0) and (1, 2) for c[0], c[1] and c[3], that corner is (5, 2).
    const render::Affine toScreen{ex.x, ey.x, ex.y, ey.y, c[0].x, c[0].y};
    render::DrawSpriteUnit(*p, sprite, toScreen, {ex.Magnitude(), ey.Magnitude()}, tint, ImageFill{});
}

namespace {
// Screen texts are laid out at whole pixel sizes, which their pictures are made at.
render::LayoutSettings SettingsOf(const TextStyle& style) {
    render::LayoutSettings s;
    // 13.6 becomes 14 and 0.2 becomes 1, so rounding cannot give a layout size 0.
    s.fontSize = static_cast<float>(std::max(1L, std::lround(style.fontSize)));
    s.style = style.fontStyle;
    s.alignment = style.alignment;
    s.wrap = style.wrap;
    s.lineSpacing = std::max(0.1f, style.lineSpacing);
    if (style.minFontSize > 0) {
        s.bestFit = true;
        // The minimum is capped at the font size so the range cannot be reversed: a minimum of 20
        // with size 14 gives 14 to 14.
        s.minSize = std::min(s.fontSize, static_cast<float>(std::max(1L, std::lround(style.minFontSize))));
        s.maxSize = s.fontSize;
    }
    return s;
}
}  // namespace

void DrawScreenText(std::string_view text, const Rect& r, const TextStyle& style) {
    // Text with a clear fill still goes on when it has an outline to draw.
    if (!CurrentPainter() || text.empty() || (style.color.a <= 0 && style.outlineWidth <= 0)) return;
    const TextInfo info = render::LayoutText(text, r, SettingsOf(style));
    render::DrawGlyphs(info, render::Affine{},
                       {style.fontStyle, style.color, 1, style.outlineWidth, style.outlineColor, true});
}

Vector2 MeasureText(std::string_view text, const TextStyle& style, float wrapWidth) {
    render::LayoutSettings s = SettingsOf(style);
    // Best fit needs a rectangle to shrink into; here the text is measured at its full font size.
    s.bestFit = false;
    return render::MeasureText(text, s, wrapWidth);
}

void PushClip(const Rect& r) {
    if (render::Painter* p = CurrentPainter()) p->PushClip(r);
}
void PopClip() {
    if (render::Painter* p = CurrentPainter()) p->PopClip();
}
// Outside a frame there is no painter, and the whole screen stands in for the clip.
Rect CurrentClip() {
    if (render::Painter* p = CurrentPainter()) return p->CurrentClip();
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

int AddOverlayPass(std::function<void()> pass, int order) {
    static int next = 0;
    render::AttachRenderer();
    // Ids start at 1 and keep counting up, so an old id does not remove a later pass.
    render::Passes().push_back({++next, order, std::move(pass)});
    return next;
}
void RemoveOverlayPass(int id) {
    // An unknown id removes nothing. During RunOverlayPasses this changes the live list, which is
    // checked before each pass is called.
    std::erase_if(render::Passes(), [id](const render::Pass& p) { return p.id == id; });
}

bool IsDrawing() {
    return CurrentPainter() != nullptr;
}

}  // namespace Graphics
}  // namespace engine
