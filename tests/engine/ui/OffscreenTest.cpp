#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iostream>

#include "UiFixture.h"
#include "engine/Rendering.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GUIBehaviour.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::Recorder;
using uitest::UiTest;

namespace {
struct Readout : GUIBehaviour {
    ENGINE_COMPONENT(Readout)
    void OnGUI() override {
        LabelStyle style;
        style.fontSize = static_cast<float>(Screen::height() * 4 / 100);
        style.color = {1, 0, 0, 1};
        Label::Draw({0, static_cast<float>(Screen::height() - 100), static_cast<float>(Screen::width()),
                     static_cast<float>(Screen::height() * 2 / 100)},
                    "16.7 ms (60 fps)", style);
    }
};

class OffscreenTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Screen::SetSize(540, 960);  // the canvas scale is 0.5
        if (!Rendering::UseOffscreen()) GTEST_SKIP() << "no software renderer";
    }
    void TearDown() override {
        Rendering::UseNull();
        UiTest::TearDown();
    }
    // Screen pixels with the origin at the bottom-left.
    static Color At(const Texture2D& frame, float x, float y) {
        return frame.GetPixel(static_cast<int>(x), frame.height() - 1 - static_cast<int>(y));
    }
};

MATCHER_P2(NearColor, want, tolerance, "") {
    return std::fabs(arg.r - want.r) <= tolerance && std::fabs(arg.g - want.g) <= tolerance &&
           std::fabs(arg.b - want.b) <= tolerance;
}

// One screen with a bit of everything, drawn by the software renderer; the picture is written
// to the temporary folder for a look.
TEST_F(OffscreenTest, TestScreenDrawsInOrderWithClipsFillsAndGroups) {
    Canvas* canvas = MakeCanvas();
    const Color blue = Color::FromRGB(0x2050A0), orange = Color::FromRGB(0xF08020),
                green = Color::FromRGB(0x30C050);
    Image* bg = MakeFullScreen("bg", canvas);
    bg->color = blue;
    // A rounded button with a caption, top half of the screen (canvas units: 1080 × 1920).
    Button* play = MakeButton("play", canvas, {0, 500}, {600, 200}, nullptr);
    play->GetComponent<Image>()->color = orange;
    play->GetComponent<Image>()->cornerRadius = 60;
    auto* caption = MakeRect("caption", play, {}, {}, {0, 0}, {1, 1})->gameObject()->AddComponent<Text>();
    caption->text = "PLAY";
    caption->fontSize = 110;
    caption->fontStyle = FontStyle::Bold;
    caption->alignment = TextAnchor::MiddleCenter;
    // A half-filled progress bar.
    Image* bar = MakeImage("bar", canvas, {0, 150}, {800, 60}, Color::FromRGB(0x202020));
    Image* fill = MakeImage("fill", bar, {}, {800, 60}, green);
    fill->type = Image::Type::Filled;
    fill->fillAmount = 0.5f;
    // A list clipped by its viewport: the second row hangs below it and must not show there.
    RectTransform* view = MakeRect("view", canvas, {0, -250}, {800, 300});
    view->gameObject()->AddComponent<RectMask2D>();
    MakeImage("row0", view, {0, 0}, {700, 200}, Color::white());
    MakeImage("row1", view, {0, -300}, {700, 200}, Color::white());
    // A white card behind a half-transparent group, and a card turned 45 degrees.
    RectTransform* faded = MakeRect("faded", canvas, {-270, -650}, {300, 300});
    faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    MakeImage("card", faded, {}, {300, 300}, Color::white());
    Image* turned = MakeImage("turned", canvas, {270, -650}, {250, 250}, orange);
    turned->transform()->SetLocalEulerZ(45);
    // A quarter of a dial from the top, clockwise: upright (the renderer cuts it) and turned a
    // quarter anticlockwise (cut here as a polygon).
    for (float x : {-300.0f, 300.0f}) {
        Image* dial = MakeImage(x < 0 ? "dial" : "turned dial", canvas, {x, 800}, {160, 160}, green);
        dial->type = Image::Type::Filled;
        dial->fillMethod = FillMethod::Radial360;
        dial->fillOrigin = 2;
        dial->fillAmount = 0.25f;
        if (x > 0) dial->transform()->SetLocalEulerZ(90);
    }
    GameObject::Create("fps")->AddComponent<Readout>();

    Frame();
    auto frame = Rendering::CaptureFrame();
    ASSERT_TRUE(frame);
    const auto file = std::filesystem::temp_directory_path() / "snapdoll-ui-screen.png";
    std::string why;
    EXPECT_TRUE(Rendering::SaveFrame(file, &why)) << why;
    std::cout << "test screen written to " << file << "\n";

    // Canvas units to screen pixels: half, about the centre (270, 480).
    auto px = [](float cx, float cy) { return Vector2{270 + cx / 2, 480 + cy / 2}; };
    EXPECT_THAT(At(*frame, px(-500, 900).x, px(-500, 900).y), NearColor(blue, 0.02f));
    EXPECT_THAT(At(*frame, px(-250, 500).x, px(-250, 500).y), NearColor(orange, 0.02f));  // the button
    EXPECT_THAT(At(*frame, px(-295, 595).x, px(-295, 595).y), NearColor(blue, 0.02f));    // cut corner
    EXPECT_THAT(At(*frame, px(-200, 150).x, px(-200, 150).y), NearColor(green, 0.02f));   // filled half
    EXPECT_THAT(At(*frame, px(200, 150).x, px(200, 150).y), NearColor(Color::FromRGB(0x202020), 0.02f));
    EXPECT_THAT(At(*frame, px(0, -250).x, px(0, -250).y), NearColor(Color::white(), 0.02f));  // row 0
    EXPECT_THAT(At(*frame, px(0, -560).x, px(0, -560).y), NearColor(blue, 0.02f));  // row 1, clipped
    const Color half = Color::Lerp(blue, Color::white(), 0.5f);
    EXPECT_THAT(At(*frame, px(-270, -650).x, px(-270, -650).y), NearColor(half, 0.03f));
    // The turned card reaches past its upright corners along the diagonals, not at them.
    EXPECT_THAT(At(*frame, px(270, -650 + 170).x, px(270, -650 + 170).y), NearColor(orange, 0.02f));
    EXPECT_THAT(At(*frame, px(270 + 115, -650 + 115).x, px(270 + 115, -650 + 115).y), NearColor(blue, 0.02f));
    EXPECT_THAT(At(*frame, px(-300 + 40, 840).x, px(-300 + 40, 840).y), NearColor(green, 0.02f));
    EXPECT_THAT(At(*frame, px(-300 - 40, 840).x, px(-300 - 40, 840).y), NearColor(blue, 0.02f));
    EXPECT_THAT(At(*frame, px(-300 + 40, 760).x, px(-300 + 40, 760).y), NearColor(blue, 0.02f));
    EXPECT_THAT(At(*frame, px(300 - 40, 840).x, px(300 - 40, 840).y), NearColor(green, 0.02f));
    EXPECT_THAT(At(*frame, px(300 + 40, 840).x, px(300 + 40, 840).y), NearColor(blue, 0.02f));
    // The caption put light pixels inside the button; the readout red ones near the bottom.
    int light = 0, red = 0;
    for (int y = 0; y < frame->height(); ++y)
        for (int x = 0; x < frame->width(); ++x) {
            const Color c = frame->GetPixel(x, y);
            const float sy = static_cast<float>(frame->height() - 1 - y);
            if (sy > px(0, 420).y && sy < px(0, 580).y && c.b > 0.8f && c.r > 0.8f) ++light;
            if (sy < 100 && sy > 40 && c.r > 0.8f && c.g < 0.3f && c.b < 0.3f) ++red;
        }
    EXPECT_GT(light, 200);
    EXPECT_GT(red, 100);
}
}  // namespace
