#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/Log.h"
#include "engine/ui/Label.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::Recorder;
using uitest::UiTest;

namespace {
class TextTest : public UiTest {
protected:
    Text* MakeText(const std::string& s, Vector2 size, TextAnchor alignment = TextAnchor::UpperLeft) {
        Canvas* canvas = MakeCanvas();
        auto* t = MakeRect("caption", canvas, {}, size)->gameObject()->AddComponent<Text>();
        t->text = s;
        t->fontSize = 60;
        t->alignment = alignment;
        return t;
    }
};

TEST_F(TextTest, GlyphsComeOutInReadingOrderOnOneBaseline) {
    Text* t = MakeText("Level 7", {800, 200});
    const TextInfo& info = t->textInfo();
    ASSERT_EQ(info.characterCount, 7);
    ASSERT_EQ(info.characterInfo.size(), 7u);
    EXPECT_EQ(info.lineCount, 1);
    EXPECT_FALSE(info.characterInfo[5].isVisible);  // the space
    float lastX = -1e9f;
    for (const TextGlyph& g : info.characterInfo) {
        EXPECT_FLOAT_EQ(g.baseline, info.characterInfo[0].baseline);
        EXPECT_GT(g.origin.x, lastX);
        lastX = g.origin.x;
        if (!g.isVisible) continue;
        EXPECT_LT(g.vertices[0].x, g.vertices[2].x);  // bottom-left is left of top-right
        EXPECT_LT(g.vertices[0].y, g.vertices[2].y);
    }
    // The capital L stands on the baseline and reaches up most of the way to the font size.
    const TextGlyph& L = info.characterInfo[0];
    EXPECT_NEAR(L.vertices[0].y, L.baseline, 1);
    EXPECT_GT(L.vertices[1].y - L.baseline, 0.6f * 60);
    EXPECT_LT(L.vertices[1].y - L.baseline, 60);
    // Upper-left: the first line hangs from the top-left corner (the rect is 800 × 200 about its centre).
    EXPECT_NEAR(info.bounds.xMin(), -400, 10);
    EXPECT_GT(info.bounds.yMax(), 100 - 30);
    EXPECT_LE(info.bounds.yMax(), 100);
}

struct AlignCase {
    TextAnchor alignment;
    float centreX, centreY;  // where the ink's centre should be, roughly, in the 800 × 400 rect
};

class TextAlignment : public TextTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, InkSitsWhereTheAlignmentSays) {
    Text* t = MakeText("Hi", {800, 400}, GetParam().alignment);
    const Rect b = t->textInfo().bounds;
    EXPECT_NEAR(b.center().x, GetParam().centreX, 40);
    EXPECT_NEAR(b.center().y, GetParam().centreY, 40);
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignment,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, -400 + 30, 200 - 35},
                                           AlignCase{TextAnchor::MiddleCenter, 0, 0},
                                           AlignCase{TextAnchor::LowerRight, 400 - 30, -200 + 35},
                                           AlignCase{TextAnchor::MiddleRight, 400 - 30, 0}));

TEST_F(TextTest, WrappingBreaksAtWordsAndBestFitShrinksToFit) {
    Text* t = MakeText("Ad is not ready!", {300, 400});
    const TextInfo& wrapped = t->textInfo();
    EXPECT_GE(wrapped.lineCount, 2);
    for (const TextGlyph& g : wrapped.characterInfo) {
        if (!g.isVisible) continue;
        EXPECT_LE(g.vertices[2].x, 150 + 1e-3f) << "past the right edge";
    }
    EXPECT_EQ(wrapped.characterInfo[3].line, wrapped.characterInfo[0].line);  // "is" joins "Ad"
    t->wrap = false;
    t->bestFit = true;
    t->minFontSize = 10;
    t->maxFontSize = 80;
    const TextInfo& fitted = t->textInfo();
    EXPECT_EQ(fitted.lineCount, 1);
    EXPECT_LT(fitted.fontSize, 60);
    EXPECT_GE(fitted.fontSize, 10);
    EXPECT_LE(fitted.size.x, 300 + 1e-3f);
    EXPECT_GT(fitted.size.x, 300 * 0.85f);  // the largest size that fits, not any
}

TEST_F(TextTest, LayoutHookSeesTheGlyphsAndItsRewriteIsKeptUntilTheTextChanges) {
    Text* t = MakeText("WARP", {800, 200});
    int layouts = 0;
    t->onGlyphsLaidOut.AddListener([&](TextInfo& info) {
        ++layouts;
        ASSERT_EQ(info.characterInfo.size(), 4u);
        EXPECT_EQ(info.characterInfo[0].character, U'W');
        for (TextGlyph& g : info.characterInfo)
            for (Vector2& v : g.vertices) v.y += 25;  // lift every letter
    });
    const float baseline = t->ForceMeshUpdate().characterInfo[0].baseline;
    EXPECT_EQ(layouts, 1);
    Idle(3);
    const TextGlyph& w = t->textInfo().characterInfo[0];
    EXPECT_EQ(layouts, 1);  // nothing changed: no new layout
    EXPECT_NEAR(w.vertices[0].y, baseline + 25, 1);
    t->text = "WRAP";
    EXPECT_NEAR(t->textInfo().characterInfo[1].vertices[0].y - t->textInfo().characterInfo[1].baseline, 25,
                1);
    EXPECT_EQ(t->textInfo().characterInfo[1].character, U'R');
    EXPECT_EQ(layouts, 2);
    // A copy of the text carries no listener of the original's owner.
    Text* copy = Instantiate(t, t->transform()->parent());
    EXPECT_EQ(copy->onGlyphsLaidOut.Count(), 0u);
    EXPECT_EQ(copy->text, "WRAP");
}

TEST_F(TextTest, TextKeepsEveryCodePointOfUtf8) {
    Text* t = MakeText("L\xe1\xbb\x97i r\xe1\xbb\x93i", {800, 200});  // Vietnamese, 7 code points
    const TextInfo& info = t->textInfo();
    ASSERT_EQ(info.characterCount, 7);
    EXPECT_EQ(info.characterInfo[1].character, U'\u1ED7');
    EXPECT_TRUE(info.characterInfo[1].isVisible);
    t->text = std::string("ok\xff");  // a stray byte becomes a replacement mark, not a crash
    EXPECT_EQ(t->textInfo().characterInfo.back().character, U'\uFFFD');
}

TEST_F(TextTest, SizeThatIsNotPositiveIsReportedOnceWithTheObjectAndField) {
    LogCapture logs;
    Text* t = MakeText("Level 3", {400, 100});
    t->fontSize = 0;
    EXPECT_TRUE(t->textInfo().characterInfo.empty());
    t->text = "Level 4";
    t->textInfo();
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Text on 'caption': fontSize must be positive"));
    t->fontSize = 40;
    EXPECT_EQ(t->textInfo().characterInfo.size(), 7u);
}

TEST_F(TextTest, LabelRectanglesCountFromTheTopOfTheScreen) {
    // A frame-time readout: 100 pixels up from the bottom edge in GUI coordinates.
    const Rect gui{0, 1920 - 100, 1080, 1920 * 2 / 100};
    LabelStyle style;
    style.fontSize = 1920 * 4 / 100;
    style.color = {1, 0, 0, 1};
    const TextInfo info = Label::Layout(gui, "16.7 ms (60 fps)", style);
    EXPECT_EQ(Label::GuiToScreen(gui), (Rect{0, 100 - 38, 1080, 38}));
    EXPECT_NEAR(info.bounds.xMin(), 0, 12);  // the side bearing of the "1"
    // Upper-left in a box whose top is 100 px above the bottom: the ink hangs below y = 100.
    EXPECT_LE(info.bounds.yMax(), 100);
    EXPECT_GT(info.bounds.yMax(), 100 - 30);
}
}  // namespace
