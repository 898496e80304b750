/*
 * Builds a three-page pager, drives it with simulated touches or direct calls, and checks the
 * content position, the current page, the dots and the reported changes. The fixture wires the
 * view and then runs one frame, so tests start laid out on page 0 with an empty change list. The
 * current page names the target as soon as a glide begins, while the content's x reaches -1080
 * times the page only when the glide ends.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/Time.h"
#include "engine/ui/PageView.h"
#include "engine/ui/RectMask2D.h"

using namespace engine;
using uitest::Recorder;
using uitest::UiTest;

namespace {
// Three full-width pages in a 1080 × 900 view, with dots copied from one pattern dot.
class PageTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Canvas* canvas = MakeCanvas();
        RectTransform* view = MakeRect("levels", canvas, {}, {0, 900}, {0, 0.5f}, {1, 0.5f});
        view->gameObject()->AddComponent<Image>()->color = Color::FromRGB(0x202020);
        view->gameObject()->AddComponent<RectMask2D>();
        RectTransform* content = MakeRect("content", view, {}, {}, {0, 0}, {0, 1});
        content->SetPivot({0, 0.5f});
        // The pages start at 100 × 100 on one spot, so the 1080 × 900 boxes side by side that the
        // layout test expects can only come from the PageView.
        for (int i = 0; i < 3; ++i) MakeImage("page" + std::to_string(i), content, {}, {100, 100});
        RectTransform* dotBar = MakeRect("dots", canvas, {0, -600}, {300, 60});
        RectTransform* dot = MakeRect("dot", dotBar, {}, {40, 40});
        dot->gameObject()->AddComponent<PageDot>();
        MakeRect("on", dot, {}, {30, 30});
        pages = view->gameObject()->AddComponent<PageView>();
        // The content and the dot template must be set before the frame that ends this method, as
        // that frame lays out the pages and copies the dots.
        pages->content = content;
        pages->dotTemplate = dot->GetComponent<PageDot>();
        pages->onPageChanged.AddListener([this](int p) { changes.push_back(p); });
        content_ = content;
        Frame();  // Start: pages laid out, dots made
    }
    float ContentX() const { return content_->anchoredPosition().x; }
    std::vector<bool> Dots() const {
        std::vector<bool> on;
        // A dot counts as on only if its flag and its marker object agree.
        for (const auto& d : pages->dots) on.push_back(d->isSelected() && d->selected->activeSelf());
        return on;
    }

    PageView* pages = nullptr;
    RectTransform* content_ = nullptr;
    std::vector<int> changes;
};

TEST_F(PageTest, PagesAreLaidOutSideBySideWithOneDotEach) {
    ASSERT_EQ(pages->pageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const Rect box =
            content_->transform()->GetChild(i)->gameObject()->GetComponent<RectTransform>()->WorldBounds();
        EXPECT_NEAR(box.x, 1080.0f * i, 1e-2f);
        EXPECT_NEAR(box.width, 1080, 1e-2f);
        EXPECT_NEAR(box.height, 900, 1e-2f);
    }
    EXPECT_EQ(Dots(), (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(pages->dotTemplate->gameObject()->activeSelf());
    EXPECT_EQ(pages->dots[2]->index, 2);
}

struct SnapCase {
    const char* name;
    float fingerTravel;  // left is negative
    // Fewer steps mean a faster finger: -250 in 3 steps is about 83 units a frame, -400 in 20
    // steps is 20.
    int steps;
    int holdFrames;  // kept still before the release (a slow drag)
    int page;
};

class PageSnap : public PageTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(PageSnap, ReleaseGlidesToThePageAndMovesTheDot) {
    const SnapCase c = GetParam();
    Drag({800, 960}, {800 + c.fingerTravel, 960}, c.steps, false);
    Idle(c.holdFrames);
    Release({800 + c.fingerTravel, 960});
    EXPECT_EQ(pages->currentPage(), c.page);
    EXPECT_TRUE(pages->isGliding() || c.page == 0);
    Idle(30);  // the glide takes a quarter of a second
    EXPECT_FALSE(pages->isGliding());
    EXPECT_NEAR(ContentX(), -1080.0f * c.page, 1e-2f);
    std::vector<bool> want(3, false);
    want[static_cast<size_t>(c.page)] = true;
    EXPECT_EQ(Dots(), want);
    EXPECT_EQ(changes, c.page == 0 ? std::vector<int>{} : std::vector<int>{c.page});
}

// Half a page is 540 units: -400 falls short and -700 passes it. -250 falls short too, but its
// speed turns the page. +300 pulls towards a page before the first, so page 0 stays and no change
// is reported.
INSTANTIATE_TEST_SUITE_P(Releases, PageSnap,
                         ::testing::Values(SnapCase{"slow_short_drag_goes_back", -400, 20, 20, 0},
                                           SnapCase{"slow_drag_past_half_way", -700, 20, 20, 1},
                                           SnapCase{"quick_flick_turns_the_page", -250, 3, 0, 1},
                                           SnapCase{"backwards_at_the_first_page", 300, 3, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageTest, GoToPageGlidesThereAndClampsToThePagesThereAre) {
    pages->GoToPage(2);
    EXPECT_EQ(Dots(), (std::vector<bool>{false, false, true}));
    // Five frames are 1/12 s, a third of the glide.
    Idle(5);
    EXPECT_LT(ContentX(), 0);
    EXPECT_GT(ContentX(), -2160);  // on the way
    Idle(30);
    EXPECT_NEAR(ContentX(), -2160, 1e-2f);
    // 7 is clamped to page 2, which is already current, so no change is recorded. With true the
    // content jumps: its x is checked below without a frame in between.
    pages->GoToPage(7, true);
    EXPECT_EQ(pages->currentPage(), 2);
    pages->GoToPage(-3, true);
    EXPECT_EQ(pages->currentPage(), 0);
    EXPECT_NEAR(ContentX(), 0, 1e-2f);
    EXPECT_EQ(changes, (std::vector<int>{2, 0}));
}

TEST_F(PageTest, GlideRunsWhileGameTimeIsFrozen) {
    Time::SetTimeScale(0);
    pages->GoToPage(1);
    Idle(30);
    EXPECT_NEAR(ContentX(), -1080, 1e-2f);
    // A failed EXPECT doesn't end the test, so the time scale is put back either way.
    Time::SetTimeScale(1);
}
}  // namespace
