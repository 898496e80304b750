/*
 * Assembles a figure from limb pictures and a skeleton head, and dresses all of it in one skin.
 * Build creates the parts in proportion to the host's height and leaves the limbs without
 * pictures. Start then applies the stored skin through SetSkin, which can be called again later to
 * change it. Each limb goes through Dress, which picks a loaded picture or a coloured capsule.
 */
#include "game/screens/StickmanUI.h"

#include <string>

#include "engine/Resources.h"
#include "engine/Sprite.h"

namespace Zorvin {

namespace {

using engine::Color;
using engine::Vector2;

// The main colour of each costume, for limbs whose pictures are not in the assets.
Color PlainLimbColour(SkinType type) {
    switch (type) {
        case SkinType::basic:
            return Color::white();  // tinted black like the pictures
        case SkinType::captain:
            return Color::FromRGB(0x17868A);
        case SkinType::deadpool:
            return Color::FromRGB(0x27386A);
        case SkinType::hulk:
            return Color::FromRGB(0xF2791F);
        case SkinType::ironman:
            return Color::FromRGB(0xEEF2F6);
        case SkinType::luffy:
            return Color::FromRGB(0x2B4A7E);
        case SkinType::spiderman:
            return Color::FromRGB(0x3C8D55);
        case SkinType::thanos:
            return Color::FromRGB(0x3A3F47);
        case SkinType::wolverrine:
            return Color::FromRGB(0x8A5F3F);
        case SkinType::capybara:
            return Color::FromRGB(0xA0724A);
        case SkinType::doge:
            return Color::FromRGB(0xE0B060);
        case SkinType::panda:
            return Color::FromRGB(0x3A3A3A);
    }
    // A skin type without a case above gets white limbs.
    return Color::white();
}

// Puts the skin's picture of one part on an image, or a plain limb when there is none.
void Dress(engine::Image* img, SkinType type, const char* part, Color tint) {
    if (!img) return;
    const std::string path = "Skins/" + std::string(SkinTypeName(type)) + "/" + part;
    if (engine::Resources::Exists(path, {".png"})) {
        img->sprite = engine::Sprite::Load(path);
        img->color = tint;
    } else {
        // sizeDelta is the limb's real size here because Part, through NewRect, puts both anchors
        // on one point.
        img->sprite = engine::Sprite::Capsule(img->rectTransform()->sizeDelta());
        const Color plain = PlainLimbColour(type);
        // Channels multiply: white for basic times its black tint gives black, while a white tint
        // leaves the plain colour unchanged.
        img->color = {plain.r * tint.r, plain.g * tint.g, plain.b * tint.b, tint.a};
    }
}

engine::Image* Part(engine::Transform* parent, const char* name, Vector2 pos, Vector2 size, float degrees) {
    auto* rt = Theme::NewRect(parent, name, {0.5f, 0.5f}, pos, size);
    rt->transform()->SetLocalEulerZ(degrees);
    auto* img = rt->gameObject()->AddComponent<engine::Image>();
    img->raycastTarget = false;
    return img;
}

}  // namespace

void StickmanUI::Start() {
    SetSkin(skin);
}

void StickmanUI::SetSkin(SkinType skinType) {
    // Stored first, so a skin chosen before Start is applied again by Start, not replaced.
    skin = skinType;
    if (Theme::SkeletonGraphic* h = head.get()) h->skeleton.SetSkin(SkinTypeName(skinType));
    const Color tint = skinType == SkinType::basic ? Color::black() : Color::white();
    Dress(body.get(), skinType, "body", tint);
    for (const auto& r : upperArms) Dress(r.get(), skinType, "arm", tint);
    for (const auto& r : lowerArms) Dress(r.get(), skinType, "hand", tint);
    for (const auto& r : upperLegs) Dress(r.get(), skinType, "leg", tint);
    for (const auto& r : lowerLegs) Dress(r.get(), skinType, "toe", tint);
}

StickmanUI* StickmanUI::Build(engine::RectTransform* at) {
    // The host needs coinciding anchors, as NewRect makes them, because the sizeDelta of a
    // stretched rect is not its height. With h at 400 an upper leg is 34 by 80, centred 22 to the
    // side and 80 below the middle.
    const float h = at->sizeDelta().y;
    engine::Transform* t = at->transform();
    auto* figure = at->gameObject()->AddComponent<StickmanUI>();
    // Back limbs first, so the torso covers their joints.
    for (int side : {-1, 1}) {
        // The sign mirrors both position and rotation. A positive angle turns counter-clockwise,
        // which swings the lower end of the right limb outwards.
        const auto s = static_cast<float>(side);
        figure->upperLegs.emplace_back(
            Part(t, "UpperLeg", {s * 0.055f * h, -0.2f * h}, {0.085f * h, 0.2f * h}, s * 8));
        figure->lowerLegs.emplace_back(
            Part(t, "LowerLeg", {s * 0.075f * h, -0.37f * h}, {0.075f * h, 0.19f * h}, s * 3));
    }
    figure->body = Part(t, "Body", {0, -0.02f * h}, {0.17f * h, 0.3f * h}, 0);
    for (int side : {-1, 1}) {
        const auto s = static_cast<float>(side);
        figure->upperArms.emplace_back(
            Part(t, "UpperArm", {s * 0.12f * h, 0.05f * h}, {0.075f * h, 0.19f * h}, s * 40));
        figure->lowerArms.emplace_back(
            Part(t, "LowerArm", {s * 0.21f * h, -0.06f * h}, {0.065f * h, 0.17f * h}, s * 15));
    }
    // Added last, so the head draws over torso and arms. Its top edge is 0.44 of the height above
    // the middle.
    auto* headRect = Theme::NewRect(t, "Head", {0.5f, 0.5f}, {0, 0.27f * h}, {0.34f * h, 0.34f * h});
    auto* head = headRect->gameObject()->AddComponent<Theme::SkeletonGraphic>();
    head->state.SetAnimation(0, "idle", true);
    figure->head = head;
    return figure;
}

void StickmanUI::DeclareFields(engine::FieldList<StickmanUI>& f) {
    // The skin field is a plain value and is not listed. A new part reference has to be, or a
    // copied figure would not point to its own part.
    f.Ref("head", &StickmanUI::head);
    f.Ref("body", &StickmanUI::body);
    f.RefList("upperArms", &StickmanUI::upperArms);
    f.RefList("lowerArms", &StickmanUI::lowerArms);
    f.RefList("upperLegs", &StickmanUI::upperLegs);
    f.RefList("lowerLegs", &StickmanUI::lowerLegs);
}

}  // namespace Zorvin
