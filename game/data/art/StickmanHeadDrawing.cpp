// The stickman's head: a round face whose colours, features and costume follow the skin, and
// an expression that follows the face animation. Everything is laid out on the unit circle
// (y up); the costume's hats, horns and ears reach a little outside it.
#include "game/data/art/StickmanHeadDrawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/SkeletonAnimation.h"

namespace Zorvin {
namespace {

using engine::Color;
using engine::kPi;
using engine::kRad2Deg;
using engine::Vector2;

enum class Mood { Idle, Worried, Dizzy };

struct Look {
    Color face;
    Color line = Color::FromRGB(0x1B1B1F);  // outline and features
    bool maskEyes = false;                  // big white eye shapes (masks, helmets)
};

// Colours of the costumes, shared by the pieces each is drawn from.
const Color kWhite = Color::FromRGB(0xFFFFFF);
const Color kSkin = Color::FromRGB(0xF6CFA6);
const Color kTeal = Color::FromRGB(0x17868A);     // the guardian's tabard
const Color kSteel = Color::FromRGB(0xB7C2CC);    // the guardian's helm
const Color kGold = Color::FromRGB(0xE8C25A);     // trims and rivets
const Color kNight = Color::FromRGB(0x27386A);    // the masked one's wrap
const Color kMagenta = Color::FromRGB(0xD04A7E);  // and the scarf
const Color kTan = Color::FromRGB(0xE9B086);      // the giant's skin
const Color kStrongOrange = Color::FromRGB(0xF2791F);
const Color kMechWhite = Color::FromRGB(0xEEF2F6);
const Color kCyan = Color::FromRGB(0x34C6DC);
const Color kPanel = Color::FromRGB(0x9AA8B5);  // seams and bolts of the mech
const Color kHat = Color::FromRGB(0x3A2A22);    // the pirate's hat and patch
const Color kHelmetYellow = Color::FromRGB(0xF5B82E);
const Color kDarkSteel = Color::FromRGB(0x3A3F47);  // the warlord's helmet
const Color kBronze = Color::FromRGB(0xB07A3A);
const Color kBeard = Color::FromRGB(0x3A2A20);
const Color kIvory = Color::FromRGB(0xEDE3C8);
const Color kFur = Color::FromRGB(0x8A5F3F);  // the beast's hood
const Color kFurDark = Color::FromRGB(0x5E4030);
const Color kFurLight = Color::FromRGB(0xE3C39A);

Look LookOf(std::string_view skin) {
    if (skin == "captain") return {kSkin, Color::FromRGB(0x1B2430), false};
    if (skin == "deadpool") return {kNight, Color::FromRGB(0x0E1426), false};
    if (skin == "hulk") return {kTan, Color::FromRGB(0x2A1A10), false};
    if (skin == "ironman") return {kMechWhite, Color::FromRGB(0x27323D), true};
    if (skin == "luffy") return {kSkin, Color::FromRGB(0x1B1B1F), false};
    if (skin == "spiderman") return {kSkin, Color::FromRGB(0x1B1B1F), false};
    if (skin == "thanos") return {kSkin, Color::FromRGB(0x15171B), false};
    if (skin == "wolverrine") return {kFur, Color::FromRGB(0x2A1A0E), false};
    if (skin == "capybara") return {Color::FromRGB(0xA9743F), Color::FromRGB(0x2B1A0C), false};
    if (skin == "doge") return {Color::FromRGB(0xE3A957), Color::FromRGB(0x2B1A0C), false};
    if (skin == "panda") return {Color::FromRGB(0xF7F7F2), Color::FromRGB(0x111111), false};
    return {Color::FromRGB(0xFAFAF7), Color::FromRGB(0x111111), false};
}

Mood MoodOf(std::string_view anim) {
    auto ends = [&](std::string_view e) {
        return anim.size() >= e.size() && anim.substr(anim.size() - e.size()) == e;
    };
    if (ends("-win")) return Mood::Dizzy;
    if (ends("-be")) return Mood::Worried;
    return Mood::Idle;
}

// Mirrors a shape given for the right side onto the left.
std::vector<Vector2> Mirrored(std::vector<Vector2> pts) {
    for (Vector2& q : pts) q.x = -q.x;
    return pts;
}

// Decorations that sit on the face, under the eyes and mouth. Brows sit at y 0.36-0.46 and the
// mouth at y -0.38 to -0.62, so helmets and masks leave those bands readable.
void DrawSkinUnder(engine::Pen& pen, std::string_view skin, const Look& look) {
    if (skin == "captain") {
        // An open-faced helm with a teal band, gold rivets and a nose guard.
        pen.CircleCut(1, 0.5f, false, kSteel);
        pen.CircleStrip(1, 0.4f, 0.56f, kTeal);
        for (float x : {-0.62f, -0.3f, 0.3f, 0.62f}) pen.Circle({x, 0.48f}, 0.045f, kGold);
        pen.Line({0, 0.44f}, {0, 0.0f}, 0.12f, kSteel);
    } else if (skin == "deadpool") {
        // A night-blue wrap with an open band for the eyes and a fold over the nose.
        pen.CircleStrip(1, -0.1f, 0.44f, kSkin);
        const Color fold = Color::FromRGB(0x34497F);
        pen.Curve({-0.55f, -0.3f}, {0, -0.18f}, {0.55f, -0.3f}, 0.04f, fold);
        pen.Curve({-0.4f, -0.62f}, {0, -0.5f}, {0.4f, -0.62f}, 0.04f, fold);
        pen.CircleStrip(1, -1, -0.72f, kMagenta);  // the scarf round the neck
    } else if (skin == "hulk") {
        // Flat-top hair, an orange sweatband and a curled moustache.
        const Color hair = Color::FromRGB(0x3B2618);
        pen.CircleCut(1, 0.62f, false, hair);
        pen.CircleStrip(1, 0.46f, 0.63f, kStrongOrange);
        pen.Line({-0.8f, 0.545f}, {0.8f, 0.545f}, 0.03f, kWhite);
        pen.Ellipse({-0.17f, -0.22f}, 0.2f, 0.085f, hair, -12);
        pen.Ellipse({0.17f, -0.22f}, 0.2f, 0.085f, hair, 12);
        pen.Circle({-0.37f, -0.15f}, 0.06f, hair);
        pen.Circle({0.37f, -0.15f}, 0.06f, hair);
        pen.Ellipse({-0.6f, -0.2f}, 0.12f, 0.08f, Color::FromRGB(0xF09A7A, 0.7f));
        pen.Ellipse({0.6f, -0.2f}, 0.12f, 0.08f, Color::FromRGB(0xF09A7A, 0.7f));
    } else if (skin == "ironman") {
        // A glowing visor, seams and cheek bolts on a white shell.
        pen.CircleStrip(1, -0.08f, 0.34f, kCyan);
        pen.CircleStrip(1, 0.25f, 0.34f, Color::FromRGB(0x8FE6F2));
        pen.Curve({-0.82f, 0.58f}, {0, 0.72f}, {0.82f, 0.58f}, 0.035f, kPanel);
        pen.Line({0, 0.7f}, {0, 0.96f}, 0.035f, kPanel);
        pen.Line({-0.9f, -0.25f}, {-0.55f, -0.25f}, 0.035f, kPanel);
        pen.Line({0.9f, -0.25f}, {0.55f, -0.25f}, 0.035f, kPanel);
        pen.Circle({-0.62f, -0.42f}, 0.05f, kPanel);
        pen.Circle({0.62f, -0.42f}, 0.05f, kPanel);
    } else if (skin == "luffy") {
        // A few days' stubble.
        pen.CircleCut(1, -0.72f, true, Color::FromRGB(0xD9AE86));
    } else if (skin == "spiderman") {
        // The helmet's chin strap, and cheeks red from the cold.
        const Color strap = Color::FromRGB(0x4A3B2A);
        pen.Curve({-0.88f, 0.42f}, {-0.95f, -0.6f}, {-0.2f, -0.95f}, 0.05f, strap);
        pen.Curve({0.88f, 0.42f}, {0.95f, -0.6f}, {0.2f, -0.95f}, 0.05f, strap);
        pen.Ellipse({-0.58f, -0.2f}, 0.13f, 0.08f, Color::FromRGB(0xF08A80, 0.7f));
        pen.Ellipse({0.58f, -0.2f}, 0.13f, 0.08f, Color::FromRGB(0xF08A80, 0.7f));
    } else if (skin == "thanos") {
        // A dark helmet with cheek guards and a bronze rim, over a braided beard.
        pen.CircleCut(1, 0.32f, false, kDarkSteel);
        const std::vector<Vector2> guard{{0.94f, 0.34f},  {0.6f, 0.34f},  {0.57f, -0.12f},
                                         {0.78f, -0.56f}, {0.93f, -0.3f}, {0.99f, 0.0f}};
        pen.Polygon(guard, kDarkSteel);
        pen.Polygon(Mirrored(guard), kDarkSteel);
        pen.Line({-0.9f, 0.33f}, {0.9f, 0.33f}, 0.07f, kBronze);
        pen.Line({0, 0.36f}, {0, 0.02f}, 0.1f, kDarkSteel);
        pen.CircleCut(1, -0.6f, true, kBeard);
    } else if (skin == "wolverrine") {
        // A furry hood: the wearer's face in an opening with tufts round it and two soft fangs.
        pen.Ellipse({0, 0.0f}, 0.7f, 0.6f, kSkin);
        for (float x : {-0.32f, 0.0f, 0.32f})
            pen.Polygon({{x - 0.16f, 0.64f}, {x + 0.16f, 0.64f}, {x, 0.47f}}, look.face);
        for (float s : {-1.0f, 1.0f}) {
            pen.Polygon({{s * 0.74f, 0.18f}, {s * 0.74f, -0.14f}, {s * 0.58f, 0.02f}}, look.face);
            pen.Polygon({{s * 0.34f, -0.56f}, {s * 0.16f, -0.58f}, {s * 0.25f, -0.42f}}, kWhite);
        }
        pen.Curve({-0.55f, 0.8f}, {-0.4f, 0.7f}, {-0.3f, 0.82f}, 0.04f, kFurDark);
        pen.Curve({0.55f, 0.8f}, {0.4f, 0.7f}, {0.3f, 0.82f}, 0.04f, kFurDark);
    } else if (skin == "capybara") {
        pen.Ellipse({0, -0.45f}, 0.55f, 0.38f, Color::FromRGB(0x8A5A2E));
        pen.Circle({-0.16f, -0.33f}, 0.06f, look.line);
        pen.Circle({0.16f, -0.33f}, 0.06f, look.line);
    } else if (skin == "doge") {
        pen.Ellipse({0, -0.42f}, 0.62f, 0.45f, Color::FromRGB(0xF6E7C8));
        pen.Ellipse({0, -0.22f}, 0.16f, 0.11f, look.line);
    } else if (skin == "panda") {
        pen.Ellipse({-0.38f, 0.1f}, 0.26f, 0.2f, look.line, -30);
        pen.Ellipse({0.38f, 0.1f}, 0.26f, 0.2f, look.line, 30);
        pen.Ellipse({0, -0.25f}, 0.12f, 0.08f, look.line);
    }
}

// Ears, tails and plumes outside the face circle, behind it.
void DrawSkinBehind(engine::Pen& pen, std::string_view skin, const Look& look) {
    if (skin == "deadpool") {
        // The tails of the wrap's knot, blowing to one side.
        pen.Polygon({{0.7f, 0.5f}, {1.45f, 0.78f}, {1.5f, 0.6f}, {0.8f, 0.3f}}, kNight);
        pen.Polygon({{0.72f, 0.4f}, {1.35f, 0.3f}, {1.32f, 0.14f}, {0.78f, 0.22f}}, kNight);
    } else if (skin == "hulk") {
        pen.Polygon({{-0.85f, 0.6f}, {-1.3f, 0.42f}, {-1.24f, 0.28f}, {-0.85f, 0.45f}}, kStrongOrange);
    } else if (skin == "ironman") {
        // Round ear pods.
        for (float s : {-1.0f, 1.0f}) {
            pen.Circle({s * 0.96f, 0.08f}, 0.2f, kPanel);
            pen.Circle({s * 1.02f, 0.08f}, 0.08f, kCyan);
        }
    } else if (skin == "wolverrine") {
        // Tall pointed wolf ears.
        const std::vector<Vector2> ear{{0.82f, 0.45f}, {0.3f, 0.86f}, {0.66f, 1.5f}};
        const std::vector<Vector2> inner{{0.72f, 0.6f}, {0.44f, 0.85f}, {0.64f, 1.28f}};
        pen.Polygon(ear, look.face);
        pen.Polygon(Mirrored(ear), look.face);
        pen.Polygon(inner, kFurLight);
        pen.Polygon(Mirrored(inner), kFurLight);
    } else if (skin == "capybara") {
        pen.Circle({-0.62f, 0.78f}, 0.2f, Color::FromRGB(0x6E4522));
        pen.Circle({0.62f, 0.78f}, 0.2f, Color::FromRGB(0x6E4522));
    } else if (skin == "doge") {
        pen.Polygon({{-0.95f, 0.35f}, {-0.35f, 0.85f}, {-0.78f, 1.28f}}, Color::FromRGB(0xC68A3E));
        pen.Polygon({{0.95f, 0.35f}, {0.35f, 0.85f}, {0.78f, 1.28f}}, Color::FromRGB(0xC68A3E));
    } else if (skin == "panda") {
        pen.Circle({-0.7f, 0.72f}, 0.3f, look.line);
        pen.Circle({0.7f, 0.72f}, 0.3f, look.line);
    }
}

// Hats, crests, horns and patches, over the face and its outline.
void DrawSkinOver(engine::Pen& pen, std::string_view skin) {
    if (skin == "captain") {
        // A short teal crest along the top of the helm.
        pen.Polygon(
            {{-0.16f, 0.93f}, {0.16f, 0.93f}, {0.2f, 1.12f}, {0.06f, 1.3f}, {-0.12f, 1.24f}, {-0.2f, 1.08f}},
            kTeal);
        pen.Line({0, 0.96f}, {0.02f, 1.2f}, 0.04f, kGold);
    } else if (skin == "ironman") {
        pen.Line({0, 0.96f}, {0, 1.26f}, 0.06f, kPanel);
        pen.Circle({0, 1.3f}, 0.1f, kCyan);
    } else if (skin == "luffy") {
        // A tricorn with a gold edge and a small skull, and a patch over one eye.
        const Color skull = Color::FromRGB(0xF4EEDC);
        pen.Polygon({{-1.3f, 0.92f},
                     {-0.8f, 0.62f},
                     {0, 0.44f},
                     {0.8f, 0.62f},
                     {1.3f, 0.92f},
                     {0.9f, 1.06f},
                     {0.45f, 1.3f},
                     {0, 1.36f},
                     {-0.45f, 1.3f},
                     {-0.9f, 1.06f}},
                    kHat);
        pen.Curve({-1.3f, 0.92f}, {-0.62f, 0.52f}, {0, 0.44f}, 0.07f, kGold);
        pen.Curve({1.3f, 0.92f}, {0.62f, 0.52f}, {0, 0.44f}, 0.07f, kGold);
        pen.Circle({0, 0.92f}, 0.14f, skull);
        pen.Polygon({{-0.08f, 0.84f}, {0.08f, 0.84f}, {0.06f, 0.74f}, {-0.06f, 0.74f}}, skull);
        pen.Circle({-0.05f, 0.92f}, 0.035f, kHat);
        pen.Circle({0.05f, 0.92f}, 0.035f, kHat);
        pen.Line({-0.93f, 0.36f}, {0.22f, 0.24f}, 0.05f, kHat);
        pen.Line({0.5f, 0.02f}, {0.97f, -0.18f}, 0.05f, kHat);
        pen.Ellipse({0.36f, 0.12f}, 0.2f, 0.17f, kHat, -10);
    } else if (skin == "spiderman") {
        // A climbing helmet with vents and a head lamp.
        pen.CircleCut(1.05f, 0.42f, false, kHelmetYellow);
        pen.Line({-1.0f, 0.43f}, {1.0f, 0.43f}, 0.1f, Color::FromRGB(0xD08F12));
        pen.Ellipse({-0.42f, 0.78f}, 0.1f, 0.05f, Color::FromRGB(0x9A6A0E), 20);
        pen.Ellipse({0.42f, 0.78f}, 0.1f, 0.05f, Color::FromRGB(0x9A6A0E), -20);
        pen.Circle({0, 0.64f}, 0.15f, Color::FromRGB(0x4A4F57));
        pen.Circle({0, 0.64f}, 0.1f, Color::FromRGB(0xFFF6C8));
    } else if (skin == "thanos") {
        // Ivory horns curving up from the helmet, and a bronze bead on the beard's braid.
        const std::vector<Vector2> horn{{0.66f, 0.56f}, {0.92f, 0.7f},  {1.16f, 0.98f}, {1.26f, 1.42f},
                                        {1.08f, 1.12f}, {0.84f, 0.94f}, {0.56f, 0.82f}};
        pen.Polygon(horn, kIvory);
        pen.Polygon(Mirrored(horn), kIvory);
        pen.Polygon({{-0.14f, -0.92f}, {0.14f, -0.92f}, {0, -1.28f}}, kBeard);
        pen.Circle({0, -1.05f}, 0.07f, kBronze);
    }
}

void DrawEye(engine::Pen& pen, Vector2 at, const Look& look, Mood mood, float open, float t, bool left) {
    const Color ink = look.line;
    if (mood == Mood::Dizzy) {
        // Crossed eyes: an X over each (on a white patch for masks).
        if (look.maskEyes) pen.Ellipse(at, 0.2f, 0.16f, kWhite, left ? 15.0f : -15.0f);
        const float s = 0.12f;
        pen.Line(at + Vector2{-s, -s}, at + Vector2{s, s}, 0.07f, ink);
        pen.Line(at + Vector2{-s, s}, at + Vector2{s, -s}, 0.07f, ink);
        return;
    }
    if (look.maskEyes) {
        const float tilt = (left ? 1.0f : -1.0f) * (mood == Mood::Worried ? -12.0f : 15.0f);
        pen.Ellipse(at, 0.21f, 0.17f * std::max(0.15f, open), kWhite, tilt);
        return;
    }
    if (open < 0.3f) {
        pen.Line(at + Vector2{-0.1f, 0}, at + Vector2{0.1f, 0}, 0.05f, ink);
        return;
    }
    const float r = mood == Mood::Worried ? 0.13f : 0.1f;
    if (mood == Mood::Worried) pen.Circle(at, r + 0.03f, kWhite);
    // Worried pupils look around.
    const Vector2 look2 = mood == Mood::Worried ? Vector2{0.035f * std::sin(t * 5.0f), 0.0f} : Vector2{};
    pen.Ellipse(at + look2, r * 0.7f, r * open, ink);
    pen.Circle(at + look2 + Vector2{0.025f, 0.03f}, 0.025f, kWhite);
}

void DrawFace(engine::Pen& pen, const Look& look, Mood mood, float t) {
    const Color ink = look.line;
    // Blink once per idle loop.
    float open = 1;
    if (mood == Mood::Idle) {
        const float phase = std::fmod(t, 2.4f);
        if (phase > 2.2f) open = 0.1f;
    }
    const Vector2 le{-0.36f, 0.12f}, re{0.36f, 0.12f};
    DrawEye(pen, le, look, mood, open, t, true);
    DrawEye(pen, re, look, mood, open, t, false);
    switch (mood) {
        case Mood::Idle:
            pen.Curve({-0.26f, -0.38f}, {0, -0.58f}, {0.26f, -0.38f}, 0.06f, ink);
            break;
        case Mood::Worried: {
            // Raised inner brows, a small wobbly mouth and a drop of sweat.
            pen.Line({-0.52f, 0.36f}, {-0.2f, 0.46f}, 0.055f, ink);
            pen.Line({0.52f, 0.36f}, {0.2f, 0.46f}, 0.055f, ink);
            const float w = 0.03f * std::sin(t * 9.0f);
            pen.Curve({-0.2f, -0.5f}, {0, -0.38f + w}, {0.2f, -0.5f}, 0.055f, ink);
            const float k = std::fmod(t, 1.6f) / 1.6f;
            const Vector2 drop{0.78f, 0.45f - 0.35f * k};
            const Color water = Color::FromRGB(0x7FC8F8, 0.9f * (1 - k));
            pen.Polygon({drop + Vector2{0, 0.16f}, drop + Vector2{-0.07f, 0}, drop + Vector2{0.07f, 0}},
                        water);
            pen.Circle(drop, 0.07f, water);
            break;
        }
        case Mood::Dizzy: {
            // Open mouth with the tongue out, and stars going round above the head.
            pen.Ellipse({0, -0.48f}, 0.2f, 0.14f, ink);
            pen.Ellipse({0.06f, -0.6f}, 0.09f, 0.11f, Color::FromRGB(0xF06292));
            for (int i = 0; i < 3; ++i) {
                const float a = t * 3.0f + static_cast<float>(i) * 2 * kPi / 3;
                const Vector2 at{0.8f * std::cos(a), 1.12f + 0.16f * std::sin(a)};
                pen.Polygon(engine::Pen::Star(at, 0.16f, 0.45f, a * kRad2Deg), Color::FromRGB(0xFFD54F));
            }
            break;
        }
    }
}

void DrawHead(engine::Pen& pen, std::string_view skin, Mood mood, float t) {
    const Look look = LookOf(skin);
    DrawSkinBehind(pen, skin, look);
    pen.Circle({0, 0}, 1.0f, look.face);
    DrawSkinUnder(pen, skin, look);
    DrawFace(pen, look, mood, t);
    pen.Ring({0, 0}, 0.97f, 0.08f, look.line);
    DrawSkinOver(pen, skin);
}

bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

}  // namespace

float StickmanHeadDrawing::Duration(std::string_view animation) const {
    if (EndsWith(animation, "-be")) return 1.6f;
    if (EndsWith(animation, "-win")) return 1.2f;
    return 2.4f;
}

void StickmanHeadDrawing::Draw(engine::Pen& pen, const engine::Skeleton& skeleton,
                               const engine::TrackEntry* current) const {
    const std::string_view anim = current ? std::string_view(current->animationName()) : std::string_view();
    const float t = current ? current->trackTime() : 0;
    const Mood mood = MoodOf(anim);
    // Gentle motion: idle breathes, worried shivers, dizzy sways.
    engine::Affine2D pose;
    switch (mood) {
        case Mood::Idle: {
            const float s = 1 + 0.025f * std::sin(t * 2 * kPi / 2.4f);
            pose = engine::Affine2D::Translate({0, 0.03f * std::sin(t * 2 * kPi / 2.4f)}) *
                   engine::Affine2D::Scale(1 / s, s);
            break;
        }
        case Mood::Worried:
            pose = engine::Affine2D::Translate({0.025f * std::sin(t * 40.0f), 0}) *
                   engine::Affine2D::Rotate(5 * std::sin(t * 2 * kPi / 1.6f));
            break;
        case Mood::Dizzy:
            pose = engine::Affine2D::Rotate(-14 + 8 * std::sin(t * 2 * kPi / 1.2f));
            break;
    }
    engine::Pen posed = pen.Through(pose);
    DrawHead(posed, skeleton.skinName(), mood, t);
}

}  // namespace Zorvin
