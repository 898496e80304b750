/*
 * Checks what a CanvasGroup does to the objects beneath it: alpha multiplies down the hierarchy,
 * blocksRaycasts decides whether they receive presses, and interactable disables controls that
 * still swallow their presses. The tests build a small tree under a fresh canvas, change the
 * group's fields between taps, and read the outcome from effective colours, click counters and the
 * fixture's log, which a recorded full-screen surface fills when a press falls through. The last
 * test runs fades over whole frames and destroys one target while its tweens are still going.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"

using namespace engine;
using uitest::Recorder;
using uitest::UiTest;

namespace {
constexpr Vector2 kCentre{540, 960};

TEST_F(UiTest, GroupAlphaMultipliesDownTheHierarchyUntilAGroupIgnoresItsParents) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("panel", canvas, {}, {800, 800});
    panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    RectTransform* card = MakeRect("card", panel, {}, {400, 400});
    auto* inner = card->gameObject()->AddComponent<CanvasGroup>();
    inner->alpha = 0.5f;
    Image* picture = MakeImage("picture", card, {}, {100, 100}, {1, 1, 1, 0.8f});
    EXPECT_NEAR(picture->EffectiveColor().a, 0.8f * 0.25f, 1e-6f);
    // A disabled group drops out of the product, which leaves 0.8 × 0.5 = 0.4 from the picture and
    // the panel.
    inner->SetEnabled(false);
    EXPECT_NEAR(picture->EffectiveColor().a, 0.8f * 0.5f, 1e-6f);
    inner->SetEnabled(true);
    // Now the panel is cut off and the card's own 0.5 counts, which gives 0.4 again; raising that
    // alpha to 1 below tells the two cases apart.
    inner->ignoreParentGroups = true;
    EXPECT_NEAR(picture->EffectiveColor().a, 0.8f * 0.5f, 1e-6f);
    inner->alpha = 1;
    EXPECT_NEAR(picture->EffectiveColor().a, 0.8f, 1e-6f);
}

TEST_F(UiTest, GroupThatDoesNotBlockRaycastsLetsPressesThroughToTheSurface) {
    Canvas* canvas = MakeCanvas();
    Record(MakeFullScreen("surface", canvas));
    RectTransform* win = MakeRect("win", canvas, {}, {}, {0, 0}, {1, 1});
    auto* group = win->gameObject()->AddComponent<CanvasGroup>();
    int clicks = 0;
    MakeButton("continue", win, {}, {400, 150}, &clicks);
    group->blocksRaycasts = false;
    Tap(kCentre);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"surface:down", "surface:up", "surface:click"}));
    log.clear();
    group->blocksRaycasts = true;
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(UiTest, NonInteractableGroupDisablesTheControlsBelowButStillTakesTheirPresses) {
    Canvas* canvas = MakeCanvas();
    Record(MakeFullScreen("surface", canvas));
    RectTransform* menu = MakeRect("menu", canvas, {}, {}, {0, 0}, {1, 1});
    auto* group = menu->gameObject()->AddComponent<CanvasGroup>();
    int clicks = 0;
    Button* b = MakeButton("play", menu, {}, {400, 150}, &clicks);
    group->interactable = false;
    Idle(10);
    EXPECT_FALSE(b->IsInteractable());
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Disabled);
    EXPECT_NEAR(b->targetGraphic->tint().a, b->colors.disabledColor.a, 1e-4f);
    Tap(kCentre);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(log.empty());
    group->interactable = true;
    Idle(10);
    EXPECT_NEAR(b->targetGraphic->tint().a, 1, 1e-4f);
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
}
TEST_F(UiTest, FadeTweensReachTheirValueAndDieWithTheirComponent) {
    Canvas* canvas = MakeCanvas();
    RectTransform* win = MakeRect("win", canvas, {}, {400, 400});
    auto* group = win->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0;
    DOFade(group, 1, 0.5f).SetEase(Ease::Linear);
    // Fifteen frames of about 1/60 s are half of the half second.
    Idle(15);
    EXPECT_NEAR(group->alpha, 0.5f, 0.02f);
    Idle(20);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    Image* img = MakeImage("fade", win, {}, {100, 100});
    DOFade(img, 0, 3);
    DOFillAmount(img, 0, 3);
    Idle(5);
    Destroy(img);  // the tweens go with it; the next frames must not touch it
    // Ninety frames are about 1.5 seconds, short of the tweens' 3, so a count of zero must come
    // from the destroy and not from tweens that ran out.
    Idle(90);
    EXPECT_EQ(Tweening::ActiveCount(), 0u);
}
}  // namespace
