/*
 * Checks where the layout components place and size rectangles. Each test builds a small tree
 * under a canvas, sets the fields of its group or fitter, and calls Canvas::ForceUpdateCanvases
 * before it reads a rectangle, because the layout is worked out in that update. Expected numbers
 * are sums of paddings, cell sizes and spacings, with y pointing up, so lower rows have smaller
 * values.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::Recorder;
using uitest::UiTest;

namespace {
// rect() is measured from the rectangle's own pivot; adding the local position turns it into the
// parent's coordinates, whose origin is the parent's pivot.
Rect InParent(RectTransform* rt) {
    const Rect r = rt->rect();
    const Vector3 at = rt->transform()->localPosition();
    return {r.x + at.x, r.y + at.y, r.width, r.height};
}

TEST_F(UiTest, GridFillsRowsFromTheTopLeftAndTheFitterGrowsTheContent) {
    Canvas* canvas = MakeCanvas();
    RectTransform* content = MakeRect("content", canvas, {}, {1000, 0}, {0.5f, 1}, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {300, 200};
    grid->spacing = {20, 10};
    grid->padding = {10, 10, 30, 30};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> cards;
    for (int i = 0; i < 7; ++i) cards.push_back(MakeRect("card" + std::to_string(i), content, {}, {50, 50}));
    Canvas::ForceUpdateCanvases();
    // Three rows: 30 + 3 × 200 + 2 × 10 + 30.
    EXPECT_NEAR(content->rect().height, 680, 1e-3f);
    // The content hangs from its top edge at y 0 (its pivot); the first card starts at the padding.
    const Rect first = InParent(cards[0]);
    // The content is 1000 wide with its pivot in the middle, so its left edge is at -500.
    EXPECT_NEAR(first.xMin(), -500 + 10, 1e-3f);
    EXPECT_NEAR(first.yMax(), -30, 1e-3f);
    EXPECT_NEAR(first.width, 300, 1e-3f);
    const Rect third = InParent(cards[2]);
    // One column step is 300 + 20 = 320.
    EXPECT_NEAR(third.xMin(), -500 + 10 + 2 * 320, 1e-3f);
    const Rect seventh = InParent(cards[6]);  // alone on the third row
    EXPECT_NEAR(seventh.xMin(), -490, 1e-3f);
    // One row step is 200 + 10 = 210, which puts the top of the third row at -450.
    EXPECT_NEAR(seventh.yMax(), -30 - 2 * 210, 1e-3f);
    // An entry switched off leaves no gap.
    cards[1]->gameObject()->SetActive(false);
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(InParent(cards[2]).xMin(), -500 + 10 + 320, 1e-3f);
    // Six cards need only two rows: 30 + 2 × 200 + 10 + 30.
    EXPECT_NEAR(content->rect().height, 470, 1e-3f);
}

TEST_F(UiTest, VerticalGroupStacksItsChildrenWithSpacingAndAlignment) {
    Canvas* canvas = MakeCanvas();
    RectTransform* column = MakeRect("column", canvas, {}, {600, 1000});
    auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->spacing = 20;
    group->childAlignment = TextAnchor::UpperCenter;
    group->childControlWidth = true;
    RectTransform* a = MakeRect("a", column, {}, {100, 100});
    RectTransform* b = MakeRect("b", column, {}, {100, 300});
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(InParent(a).yMax(), 500, 1e-3f);
    // The column's top is at 500; b starts below a's height of 100 and the spacing of 20.
    EXPECT_NEAR(InParent(b).yMax(), 500 - 120, 1e-3f);
    // Height is not under the group's control, so b keeps its own 300.
    EXPECT_NEAR(InParent(b).height, 300, 1e-3f);
    EXPECT_NEAR(InParent(b).width, 600, 1e-3f);  // the group controls the width
    EXPECT_NEAR(group->PreferredSize().y, 420, 1e-3f);
}

TEST_F(UiTest, FitterSizesATextToItsWords) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("notice", canvas, {}, {10, 10});
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->text = "Ad is not ready!";
    t->fontSize = 50;
    // Without this the starting width of 10 could break the words into several lines.
    t->wrap = false;
    auto* fit = rt->gameObject()->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(rt->rect().width, t->textInfo().size.x, 1e-3f);
    EXPECT_NEAR(rt->rect().height, t->textInfo().size.y, 1e-3f);
    EXPECT_GT(rt->rect().width, 200);
    EXPECT_EQ(t->textInfo().lineCount, 1);
}
}  // namespace
