/*
 * Bends a laid-out text along a curve by moving the corners of its glyphs. Enabling the component
 * finds the text, subscribes to its layout event and forces a layout; that event hands the fresh
 * glyphs to the bending step. Disabling drops the subscription. The subscription has to come
 * before the forced layout, or the first bend would be missed.
 */
#include "game/screens/widgets/WarpTMP.h"

#include <cmath>

#include "engine/Math.h"

using engine::TextInfo;
using engine::Vector2;

namespace {

// Code points of a UTF-8 text.
std::size_t Characters(const std::string& s) {
    // Counts the bytes that do not continue a character (10xxxxxx): "é" is C3 A9, only C3 counts,
    // so the result is 1.
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

// The listener fields are left out: a copy that held them would take itself for subscribed, and
// Listen would return without adding its own listener.
WarpTMP::WarpTMP(const WarpTMP& other)
    : Component(other),
      m_TextComponent(other.m_TextComponent),
      VertexCurve(other.VertexCurve),
      CurveScale(other.CurveScale),
      isUpdate(other.isUpdate),
      ignoreLength(other.ignoreLength),
      cacheValue(other.cacheValue) {}

void WarpTMP::DeclareFields(engine::FieldList<WarpTMP>& f) {
    f.Ref("m_TextComponent", &WarpTMP::m_TextComponent);
}

void WarpTMP::OnEnable() {
    WarpText();
}

void WarpTMP::OnDisable() {
    StopListening();
}

void WarpTMP::Listen() {
    engine::Text* text = m_TextComponent.get();
    if (!text || listening_.get() == text) return;
    StopListening();
    listening_ = text;
    listenerId_ = text->onGlyphsLaidOut.AddListener([this](TextInfo& info) { Bend(info); });
}

void WarpTMP::StopListening() {
    if (engine::Text* text = listening_.get()) text->onGlyphsLaidOut.RemoveListener(listenerId_);
    listening_ = nullptr;
    listenerId_ = 0;
}

void WarpTMP::WarpText() {
    if (!m_TextComponent) m_TextComponent = GetComponent<engine::Text>();
    engine::Text* text = m_TextComponent.get();
    if (!text) return;
    Listen();
    cacheValue = text->text;
    VertexCurve.preWrapMode = AnimationCurve::WrapMode::Clamp;
    VertexCurve.postWrapMode = AnimationCurve::WrapMode::Clamp;
    // The layout raises onGlyphsLaidOut, which bends the new glyphs.
    text->ForceMeshUpdate();
}

void WarpTMP::Bend(TextInfo& info) const {
    const engine::Text* text = m_TextComponent.get();
    if (!text || text->text.empty() || Characters(text->text) <= static_cast<std::size_t>(ignoreLength))
        return;
    if (info.characterCount == 0) return;
    const float minX = info.bounds.xMin();
    const float maxX = info.bounds.xMax();
    const float width = maxX - minX;
    if (width <= 0) return;
    for (engine::TextGlyph& g : info.characterInfo) {
        if (!g.isVisible) continue;
        auto& v = g.vertices;  // bottom-left, top-left, top-right, bottom-right
        const Vector2 offset{(v[0].x + v[2].x) / 2, g.baseline};
        // The corners become relative to the middle of the baseline, so the turn below pivots
        // there.
        for (Vector2& p : v) p -= offset;

        const float x0 = (offset.x - minX) / width;
        const float x1 = x0 + 0.0001f;
        const float y0 = VertexCurve.Evaluate(x0) * CurveScale;
        const float y1 = VertexCurve.Evaluate(x1) * CurveScale;
        const Vector2 slope{minX + x1 * width - offset.x, y1 - y0};
        const Vector2 tangent = slope.Normalized();
        const float a = std::acos(engine::Mathf::Clamp(tangent.x, -1, 1)) * engine::kRad2Deg;
        // acos gives no sign, so a falling slope is turned the other way: 45 degrees downward
        // becomes 315.
        const float angle = slope.y > 0 ? a : 360 - a;

        const float rad = angle * engine::kDeg2Rad;
        const float c = std::cos(rad);
        const float s = std::sin(rad);
        for (Vector2& p : v) p = Vector2{p.x * c - p.y * s, p.x * s + p.y * c + y0} + offset;
    }
}
