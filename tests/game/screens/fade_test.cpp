// The screen fade and the logo animation: callbacks in order, on real time, while the game's
// time scale is 0 as the leaving paths set it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiDataFixture.h"
#include "engine/Scene.h"
#include "game/screens/FadeManager.h"
#include "support/WorldTest.h"

namespace {

// Builds a fresh canvas with a fade layer for each test, so the checks read the layer's own images
// while the callbacks leave their names in calls_ in the order they ran.
class FadeTest : public ui_test::UiDataFixture {
protected:
    void SetUp() override {
        UiDataFixture::SetUp();
        ctx_ = MakeCanvas();
        fade_ = Zorvin::BuildFadeLayer(ctx_);
        engine::Loop::RunFrames(1);
    }
    engine::Image* Cover() const { return fade_->imgFade.get(); }
    // Reads the object's own flag, which stays the same whatever its parents' state is.
    bool CoverShown() const { return Cover()->gameObject()->activeSelf(); }
    bool LogoShown() const { return fade_->imgLogo->gameObject()->activeSelf(); }
    // Runs frames until `done` or `limit` seconds; returns the seconds it took.
    static double Until(const std::function<bool()>& done, double limit = 5) {
        // Measured on the real clock, so it also works at time scale 0. The limit becomes frames
        // at 60 a second, 5 s being 300. A timeout is not reported: the caller simply gets about
        // `limit` back, and its own check on the time or the calls has to fail.
        const float start = engine::Time::realtimeSinceStartup();
        engine::Loop::RunUntil(done, static_cast<int>(limit * 60));
        return engine::Time::realtimeSinceStartup() - start;
    }

    Zorvin::ScreenContext ctx_;
    FadeManager* fade_ = nullptr;
    std::vector<std::string> calls_;
};

TEST_F(FadeTest, CoversCallsInSwapsBehindItThenUncoversAndCallsOut) {
    // As the leaving paths do: the game is frozen until the cover is on.
    engine::Time::SetTimeScale(0);
    // Outside the range of an alpha, so a callback that never ran cannot pass the check for 1.
    float alphaAtIn = -1;
    FadeManager::Fade(
        [&] {
            calls_.push_back("in");
            alphaAtIn = Cover()->color.a;
            engine::Time::SetTimeScale(1);
        },
        [&] { calls_.push_back("out"); });
    // No frame has run yet: the cover must be switched on inside the call itself, still fully
    // transparent.
    EXPECT_TRUE(CoverShown());
    EXPECT_EQ(Cover()->color, engine::Color(1, 1, 1, 0));
    const double in = Until([&] { return !calls_.empty(); });
    // The tolerance is two frames, about 0.033 s, since a callback can only land on a frame.
    EXPECT_NEAR(in, 0.5, 2.0 / 60);
    EXPECT_FLOAT_EQ(alphaAtIn, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // Stops 0.05 s short of the end of the hold, so the cover must not have begun to clear.
    RunSeconds(0.45);
    EXPECT_FLOAT_EQ(Cover()->color.a, 1) << "held covered for 0.5 s";
    const double out = Until([&] { return calls_.size() == 2; });
    // The whole fade is 0.5 s in, 0.5 s held and 0.5 s out. The 0.45 s already run has to be added
    // to the two measured parts.
    EXPECT_NEAR(in + 0.45 + out, 1.5, 2.0 / 60);
    EXPECT_EQ(calls_, (std::vector<std::string>{"in", "out"}));
    EXPECT_FALSE(CoverShown());
}

TEST_F(FadeTest, WithoutCallbacksItStillFadesInAndOutInOneAndAHalfSeconds) {
    FadeManager::Fade();
    // One second in, the hold is just over and the fade out is starting, so the alpha is only
    // required to be above a half.
    RunSeconds(1.0);
    EXPECT_TRUE(CoverShown());
    EXPECT_GT(Cover()->color.a, 0.5f);
    // Brings the total to 1.52 s, about one frame past the end.
    RunSeconds(0.52);
    EXPECT_FALSE(CoverShown());
}

using FadeWithoutLayer = test_support::WorldTest;

// With no fade layer in the world the static call has nothing to animate, yet a caller that
// changes scene in its callbacks must still get both. No frame is run before the check, so they
// have to come within the call.
TEST_F(FadeWithoutLayer, RunsBothCallbacksAtOnceInOrder) {
    std::vector<std::string> calls;
    FadeManager::Fade([&] { calls.push_back("in"); }, [&] { calls.push_back("out"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"in", "out"}));
}

TEST_F(FadeTest, FadeInStaysCoveredAndFadeOutUncoversAfterItsDelay) {
    bool covered = false;
    fade_->FadeIn([&] { covered = true; });
    EXPECT_NEAR(Until([&] { return covered; }), 0.5, 2.0 / 60);
    RunSeconds(1);
    EXPECT_TRUE(CoverShown());
    EXPECT_FLOAT_EQ(Cover()->color.a, 1);
    bool uncovered = false;
    fade_->FadeOut([&] {
        uncovered = true;
        EXPECT_FALSE(CoverShown()) << "hidden before the callback";
    });
    // Half a second of delay, then half a second of fading.
    EXPECT_NEAR(Until([&] { return uncovered; }), 1.0, 2.0 / 60);
}

TEST_F(FadeTest, TheLogoFliesInThenOutAroundTheSwap) {
    engine::Time::SetTimeScale(0);
    // Negative means not called yet, which the waits below rely on.
    double inAt = -1, outAt = -1;
    const float start = engine::Time::realtimeSinceStartup();
    fade_->FadeAnim([&] { inAt = engine::Time::realtimeSinceStartup() - start; },
                    [&] { outAt = engine::Time::realtimeSinceStartup() - start; });
    engine::Transform* logo = fade_->imgLogo->transform();
    EXPECT_TRUE(LogoShown());
    EXPECT_TRUE(fade_->background->activeSelf());
    // The starting pose is set within the call, before a frame has run: five times the size,
    // turned a quarter and invisible.
    EXPECT_EQ(logo->localScale(), engine::Vector3(5, 5, 5));
    EXPECT_FLOAT_EQ(logo->localEulerZ(), -90);
    EXPECT_FLOAT_EQ(fade_->imgLogo->color.a, 0);
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(fade_->imgLogo->color.a, 0) << "the alpha waits 0.4 s";
    Until([&] { return inAt >= 0; });
    EXPECT_NEAR(inAt, 0.8, 2.0 / 60);
    EXPECT_NEAR(logo->localScale().x, 1, 1e-4);
    EXPECT_NEAR(logo->localEulerZ(), 0, 1e-3);
    EXPECT_FLOAT_EQ(fade_->imgLogo->color.a, 1);
    Until([&] { return outAt >= 0; });
    // Nothing puts the time scale back in this test, so the flight out also has to run on real
    // time.
    EXPECT_NEAR(outAt - inAt, 0.8, 2.0 / 60);
    EXPECT_NEAR(logo->localScale().x, 5, 1e-3);
    EXPECT_FALSE(LogoShown());
    EXPECT_FALSE(fade_->background->activeSelf());
}

TEST_F(FadeTest, LoadSceneAddsTheSceneBehindTheLogoAndMakesItActive) {
    engine::SceneManager::RegisterScene(5, "Extra",
                                        [](engine::Scene&) { engine::GameObject::Create("ExtraThing"); });
    std::vector<std::string> calls;
    fade_->LoadScene(
        5,
        [&] {
            calls.push_back("in");
            EXPECT_NE(engine::GameObject::Find("ExtraThing"), nullptr);
            EXPECT_EQ(engine::SceneManager::GetActiveScene()->buildIndex(), 5);
        },
        [&] { calls.push_back("out"); });
    Until([&] { return calls.size() == 2; });
    EXPECT_EQ(calls, (std::vector<std::string>{"in", "out"}));
    EXPECT_NE(engine::GameObject::Find("Canvas"), nullptr) << "additive: the first scene stays";
    // Scenes are registered on the static SceneManager, so scene 5 is taken out again before
    // another test runs.
    engine::SceneManager::ClearRegistry();
}

}  // namespace
