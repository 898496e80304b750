// The app in the background, as on a phone: another activity in front of it or the window
// minimised. The notifications come in the phone's order, and while the app is paused no frame
// of the game runs: no physics, Update, routine, Invoke or tween, and game time stands still,
// while real and unscaled time go on and what runs outside the app keeps running.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

class Notes : public Component {
    ENGINE_COMPONENT(Notes)
public:
    std::vector<std::string> seen;
    void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
};

// Counts everything the loop gives a game component.
class Busy : public Component {
    ENGINE_COMPONENT(Busy)
public:
    int starts = 0, updates = 0, fixed = 0, late = 0;
    void Start() override { ++starts; }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixed; }
    void LateUpdate() override { ++late; }
};

class AppPauseTest : public test_support::WorldTest {};

TEST_F(AppPauseTest, LeavingAndComingBackNotifyInThePhonesOrderOncePerStay) {
    auto* notes = GameObject::Create("notes")->AddComponent<Notes>();
    Application::EnterBackground();
    EXPECT_TRUE(Application::isPaused());
    EXPECT_FALSE(Application::isFocused());
    // A second cause while away (the window minimised under an advertisement) adds nothing.
    Application::EnterBackground();
    Application::ReturnToForeground();
    EXPECT_TRUE(Application::isPaused()) << "one cause is still there";
    Application::ReturnToForeground();
    EXPECT_FALSE(Application::isPaused());
    EXPECT_TRUE(Application::isFocused());
    Application::ReturnToForeground();  // one too many: nothing
    EXPECT_EQ(notes->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));

    // An app that had lost the focus already is not told again.
    notes->seen.clear();
    Application::SendFocus(false);
    Application::EnterBackground();
    Application::ReturnToForeground();
    EXPECT_EQ(notes->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

TEST_F(AppPauseTest, NoFrameOfTheGameRunsWhileThePausedAppsClockStandsStill) {
    auto* game = GameObject::Create("game")->AddComponent<Busy>();
    auto* outside = GameObject::Create("outside")->AddComponent<Busy>();
    outside->runsWhileAppPaused = true;
    int nextFrames = 0, gameWaits = 0, invoked = 0;
    bool realWaitDone = false;
    game->StartCoroutine([](int& frames) -> IEnumerator {
        for (;;) {
            ++frames;
            co_yield nullptr;
        }
    }(nextFrames));
    game->StartCoroutine([](int& waits) -> IEnumerator {
        for (;;) {
            co_yield WaitForSeconds{0.1f};
            ++waits;
        }
    }(gameWaits));
    game->StartCoroutine([](bool& done) -> IEnumerator {
        co_yield WaitForSecondsRealtime{1};
        done = true;
    }(realWaitDone));
    game->Invoke([&invoked] { ++invoked; }, 0.5f);
    float gameTween = 0, realTween = 0;
    Tweening::To<float>([&] { return gameTween; }, [&](float v) { gameTween = v; }, 1.0f, 2);
    Tweening::To<float>([&] { return realTween; }, [&](float v) { realTween = v; }, 1.0f, 2).SetUpdate(true);
    Loop::RunFrames(6, kFrame);

    const float gameTime = Time::time(), unscaled = Time::unscaledTime(), real = Time::realtimeSinceStartup();
    const Busy before = *game;
    const int frames = nextFrames, waits = gameWaits, outsideUpdates = outside->updates;
    const float tweened = gameTween, realTweened = realTween;
    Application::EnterBackground();
    Loop::RunFrames(120, kFrame);

    EXPECT_FLOAT_EQ(Time::time(), gameTime) << "game time stands still";
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0);
    EXPECT_NEAR(Time::unscaledTime() - unscaled, 2, 1e-3);
    EXPECT_NEAR(Time::realtimeSinceStartup() - real, 2, 1e-3);
    EXPECT_EQ(game->updates, before.updates);
    EXPECT_EQ(game->fixed, before.fixed) << "no physics step";
    EXPECT_EQ(game->late, before.late);
    EXPECT_EQ(nextFrames, frames);
    EXPECT_EQ(gameWaits, waits);
    EXPECT_FALSE(realWaitDone) << "a wait on real time resumes with the app";
    EXPECT_EQ(invoked, 0);
    EXPECT_EQ(gameTween, tweened);
    EXPECT_EQ(realTween, realTweened) << "tweens on real time hold too";
    EXPECT_EQ(outside->updates, outsideUpdates + 120) << "what is outside the app keeps running";

    // Created while the app is away: the outside one starts at once, the game one with the app.
    auto* late = GameObject::Create("late")->AddComponent<Busy>();
    auto* lateOutside = GameObject::Create("lateOutside")->AddComponent<Busy>();
    lateOutside->runsWhileAppPaused = true;
    Loop::RunFrames(2, kFrame);
    EXPECT_EQ(late->starts, 0);
    EXPECT_EQ(lateOutside->starts, 1);
    EXPECT_EQ(lateOutside->updates, 2);

    Application::ReturnToForeground();
    Loop::Frame(kFrame);
    EXPECT_TRUE(realWaitDone) << "due meanwhile: it resumes in the first frame after";
    EXPECT_EQ(late->starts, 1);
    EXPECT_EQ(game->updates, before.updates + 1);
    EXPECT_NEAR(Time::time() - gameTime, kFrame, 1e-4) << "one frame of game time, not the whole stay";
    EXPECT_GT(gameTween, tweened);
    EXPECT_NEAR(realTween, realTweened, 0.02f) << "a real-time tween goes on from where it held";
}

TEST_F(AppPauseTest, AResetWorldIsInTheForeground) {
    Application::EnterBackground();
    Application::EnterBackground();
    Loop::Reset();
    EXPECT_FALSE(Application::isPaused());
    auto* game = GameObject::Create("game")->AddComponent<Busy>();
    Loop::RunFrames(2, kFrame);
    EXPECT_EQ(game->updates, 2);
}

}  // namespace
