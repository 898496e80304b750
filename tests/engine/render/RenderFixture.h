#pragma once
// Draws into memory: a small square screen, a camera at the origin showing 2 x 2 world units
// (100 pixels per unit), and helpers that read the frame back.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/Random.h"
#include "engine/Rendering.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "support/WorldTest.h"

namespace engine::testing_render {

inline ::testing::AssertionResult Near(Color a, Color b, float tol = 0.06f) {
    if (std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << a.r << ", " << a.g << ", " << a.b
                                         << ") is not near (" << b.r << ", " << b.g << ", " << b.b << ")";
}

class RenderTest : public test_support::WorldTest {
protected:
    static constexpr Color kBackground{0.1f, 0.1f, 0.1f, 1};

    void SetUp() override {
        WorldTest::SetUp();
        Random::InitState(7);
        Screen::SetSize(200, 200);
        ASSERT_TRUE(Rendering::UseOffscreen());
        GameObject* g = GameObject::Create("Main Camera");
        g->SetTag("MainCamera");
        g->transform()->SetPosition({0, 0, -10});
        camera = g->AddComponent<Camera>();
        camera->orthographicSize = 1;
        camera->backgroundColor = kBackground;
    }
    void TearDown() override {
        WorldTest::TearDown();
        Rendering::UseNull();
    }

    // One frame, then the colour at a screen pixel (origin at the bottom-left).
    Color Render() {
        Loop::Frame(1.0 / 60);
        frame = Rendering::CaptureFrame();
        return frame ? frame->GetPixel(0, 0) : Color::clear();
    }
    Color At(int x, int y) const { return frame->GetPixel(x, frame->height() - 1 - y); }
    // The colour at a world point.
    Color AtWorld(float x, float y) const {
        const Vector3 s = camera->WorldToScreenPoint({x, y, 0});
        return At(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    SpriteRenderer* Square(const char* name, Vector3 at, Color c, float size = 1) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(at);
        auto* r = g->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::Rectangle({size, size});
        r->color = c;
        return r;
    }

    Camera* camera = nullptr;
    std::shared_ptr<Texture2D> frame;
};

}  // namespace engine::testing_render
