/*
 * Checks how an orthographic camera converts between screen, viewport and world points, and which
 * camera counts as the main one. The conversion tests set the screen size first, since the visible
 * width follows from the camera's size and the screen's aspect, then place a camera and compare
 * points in both directions. Known points pin down the scale, while round trips cover moved and
 * turned cameras. Tests that loop over cases destroy their camera and run a frame of zero length,
 * so that no camera is left over for the next case. The last test changes tags and active states
 * and reads the result at once, with no frame in between.
 */
#include "engine/Camera.h"

#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/Transform.h"
#include "support/WorldTest.h"

namespace engine {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class CameraTest : public test_support::WorldTest {
protected:
    // The size is half the visible height in world units; the width comes from the screen's
    // aspect.
    Camera* Make(const char* name, Vector3 at, float size, float rotation = 0) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(at);
        g->transform()->SetEulerZ(rotation);
        auto* c = g->AddComponent<Camera>();
        c->orthographicSize = size;
        return c;
    }
};

// The z of a screen point is its distance in front of the camera: with the camera at z = -10, a
// screen z of 10 lands on world z 0 and a screen z of 0 on -10.
struct KnownPoint {
    int width, height;
    float size;
    Vector3 screen;
    Vector3 world;
};

// Content is laid out for 1080 x 1920 at size 9.6; a 1080 x 2400 screen uses size 12 and sees
// the same 10.8 units of width.
TEST_F(CameraTest, ScreenPointsLandWhereTheScreenShows) {
    // Half the width is size * width / height: 9.6 * 1080 / 1920 and 12 * 1080 / 2400 both give
    // 5.4. In the last case x = 270 is a quarter of the way across, so -5.4 + 0.25 * 10.8 = -2.7.
    const KnownPoint cases[] = {
        {1080, 1920, 9.6f, {0, 0, 10}, {-5.4f, -9.6f, 0}},
        {1080, 1920, 9.6f, {540, 960, 10}, {0, 0, 0}},
        {1080, 1920, 9.6f, {1080, 1920, 10}, {5.4f, 9.6f, 0}},
        {1080, 2400, 12.0f, {1080, 1200, 10}, {5.4f, 0, 0}},
        {1080, 2400, 12.0f, {0, 2400, 10}, {-5.4f, 12, 0}},
        {1080, 2400, 12.0f, {270, 600, 0}, {-2.7f, -6, -10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.width << "x" << c.height << " at " << c.screen.x << "," << c.screen.y);
        Screen::SetSize(c.width, c.height);
        Camera* cam = Make("cam", {0, 0, -10}, c.size);
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
        // This tolerance is in pixels: at 100 pixels per unit, 0.05 is 0.0005 world units.
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 0.05f);
        Destroy(cam->gameObject());
        Loop::Frame(0);
    }
}

TEST_F(CameraTest, ConversionsRoundTripForMovedAndTurnedCameras) {
    struct Case {
        int w, h;
        Vector3 at;
        float size, rotation;
    };
    const Case cases[] = {{1080, 1920, {0, 0, -10}, 9.6f, 0},
                          {1080, 2400, {3, -4, -10}, 12, 0},
                          {540, 960, {-2, 7.5f, -10}, 13.5f, 30},
                          {1920, 1080, {0.25f, 0, -5}, 5, -90}};
    // The third point lies off screen in some cases and at another depth, so conversions must
    // neither clamp to the visible area nor drop z.
    const Vector3 worlds[] = {{0, 0, 0}, {4.2f, -3.3f, 0}, {-10, 20, 2}};
    for (const auto& c : cases) {
        Screen::SetSize(c.w, c.h);
        Camera* cam = Make("cam", c.at, c.size, c.rotation);
        for (Vector3 w : worlds) {
            SCOPED_TRACE(::testing::Message()
                         << c.w << "x" << c.h << " rot " << c.rotation << " world " << w.x);
            ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(w)), w, 2e-3f);
            ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(w)), w, 2e-3f);
            const Vector3 v = cam->WorldToViewportPoint(w);
            // Going through the screen must give the same viewport point as the direct conversion,
            // depth included.
            ExpectNear(cam->ScreenToViewportPoint(cam->WorldToScreenPoint(w)), v);
        }
        // The centre of the screen is always the camera's own x, y.
        const Vector3 centre = cam->ScreenToWorldPoint({c.w / 2.0f, c.h / 2.0f, 0});
        EXPECT_NEAR(centre.x, c.at.x, 1e-3f);
        EXPECT_NEAR(centre.y, c.at.y, 1e-3f);
        Destroy(cam->gameObject());
        Loop::Frame(0);
    }
}

TEST_F(CameraTest, ViewportCornersAreTheVisibleArea) {
    Screen::SetSize(1080, 2400);
    Camera* cam = Make("cam", {1, 2, -10}, 12);
    ExpectNear(cam->ViewportToWorldPoint({0, 0, 10}), {1 - 5.4f, 2 - 12, 0});
    ExpectNear(cam->ViewportToWorldPoint({1, 1, 10}), {1 + 5.4f, 2 + 12, 0});
    // x and y are divided by the screen size, 540 / 1080 and 2400 / 2400, while the depth of 3
    // passes through unchanged.
    ExpectNear(cam->ScreenToViewportPoint({540, 2400, 3}), {0.5f, 1, 3});
    EXPECT_NEAR(cam->aspect(), 0.45f, 1e-6f);
}

TEST_F(CameraTest, PickRayStartsOnTheCameraPlaneAndLooksIntoTheScene) {
    Screen::SetSize(1080, 1920);
    Camera* cam = Make("cam", {0.5f, -1, -10}, 9.6f);
    // The point is on the right edge at middle height, so the ray starts 5.4 units to the right of
    // the camera. Ten units along it reach the plane z = 0.
    const Ray ray = cam->ScreenPointToRay({1080, 960, 0});
    ExpectNear(ray.origin, {0.5f + 5.4f, -1, -10});
    ExpectNear(ray.direction, {0, 0, 1});
    ExpectNear(ray.GetPoint(10), {5.9f, -1, 0});
}

TEST_F(CameraTest, MainIsTheFirstTaggedCameraElseTheFirstOne) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = Make("first", {0, 0, -10}, 5);
    Camera* second = Make("second", {0, 0, -10}, 5);
    // With no tag set, the camera made first wins; a tag on a later camera outranks that order.
    EXPECT_EQ(Camera::main(), first);
    second->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), second);
    // Disabling the camera takes it out of the choice despite its tag, and deactivating the other
    // one's object does the same, which leaves none.
    second->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_TRUE(Camera::allCameras().empty());
}

}  // namespace
}  // namespace engine
