/*
 * Builds a settings screen as a template, places two copies on one canvas and checks that the
 * references inside a copy were redirected to that copy's own objects. It first compares the
 * references of the copied toggle, slider and scroll view with objects found by path, then
 * operates the first copy and expects the second to keep its state.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using uitest::Recorder;
using uitest::UiTest;

namespace {
// A screen made once as a template and placed twice: every reference of a copy points into
// that copy, and each copy works on its own.
TEST_F(UiTest, ScreenTemplateCopiesReferToTheirOwnParts) {
    GameObject* screen = GameObject::CreateTemplate("settings");
    RectTransform::Of(screen)->Stretch();
    auto* bg = MakeImage("bg", screen->transform(), {}, {}, Color::black());
    bg->rectTransform()->Stretch();
    auto* knob = MakeRect("music", bg, {0, 200}, {300, 100});
    knob->gameObject()->AddComponent<Image>();
    auto* toggle = knob->gameObject()->AddComponent<Toggle>();
    auto* check = MakeImage("check", knob, {}, {60, 60});
    toggle->graphic = check;
    auto* bar = MakeRect("volume", bg, {0, -200}, {600, 40});
    // The fill is anchored to the left edge of its area with no width, so its right anchor alone
    // shows the slider's value.
    auto* fill = MakeRect("fill", MakeRect("area", bar, {}, {}, {0, 0}, {1, 1}), {}, {}, {0, 0}, {0, 1});
    bar->gameObject()->AddComponent<Image>();
    auto* slider = bar->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill;
    auto* view = MakeRect("list", bg, {0, -500}, {600, 300});
    auto* content = MakeRect("content", view, {}, {600, 900});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;

    Canvas* canvas = MakeCanvas();
    GameObject* a = Instantiate(screen, canvas->transform());
    GameObject* b = Instantiate(screen, canvas->transform());
    auto* ta = a->transform()->Find("bg/music")->gameObject()->GetComponent<Toggle>();
    auto* tb = b->transform()->Find("bg/music")->gameObject()->GetComponent<Toggle>();
    ASSERT_TRUE(ta && tb);
    // The test never sets targetGraphic: the toggle is expected to refer to the Image on its own
    // object, and the copy to the copied one.
    EXPECT_EQ(ta->targetGraphic.get(), ta->GetComponent<Image>());
    EXPECT_EQ(ta->graphic->gameObject(), ta->transform()->Find("check")->gameObject());
    auto* sa = a->transform()->Find("bg/volume")->gameObject()->GetComponent<Slider>();
    EXPECT_TRUE(sa->fillRect->transform()->IsChildOf(a->transform()));
    auto* ra = a->transform()->Find("bg/list")->gameObject()->GetComponent<ScrollRect>();
    EXPECT_EQ(ra->content->gameObject(), a->transform()->Find("bg/list/content")->gameObject());

    b->SetActive(false);  // the second copy is hidden; presses go to the first
    Tap({540, 960 + 200});
    // The toggle starts on, so one tap switches it off, while the untouched copy stays on.
    EXPECT_FALSE(ta->isOn());
    EXPECT_TRUE(tb->isOn());
    EXPECT_FLOAT_EQ(ta->graphic->tint().a, 0);
    EXPECT_FLOAT_EQ(tb->graphic->tint().a, 1);
    // The bar is 600 wide around x 540 and so begins at 240; a press at 690 is 450 / 600 = 0.75 of
    // the way along.
    Tap({540 + 150, 960 - 200});
    EXPECT_NEAR(sa->value(), 0.75f, 1e-3f);
    EXPECT_NEAR(sa->fillRect->anchorMax().x, 0.75f, 1e-3f);
    EXPECT_FLOAT_EQ(b->transform()->Find("bg/volume")->gameObject()->GetComponent<Slider>()->value(), 0);
}
}  // namespace
