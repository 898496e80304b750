#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/BoxCollider2D.h"
#include "engine/Collider2D.h"
#include "engine/Physics2D.h"

using namespace engine;
using uitest::Recorder;
using uitest::UiTest;

namespace {
struct Prop : Component {
    ENGINE_COMPONENT(Prop)
    int presses = 0;
    void OnMouseDown() override { ++presses; }
};

// A prop in the world under the whole screen (100 pixels a unit, origin at the bottom-left),
// with the gameplay surface, a button and a banner over it.
TEST_F(UiTest, PressesOnControlsAndPicturesNeverReachTheWorld) {
    Physics2D::SetScreenToWorld([](Vector2 s) { return s / 100.0f; });
    GameObject* prop = GameObject::Create("trap");
    prop->transform()->SetPosition({5.4f, 9.6f, 0});
    prop->AddComponent<BoxCollider2D>()->SetSize({10.8f, 19.2f});
    Prop* p = prop->AddComponent<Prop>();
    Canvas* canvas = MakeCanvas();
    Record(MakeFullScreen("surface", canvas));
    int clicks = 0;
    MakeButton("back", canvas, {0, 700}, {300, 150}, &clicks);
    MakeImage("banner", canvas, {0, -800}, {1080, 200}, Color::FromRGB(0x336699));
    Frame();

    Tap({540, 960 + 700});  // the button
    Tap({540, 960 - 800});  // the banner
    EXPECT_EQ(p->presses, 0);
    EXPECT_EQ(clicks, 1);
    Tap({540, 960});  // the transparent surface: both the surface and the prop get it
    EXPECT_EQ(p->presses, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"surface:down", "surface:up", "surface:click"}));
    // Without an event system nothing holds presses back.
    events->SetEnabled(false);
    Tap({540, 960 + 700});
    EXPECT_EQ(p->presses, 2);
    Physics2D::SetScreenToWorld({});
}
}  // namespace
