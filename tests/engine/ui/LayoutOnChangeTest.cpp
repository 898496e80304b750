// The canvas lays out again only after something its layout reads changed, and then gets the
// same result a layout every frame would; animations and tint fades go on meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

using namespace engine;
using uitest::UiTest;

namespace {

// A column that counts its layouts.
struct CountingColumn : HorizontalOrVerticalLayoutGroup {
    ENGINE_COMPONENT(CountingColumn)
    CountingColumn() : HorizontalOrVerticalLayoutGroup(true) {}
    int layouts = 0;
    // The count goes up before the base class does the real placing, so the tests see genuine
    // layouts and can tell how many passes ran.
    void SetLayout() override {
        ++layouts;
        HorizontalOrVerticalLayoutGroup::SetLayout();
    }
};

// The top of a child in its parent's space.
float Top(RectTransform* rt) {
    // The rect is measured from the object's own pivot, so adding the local position turns its
    // upper edge into a height in the parent's space.
    return rt->rect().yMax() + rt->transform()->localPosition().y;
}

// Starts each test with three 100-high rows in a 1200-high column that has already settled. Tests
// change something, run frames, then compare the layout count and the rows' tops.
class LayoutOnChange : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
        RectTransform* list = MakeRect("list", canvas, {}, {600, 1200});
        column = list->gameObject()->AddComponent<CountingColumn>();
        column->spacing = 10;
        for (const char* name : {"a", "b", "c"}) rows.push_back(MakeRect(name, list, {}, {600, 100}));
        // Building the rows asks for layouts of its own; these frames use them up so that later
        // counts show only what a test did.
        Idle(3);
    }
    // The tops of the rows that are shown, as the column must place them from the list's top.
    std::vector<float> ExpectedTops() const {
        std::vector<float> tops;
        // The list is 1200 high about its centre, so its top edge is at 600. With no padding and a
        // spacing of 10, three 100-high rows belong at 600, 490 and 380.
        float y = 600 - column->padding.top;
        for (RectTransform* r : rows) {
            // A hidden or destroyed row takes neither a place nor a gap, so the rows after it
            // close up.
            if (!r || !r->gameObject()->activeSelf()) continue;
            tops.push_back(y);
            y -= r->rect().height + column->spacing;
        }
        return tops;
    }
    std::vector<float> Tops() const {
        std::vector<float> tops;
        for (RectTransform* r : rows)
            if (r && r->gameObject()->activeSelf()) tops.push_back(Top(r));
        return tops;
    }

    Canvas* canvas = nullptr;
    CountingColumn* column = nullptr;
    // Must be kept in sibling order, because ExpectedTops walks it from the top down. A destroyed
    // row stays here as a reference that reads as null, which both helpers skip.
    std::vector<Ref<RectTransform>> rows;
};

TEST_F(LayoutOnChange, NothingChangedNothingIsLaidOut) {
    const int before = column->layouts;
    Idle(20);
    EXPECT_EQ(column->layouts, before);
    EXPECT_EQ(Tops(), ExpectedTops());
}

TEST_F(LayoutOnChange, EveryKindOfChangeIsLaidOutByTheNextFrame) {
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes run in this order and each builds on what the earlier ones left. Once the
    // padding is 25, with heights 250, 100 and 100 and spacing 40, the tops are 575, 285 and 145,
    // and the added row lands at 5.
    const Change changes[] = {
        {"a row's size",
         [&] {
             rows[0]->SetSizeDelta({600, 250});
         }},
        {"a row switched off", [&] { rows[1]->gameObject()->SetActive(false); }},
        {"a row switched on", [&] { rows[1]->gameObject()->SetActive(true); }},
        {"the column's spacing", [&] { column->spacing = 40; }},
        {"the column's padding", [&] { column->padding.top = 25; }},
        {"a row added",
         [&] {
             rows.push_back(MakeRect("d", column, {}, {600, 80}));
         }},
        {"a row moved first",
         [&] {
             rows.back()->transform()->SetSiblingIndex(0);
             // Moves the last entry to the front to match the new sibling order: a, b, c, d
             // becomes d, a, b, c. Row 2 in the next change is therefore b.
             std::rotate(rows.rbegin(), rows.rbegin() + 1, rows.rend());
         }},
        {"a row destroyed", [&] { Destroy(rows[2]->gameObject()); }},
        {"the column switched off and on",
         [&] {
             // Both calls happen between two frames, so the column looks the same at the next
             // frame as before, yet a layout is still expected.
             column->SetEnabled(false);
             column->SetEnabled(true);
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        const int before = column->layouts;
        c.apply();
        Idle(1);
        // Only a rise is asked for, since one change may take more than one pass.
        EXPECT_GT(column->layouts, before);
        EXPECT_EQ(Tops(), ExpectedTops());
        // Gives follow-up passes time to finish before the count is taken that must then hold
        // still for five frames.
        Idle(3);
        const int settled = column->layouts;
        Idle(5);
        EXPECT_EQ(column->layouts, settled) << "laid out again with nothing changed";
    }
}

TEST_F(LayoutOnChange, AChangeIsLaidOutInItsOwnBranchOnly) {
    RectTransform* side = MakeRect("side", canvas, {0, -700}, {600, 400});
    auto* other = side->gameObject()->AddComponent<CountingColumn>();
    MakeRect("x", side, {}, {600, 100});
    // Made before the frames below, so that adding it is not mistaken for a change during the
    // checks.
    RectTransform* badge = MakeRect("badge", canvas, {0, 800}, {100, 100});
    Idle(3);
    const int mine = column->layouts, theirs = other->layouts;
    rows[0]->SetSizeDelta({600, 180});
    Idle(1);
    EXPECT_GT(column->layouts, mine);
    EXPECT_EQ(other->layouts, theirs);
    EXPECT_EQ(Tops(), ExpectedTops());
    // Something moving beside both columns every frame lays neither out.
    Idle(3);
    const int settled = column->layouts;
    DOAnchorPos(badge, {300, 800}, 0.3f);
    // The 0.3 second move takes 18 frames at 60 a second, so 20 frames see it through to the end.
    Idle(20);
    EXPECT_NEAR(badge->anchoredPosition().x, 300, 1e-3f);
    EXPECT_EQ(column->layouts, settled);
    EXPECT_EQ(other->layouts, theirs);
}

TEST_F(LayoutOnChange, SettingsChangedWhileHiddenAreLaidOutWhenShown) {
    // The column sits in a panel; the panel is hidden, the column's settings change, the panel
    // is shown again.
    GameObject* panel = MakeRect("panel", canvas, {}, {}, {0, 0}, {1, 1})->gameObject();
    column->transform()->SetParent(panel->transform(), false);
    Idle(3);
    panel->SetActive(false);
    Idle(2);
    column->spacing = 55;
    column->padding.top = 30;
    // Frames pass after the settings changed but while the panel is still hidden, so the change
    // has to be remembered until it is shown. The tops are then 570, 415 and 260.
    Idle(2);
    panel->SetActive(true);
    Idle(1);
    EXPECT_EQ(Tops(), ExpectedTops());
}

TEST_F(LayoutOnChange, AFittedTextGrowsWhenItsWordsChange) {
    auto* caption = MakeRect("caption", canvas, {0, -800}, {400, 50})->gameObject()->AddComponent<Text>();
    caption->text = "One";
    caption->fontSize = 40;
    auto* fitter = caption->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    // The fitter has to replace the starting width of 400 first, or the comparison below would
    // measure against that.
    Idle(3);
    const float one = caption->rectTransform()->rect().width;
    caption->text = "One two three four";
    Idle(1);
    EXPECT_GT(caption->rectTransform()->rect().width, one * 3);
}

TEST_F(LayoutOnChange, TheScreenAndTheScalerDecideTheCanvasSize) {
    const Vector2 before = canvas->size();
    Screen::SetSize(540, 960);
    Idle(1);
    // The canvas is 1080 units wide and the screen now 540 pixels, which gives a scale of 0.5 and
    // leaves the size in units as it was. Only the constant pixel mode below, at scale 1, makes
    // the size differ.
    EXPECT_FLOAT_EQ(canvas->transform()->localScale().x, 0.5f);
    canvas->GetComponent<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    Idle(1);
    EXPECT_FLOAT_EQ(canvas->transform()->localScale().x, 1);
    EXPECT_NE(canvas->size(), before);
}

TEST_F(LayoutOnChange, AnimationsAndFadesGoOnWithoutLayout) {
    RectTransform* badge = MakeRect("badge", canvas, {0, 700}, {100, 100});
    auto* image = badge->gameObject()->AddComponent<Image>();
    Idle(3);
    // Linear easing covers 300 units in 30 frames, about 10 a frame, so every one of the 20 frames
    // checked must show a clear step.
    DOAnchorPos(badge, {300, 700}, 0.5f).SetEase(Ease::Linear);
    float last = badge->transform()->position().x;
    for (int i = 0; i < 20; ++i) {
        Idle(1);
        EXPECT_GT(badge->transform()->position().x, last) << "frame " << i;
        last = badge->transform()->position().x;
    }
    Idle(20);
    EXPECT_NEAR(badge->anchoredPosition().x, 300, 1e-3f);
    // Taken after the move has ended, so the final comparison covers the fade alone.
    const int layouts = column->layouts;
    image->CrossFadeColor(Color(1, 1, 1, 0), 0.2f, true);
    // Six frames are half of the 0.2 second fade, so the alpha should be near 0.5; the wide limits
    // only prove that it is neither untouched nor finished.
    Idle(6);
    EXPECT_GT(image->tint().a, 0.05f);
    EXPECT_LT(image->tint().a, 0.95f);
    Idle(10);
    EXPECT_NEAR(image->tint().a, 0, 1e-4f);
    EXPECT_EQ(column->layouts, layouts);
}

TEST_F(LayoutOnChange, AGroupSwitchingInteractionOffShowsOnItsControls) {
    // The group sits on the column and the button on a row below it, so the setting has to reach
    // down the hierarchy.
    auto* group = column->gameObject()->AddComponent<CanvasGroup>();
    rows[0]->gameObject()->AddComponent<Image>();
    auto* button = rows[0]->gameObject()->AddComponent<Button>();
    Idle(3);
    group->interactable = false;
    Idle(1);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
    // The state changes within one frame but the tint fades towards the disabled colour, so it is
    // checked only after more frames.
    Idle(10);
    EXPECT_NEAR(button->targetGraphic->tint().a, button->colors.disabledColor.a, 1e-4f);
}

}  // namespace
