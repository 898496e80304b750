// The one text layout behind screen texts, world texts and the user interface's texts, and the
// glyph atlas its pictures live in.
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/Graphics.h"
#include "engine/ui/RectTransform.h"
#include "render/Font.h"
#include "render/GlyphAtlas.h"
#include "render/TextLayout.h"

namespace engine::testing_render {
namespace {

const Color kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

// The user interface's text and the screen's measure the same words the same way.
TEST_F(RenderTest, ScreenAndInterfaceTextShareOneLayout) {
    struct Case {
        const char* text;
        float size;
        FontStyle style;
    } cases[] = {{"Level 12", 30, FontStyle::Normal},
                 {"Throw it. Break it. Win!", 23, FontStyle::Bold},
                 {"AVAVA\ntwo", 41, FontStyle::Bold}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextStyle style;
        style.fontSize = c.size;
        style.fontStyle = c.style;
        auto* rt = GameObject::Create("T")->AddComponent<RectTransform>();
        auto* t = rt->gameObject()->AddComponent<Text>();
        t->text = c.text;
        t->fontSize = c.size;
        t->fontStyle = c.style;
        t->wrap = false;
        const Vector2 screen = Graphics::MeasureText(c.text, style);
        EXPECT_GT(screen.x, c.size);
        EXPECT_NEAR(screen.x, t->preferredWidth(), 1e-3f);
        EXPECT_NEAR(screen.y, t->preferredHeight(), 1e-3f);
    }
}

// Every text drawn in a frame takes its glyph pictures from a page or two, not a texture each.
TEST_F(RenderTest, GlyphsOfManyTextsShareAFewAtlasPages) {
    TextStyle style;
    style.color = kGreen;
    Graphics::AddOverlayPass([&] {
        for (int i = 0; i < 100; ++i) {
            style.fontSize = static_cast<float>(12 + i % 5);
            Graphics::DrawScreenText(std::to_string(i * 7919) + "%",
                                     Rect(0, static_cast<float>(i * 2), 200, 20), style);
        }
    });
    Render();
    EXPECT_GE(render::Font::AtlasPages(), 1);
    EXPECT_LE(render::Font::AtlasPages(), 2);
    int green = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) green += Near(At(x, y), kGreen, 0.3f);
    EXPECT_GT(green, 500);
}

// Past its budget the atlas starts over once the frame is shown; the frame that overran it
// drew everything, and the next draws its texts from fresh pages.
TEST_F(RenderTest, AtlasStartsOverPastItsBudgetAndTextsStillDraw) {
    TextStyle style;
    style.color = kGreen;
    style.alignment = TextAnchor::LowerLeft;
    int frameNo = 0, pagesInFrame = 0;
    Graphics::AddOverlayPass([&] {
        if (frameNo++ == 0) {  // the whole alphabet at many large sizes: more than the pages hold
            for (int size = 60; size < 160; size += 4) {
                style.fontSize = static_cast<float>(size);
                Graphics::DrawScreenText("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz",
                                         Rect(0, 100, 200, 100), style);
            }
            pagesInFrame = render::Font::AtlasPages();
        }
        style.fontSize = 40;
        Graphics::DrawScreenText("HI", Rect(0, 0, 200, 100), style);
    });
    auto greenIn = [&](int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < 200; ++x) n += Near(At(x, y), kGreen, 0.3f);
        return n;
    };
    Render();
    EXPECT_GT(pagesInFrame, render::GlyphAtlas::kMaxPages);
    EXPECT_EQ(render::Font::AtlasPages(), 0);
    EXPECT_GT(greenIn(100, 200), 1000);
    const int small = greenIn(0, 100);
    EXPECT_GT(small, 100);
    Render();
    EXPECT_EQ(render::Font::AtlasPages(), 1);
    EXPECT_EQ(greenIn(100, 200), 0);
    EXPECT_EQ(greenIn(0, 100), small);
}

// An outline rings each glyph: drawn under it, and only next to it.
TEST_F(RenderTest, OutlineSurroundsTheGlyphs) {
    TextStyle style;
    style.fontSize = 48;
    style.fontStyle = FontStyle::Bold;
    style.color = kGreen;
    style.outlineWidth = 4;
    style.outlineColor = kBlue;
    Graphics::AddOverlayPass([&] { Graphics::DrawScreenText("HH", Rect(0, 0, 200, 200), style); });
    Render();
    std::vector<std::pair<int, int>> green, blue;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            if (Near(At(x, y), kGreen, 0.2f)) green.push_back({x, y});
            if (Near(At(x, y), kBlue, 0.2f)) blue.push_back({x, y});
        }
    ASSERT_GT(green.size(), 200u);
    ASSERT_GT(blue.size(), 200u);
    // Every outline pixel is within the outline's width (and a pixel of smoothing) of the fill.
    for (auto [bx, by] : blue) {
        int best = 1 << 30;
        for (auto [gx, gy] : green) best = std::min(best, (gx - bx) * (gx - bx) + (gy - by) * (gy - by));
        ASSERT_LE(best, 6 * 6) << "outline pixel at " << bx << "," << by;
    }
}

// At scale 1 a screen text sits on whole pixels: a rectangle moved by less than half a pixel
// draws the very same pixels, so small text does not smear.
TEST_F(RenderTest, ScreenTextLandsOnWholePixels) {
    TextStyle style;
    style.fontSize = 17;
    style.alignment = TextAnchor::MiddleCenter;
    style.color = kGreen;
    float dx = 0;
    Graphics::AddOverlayPass([&] { Graphics::DrawScreenText("Iil 17%", Rect(20 + dx, 50, 160, 40), style); });
    Render();
    const std::shared_ptr<Texture2D> first = frame;
    dx = 0.3f;
    Render();
    EXPECT_EQ(frame->pixels(), first->pixels());
}

TEST(GlyphAtlas, PicturesGetSeparatePlacesOnAFewPages) {
    render::GlyphAtlas atlas;
    std::set<Texture2D*> pages;
    std::vector<render::GlyphAtlas::Place> places;
    std::vector<std::uint32_t> pixels(40 * 60, 0xFFFFFFFFu);
    for (int i = 0; i < 200; ++i) {
        const int w = 10 + i % 30, h = 20 + i % 40;
        const render::GlyphAtlas::Place p = atlas.Add(w, h, pixels.data());
        ASSERT_TRUE(p.page);
        EXPECT_EQ(p.rect.width, w);
        EXPECT_EQ(p.rect.height, h);
        EXPECT_GE(p.rect.xMin(), 1);
        EXPECT_LE(p.rect.xMax(), render::GlyphAtlas::kPageSize - 1);
        EXPECT_LE(p.rect.yMax(), render::GlyphAtlas::kPageSize - 1);
        for (const auto& q : places)
            if (q.page == p.page) {
                // A clear pixel between any two pictures.
                const Rect grown(q.rect.x - 1, q.rect.y - 1, q.rect.width + 2, q.rect.height + 2);
                EXPECT_FALSE(grown.Overlaps(p.rect)) << "picture " << i;
            }
        places.push_back(p);
        pages.insert(p.page);
    }
    EXPECT_EQ(static_cast<int>(pages.size()), atlas.pageCount());
    EXPECT_LE(atlas.pageCount(), 2);
    // The picture's pixels are where its place says.
    const auto& last = places.back();
    EXPECT_EQ(last.page->GetPixel(static_cast<int>(last.rect.x), static_cast<int>(last.rect.y)),
              Color::white());
    EXPECT_EQ(last.page->GetPixel(static_cast<int>(last.rect.x) - 1, static_cast<int>(last.rect.y)),
              Color::clear());
    // Too large for any page: no place, and nothing is made.
    std::vector<std::uint32_t> huge(600 * 10, 0xFFFFFFFFu);
    EXPECT_FALSE(atlas.Add(600, 10, huge.data()).page);
    EXPECT_FALSE(atlas.Trim());
    atlas.Clear();
    EXPECT_EQ(atlas.pageCount(), 0);
}

// A page is only as tall as its shelves need: it starts short and doubles as pictures come,
// and what was placed before stays where it was.
TEST(GlyphAtlas, APageGrowsDownwardsKeepingItsPictures) {
    render::GlyphAtlas atlas;
    std::vector<std::uint32_t> red(20 * 30, 0xFF0000FFu);
    const render::GlyphAtlas::Place first = atlas.Add(20, 30, red.data());
    ASSERT_TRUE(first.page);
    EXPECT_EQ(first.page->width(), render::GlyphAtlas::kPageSize);
    EXPECT_EQ(first.page->height(), render::GlyphAtlas::kFirstPageHeight);
    std::vector<std::uint32_t> white(40 * 60, 0xFFFFFFFFu);
    render::GlyphAtlas::Place last;
    for (int i = 0; i < 60; ++i) last = atlas.Add(40, 60, white.data());
    ASSERT_EQ(last.page, first.page);
    EXPECT_EQ(atlas.pageCount(), 1);
    EXPECT_GT(first.page->height(), render::GlyphAtlas::kFirstPageHeight);
    EXPECT_LE(first.page->height(), render::GlyphAtlas::kPageSize);
    EXPECT_LE(last.rect.yMax(), static_cast<float>(first.page->height() - 1));
    EXPECT_EQ(first.page->GetPixel(static_cast<int>(first.rect.x), static_cast<int>(first.rect.y)),
              Color(1, 0, 0, 1));
    EXPECT_EQ(last.page->GetPixel(static_cast<int>(last.rect.x), static_cast<int>(last.rect.y)),
              Color::white());
}

}  // namespace
}  // namespace engine::testing_render
