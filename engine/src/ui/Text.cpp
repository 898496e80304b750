/*
 * Lays out a string into glyph quads, keeps the result, and draws it through the map to the
 * screen. The settings are compared as a Key on each textInfo call, so changing a field takes
 * effect at the next read or draw. ForceMeshUpdate lays out regardless of the key, and both paths
 * end in onGlyphsLaidOut, whose listeners may rewrite the kept glyphs.
 */
#include "engine/ui/Text.h"

#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "render/TextLayout.h"
#include "ui/UiGeometry.h"

namespace engine {

namespace {
render::LayoutSettings SettingsOf(const Text& t) {
    render::LayoutSettings s;
    s.fontSize = t.fontSize;
    s.style = t.fontStyle;
    s.alignment = t.alignment;
    s.wrap = t.wrap;
    s.lineSpacing = t.lineSpacing;
    s.bestFit = t.bestFit;
    s.minSize = t.minFontSize;
    s.maxSize = t.maxFontSize;
    return s;
}
}  // namespace

Text::Text() {
    raycastTarget = false;
}

// A setting that affects the layout belongs here as well as in SettingsOf; otherwise changing it
// would leave the old glyphs in place.
Text::Key Text::CurrentKey() const {
    const Rect r = rectTransform()->rect();
    return {text,     fontSize,  lineSpacing, minFontSize, maxFontSize, r.width,
            r.height, fontStyle, alignment,   wrap,        bestFit};
}

void Text::Layout(const Key& key) {
    // Best fit picks a size between the two limits, so fontSize is not checked then.
    const bool sizeOk = bestFit ? minFontSize > 0 && maxFontSize > 0 : fontSize > 0;
    if (!sizeOk) {
        if (!sizeReported_)
            Debug::LogError("Text on '" + gameObject()->name() +
                            "': " + (bestFit ? "minFontSize and maxFontSize" : "fontSize") +
                            " must be positive; the text is not drawn");
        // Layout logs a bad size once per object; later ones only clear the glyphs.
        sizeReported_ = true;
        info_ = TextInfo{};
    } else {
        info_ = render::LayoutText(text, rectTransform()->rect(), SettingsOf(*this));
    }
    // Stored before the listeners run, so one that calls textInfo gets these glyphs back instead
    // of starting another layout. A listener must not call ForceMeshUpdate, which would re-enter
    // here without end.
    laidOut_ = key;
    hasLayout_ = true;
    onGlyphsLaidOut.Invoke(info_);
}

const TextInfo& Text::textInfo() {
    const Key key = CurrentKey();
    if (!hasLayout_ || !(key == laidOut_)) Layout(key);
    return info_;
}

TextInfo& Text::ForceMeshUpdate() {
    Layout(CurrentKey());
    return info_;
}

float Text::preferredWidth() {
    // Width 0 turns wrapping off, so this is the width of the longest unbroken line.
    return render::MeasureText(text, SettingsOf(*this), 0).x;
}

float Text::preferredHeight() {
    // With wrap on, the height depends on the current width, which must be settled first.
    return render::MeasureText(text, SettingsOf(*this), wrap ? rectTransform()->rect().width : 0).y;
}

void Text::OnDraw(const GraphicDrawArgs& args) {
    const Color c = DrawColor(args);
    if (c.a <= 0 || text.empty()) return;
    const TextInfo& info = textInfo();
    const uidetail::ScreenMap& map = args.toScreen;
    // Skip texts wholly outside the clip (the rows of a long scroll list), judged by the quads
    // as they are now, since a hook may have moved them.
    std::vector<Vector2> corners;
    for (const TextGlyph& g : info.characterInfo)
        if (g.isVisible)
            for (Vector2 v : g.vertices) corners.push_back(map(v));
    // The empty test comes first because BoundsOf reads the first corner unconditionally.
    if (corners.empty() || !uidetail::BoundsOf(corners.data(), corners.size()).Overlaps(args.clip)) return;
    const Affine2D toScreen{map.axisX.x, map.axisY.x, map.axisX.y, map.axisY.y, map.origin.x, map.origin.y};
    render::DrawGlyphs(info, toScreen, {fontStyle, c, args.canvasScale});
}

}  // namespace engine
