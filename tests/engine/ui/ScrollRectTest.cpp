#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using uitest::Recorder;
using uitest::UiTest;

namespace {
// A 600 × 800 viewport at the screen's centre (x 240..840, y 560..1360) over a 2000-high list of
// ten 200-high rows, each a button.
class ScrollTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Canvas* canvas = MakeCanvas();
        RectTransform* view = MakeRect("view", canvas, {}, {600, 800});
        view->gameObject()->AddComponent<Image>()->color = Color::FromRGB(0x101010);
        view->gameObject()->AddComponent<RectMask2D>();
        content = MakeRect("content", view, {}, {0, 2000}, {0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        for (int i = 0; i < 10; ++i)
            rows.push_back(MakeButton("row" + std::to_string(i), content, {0, -100.0f - 200.0f * i},
                                      {500, 180}, &clicks[i]));
        for (Button* row : rows) row->GetComponent<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        scroll->movementType = ScrollRect::MovementType::Clamped;
        scroll->inertia = false;
    }
    float ContentY() const { return content->anchoredPosition().y; }

    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<Button*> rows;
    int clicks[10] = {};
};

TEST_F(ScrollTest, DragMovesTheContentWithTheFingerFromWhereTheDragBegan) {
    Drag({540, 800}, {540, 1100}, 6);  // the drag begins at the first move, 850
    EXPECT_NEAR(ContentY(), 250, 1e-3f);
    EXPECT_EQ(clicks[2], 0);  // pressed on row 2 and dragged: no click
    Idle(5);
    EXPECT_NEAR(ContentY(), 250, 1e-3f);  // no inertia
}

struct ClampCase {
    const char* name;
    float fingerTravel;  // up is positive
    float contentY;
    float normalizedY;
};

class ScrollClamp : public ScrollTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(ScrollClamp, ContentStaysOverTheViewport) {
    const ClampCase c = GetParam();
    Drag({540, 960}, {540, 960 + c.fingerTravel}, 10);  // the first tenth starts the drag
    EXPECT_NEAR(ContentY(), c.contentY, 1e-2f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.normalizedY, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Travel, ScrollClamp,
                         ::testing::Values(ClampCase{"pulled_down_past_the_top", -500, 0, 1},
                                           ClampCase{"half_way", 2000.0f / 3, 600, 0.5f},
                                           ClampCase{"pushed_up_past_the_end", 3000, 1200, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollTest, RowsOutsideTheViewportTakeNoPresses) {
    const Vector2 row5AtRest{540, 1360 - 1100};  // below the viewport
    EXPECT_TRUE(rows[5]->GetComponent<RectTransform>()->ContainsScreenPoint(row5AtRest));
    Tap(row5AtRest);
    EXPECT_EQ(clicks[5], 0);
    EXPECT_TRUE(EventSystem::RaycastAll(row5AtRest).empty());
    scroll->SetVerticalNormalizedPosition(0);  // the end of the list: rows 6..9 show, row 5 is just above
    Frame();
    EXPECT_NEAR(ContentY(), 1200, 1e-2f);
    const Vector2 row9{540, 560 + 100};
    Tap(row9);
    EXPECT_EQ(clicks[9], 1);
    Tap(row5AtRest + Vector2{0, 1200});  // where row 5 is now: above the viewport
    EXPECT_EQ(clicks[5], 0);
}

TEST_F(ScrollTest, ElasticContentSpringsBackAfterTheRelease) {
    scroll->movementType = ScrollRect::MovementType::Elastic;
    Drag({540, 1000}, {540, 600}, 8, false);  // pulled down past the top
    const float stretched = ContentY();
    EXPECT_LT(stretched, -100);
    EXPECT_GT(stretched, -(400 - 50));  // resisted: less than the finger's travel
    Release({540, 600});
    Idle(60);
    EXPECT_NEAR(ContentY(), 0, 0.5f);
}

TEST_F(ScrollTest, FlickedContentCoastsAndSlowsDown) {
    scroll->inertia = true;
    Drag({540, 700}, {540, 1000}, 5);  // 60 units a frame, released while moving
    const float atRelease = ContentY();
    Idle(1);
    const float afterOne = ContentY();
    Idle(30);
    const float later = ContentY();
    Idle(300);
    EXPECT_GT(afterOne, atRelease);
    EXPECT_GT(later, afterOne);
    EXPECT_LT(later - afterOne, 30 * (afterOne - atRelease));  // slowing down
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
    EXPECT_LE(ContentY(), 1200 + 1e-3f);
}
}  // namespace
