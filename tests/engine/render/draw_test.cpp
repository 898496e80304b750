// What the offscreen frame shows: order, flips, culling, lines, screen drawing, screenshots.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RenderFixture.h"
#include "engine/Graphics.h"
#include "engine/LineRenderer.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/TextRenderer.h"
#include "support/TempDir.h"

namespace engine::testing_render {
namespace {

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

TEST_F(RenderTest, OverlappingSpritesFollowLayerThenOrderThenCreation) {
    struct Case {
        int layerA, orderA, layerB, orderB;
        Color top;
    };
    // A is red and made first; B is blue and made second.
    const Case cases[] = {
        {0, 0, 0, 0, kBlue},                        // same order: the newer one is on top
        {0, 5, 0, 0, kRed},                         // higher order on top
        {0, 0, 0, -1, kRed},  {1, -9, 0, 9, kRed},  // a higher sorting layer beats any order
        {0, 3, 2, -3, kBlue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "A " << c.layerA << "/" << c.orderA << " B " << c.layerB << "/" << c.orderB);
        SpriteRenderer* a = Square("A", {0, 0, 0}, kRed);
        // The squares share the strip from x = -0.3 to 0.5, so the pixel at 0.1 shows whichever is
        // on top.
        SpriteRenderer* b = Square("B", {0.2f, 0, 0}, kBlue);
        a->sortingLayer = c.layerA;
        a->sortingOrder = c.orderA;
        b->sortingLayer = c.layerB;
        b->sortingOrder = c.orderB;
        Render();
        EXPECT_TRUE(Near(AtWorld(0.1f, 0), c.top));
        // The list runs from back to front, so its last entry must agree with the colour seen on
        // screen.
        const auto order = Renderer::DrawOrder();
        ASSERT_EQ(order.size(), 2u);
        EXPECT_EQ(order.back(), c.top == kRed ? static_cast<Renderer*>(a) : b);
        Destroy(a->gameObject());
        Destroy(b->gameObject());
        // An empty frame lets the destroyed squares go before the next case, which expects exactly
        // two renderers in the draw order.
        Loop::Frame(0);
    }
}

// A 20 x 10 picture: red on the left half, green on the right.
SpritePtr HalfAndHalf() {
    auto tex = std::make_shared<Texture2D>(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) tex->SetPixel(x, y, x < 10 ? kRed : kGreen);
    // Point sampling keeps the seam between the halves hard; a blending filter would mix red and
    // green around it.
    tex->filterMode = FilterMode::Point;
    // At 20 pixels per unit the picture is 1 x 0.5 units. With the pivot in the middle, the halves
    // are centred at x = -0.25 and 0.25, which is where the tests probe.
    return Sprite::Create(tex, Rect(0, 0, 20, 10), {0.5f, 0.5f}, 20);
}

TEST_F(RenderTest, FlipsAndNegativeScalesMirrorAboutThePivot) {
    struct Case {
        bool flipX;
        float scaleX;
        Color left;
    };
    // A flip and a negative scale cancel out, so the case with both has red on the left again.
    const Case cases[] = {{false, 1, kRed}, {true, 1, kGreen}, {false, -1, kGreen}, {true, -1, kRed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "flipX " << c.flipX << " scale " << c.scaleX);
        GameObject* g = GameObject::Create("pic");
        auto* r = g->AddComponent<SpriteRenderer>();
        r->sprite = HalfAndHalf();
        r->flipX = c.flipX;
        g->transform()->SetLocalScale({c.scaleX, 1, 1});
        Render();
        EXPECT_TRUE(Near(AtWorld(-0.25f, 0), c.left));
        EXPECT_TRUE(Near(AtWorld(0.25f, 0), c.left == kRed ? kGreen : kRed));
        EXPECT_TRUE(Near(AtWorld(0.75f, 0), kBackground));  // it stays 1 unit wide around the pivot
        Destroy(g);
        Loop::Frame(0);
    }
}

TEST_F(RenderTest, QuarterTurnsTurnThePicture) {
    // The red half points the way the picture's left edge turns to.
    struct Case {
        float degrees;
        Vector2 red, green;
    };
    // Positive angles turn counter-clockwise: at 90 degrees the centre of the red half moves from
    // (-0.25, 0) to (0, -0.25).
    const Case cases[] = {
        {90, {0, -0.25f}, {0, 0.25f}}, {-90, {0, 0.25f}, {0, -0.25f}}, {180, {0.25f, 0}, {-0.25f, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.degrees << " degrees");
        GameObject* g = GameObject::Create("pic");
        g->AddComponent<SpriteRenderer>()->sprite = HalfAndHalf();
        g->transform()->SetLocalEulerZ(c.degrees);
        Render();
        EXPECT_TRUE(Near(AtWorld(c.red.x, c.red.y), kRed));
        EXPECT_TRUE(Near(AtWorld(c.green.x, c.green.y), kGreen));
        // Upright, the picture reaches 0.25 to either side and misses x = 0.4. After a half turn
        // it still reaches 0.5, with the red half on the right.
        EXPECT_TRUE(Near(AtWorld(0.4f, 0.0f), c.degrees == 180 ? kRed : kBackground))
            << "half a unit wide now";
        Destroy(g);
        Loop::Frame(0);
    }
}

TEST_F(RenderTest, OnlyActiveEnabledRenderersOnCulledInLayersAreDrawn) {
    // Four squares of half a unit, one in the middle of each quarter of the view and not touching,
    // so each probe below answers for one renderer alone.
    SpriteRenderer* hidden = Square("hidden", {-0.5f, 0.5f, 0}, kRed, 0.5f);
    SpriteRenderer* inactive = Square("inactive", {0.5f, 0.5f, 0}, kRed, 0.5f);
    SpriteRenderer* culled = Square("culled", {-0.5f, -0.5f, 0}, kRed, 0.5f);
    Square("shown", {0.5f, -0.5f, 0}, kGreen, 0.5f);
    hidden->SetEnabled(false);
    inactive->gameObject()->SetActive(false);
    culled->gameObject()->SetLayer(5);
    // Clears bit 5 and keeps the others, so the camera skips the culled square's layer and still
    // sees the rest.
    camera->cullingMask = ~(1 << 5);
    Render();
    EXPECT_TRUE(Near(AtWorld(-0.5f, 0.5f), kBackground));
    EXPECT_TRUE(Near(AtWorld(0.5f, 0.5f), kBackground));
    EXPECT_TRUE(Near(AtWorld(-0.5f, -0.5f), kBackground));
    EXPECT_TRUE(Near(AtWorld(0.5f, -0.5f), kGreen));
    EXPECT_EQ(Rendering::lastFrameStats().renderers, 1);
}

TEST_F(RenderTest, AnObjectDestroyedDuringTheFrameIsNotDrawnInIt) {
    // Destroys its own object in Update, the frame it is first updated in.
    struct SelfDestruct : Component {
        ENGINE_COMPONENT(SelfDestruct)
        void Update() override { Destroy(gameObject()); }
    };
    Square("kept", {0.5f, 0, 0}, kGreen, 0.5f);
    Square("gone", {-0.5f, 0, 0}, kRed, 0.5f)->gameObject()->AddComponent<SelfDestruct>();
    // The update and the drawing happen in this one frame, so the square must be gone from the
    // draw list as soon as its object is marked for destruction.
    Render();
    EXPECT_TRUE(Near(AtWorld(-0.5f, 0), kBackground));
    EXPECT_TRUE(Near(AtWorld(0.5f, 0), kGreen));
    EXPECT_EQ(Rendering::lastFrameStats().renderers, 1);
}

TEST_F(RenderTest, ShapesCoverTheirOutlineOnly) {
    GameObject* g = GameObject::Create("disc");
    auto* r = g->AddComponent<SpriteRenderer>();
    // The argument is the diameter, so the radius is 0.8. The point (0.62, 0.62) is about 0.88
    // from the centre: outside the disc, though a plain 1.6 square would cover it.
    r->sprite = Sprite::Circle(1.6f);
    r->color = kBlue;
    GameObject* p = GameObject::Create("pill");
    p->transform()->SetPosition({0, 0, 0});
    p->transform()->SetEulerZ(90);
    auto* pill = p->AddComponent<SpriteRenderer>();
    // Turned upright, the capsule spans x from -0.2 to 0.2 and y from -0.9 to 0.9. Its upper cap
    // is centred at (0, 0.7) with radius 0.2, and (0.18, 0.86) is about 0.24 from there, so the
    // corner stays empty.
    pill->sprite = Sprite::Capsule({1.8f, 0.4f});
    pill->color = kRed;
    pill->sortingOrder = 1;
    Render();
    EXPECT_TRUE(Near(AtWorld(0.5f, 0), kBlue));             // inside the disc
    EXPECT_TRUE(Near(AtWorld(0.62f, 0.62f), kBackground));  // outside the disc's radius, inside its box
    EXPECT_TRUE(Near(AtWorld(0, 0.8f), kRed));              // the turned capsule stands upright
    EXPECT_TRUE(Near(AtWorld(0.18f, 0.86f), kBackground));  // its round end
}

TEST_F(RenderTest, LineRunsThroughItsPointsWithItsWidth) {
    GameObject* g = GameObject::Create("line");
    auto* line = g->AddComponent<LineRenderer>();
    line->SetPositions({{-0.8f, -0.5f, 0}, {0.8f, -0.5f, 0}, {0.8f, 0.7f, 0}});
    // The width is split evenly about the path: the lower segment covers y from -0.6 to -0.4, so
    // -0.42 is on it and -0.25 is not.
    line->SetWidth(0.2f);
    line->SetColor(kGreen);
    Render();
    EXPECT_TRUE(Near(AtWorld(0, -0.5f), kGreen));
    EXPECT_TRUE(Near(AtWorld(0, -0.42f), kGreen));
    EXPECT_TRUE(Near(AtWorld(0, -0.25f), kBackground));
    EXPECT_TRUE(Near(AtWorld(0.8f, 0.3f), kGreen));
    // The last two points now coincide. A segment of no length has no direction to widen along,
    // and nothing may remain where it used to run.
    line->SetPosition(2, {0.8f, -0.5f, 0});  // fold the second segment away
    Render();
    EXPECT_TRUE(Near(AtWorld(0.8f, 0.3f), kBackground));
}

TEST_F(RenderTest, OverlayPassesDrawOverTheWorldInOrderAndCanBeRemoved) {
    Square("world", {0, 0, 0}, kRed, 2);
    std::vector<int> ran;
    // Added first but with the highest order, so it must run last; passes run by order, lowest
    // first, and not as they were added.
    const int late = Graphics::AddOverlayPass(
        [&] {
            ran.push_back(2);
            Graphics::DrawScreenRect(Rect(0, 0, 100, 200), kBlue);
        },
        10);
    Graphics::AddOverlayPass(
        [&] {
            ran.push_back(1);
            Graphics::DrawScreenRect(Rect(0, 0, 200, 200), kGreen);
        },
        0);
    // Its order of 5 puts the throwing pass between the other two. The blue pass after it must
    // still run, and the exception ends up in the log instead of leaving the frame.
    const int faulty = Graphics::AddOverlayPass([] { throw std::runtime_error("broken pass"); }, 5);
    // The capture has to exist before the frame is rendered, or the error would be logged unseen.
    LogCapture log;
    Render();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken pass"));
    EXPECT_TRUE(Near(At(50, 100), kBlue));
    EXPECT_TRUE(Near(At(150, 100), kGreen));
    Graphics::RemoveOverlayPass(late);
    Graphics::RemoveOverlayPass(faulty);
    Render();
    // With the blue pass gone, the green one, which was not removed, shows on the left half too.
    // It covers the whole screen, so the red square stays hidden in both frames.
    EXPECT_TRUE(Near(At(50, 100), kGreen));
    EXPECT_FALSE(Graphics::IsDrawing());
}

TEST_F(RenderTest, ClipsNestAndLimitScreenDrawing) {
    Graphics::AddOverlayPass([] {
        Graphics::PushClip(Rect(20, 20, 100, 100));
        Graphics::PushClip(Rect(60, 0, 200, 200));  // within the first: x 60..120, y 20..120
        // A nested clip is cut down to what lies inside the outer one: the right edge is the
        // smaller of 120 and 260, the bottom edge the larger of 20 and 0.
        EXPECT_EQ(Graphics::CurrentClip(), Rect(60, 20, 60, 100));
        Graphics::DrawScreenRect(Rect(0, 0, 200, 200), kGreen);
        Graphics::PopClip();
        // Popping brings the first clip back, up to y = 120. The circle spans y from 100 to 160,
        // so (40, 115) is drawn and its centre at (40, 130) is cut off.
        Graphics::DrawScreenCircle({40, 130}, 30, kBlue);  // only its part below y 120
        // Left pushed on purpose: the renderer drops what a pass forgets to pop.
    });
    Render();
    EXPECT_TRUE(Near(At(90, 70), kGreen));
    // Inside the first clip but left of the second, so the green fill must not reach it.
    EXPECT_TRUE(Near(At(40, 70), kBackground));
    EXPECT_TRUE(Near(At(90, 150), kBackground));
    EXPECT_TRUE(Near(At(40, 130), kBackground));
    EXPECT_TRUE(Near(At(40, 115), kBlue));
}

TEST_F(RenderTest, FillAmountsCutSpritesLikeBarsAndDials) {
    struct Case {
        ImageFill fill;
        Vector2 inside, outside;
    };
    // The sprite fills 100 x 200 pixels from the bottom-left corner. Origin 0 fills from the left
    // or the bottom and 1 from the right or the top: a vertical 0.25 covers 50 pixels, so y = 40
    // is in and 60 is out, and from the top it covers 150 to 200.
    const Case cases[] = {
        {{FillMethod::Horizontal, 0.5f, 0}, {25, 100}, {75, 100}},
        {{FillMethod::Horizontal, 0.5f, 1}, {75, 100}, {25, 100}},
        {{FillMethod::Vertical, 0.25f, 0}, {50, 40}, {50, 60}},
        {{FillMethod::Vertical, 0.25f, 1}, {50, 190}, {50, 100}},
        // From the top, clockwise: a quarter covers the upper-right quadrant.
        {{FillMethod::Radial360, 0.25f, 2, true}, {80, 160}, {20, 160}},
        {{FillMethod::Radial360, 0.75f, 2, true}, {20, 60}, {20, 160}},
        {{FillMethod::Radial360, 0.25f, 2, false}, {20, 160}, {80, 160}},
    };
    auto sprite = Sprite::Rectangle({100, 200});
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "method " << static_cast<int>(c.fill.method) << " amount "
                                          << c.fill.amount << " origin " << c.fill.origin);
        // The pass refers to the loop's current case, so it is removed before the loop moves on;
        // that also keeps the fill of one case out of the next frame.
        const int id = Graphics::AddOverlayPass(
            [&] { Graphics::DrawScreenSprite(*sprite, Rect(0, 0, 100, 200), kGreen, c.fill); });
        Render();
        EXPECT_TRUE(Near(At(static_cast<int>(c.inside.x), static_cast<int>(c.inside.y)), kGreen));
        EXPECT_TRUE(Near(At(static_cast<int>(c.outside.x), static_cast<int>(c.outside.y)), kBackground));
        Graphics::RemoveOverlayPass(id);
    }
}

TEST_F(RenderTest, TextIsMeasuredWrappedAndDrawnInItsRectangle) {
    TextStyle style;
    style.fontSize = 20;
    const Vector2 one = Graphics::MeasureText("Level", style);
    const Vector2 two = Graphics::MeasureText("Level 12", style);
    EXPECT_GT(one.x, 20);
    EXPECT_GT(two.x, one.x);
    // The last argument is the widest a line may get, in pixels. The tests use ranges, because
    // exact sizes depend on the font.
    const Vector2 wrapped = Graphics::MeasureText("Throw the stickman into the traps", style, 120);
    // Line breaks in the text count without a wrap width: three lines must be more than 2.5 times
    // as high as one.
    const Vector2 lines = Graphics::MeasureText("a\nb\nc", style);
    EXPECT_LE(wrapped.x, 120);
    EXPECT_GT(wrapped.y, 2.5f * one.y);
    EXPECT_GT(lines.y, 2.5f * one.y);

    style.color = kGreen;
    style.fontStyle = FontStyle::Bold;
    style.alignment = TextAnchor::UpperLeft;
    // The style is captured by reference and read when the frame is drawn, so it must live until
    // Render returns.
    Graphics::AddOverlayPass([&] { Graphics::DrawScreenText("WWWW", Rect(10, 100, 180, 90), style); });
    Render();
    // Counts the greenish pixels on either side of the rectangle's border. The wide tolerance also
    // takes in glyph edges that are partly blended with the background, so a slight spill would
    // show.
    int green = 0, outside = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (Near(At(x, y), kGreen, 0.3f))
                (Rect(10, 100, 180, 90).Contains({float(x), float(y)}) ? green : outside)++;
    EXPECT_GT(green, 100);
    EXPECT_EQ(outside, 0);
}

TEST_F(RenderTest, WorldTextSitsOnItsAnchor) {
    GameObject* g = GameObject::Create("caption");
    g->transform()->SetPosition({0.2f, 0.2f, 0});
    auto* t = g->AddComponent<TextRenderer>();
    t->text = "MMM";
    t->fontSize = 0.4f;
    t->color = kRed;
    t->anchor = TextAnchor::LowerLeft;
    Render();
    // All of the text is up and to the right of its anchor point.
    int red = 0;
    // The anchor at 0.2 falls on pixel (0.2 + 1) * 100 = 120 on both axes; the limit of 118 leaves
    // two pixels for soft glyph edges.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (Near(At(x, y), kRed, 0.3f)) {
                ++red;
                EXPECT_GE(x, 118);
                EXPECT_GE(y, 118);
            }
    EXPECT_GT(red, 100);
    // Measured in world units, like the font size of 0.4, not in pixels.
    const Vector2 size = t->Measure();
    EXPECT_GT(size.x, 0.6f);
    EXPECT_NEAR(size.y, 0.47f, 0.1f);
}

TEST_F(RenderTest, ScreenshotIsAPngOfTheFrame) {
    Square("blue", {0.5f, 0.5f, 0}, kBlue);
    Render();
    const test_support::TempDir dir("snapdoll-shot");
    const auto file = dir / "frame.png";
    std::string why;
    ASSERT_TRUE(Rendering::SaveFrame(file, &why)) << why;
    SDL_Surface* s = IMG_Load(file.string().c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    // Converting first fixes the byte order in memory to red, green, blue, alpha, whatever layout
    // the loader picked; the pixel helper relies on it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    // Surface rows run from the top, so a height counted from the bottom is turned round: 150
    // becomes row 49. Rows are stepped by pitch because they may be padded.
    auto pixel = [&](int x, int yUp) {
        const auto* p = static_cast<const Uint8*>(rgba->pixels) + (rgba->h - 1 - yUp) * rgba->pitch + x * 4;
        return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f);
    };
    EXPECT_EQ(rgba->w, 200);
    EXPECT_EQ(rgba->h, 200);
    EXPECT_TRUE(Near(pixel(150, 150), kBlue));
    EXPECT_TRUE(Near(pixel(50, 50), kBackground));
    // The pixel helper reads this surface, so it is freed after the last probe.
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
}

TEST_F(RenderTest, NullModeDrawsNothingAndHasNoFrame) {
    Rendering::UseNull();
    Square("blue", {0, 0, 0}, kBlue);
    bool ran = false;
    Graphics::AddOverlayPass([&] { ran = true; });
    Loop::Frame(1.0 / 60);
    EXPECT_FALSE(ran);
    EXPECT_EQ(Rendering::CaptureFrame(), nullptr);
    std::string why;
    // The reason must name the null mode and not the unusable path, so callers learn that there
    // was no frame to save.
    EXPECT_FALSE(Rendering::SaveFrame("/nonexistent/x.png", &why));
    EXPECT_NE(why.find("null"), std::string::npos);
}

}  // namespace
}  // namespace engine::testing_render

namespace engine::testing_render {
namespace {

// An assets folder with one picture: 40 x 20 pixels, blue above, red below.
class PictureTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        std::filesystem::create_directories(assets / "Pictures");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
        // Surface rows count downwards, so starting at row 10 paints the lower half.
        SDL_Rect lower{0, 10, 40, 10};
        SDL_FillRect(s, &lower, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        IMG_SavePNG(s, (assets / "Pictures" / "arm.png").string().c_str());
        SDL_FreeSurface(s);
        // The name fits a picture but the content does not, which gives the error test a file that
        // is found and cannot be decoded. The temporary stream closes at the end of the statement,
        // so the text is on disk before a test loads it.
        std::ofstream(assets / "Pictures" / "leg.png") << "not a picture";
        Paths::SetAssetsDir(assets);
    }
    void TearDown() override { RenderTest::TearDown(); }
    test_support::TempDir assets{"snapdoll-pictures"};
};

TEST_F(PictureTest, SpritesLoadFromAssetPicturesAtOneHundredPixelsPerUnit) {
    auto sprite = Sprite::Load("Pictures/arm");
    EXPECT_EQ(sprite->size(), (Vector2{0.4f, 0.2f}));
    EXPECT_EQ(sprite->texture()->GetPixel(0, 0), Color(0, 0, 1, 1));  // rows run top down
    GameObject* g = GameObject::Create("arm");
    // Four times 0.4 x 0.2 gives 1.6 x 0.8 units: blue from y = 0 to 0.4, red from -0.4 to 0, and
    // background at 0.5.
    g->transform()->SetLocalScale({4, 4, 1});
    auto* r = g->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    Render();
    EXPECT_TRUE(Near(AtWorld(0, 0.2f), kBlue));
    EXPECT_TRUE(Near(AtWorld(0, -0.2f), kRed));
    EXPECT_TRUE(Near(AtWorld(0, 0.5f), kBackground));
}

TEST_F(PictureTest, BadPicturesAreNamedInTheError) {
    struct Case {
        const char* path;
        const char* says;
    };
    for (const Case c : {Case{"Pictures/toe", "'Pictures/toe' not found"},
                         Case{"Pictures/leg", "'Pictures/leg' is not a readable image"}}) {
        // Caught by hand because the message is checked as well as the type: it must carry the
        // path as the caller wrote it.
        try {
            Sprite::Load(c.path);
            ADD_FAILURE() << c.path << " loaded";
        } catch (const ResourceError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(TextureTest, EncodedBytesReplaceThePixelsOnlyWhenTheyAreAPicture) {
    Texture2D tex(2, 2);
    const std::uint64_t before = tex.revision();
    const std::vector<std::uint8_t> junk{1, 2, 3, 4, 5};
    // A failed load reports false and leaves the texture at its old size.
    EXPECT_FALSE(tex.LoadImage(junk));
    EXPECT_EQ(tex.width(), 2);
    // The picture is 3 x 1 so that the new size cannot be mistaken for the old 2 x 2.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 1, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    const test_support::TempDir dir("snapdoll-tex");
    const auto file = dir / "green.png";
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
    const std::string bytes = test_support::ReadFile(file);
    const std::vector<std::uint8_t> png(bytes.begin(), bytes.end());
    ASSERT_TRUE(tex.LoadImage(png));
    EXPECT_EQ(tex.width(), 3);
    EXPECT_EQ(tex.height(), 1);
    EXPECT_EQ(tex.GetPixel(2, 0), Color(0, 1, 0, 1));
    // Valid columns are 0 to 2; reading past them gives the clear colour and no error.
    EXPECT_EQ(tex.GetPixel(3, 0), Color::clear());
    EXPECT_GT(tex.revision(), before);  // renderers upload it again
}

}  // namespace
}  // namespace engine::testing_render
