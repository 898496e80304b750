// The game's drawings as the renderer shows them: a face per skin, an expression per face
// animation, the bomb and its explosion, and the gallery demo that shows them all.
#include "game/data/art/Art.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <vector>

#include "app/demos/GalleryDemo.h"
#include "engine/App.h"
#include "engine/Paths.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Texture2D.h"
#include "engine/render/RenderFixture.h"
#include "support/TempDir.h"
#include "support/TestProgram.h"
#include "support/WorldTest.h"

namespace {

using namespace engine;
using engine::testing_render::Near;

// Draws one skeleton at a time off screen and judges it by the colours at chosen world points. The
// drawings are registered before a test and cleared after it, while the render fixture is still
// up. A test places a skeleton, calls Render and reads pixels with AtWorld; one that draws several
// in turn destroys the old one and runs a frame of zero length before the next, or the pictures
// would overlap. The animation lengths are checked on bare states, with nothing drawn.
class ArtTest : public engine::testing_render::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Zorvin::RegisterArt();
    }
    void TearDown() override {
        SkeletonDrawings::Clear();
        RenderTest::TearDown();
    }
    // The data name goes to both the component and its state, because the state works out
    // animation lengths from its own copy; it must be set before SetAnimation. A null `anim`
    // leaves the track empty.
    static SkeletonAnimation* Skeleton(const char* data, const char* skin, const char* anim, float size = 2) {
        auto* a = GameObject::Create(data)->AddComponent<SkeletonAnimation>();
        a->skeletonDataName = data;
        a->state.skeletonDataName = data;
        a->size = size;
        a->skeleton.SetSkin(skin);
        if (anim) a->state.SetAnimation(0, anim, true);
        return a;
    }
};

// The colour of the chin, which no expression covers.
TEST_F(ArtTest, EachSkinPaintsItsOwnFace) {
    struct Case {
        const char* skin;
        Color chin;
    };
    // The last skin is one the game does not have: it expects the same chin as "basic", so an
    // unknown name falls back to that face.
    const Case cases[] = {
        {"basic", Color::FromRGB(0xFAFAF7)},      {"hulk", Color::FromRGB(0xE9B086)},
        {"captain", Color::FromRGB(0xF6CFA6)},    {"thanos", Color::FromRGB(0x3A2A20)},
        {"doge", Color::FromRGB(0xF6E7C8)},       {"deadpool", Color::FromRGB(0x27386A)},
        {"wolverrine", Color::FromRGB(0x8A5F3F)}, {"someone-else", Color::FromRGB(0xFAFAF7)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skin);
        SkeletonAnimation* h = Skeleton("head", c.skin, "z-01-1-be");
        Render();
        EXPECT_TRUE(Near(AtWorld(-0.3f, -0.68f), c.chin, 0.08f));
        // The second point lies beside the chin and must stay background, which catches a face
        // painted as a full square.
        EXPECT_TRUE(Near(AtWorld(0.95f, -0.95f), kBackground));
        Destroy(h->gameObject());
        Loop::Frame(0);
    }
}

TEST_F(ArtTest, ExpressionsDifferByAnimationName) {
    // Samples a window of roughly 35 by 40 points, 0.01 units apart, and counts those whose red is
    // below 0.3. The basic face is nearly white, so its plain skin does not count.
    auto eyes = [&](const char* anim) {
        SkeletonAnimation* h = Skeleton("head", "basic", anim);
        Render();
        // Dark pixels around the left eye.
        int dark = 0;
        for (float y = -0.05f; y < 0.3f; y += 0.01f)
            for (float x = -0.55f; x < -0.15f; x += 0.01f)
                if (AtWorld(x, y).r < 0.3f) ++dark;
        Destroy(h->gameObject());
        Loop::Frame(0);
        return dark;
    };
    // Only the counts are compared, so two expressions that differ in shape but cover equally many
    // dark points would fail here. A count above zero for idle shows that the window really lies
    // on the eye.
    const int idle = eyes("idle"), worried = eyes("z-03-1-be"), dizzy = eyes("z-03-1-win");
    EXPECT_GT(idle, 0);
    EXPECT_NE(idle, worried);
    EXPECT_NE(worried, dizzy);
    EXPECT_NE(idle, dizzy);
}

TEST_F(ArtTest, ExplosionLeavesNothingOnceFinished) {
    SkeletonAnimation* b = Skeleton("bomb", "default", "idle", 1);
    Render();
    EXPECT_TRUE(Near(AtWorld(0.1f, -0.1f), Color::FromRGB(0x2B2D35), 0.1f));
    // The entry returned by SetAnimation is kept for its length: 0.7 s for an explosion, so the
    // run below lasts 0.8 s and ends past it. The render in between shows that the first moment of
    // the explosion still draws something.
    auto boom = b->state.SetAnimation(0, "boom", false);
    Render();
    EXPECT_FALSE(Near(AtWorld(0.1f, -0.1f), kBackground));
    Loop::RunSeconds(boom->animationEnd() + 0.1);
    Render();
    for (float x = -0.6f; x <= 0.6f; x += 0.1f) EXPECT_TRUE(Near(AtWorld(x, 0), kBackground));
}

// A level may name any skeleton data: "head" is the stickman's, every other one a bomb.
TEST_F(ArtTest, AnimationLengthsFollowTheHeadAndTheBomb) {
    struct Case {
        const char* data;
        const char* anim;
        float seconds;
    };
    // For the head the length depends on the name: 2.4 s for idle, 1.6 s for the "-be" name and
    // 1.2 s for the "-win" one. The other data names share the bomb's lengths, and "Burst" with a
    // capital gets the same 0.7 s as "explode".
    const Case cases[] = {{"head", "idle", 2.4f},       {"head", "z-05-1-be", 1.6f},
                          {"head", "z-05-1-win", 1.2f}, {"bomb", "idle", 1.0f},
                          {"bomb", "explode", 0.7f},    {"crate", "Burst", 0.7f},
                          {"anything", "boom", 0.7f}};
    for (const Case& c : cases) {
        AnimationState state;
        state.skeletonDataName = c.data;
        EXPECT_FLOAT_EQ(state.SetAnimation(0, c.anim, true)->animationEnd(), c.seconds)
            << c.data << " " << c.anim;
    }
}

// Uses the plain world fixture, since the app under test sets up its own rendering. Drawings that
// the demo leaves registered are cleared so they do not reach later tests.
class GalleryDemoTest : public test_support::WorldTest {
protected:
    void TearDown() override {
        SkeletonDrawings::Clear();
        WorldTest::TearDown();
    }
};

// Runs the whole program through its command line, then reads back the PNG it wrote, so argument
// parsing, the demo, rendering and the file are covered together.
TEST_F(GalleryDemoTest, TheGalleryShowsTheGamesDrawingsInAScreenshot) {
    const test_support::TempDir dir("snapdoll-gallery");
    App app(test_support::TestProgram());
    app.AddDemo("gallery", "the game's drawings", [] { Zorvin::BuildGalleryDemo(); });
    std::ostringstream out, err;
    app.SetOutput(out, err);
    // These strings must outlive the call to Main, because argv holds pointers into them.
    const std::string shot = (dir / "gallery.png").string(), data = (dir / "data").string(),
                      assets = std::string(SNAPDOLL_SOURCE_DIR) + "/assets";
    const char* argv[] = {"snapdoll", "--headless",   "--frames",     "3",          "--size",
                          "270x480",  "--demo",       "gallery",      "--data-dir", data.c_str(),
                          "--assets", assets.c_str(), "--screenshot", shot.c_str()};
    ASSERT_EQ(app.Main(static_cast<int>(std::size(argv)), argv, {}), 0) << err.str();
    std::ifstream in(shot, std::ios::binary);
    const std::vector<std::uint8_t> png{std::istreambuf_iterator<char>(in), {}};
    Texture2D frame(0, 0);
    ASSERT_TRUE(frame.LoadImage(png)) << shot;
    // Rounds rather than truncates, so a channel stored as 207/255 comes back as 207. World y
    // grows upwards and rows grow downwards: at 25 pixels a unit from the centre (135, 240), world
    // (-3.9, 6.2) is pixel (38, 85).
    auto at = [&](int x, int y) {  // 0xRRGGBB, rows from the top
        const Color c = frame.GetPixel(x, y);
        return static_cast<int>(std::lround(c.r * 255)) << 16 |
               static_cast<int>(std::lround(c.g * 255)) << 8 | static_cast<int>(std::lround(c.b * 255));
    };
    // The sky at the top left, and the colours of many faces, shapes and particles below it.
    EXPECT_EQ(at(2, 2), 0xCFE8F5);
    // Every third pixel each way gives 90 x 160 = 14,400 samples of the 270x480 picture.
    std::set<int> colours;
    for (int y = 0; y < frame.height(); y += 3)
        for (int x = 0; x < frame.width(); x += 3) colours.insert(at(x, y));
    EXPECT_GT(colours.size(), 200u);
    // The first face of the top row (basic, at world (-3.9, 6.2)) is drawn, not the sky.
    EXPECT_NE(at(135 + static_cast<int>(-3.9f * 25), 240 - static_cast<int>(6.2f * 25)), 0xCFE8F5);
}

}  // namespace
