/*
 * Builds the pieces that several screens share: hidden panels, plain pictures, preview frames,
 * chips, card buttons, titles and the home button. Each function makes or takes a rect, adds
 * graphics to it and hands back what the screen later changes. No state is kept here between
 * calls.
 */
#include "game/screens/ScreenParts.h"

#include "engine/ui/Button.h"

namespace Zorvin::ScreenParts {

RectTransform* HiddenPanel(engine::Component* screen, const char* name) {
    RectTransform* panel = NewFill(screen->transform(), name);
    panel->gameObject()->SetActive(false);
    return panel;
}

engine::Image* Shape(Transform* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size, Color c,
                     engine::SpritePtr sprite) {
    auto* img = NewRect(parent, name, anchor, pos, size)->gameObject()->AddComponent<engine::Image>();
    img->sprite = sprite ? std::move(sprite) : engine::Sprite::Ellipse(size);
    img->color = c;
    img->raycastTarget = false;
    return img;
}

void AddPreview(Transform* parent, Vector2 anchor, Vector2 pos, float side, engine::Ref<engine::Image>& image,
                engine::Ref<GameObject>& placeholder) {
    // Three centred squares nest here: for a side of 200 the frame is 200, the picture 180 and the
    // placeholder 124. The placeholder is a child of the picture's object, so deactivating that
    // object hides both.
    auto* frame = NewRect(parent, "PreviewFrame", anchor, pos, {side, side});
    auto* plate = frame->gameObject()->AddComponent<Theme::Plate>();
    plate->color = P::PanelInset;
    plate->lip = P::PanelLip;
    plate->radius = side * 0.12f;
    // With no lip and no shadow offset, Plate::OnDraw skips both layers and draws one flat face.
    plate->lipHeight = 0;
    plate->shadowOffset = 0;
    plate->gloss = false;
    plate->raycastTarget = false;
    auto* pic = NewRect(frame->transform(), "imgPreview", kCentre, {0, 0}, {side * 0.9f, side * 0.9f});
    auto* img = pic->gameObject()->AddComponent<engine::Image>();
    img->preserveAspect = true;
    img->raycastTarget = false;
    image = img;
    auto* ph = NewRect(pic->transform(), "Placeholder", kCentre, {0, 0}, {side * 0.62f, side * 0.62f});
    Theme::Icon* icon = Theme::AddIcon(ph, IconKind::Picture, Color::FromRGB(0x7DBBE3));
    icon->shadow = Color::clear();
    placeholder = ph->gameObject();
}

engine::GameObject* AddChip(Transform* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size,
                            Color face, Color lip, IconKind icon, const char* label) {
    Theme::ButtonLook look;
    look.face = face;
    look.lip = lip;
    look.icon = icon;
    look.label = label;
    // A starting size: AddButtonFace reduces it when the label is wider than the room left on the
    // chip.
    look.fontSize = size.y * 0.5f;
    return Theme::AddButtonFace(NewRect(parent, name, anchor, pos, size), look).go;
}

Theme::Plate* CardPlate(RectTransform* at) {
    auto* plate = Theme::AddPanel(at, P::Panel, P::PanelLip, 44);
    plate->lipHeight = 14;
    plate->shadowOffset = 12;
    auto* button = at->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = plate;
    at->gameObject()->AddComponent<Theme::PressFeedback>();
    return plate;
}

Theme::Caption* ScreenTitle(Transform* parent, const char* text) {
    // NewRect centres the pivot, so the caption spans 115 to 285 units below the top edge.
    auto* rt = NewRect(parent, "Title", kTop, {0, -200}, {1000, 170});
    Theme::Caption* c = Theme::AddCaption(rt, text, Theme::FontSize::Heading);
    c->outlineWidth = 8;
    return c;
}

void AddHomeButton(Transform* parent, std::function<void()> onClick) {
    Theme::ButtonLook back;
    back.face = P::Blue;
    back.lip = P::BlueLip;
    back.icon = IconKind::Back;
    back.label = "HOME";
    // The centre is 245 up, so the button spans 170 to 320 units above the bottom edge.
    Theme::AddButton(NewRect(parent, "btnBack", kBottom, {0, 245}, {420, 150}), back, std::move(onClick));
}

}  // namespace Zorvin::ScreenParts
