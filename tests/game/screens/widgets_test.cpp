// The screen widgets: the press-scaling button, the toast, the bent text, the aspect adapters,
// the native-ad holder, the frame-time overlay and the click logger.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiDataFixture.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/Theme.h"
#include "game/screens/widgets/AnimationCurve.h"
#include "game/screens/widgets/ButtonScale.h"
#include "game/screens/widgets/CheckSizeCamera.h"
#include "game/screens/widgets/CheckSizeCanvas.h"
#include "game/screens/widgets/FPSDisplay.h"
#include "game/screens/widgets/LogoPicture.h"
#include "game/screens/widgets/LogoPng.h"
#include "game/screens/widgets/NativeAds.h"
#include "game/screens/widgets/TestClick.h"
#include "game/screens/widgets/TextNotice.h"
#include "game/screens/widgets/WarpTMP.h"
#include "support/WorldTest.h"

namespace {

using engine::Vector2;
using engine::Vector3;
namespace Theme = Zorvin::Theme;

// Base for the button, notice and warped-text tests. It gives each test a canvas of its own and
// one click counter, which is shared by every button the test makes.
class WidgetsTest : public ui_test::UiDataFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, because the canvas is created in the world it prepares.
        UiDataFixture::SetUp();
        ctx_ = MakeCanvas();
    }
    // A 300 x 120 button in the middle of the canvas with the given rest scale.
    ButtonScale* MakeButton(Vector3 scale = {1, 1, 1}) {
        auto* rt = Theme::NewRect(ctx_.root, "Button", {0.5f, 0.5f}, {0, 0}, {300, 120});
        // The scale has to be set before ButtonScale is added, since the button remembers the
        // scale it finds as its rest size and returns to it after a press.
        rt->transform()->SetLocalScale(scale);
        auto* img = rt->gameObject()->AddComponent<engine::Image>();
        auto* b = rt->gameObject()->AddComponent<ButtonScale>();
        b->targetGraphic = img;
        b->onClick().AddListener([this] { ++clicks_; });
        engine::Loop::RunFrames(1);
        return b;
    }
    // Makes the event data for calling a button's handlers directly, without injected input or a
    // position on screen.
    static engine::PointerEventData Pointer(engine::InputButton button) {
        engine::PointerEventData e;
        e.button = button;
        return e;
    }

    Zorvin::ScreenContext ctx_;
    int clicks_ = 0;
};

TEST_F(WidgetsTest, AButtonShrinksWhileHeldAndClicksOnRelease) {
    ButtonScale* b = MakeButton({2, 2, 1});
    EXPECT_EQ(b->cacheSizeBase, Vector3(2, 2, 1));
    EXPECT_EQ(b->transition, engine::Selectable::Transition::None);
    const Vector2 at = CentreOf(b->gameObject());
    // Input is booked for a coming frame, here the next one. Two frames are run so that it has
    // been both delivered and acted on before the scale is read.
    engine::InputInjector::Press(engine::Time::frameCount() + 1, at);
    engine::Loop::RunFrames(2);
    // Held size is 0.95 of the rest size on all three axes: 2 becomes 1.9 and the depth of 1
    // becomes 0.95.
    EXPECT_EQ(b->transform()->localScale(), Vector3(1.9f, 1.9f, 0.95f));
    EXPECT_EQ(clicks_, 0);
    engine::InputInjector::Release(engine::Time::frameCount() + 1, at);
    engine::Loop::RunFrames(2);
    EXPECT_EQ(b->transform()->localScale(), Vector3(2, 2, 1));
    EXPECT_EQ(clicks_, 1);
}

TEST_F(WidgetsTest, AMirroredButtonWithRefreshedCachesStaysMirroredWhilePressed) {
    ButtonScale* b = MakeButton();
    b->transform()->SetLocalScale({-1, 1, 1});
    // Must follow the change of scale. With the old cache a press would be worked out from (1, 1,
    // 1), and the button would lose its mirroring.
    b->RefreshSizeCache();
    const Vector2 at = CentreOf(b->gameObject());
    engine::InputInjector::Press(engine::Time::frameCount() + 1, at);
    engine::Loop::RunFrames(2);
    EXPECT_EQ(b->transform()->localScale(), Vector3(-0.95f, 0.95f, 0.95f));
    engine::InputInjector::Release(engine::Time::frameCount() + 1, at);
    engine::Loop::RunFrames(2);
    EXPECT_EQ(b->transform()->localScale(), Vector3(-1, 1, 1));
    EXPECT_EQ(clicks_, 1);
}

TEST_F(WidgetsTest, OnlyThePrimaryButtonShrinksAndClicks) {
    struct Case {
        engine::InputButton button;
        bool acts;
    };
    for (const Case& c : {Case{engine::InputButton::Left, true}, Case{engine::InputButton::Right, false},
                          Case{engine::InputButton::Middle, false}}) {
        SCOPED_TRACE(static_cast<int>(c.button));
        // A new button for each case lies on top of the earlier ones. That doesn't matter here,
        // because the handlers are called on it directly and no hit test takes place.
        ButtonScale* b = MakeButton();
        clicks_ = 0;
        engine::PointerEventData e = Pointer(c.button);
        b->OnPointerDown(e);
        EXPECT_EQ(b->transform()->localScale().x, c.acts ? 0.95f : 1.0f);
        // Up and click are sent for the ignored buttons as well, so neither handler may count a
        // click or disturb the scale without a matching press.
        b->OnPointerUp(e);
        b->OnPointerClick(e);
        EXPECT_EQ(b->transform()->localScale().x, 1.0f);
        EXPECT_EQ(clicks_, c.acts ? 1 : 0);
    }
}

TEST_F(WidgetsTest, AnInactiveButtonIsFadedAndRaisesNothing) {
    ButtonScale* plain = MakeButton();
    plain->Active_Interactable(false);
    EXPECT_FLOAT_EQ(plain->GetComponent<engine::Image>()->color.a, 0.5f);
    // Press and OnSubmit are two ways to click without a pointer, and both have to respect the
    // inactive state.
    plain->Press();
    engine::PointerEventData e = Pointer(engine::InputButton::Left);
    plain->OnSubmit(e);
    EXPECT_EQ(clicks_, 0);
    plain->Active_Interactable(true);
    EXPECT_FLOAT_EQ(plain->GetComponent<engine::Image>()->color.a, 1.0f);
    plain->OnSubmit(e);
    EXPECT_EQ(clicks_, 1);

    // With a canvas group the group fades and the image keeps its colour.
    ButtonScale* grouped = MakeButton();
    // The group arrives after the button has already run a frame, so the button can't rely on a
    // search made only when it started.
    auto* group = grouped->gameObject()->AddComponent<engine::CanvasGroup>();
    grouped->Active_Interactable(false);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_FLOAT_EQ(grouped->GetComponent<engine::Image>()->color.a, 1.0f);
    EXPECT_FALSE(grouped->interactable());
}

// Adds the notice layer to the canvas and keeps its text at hand. Y, Scale and Shown read the live
// object, so each call gives the state after the latest frame.
class NoticeTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        notice_ = Zorvin::BuildNoticeLayer(ctx_);
        engine::Loop::RunFrames(1);
        txt_ = notice_->txt.get();
    }
    float Y() const { return txt_->transform()->localPosition().y; }
    float Scale() const { return txt_->transform()->localScale().x; }
    bool Shown() const { return txt_->gameObject()->activeSelf(); }

    TextNotice* notice_ = nullptr;
    engine::Text* txt_ = nullptr;
};

TEST_F(NoticeTest, PopsInRisesAndFadesOutOnRealTime) {
    engine::Time::SetTimeScale(0);  // a frozen game still shows its notices
    ASSERT_FALSE(Shown());
    TextNotice::ActiveNotice("Ad is not ready!");
    EXPECT_TRUE(Shown());
    EXPECT_EQ(txt_->text, "Ad is not ready!");
    // Read before a frame has run: the call itself has to reset the scale, or the text would flash
    // at full size first.
    EXPECT_EQ(Scale(), 0);
    RunSeconds(0.1);
    EXPECT_GT(Scale(), 0.5f);
    RunSeconds(0.15);
    EXPECT_NEAR(Scale(), 1, 1e-4);
    EXPECT_EQ(Y(), 0) << "still before the rise";
    RunSeconds(0.6);  // 0.85 s
    // Loose bounds at 0.85 s show only that the text is between its start at 0 and its end at 200,
    // whatever the easing.
    EXPECT_GT(Y(), 20);
    EXPECT_LT(Y(), 180);
    EXPECT_FLOAT_EQ(txt_->color.a, 1);
    RunSeconds(0.6);  // 1.45 s: risen, fading
    EXPECT_NEAR(Y(), 200, 1e-3);
    EXPECT_GT(txt_->color.a, 0.05f);
    EXPECT_LT(txt_->color.a, 0.95f);
    EXPECT_TRUE(Shown());
    RunSeconds(0.3);  // 1.75 s
    EXPECT_FALSE(Shown());
    // The text is left transparent once hidden, so the next notice has to bring the alpha back to
    // 1 before it can be seen.
    EXPECT_FLOAT_EQ(txt_->color.a, 0);
}

// At 1.4 s the first notice is partly faded. The second must reset text, height, scale and alpha,
// and also stop the running sequence: at 1.9 s from the start the old one would already have
// hidden the object, and it must still be showing.
TEST_F(NoticeTest, ANewNoticeRestartsTheSequenceWithItsText) {
    TextNotice::ActiveNotice("first");
    RunSeconds(1.4);  // risen and half faded
    TextNotice::ActiveNotice("second");
    EXPECT_EQ(txt_->text, "second");
    EXPECT_EQ(Y(), 0);
    EXPECT_EQ(Scale(), 0);
    EXPECT_FLOAT_EQ(txt_->color.a, 1);
    RunSeconds(0.5);  // the first notice would have ended here
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(txt_->color.a, 1);
    // Now 1.8 s after the second notice, past the 1.75 s by which a single one is gone.
    RunSeconds(1.3);
    EXPECT_FALSE(Shown());
}

using NoticeWithoutInstance = test_support::WorldTest;

// Uses the plain world fixture, where no notice layer is built. Code that raises a notice can
// therefore do so without checking that the layer exists.
TEST_F(NoticeWithoutInstance, DoesNothing) {
    EXPECT_NO_THROW(TextNotice::ActiveNotice("Ad is not ready!"));
}

// Bends real laid-out text and measures its glyph corners, so the checks cover the final vertices
// and not only the curve.
class WarpTest : public WidgetsTest {
protected:
    engine::Text* MakeText(const std::string& s, float curveScale) {
        auto* rt = Theme::NewRect(ctx_.root, "Warped", {0.5f, 0.5f}, {0, 0}, {900, 200});
        // Components added to an inactive object don't wake, so the text, font size and curve
        // scale can all be set before WarpTMP first runs.
        rt->gameObject()->SetActive(false);  // bent when enabled, with the settings below
        auto* t = rt->gameObject()->AddComponent<engine::Text>();
        t->text = s;
        t->fontSize = 60;
        t->alignment = engine::TextAnchor::MiddleCenter;
        t->wrap = false;
        auto* warp = rt->gameObject()->AddComponent<WarpTMP>();
        warp->CurveScale = curveScale;
        rt->gameObject()->SetActive(true);
        engine::Loop::RunFrames(1);
        return t;
    }
    // How far each visible glyph's bottom edge mid-point sits above its baseline, and its slant.
    struct Lift {
        // Measured from the glyph's own baseline, so a straight letter gives about the same small
        // value wherever its line sits.
        float height;
        float slantDegrees;
    };
    static std::vector<Lift> Lifts(engine::Text* t) {
        std::vector<Lift> out;
        for (const auto& g : t->textInfo().characterInfo) {
            // Invisible characters have no corners worth measuring. Skipping them makes the
            // result's size the number of letters drawn.
            if (!g.isVisible) continue;
            // Corners 0 and 3 are the two ends of the bottom edge. Their mean height gives the
            // lift and the line between them the slant: a rise of 10 over a width of 10 is 45
            // degrees.
            const Vector2 bl = g.vertices[0], br = g.vertices[3];
            out.push_back(
                {(bl.y + br.y) / 2 - g.baseline, std::atan2(br.y - bl.y, br.x - bl.x) * engine::kRad2Deg});
        }
        return out;
    }
};

TEST_F(WarpTest, ATwoLetterTextStaysStraight) {
    engine::Text* t = MakeText("OK", 40);
    const auto straight = Lifts(t);
    ASSERT_EQ(straight.size(), 2u);
    for (const Lift& l : straight) EXPECT_NEAR(l.slantDegrees, 0, 1e-3);
    // The text is noted as handled although it was left straight.
    EXPECT_EQ(t->GetComponent<WarpTMP>()->cacheValue, "OK");
}

TEST_F(WarpTest, LettersFollowTheCurveAndStayBentAfterTheTextChanges) {
    // Equal letters are equally wide, so the index gives the place on the curve: letters 2 and 6
    // lie near the quarters, letter 4 in the middle, 0 and 8 near the ends. A peak is 2 x 40 = 80,
    // and 50 leaves room for letters not exactly under it.
    engine::Text* t = MakeText("MMMMMMMMM", 40);  // nine even letters across the curve
    auto lifts = Lifts(t);
    ASSERT_EQ(lifts.size(), 9u);
    // Ends and middle sit near the curve's zeros, the quarters near its peaks (2 × 40).
    EXPECT_LT(lifts[4].height, lifts[2].height);
    EXPECT_GT(lifts[2].height, 50);
    EXPECT_GT(lifts[6].height, 50);
    EXPECT_LT(lifts[0].height, lifts[2].height);
    EXPECT_LT(lifts[8].height, lifts[6].height);
    // Rising at the start, falling after the first peak.
    EXPECT_GT(lifts[1].slantDegrees, 5);
    EXPECT_LT(lifts[3].slantDegrees, -5);

    t->text = "WWWWWWWWW";
    // A new text is laid out straight, so the bend has to be applied again; one frame must be
    // enough for that.
    engine::Loop::RunFrames(1);
    lifts = Lifts(t);
    ASSERT_EQ(lifts.size(), 9u);
    EXPECT_GT(lifts[2].height, 50) << "a new layout is bent again";
}

TEST(AnimationCurveTest, HitsItsKeysEasesBetweenThemAndClampsOutside) {
    const AnimationCurve c{{0, 0}, {0.25f, 2}, {0.5f, 0}, {0.75f, 2}, {1, 0}};
    struct Sample {
        float t, value;
    };
    // Between two keys the value eases as 3u² - 2u³, with u the share of the way. At t = 0.125, u
    // is 0.5 and the value is half of 2. At t = 0.0625, u is 0.25, which gives 0.1875 - 0.03125 =
    // 0.15625, times 2. Times before the first key or after the last take the end values.
    for (const Sample& s : {Sample{0, 0}, Sample{0.25f, 2}, Sample{0.5f, 0}, Sample{1, 0}, Sample{-3, 0},
                            Sample{4, 0}, Sample{0.125f, 1}, Sample{0.0625f, 2 * 0.15625f}})
        EXPECT_NEAR(c.Evaluate(s.t), s.value, 1e-5) << "t = " << s.t;
    AnimationCurve looping{{0, 1}, {1, 3}};
    looping.postWrapMode = AnimationCurve::WrapMode::Loop;
    // Time 1.5 wraps round to 0.5. Clamping would give 3, the last key's value, so the two modes
    // can't be confused here.
    EXPECT_NEAR(looping.Evaluate(1.5f), looping.Evaluate(0.5f), 1e-5);
    // A curve without keys answers zero instead of reading a key that isn't there.
    EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(0.3f), 0);
}

TEST(AspectAdapters, CameraSizeKeepsTheWidthOfANineBySixteenScreen) {
    struct Case {
        float aspect, size;
    };
    // On a narrower screen the size grows as 9.6 x 0.5625 / aspect; on a wider one it stays at
    // 9.6. For aspect 0.5 that is 10.8, and half the visible width is 10.8 x 0.5 = 5.4, the same
    // as 9.6 x 0.5625.
    for (const Case& c : {Case{9.0f / 19.5f, 0.5625f / (9.0f / 19.5f) * 9.6f}, Case{0.75f, 9.6f},
                          Case{0.5625f, 9.6f}, Case{0.5f, 10.8f}})
        EXPECT_NEAR(CheckSizeCamera::SizeFor(c.aspect, 9.6f), c.size, 1e-4) << c.aspect;
    EXPECT_NEAR(CheckSizeCamera::SizeFor(9.0f / 19.5f, 9.6f), 11.7f, 0.01f);
}

TEST(AspectAdapters, CanvasMatchesWidthOnlyBelowFiveFiftyThousandths) {
    struct Case {
        float aspect, match;
    };
    // Match 0 scales by width and 1 by height, with nothing in between. The limit of 0.55 itself
    // already counts as height, and 0.5499 is still width.
    for (const Case& c :
         {Case{0.4615f, 0}, Case{0.5499f, 0}, Case{0.55f, 1}, Case{0.5625f, 1}, Case{1.78f, 1}})
        EXPECT_EQ(CheckSizeCanvas::MatchFor(c.aspect), c.match) << c.aspect;
}

TEST_F(WidgetsTest, AdaptersApplyTheScreenShapeWhenTheyWake) {
    // Set before the adapters are added: they read the screen shape as they wake, and no frame is
    // run before the checks.
    engine::Screen::SetSize(900, 1950);  // 9 : 19.5
    auto* camGo = engine::GameObject::Create("Camera");
    auto* cam = camGo->AddComponent<engine::Camera>();
    camGo->AddComponent<CheckSizeCamera>();
    EXPECT_NEAR(cam->orthographicSize, 11.7f, 0.01f);

    auto* canvasGo = engine::GameObject::Create("Canvas");
    auto* scaler = canvasGo->AddComponent<engine::CanvasScaler>();
    // Starts halfway, a value the adapter never picks, so the 0 below has to have been written by
    // it.
    scaler->matchWidthOrHeight = 0.5f;
    // The camera is assigned only after AddComponent has returned, when the adapter is already
    // awake, so the match value can't depend on it.
    canvasGo->AddComponent<CheckSizeCanvas>()->cam = cam;
    EXPECT_EQ(scaler->matchWidthOrHeight, 0) << "CheckSizeCanvas woke as it was added";
}

TEST_F(WidgetsTest, TheNativeAdPanelIsHiddenAtWakeAndWhateverItIsAsked) {
    auto* panel = engine::GameObject::Create("Panel");
    auto* holderGo = engine::GameObject::Create("Native");
    // Kept inactive until its panel is assigned; otherwise the holder would wake with nothing to
    // hide.
    holderGo->SetActive(false);
    auto* holder = holderGo->AddComponent<NativeAds>();
    holder->nativeAds = panel;
    holderGo->SetActive(true);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(NativeAds::instance.get(), holder);
    for (bool ask : {true, false, true}) {
        // Shown again before each request, so that the hiding comes from the call itself and not
        // from an earlier pass. Even a request to show leaves the panel hidden.
        panel->SetActive(true);
        holder->DisplayNativeAds(ask);
        EXPECT_FALSE(panel->activeSelf()) << ask;
    }
}

TEST_F(WidgetsTest, TheControllerGetsThreeHiddenNativeAdPanels) {
    Zorvin::BuildNativeAdPanels(ctx_);
    engine::Loop::RunFrames(1);
    for (NativeAds* holder : {ctx_.controller->nativeAds.get(), ctx_.controller->nativeAdInGame.get(),
                              ctx_.controller->nativeAdWin.get()}) {
        ASSERT_NE(holder, nullptr);
        ASSERT_TRUE(holder->nativeAds);
        EXPECT_FALSE(holder->nativeAds->activeSelf());
    }
    // Not-null checks alone would pass if one holder were stored in more than one of the
    // controller's fields.
    EXPECT_NE(ctx_.controller->nativeAds.get(), ctx_.controller->nativeAdWin.get());
}

// The picture the build painted is the one the painter makes now, pixel for pixel; other sizes
// are painted when asked for, and every size is made once.
TEST(LogoPicture, BuiltPictureIsTheLogoPaintedNow) {
    const engine::SpritePtr built = LogoSprite();
    ASSERT_TRUE(built && built->texture());
    EXPECT_EQ(built->texture()->width(), kLogoPngPixels);
    EXPECT_EQ(built->texture()->pixels(), PaintLogo(kLogoPngPixels)->pixels());
    // Compares the sprites themselves, not their pixels: the same object has to come back, with
    // nothing painted a second time.
    EXPECT_EQ(LogoSprite(512), built);
    // Kept encoded, so a renderer's copy can be the only decoded one.
    built->texture()->ReleasePixels();
    EXPECT_FALSE(built->texture()->decoded());
    // Small requests are raised to 64 pixels, so asking for 10 and later for 64 yields one shared
    // sprite.
    const engine::SpritePtr small = LogoSprite(10);
    EXPECT_EQ(small->texture()->width(), 64);
    EXPECT_EQ(LogoSprite(64), small);
}

TEST(FrameTimeCaption, OneDecimalOfMillisecondsAndWholeFrames) {
    struct Case {
        float dt;
        const char* text;
    };
    // Milliseconds are the time x 1000 to one decimal and the rate is its inverse as a whole
    // number: 1/60 s gives 16.67, shown as 16.7, and 0.0008 s gives 1250.
    for (const Case& c : {Case{1.0f / 60, "16.7 ms (60 fps)"}, Case{0.02f, "20.0 ms (50 fps)"},
                          Case{0.1f, "100.0 ms (10 fps)"}, Case{0.0008f, "0.8 ms (1250 fps)"}})
        EXPECT_EQ(FPSDisplay::Caption(c.dt), c.text);
}

TEST_F(WidgetsTest, FrameTimeSmoothsTowardsTheFrameTimeAndAsksForSixtyFrames) {
    auto* fps = engine::GameObject::Create("FPS")->AddComponent<FPSDisplay>();
    engine::Loop::RunFrames(1);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    // Each frame moves the stored value a tenth of the way to the frame time. From zero, the first
    // frame of 1/60 s leaves 0.1/60.
    EXPECT_NEAR(fps->deltaTime, 0.1f / 60, 1e-6);
    // The gap shrinks by a factor of 0.9 a frame, so after 200 more frames what is left is far
    // below the tolerance.
    engine::Loop::RunFrames(200);
    EXPECT_NEAR(fps->deltaTime, 1.0f / 60, 1e-5);
}

TEST_F(WidgetsTest, APressOnTheClickLoggerColliderIsLogged) {
    auto* camGo = engine::GameObject::Create("Main Camera");
    // The tag marks this as the main camera, the one used to turn a screen position into a place
    // in the world.
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 0, -10});
    camGo->AddComponent<engine::Camera>()->orthographicSize = 9.6f;
    auto* target = engine::GameObject::Create("Native");
    target->AddComponent<engine::BoxCollider2D>()->SetSize({2, 2});
    target->AddComponent<TestClick>();
    engine::Loop::RunFrames(2);
    engine::LogCapture log;
    // The middle of a 1080 x 1920 screen, which this camera maps to the world's origin, where the
    // 2 x 2 collider lies.
    engine::InputInjector::Tap(engine::Time::frameCount() + 1, {540, 960});
    engine::Loop::RunFrames(3);
    EXPECT_TRUE(log.Contains("Native---- on click"));
    // A press elsewhere is not.
    engine::LogCapture quiet;
    // A size of 9.6 spreads 19.2 units over 1920 pixels, 0.01 a pixel. This point is 440 left of
    // and 860 below the middle, so it falls at (-4.4, -8.6), well outside a collider that reaches
    // 1 unit each way.
    engine::InputInjector::Tap(engine::Time::frameCount() + 1, {100, 100});
    engine::Loop::RunFrames(3);
    EXPECT_FALSE(quiet.Contains("Native---- on click"));
}

}  // namespace
