// The win flight stays inside the level's art: the painted bounds of a level are what its still
// scenery covers around the picture, and the camera's view is kept inside them.
#include <optional>

#include "GameplayFixture.h"
#include "engine/BoxCollider2D.h"
#include "engine/Collider2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "game/gameplay/PaintedBounds.h"

namespace gameplay_test {

using Zorvin::RagdollBreak::CameraView;
using Zorvin::RagdollBreak::KeepInside;
using Zorvin::RagdollBreak::PaintedBounds;

namespace {

const Rect kPicture(-5.4f, -9.6f, 10.8f, 19.2f);

// A band of colour under `level`, by its world rectangle.
GameObject* Band(GameObject* level, Rect r, Color color = Color::FromRGB(0x90CAF9), float turn = 0) {
    GameObject* go = GameObject::Create("Band", level->transform());
    // Placed by its centre in world space, while the sprite below carries only the size, so
    // together they cover `r`. A turn leaves the centre where it is.
    go->transform()->SetPosition({r.center().x, r.center().y, 0});
    go->transform()->SetEulerZ(turn);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Rectangle(r.size());
    sr->color = color;
    return go;
}

struct BoundsCase {
    const char* what;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*build)(GameObject* level);
    // Empty when the scenery leaves part of the picture uncovered and no bounds are expected.
    std::optional<Rect> bounds;
};

// The picture with 0.5 added on every side: 5.4 becomes 5.9 and 9.6 becomes 10.1.
const Rect kSky = Rect::MinMax(-5.9f, -10.1f, 5.9f, 10.1f);

}  // namespace

TEST_F(GameplayFixture, PaintedBoundsAreWhatTheStillSceneryCoversAroundThePicture) {
    const BoundsCase cases[] = {
        {"no scenery", [](GameObject*) {}, std::nullopt},
        {"a sky", [](GameObject* l) { Band(l, kSky); }, kSky},
        {"three bands that meet",
         [](GameObject* l) {
             Band(l, Rect::MinMax(-5.9f, 4, 5.9f, 10.1f));
             Band(l, Rect::MinMax(-5.9f, -3, 5.9f, 4));
             Band(l, Rect::MinMax(-5.9f, -10.1f, 5.9f, -3));
         },
         kSky},
        {"a translucent band leaves a gap",
         [](GameObject* l) {
             Band(l, Rect::MinMax(-5.9f, 0, 5.9f, 10.1f));
             // Only the upper half of the picture is covered by opaque colour, and a gap inside
             // the picture means no bounds at all, not smaller ones.
             Band(l, Rect::MinMax(-5.9f, -10.1f, 5.9f, 0), Color(0.5f, 0.7f, 0.9f, 0.5f));
         },
         std::nullopt},
        {"a sky narrower than the picture",
         [](GameObject* l) { Band(l, Rect::MinMax(-5, -10.1f, 5.9f, 10.1f)); }, std::nullopt},
        {"a floor's slab below the sky is part of the play, not the art",
         [](GameObject* l) {
             Band(l, kSky);
             // The slab is wider than the sky and reaches y = -30, so if its collider did not rule
             // it out the lower bound would be -30 and not -10.1.
             Band(l, Rect::MinMax(-15, -30, 15, -7))->AddComponent<BoxCollider2D>();
         },
         kSky},
        {"scenery below the sky takes the bounds down, as far as it is as wide",
         [](GameObject* l) {
             Band(l, kSky);
             // Overlaps the sky between -10.1 and -9, so the cover goes on without a gap down to
             // -20. The sides stay at 5.9 although this band reaches 8, since the sky above it is
             // no wider.
             Band(l, Rect::MinMax(-8, -20, 8, -9));
         },
         Rect::MinMax(-5.9f, -20, 5.9f, 10.1f)},
        {"a picture on a body moves, so it does not count",
         [](GameObject* l) {
             Band(l, kSky);
             // The same band as in the case before, so the body alone makes the difference and the
             // lower bound is back at -10.1.
             Band(l, Rect::MinMax(-8, -20, 8, -9))->AddComponent<Rigidbody2D>();
         },
         kSky},
        {"a turned band does not count",
         [](GameObject* l) {
             Band(l, kSky);
             Band(l, Rect::MinMax(-8, -20, 8, -9), Color::FromRGB(0x90CAF9), 30);
         },
         kSky},
    };
    for (const BoundsCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* level = GameObject::Create("Level");
        c.build(level);
        const auto bounds = PaintedBounds(*level, kPicture);
        // Must stop the test on a mismatch, because the block below reads both optionals after
        // testing only one.
        ASSERT_EQ(bounds.has_value(), c.bounds.has_value());
        if (bounds) {
            EXPECT_NEAR(bounds->xMin(), c.bounds->xMin(), 1e-3);
            EXPECT_NEAR(bounds->yMin(), c.bounds->yMin(), 1e-3);
            EXPECT_NEAR(bounds->xMax(), c.bounds->xMax(), 1e-3);
            EXPECT_NEAR(bounds->yMax(), c.bounds->yMax(), 1e-3);
        }
        Destroy(level);
        Loop::RunFrames(1);
    }
}

TEST(KeepInside, ShrinksAndMovesTheViewIntoTheBoundsButNeverBelowTheSmallest) {
    const Rect bounds = Rect::MinMax(-6, -10, 6, 30);
    // Width over height. A view's size is half its height, so half its width is size * 0.5, and
    // these bounds, 12 wide, hold a size of 12 at most. A wanted size of 20 becomes 12, and its
    // centre goes to x = 0 and y = -10 + 12 = 2. At size 9.6 half the width is 4.8, so the
    // leftmost centre is -6 + 4.8 = -1.2.
    const float aspect = 0.5f;
    const struct {
        const char* what;
        CameraView wanted;
        CameraView kept;
    } cases[] = {
        {"inside already", {{1, 5}, 10}, {{1, 5}, 10}},
        {"too wide: as wide as the bounds, then moved in", {{3, -4}, 20}, {{0, 2}, 12}},
        {"beyond the top: moved down", {{0, 40}, 10}, {{0, 20}, 10}},
        {"beyond the side: moved over", {{-5, 0}, 9.6f}, {{-1.2f, 0}, 9.6f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CameraView v = KeepInside(bounds, c.wanted, aspect, 9.6f);
        EXPECT_NEAR(v.size, c.kept.size, 1e-4);
        EXPECT_NEAR(v.center.x, c.kept.center.x, 1e-4);
        EXPECT_NEAR(v.center.y, c.kept.center.y, 1e-4);
    }
    // Bounds lower than the play view: it keeps its size, centred on them up and down, and is
    // moved in across, where it fits.
    const CameraView low = KeepInside(Rect::MinMax(-4, -8, 6, 8), {{3, 3}, 13.5f}, aspect, 9.6f);
    EXPECT_FLOAT_EQ(low.size, 9.6f);
    // At size 9.6 half the width is 4.8, so the centre may lie between -4 + 4.8 = 0.8 and 6 - 4.8
    // = 1.2, and the wanted 3 stops at 1.2.
    EXPECT_NEAR(low.center.x, 1.2f, 1e-4);
    EXPECT_FLOAT_EQ(low.center.y, 0);
}

namespace {
// Position and size are in level pixels, 100 to a world unit. The collider is switched off because
// a rectangle with one counts as part of the play and not as scenery.
nlohmann::json SkyObject(int id, float x, float y, float w, float h) {
    return {
        {"id", id},
        {"name", "Sky"},
        {"type", ""},
        {"x", x},
        {"y", y},
        {"width", w},
        {"height", h},
        {"properties", nlohmann::json::array({{{"name", "color"}, {"type", "color"}, {"value", "#ff90caf9"}},
                                              {{"name", "collider"}, {"type", "bool"}, {"value", false}}})}};
}
}  // namespace

TEST_F(GameplayFixture, TheWinFlightStaysInsideTheSkyLessTheShake) {
    // The usual sky: 50 px beyond the picture on every side.
    WritePlainLevel(2, true, "basic", nlohmann::json::array({SkyObject(90, -50, -50, 1180, 2020)}));
    StartLevel(2);
    Camera* cam = gameplay()->cam.get();
    gameplay()->MoveCamera(nullptr);
    Loop::RunSeconds(1.1);
    const float size = cam->orthographicSize;
    const Vector3 at = cam->transform()->position();
    EXPECT_GT(size, 9.6f) << "it still zooms out, as far as the art goes";
    // Half the view's width, as the orthographic size is half its height.
    const float half = size * 1080.0f / 1920.0f;
    // Room kept free on each side for the shake. It leaves 10.1 - 0.2 = 9.9 for half the height,
    // while the width would allow 5.7 / 0.5625, about 10.13, so the height sets the limit and the
    // zoom can still pass 9.6.
    const float shake = 0.2f;
    EXPECT_GE(at.x - half, -5.9f + shake - 1e-3f);
    EXPECT_LE(at.x + half, 5.9f - shake + 1e-3f);
    EXPECT_GE(at.y - size, -10.1f + shake - 1e-3f);
    EXPECT_LE(at.y + size, 10.1f + -shake + 1e-3f);
}

TEST_F(GameplayFixture, WithoutArtBeyondThePictureTheWinCameraStays) {
    StartLevel(2);  // a plain level: a floor, no scenery
    Camera* cam = gameplay()->cam.get();
    gameplay()->MoveCamera(nullptr);
    Loop::RunSeconds(1.1);
    // Half the picture's height, so the view still shows exactly the picture.
    EXPECT_FLOAT_EQ(cam->orthographicSize, 9.6f);
    EXPECT_EQ(cam->transform()->position(), Vector3(0, 0, -10));
}

}  // namespace gameplay_test
