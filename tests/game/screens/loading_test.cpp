// The simple loader, LoadingScene: it counts up on its bar, loads the game scene and lets it
// replace its own scene. And the loading scene's gate: nothing starts before consent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiDataFixture.h"
#include "app/scenes/LoadingSceneBuilder.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/ui/Slider.h"
#include "game/screens/LoadingScene.h"
#include "sdk/ads/AdSdks.h"
#include "sdk/consent/ConsentSim.h"
#include "sdk/mediation/MediationSim.h"

namespace {

// Runs either the real loading scene or a small scene holding only the simple loader. Both end in
// scene 1, whose builder here just creates a marker object, so finding "GameMarker" means the game
// scene has loaded.
class LoadingTest : public ui_test::UiDataFixture {
protected:
    void SetUp() override {
        UiDataFixture::SetUp();
        // A returning player: consent was given on an earlier launch.
        engine::PlayerPrefs::SetInt("googleconsent", 1);
        Zorvin::RegisterLoadingScene();
        engine::SceneManager::RegisterScene(1, "Game",
                                            [](engine::Scene&) { engine::GameObject::Create("GameMarker"); });
    }
    void TearDown() override {
        // The registry goes first, while the base fixture's set-up still stands, in the reverse
        // order of SetUp.
        engine::SceneManager::ClearRegistry();
        UiDataFixture::TearDown();
    }
    // A scene with the simple loader on its canvas, opened with a seed whose first draw gives
    // the count f.
    void OpenWithCount(int f) {
        // Tries seeds from 1 upwards until the first draw maps to f. FakeCount gives 60 to 79, so
        // any other f would keep this loop going for ever.
        unsigned seed = 1;
        for (;; ++seed) {
            engine::Random::InitState(seed);
            if (LoadingScene::FakeCount(engine::Random::Range(0, 10000)) == f) break;
        }
        // The search has used up the draw it was looking for, so the generator is set back for the
        // loader to get the same one.
        engine::Random::InitState(seed);
        engine::SceneManager::RegisterScene(5, "Simple loading", [](engine::Scene&) {
            engine::GameObject* canvas = engine::GameObject::Create("Canvas");
            canvas->AddComponent<engine::Canvas>();
            auto* loader =
                engine::GameObject::Create("Loader", canvas->transform())->AddComponent<LoadingScene>();
            // The loader's fields are filled in by the builder, before any frame of the scene
            // runs, because the loader writes to these widgets as it counts.
            loader->txtLoading =
                engine::GameObject::Create("TxtLoading", canvas->transform())->AddComponent<engine::Text>();
            loader->txtProgress =
                engine::GameObject::Create("TxtProgress", canvas->transform())->AddComponent<engine::Text>();
            loader->progress =
                engine::GameObject::Create("Progress", canvas->transform())->AddComponent<engine::Slider>();
            loader->imgProgress =
                engine::GameObject::Create("Fill", canvas->transform())->AddComponent<engine::Image>();
        });
        engine::SceneManager::LoadScene(5);
        engine::Loop::RunFrames(2);
        loader_ = engine::GameObject::Find("Canvas")->GetComponentInChildren<LoadingScene>();
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_NE(loader_, nullptr);
    }
    std::string Percent() const { return loader_->txtProgress->text; }
    float Bar() const { return loader_->progress->value(); }
    float Fill() const { return loader_->imgProgress->fillAmount; }

    // Belongs to the opened scene and is gone once the game scene replaces it, so Percent, Bar and
    // Fill may be used only while that scene's canvas exists.
    LoadingScene* loader_ = nullptr;
};

TEST_F(LoadingTest, NothingLoadsBeforeTheConsentFormIsAnswered) {
    // SetUp stored a consent, which would let the loading scene pass without asking.
    engine::PlayerPrefs::DeleteKey("googleconsent");
    sdk::consent::ConsentSim& consent = sdk::consent::ConsentSim::Installed();
    consent.Reset();
    // Without the automatic answer the form stays open until the test taps its button.
    consent.Configure({.autoAnswer = false});
    engine::SceneManager::LoadScene(Zorvin::kLoadingSceneIndex);
    // Ten seconds without an answer, so a start that was merely delayed would show up too.
    engine::Loop::RunSeconds(10);
    EXPECT_TRUE(sdk::mediation::MediationSim::Installed().calls().empty()) << "no advertising SDK started";
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->buildIndex(), Zorvin::kLoadingSceneIndex);
    engine::GameObject* form = engine::GameObject::Find("Consent form");
    ASSERT_TRUE(form);
    engine::GameObject* button = nullptr;
    for (auto* t : form->GetComponentsInChildren<engine::Transform>())
        if (t->gameObject()->name() == "BtnConsent") button = t->gameObject();
    ASSERT_TRUE(button);
    Tap(button);
    engine::Loop::RunFrames(2);
    EXPECT_FALSE(sdk::mediation::MediationSim::Installed().calls().empty())
        << "the SDKs start after the answer";
    EXPECT_TRUE(
        engine::Loop::RunUntil([] { return engine::GameObject::Find("GameMarker") != nullptr; }, 600));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("googleconsent"), 1);
    // The simulator is shared through Installed(), so its manual answering must not carry over to
    // the next test.
    consent.Reset();
}

TEST_F(LoadingTest, TheCountWaitsLessTheHigherItGoes) {
    struct Case {
        int f;
        double wait;  // before the count starts
    };
    // The waits fit 0.04 s for each step f lies below 80: 79 gives 0.04, 70 gives 10 × 0.04 = 0.4
    // and 60 gives 20 × 0.04 = 0.8. With f = 60, "1%" is therefore due 0.3 + 0.8 + 0.03 = 1.13 s
    // after opening.
    for (const Case& c : {Case{79, 0.04}, Case{60, 0.8}, Case{70, 0.4}}) {
        SCOPED_TRACE(c.f);
        // Each case needs a new world and clock state; the game scene is then registered again,
        // empty, as only the count matters here.
        engine::Loop::Reset();
        engine::SceneManager::RegisterScene(1, "Game", [](engine::Scene&) {});
        OpenWithCount(c.f);
        // OpenWithCount has already run two frames by now, which the tolerance of three frames has
        // to absorb.
        const float opened = engine::Time::time();
        EXPECT_EQ(Percent(), "0%");
        engine::Loop::RunUntil([&] { return Percent() == "1%"; }, 600);
        // 0.3 s, the wait, then 0 shows for one step of 0.03 s before 1.
        EXPECT_NEAR(engine::Time::time() - opened, 0.3 + c.wait + 0.03, 3.0 / 60);
    }
}

TEST_F(LoadingTest, TheBarCountsToTheDrawThenFillsWithTheLoadAndTheGameSceneReplacesIt) {
    OpenWithCount(65);
    EXPECT_EQ(Percent(), "0%");
    EXPECT_EQ(Bar(), 0);
    EXPECT_EQ(Fill(), 0);
    ASSERT_NE(engine::GameObject::Find("TxtLoading"), nullptr);
    std::vector<std::string> captions;
    float last = 0;
    bool monotone = true;
    std::vector<std::string> percents;
    engine::Loop::RunUntil(
        [&] {
            // Has to come before anything that reads loader_, which no longer exists once its
            // scene has been replaced.
            if (!engine::GameObject::Find("Canvas")) return true;  // the loading scene is gone
            const std::string caption =
                engine::GameObject::Find("TxtLoading")->GetComponent<engine::Text>()->text;
            // Only changes are kept, so a caption or percentage that stands for several frames is
            // listed once.
            if (captions.empty() || captions.back() != caption) captions.push_back(caption);
            monotone = monotone && Bar() >= last && Fill() == Bar();
            last = Bar();
            if (percents.empty() || percents.back() != Percent()) percents.push_back(Percent());
            return false;
        },
        600);
    EXPECT_TRUE(monotone);
    // 0 to f - 1 one by one, then the load's share on top of f.
    ASSERT_GE(percents.size(), 66u);
    // Every number below f must have been on screen for at least one frame; a skipped one would
    // shift all that follow.
    for (int i = 0; i < 65; ++i) EXPECT_EQ(percents[static_cast<std::size_t>(i)], std::to_string(i) + "%");
    EXPECT_EQ(percents[65], "65%");
    EXPECT_EQ(percents.back(), "100%");
    EXPECT_NE(engine::GameObject::Find("GameMarker"), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->buildIndex(), 1);
    ASSERT_GE(captions.size(), 8u);
    const std::vector<std::string> cycle{"Loading    ", "Loading .  ", "Loading .. ", "Loading ..."};
    // Eight captions are two full rounds of the four, so i = 5 must be "Loading .  " again. The
    // trailing spaces keep the text at one length.
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(captions[i], cycle[i % 4]) << i;
}

TEST(LoadingPercent, TheLoadProgressAddsSixtyAtNinetyPercentAndStopsAtAHundred) {
    struct Case {
        float progress;
        int f;
        int shown;
    };
    // The load's share is progress / 0.9 × 60, added to f: 0.45 gives 30, so 60 becomes 90, and
    // 0.3 gives 20, so 79 becomes 99. A full 0.9 would take 60 to 120, which is cut to 100.
    for (const Case& c : {Case{0, 60, 60}, Case{0.45f, 60, 90}, Case{0.9f, 60, 100}, Case{0.9f, 79, 100},
                          Case{0.15f, 70, 80}, Case{0.3f, 79, 99}})
        EXPECT_EQ(LoadingScene::LoadPercent(c.progress, c.f), c.shown) << c.progress << " " << c.f;
    for (int draw : {0, 19, 20, 9999}) {
        EXPECT_GE(LoadingScene::FakeCount(draw), 60);
        EXPECT_LE(LoadingScene::FakeCount(draw), 79);
    }
    // The results agree with 60 plus the remainder of the draw divided by 20: 9999 leaves 19 and
    // gives 79, while 40 leaves 0 and gives 60.
    EXPECT_EQ(LoadingScene::FakeCount(9999), 79);
    EXPECT_EQ(LoadingScene::FakeCount(40), 60);
}

}  // namespace
