/*
 * Tests Tamblor's two questions about the pointer: is it down on a named canvas element, and is it
 * down over a named collider in the world. Each test builds a small scene, runs one frame, feeds a
 * press with Touch and asks directly, with no further frame in between. Both queries also log what
 * they hit, which LogCapture checks.
 */
#include <gtest/gtest.h>

#include "engine/BoxCollider2D.h"
#include "engine/Collider2D.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Loop.h"
#include "engine/Physics2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/toolkit/Tamblor.h"
#include "support/WorldTest.h"

using namespace engine;
using Brisalt::Tamblor;

namespace {
class HitTests : public test_support::WorldTest {
protected:
    // Holds the primary pointer down at a screen point for this frame.
    static void Touch(Vector2 at) {
        // Opens a new input frame before feeding the press, so a second Touch in the same test
        // replaces the point the queries see.
        Input::BeginFrame();
        Input::FeedPointerDown(at);
    }
    static Image* Panel(Canvas* canvas, const std::string& name, Vector2 pos, Vector2 size) {
        GameObject* go = GameObject::Create(name, canvas->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return go->AddComponent<Image>();
    }
};
}  // namespace

TEST_F(HitTests, CanvasHitFindsTheNamedElementUnderTheTouch) {
    auto* events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* cgo = GameObject::Create("Canvas");
    auto* canvas = cgo->AddComponent<Canvas>();
    cgo->AddComponent<CanvasScaler>();
    Panel(canvas, "btnPlay", {0, 0}, {400, 200});
    // Created after the button but moved to the front of the child list, which puts it behind the
    // button.
    Panel(canvas, "pnlBack", {0, 0}, {1080, 1920})->transform()->SetSiblingIndex(0);
    Loop::Frame(1.0 / 60);
    EXPECT_FALSE(Tamblor::isMouseDownOnObjInCanvas(events, canvas, "btnPlay")) << "no touch yet";
    LogCapture log;
    // The middle of a 1080 by 1920 screen, inside the button, which spans x 340 to 740 and y 860
    // to 1060.
    Touch({540, 960});
    EXPECT_TRUE(Tamblor::isMouseDownOnObjInCanvas(events, canvas, "btnPlay"));
    EXPECT_TRUE(log.Contains("Hit btnPlay"));
    EXPECT_TRUE(Tamblor::isMouseDownOnObjInCanvas(events, canvas, "pnlBack"))
        << "every element under the point";
    Touch({100, 100});
    EXPECT_FALSE(Tamblor::isMouseDownOnObjInCanvas(events, canvas, "btnPlay"));
    // The point still lies on pnlBack, so it is the null event system that makes this false.
    EXPECT_FALSE(Tamblor::isMouseDownOnObjInCanvas(nullptr, canvas, "pnlBack"));
}

TEST_F(HitTests, WorldHitCastsDownFromTheTouchReadAsWorldCoordinates) {
    GameObject* box = GameObject::Create("crate");
    // Two units wide and high around (3, 1), the crate covers x 2 to 4 and y 0 to 2.
    box->transform()->SetPosition({3, 1});
    box->AddComponent<BoxCollider2D>()->SetSize({2, 2});
    Loop::Frame(0.02);
    LogCapture log;
    // The touch is taken as world position (3, 10) without going through a camera.
    Touch({3, 10});  // above the crate: the downward ray meets it
    EXPECT_TRUE(Tamblor::isMouseDownOnObj("crate"));
    EXPECT_TRUE(log.Contains("(3.00, 10.00)"));
    EXPECT_TRUE(log.Contains("Hit crate"));
    EXPECT_FALSE(Tamblor::isMouseDownOnObj("barrel"));
    Touch({3, -5});  // below it: nothing down there
    EXPECT_FALSE(Tamblor::isMouseDownOnObj("crate"));
}
