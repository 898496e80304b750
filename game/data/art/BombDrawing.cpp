// A round bomb with a burning fuse, and the explosion it becomes: a flash that swells and
// fades, sparks flying out and smoke puffs left behind, then nothing.
#include "game/data/art/BombDrawing.h"

#include <cmath>

#include "engine/SkeletonAnimation.h"

namespace Zorvin {
namespace {

using engine::Color;
using engine::kPi;
namespace Mathf = engine::Mathf;
using engine::Vector2;

void DrawBomb(engine::Pen& pen, std::string_view anim, const engine::TrackEntry* e) {
    const float t = e ? e->trackTime() : 0;
    if (BombDrawing::IsExplosion(anim)) {
        const float d = e ? e->animationEnd() : 0.7f;
        // Progress from 0 to 1: 0.35 s into a 0.7 s explosion gives k = 0.5.
        const float k = Mathf::Clamp01((e ? e->animationTime() : 0) / d);
        if (e && !e->loop() && e->trackTime() >= d) return;  // nothing is left
        // A flash that swells and fades, sparks flying out, and smoke puffs left behind.
        const float fade = (1 - k) * (1 - k);
        // The square root makes the flash swell fast, then slow: at k = 0.25 the radius is already
        // 1.15 on its way from 0.5 to 1.8.
        const float r = 0.5f + 1.3f * std::sqrt(k);
        // Smoke goes first, so the flash covers it; its alpha falls linearly while the flash's
        // falls by the square, so it lingers.
        for (int i = 0; i < 7; ++i) {
            const float a = static_cast<float>(i) * 2 * kPi / 7 + 0.4f;
            const Vector2 at = Vector2{std::cos(a), std::sin(a)} * (r * 0.75f);
            pen.Circle(at, 0.25f + 0.35f * k, {0.35f, 0.33f, 0.33f, 0.55f * (1 - k)});
        }
        for (int i = 0; i < 12; ++i) {
            const float a = static_cast<float>(i) * kPi / 6 + 0.15f;
            const Vector2 u{std::cos(a), std::sin(a)};
            pen.Line(u * (r * 0.9f), u * (r * 1.35f), 0.09f * (1 - k) + 0.02f, {1.0f, 0.85f, 0.3f, 1 - k});
        }
        // Largest disc first, or the hotter inner ones would be hidden.
        pen.Circle({0, 0}, r, {1.0f, 0.45f + 0.25f * (1 - k), 0.1f, fade});
        pen.Circle({0, 0}, r * 0.62f, {1.0f, 0.85f, 0.35f, fade});
        pen.Circle({0, 0}, r * 0.3f, {1.0f, 1.0f, 0.85f, fade});
        return;
    }
    // One beat a second, matching the 1.0 s Duration, so a loop joins without a jump.
    const float pulse = 1 + 0.06f * std::sin(t * 2 * kPi);
    const Color body = Color::FromRGB(0x2B2D35);
    // Only the lower end follows the pulse; the upper stays by the spark. The body, drawn later,
    // covers the lower end.
    pen.Line({0.35f * pulse, 0.72f * pulse}, {0.62f, 1.08f}, 0.09f, Color::FromRGB(0x8D6E63));
    pen.Polygon({{0.15f, 0.75f}, {0.5f, 0.95f}, {0.62f, 0.75f}, {0.28f, 0.55f}}, Color::FromRGB(0x555B66));
    pen.Circle({0, 0}, 0.85f * pulse, body);
    pen.Circle({-0.3f * pulse, 0.3f * pulse}, 0.18f * pulse, {1, 1, 1, 0.35f});
    const float spark = 0.12f + 0.05f * std::sin(t * 25.0f);
    pen.Polygon(engine::Pen::Star({0.64f, 1.1f}, spark * 1.6f, 0.4f, t * 400), Color::FromRGB(0xFFB300));
    pen.Circle({0.64f, 1.1f}, spark * 0.6f, Color::FromRGB(0xFFF59D));
}

}  // namespace

bool BombDrawing::IsExplosion(std::string_view name) {
    // The search is case-sensitive, hence two spellings of each word; "BOOM" would not match.
    for (std::string_view k : {"boom", "Boom", "explo", "Explo", "burst", "Burst"})
        if (name.find(k) != std::string_view::npos) return true;
    return false;
}

float BombDrawing::Duration(std::string_view animation) const {
    return IsExplosion(animation) ? 0.7f : 1.0f;
}

// With no current entry the name is empty and matches no explosion word, so the bomb is drawn at
// time 0.
void BombDrawing::Draw(engine::Pen& pen, const engine::Skeleton&, const engine::TrackEntry* current) const {
    DrawBomb(pen, current ? std::string_view(current->animationName()) : std::string_view(), current);
}

}  // namespace Zorvin
