/*
 * Plays a timed count first and only then starts the real scene load, whose progress continues
 * from where the count stopped. Start launches two coroutines, one for the caption and one for the
 * count and load. The drawn count ties the phases together: it sets the opening pause, the length
 * of the count and the base for LoadPercent.
 */
#include "game/screens/LoadingScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"

// For example, a draw of 137 leaves 17 and gives 77.
int LoadingScene::FakeCount(int draw) {
    return draw % 20 + 60;
}

int LoadingScene::LoadPercent(float loadProgress, int fakeCount) {
    // Halves go to the even neighbour, as the platform's rounding does.
    const int shown = static_cast<int>(std::nearbyint(loadProgress / 0.9f * 60.0f)) + fakeCount;
    // The load adds up to 60 on top of at least 60, so the sum can pass 100: count 70 with
    // progress 0.3 shows 90, and with 0.9 it would be 130.
    return std::min(shown, 100);
}

void LoadingScene::DeclareFields(engine::FieldList<LoadingScene>& f) {
    f.Ref("txtLoading", &LoadingScene::txtLoading);
    f.Ref("txtProgress", &LoadingScene::txtProgress);
    f.Ref("progress", &LoadingScene::progress);
    f.Ref("imgProgress", &LoadingScene::imgProgress);
}

void LoadingScene::Awake() {
    engine::Time::SetTargetFrameRate(60);
}

void LoadingScene::Start() {
    LoadLevel(kGameScene);
}

void LoadingScene::LoadLevel(int scene) {
    if (txtLoading) StartCoroutine(TextLoading());
    StartCoroutine(LoadAsyncGame(scene));
}

engine::IEnumerator LoadingScene::TextLoading() {
    static constexpr std::array<const char*, 4> kCaptions = {"Loading    ", "Loading .  ", "Loading .. ",
                                                             "Loading ..."};
    for (std::size_t i = 0;; i = (i + 1) % kCaptions.size()) {
        if (engine::Text* t = txtLoading.get()) t->text = kCaptions[i];
        co_yield engine::WaitForSeconds{0.1f};
    }
}

void LoadingScene::Show(int percent) {
    const float value = static_cast<float>(percent) / 100.0f;
    if (engine::Text* t = txtProgress.get()) t->text = std::to_string(percent) + "%";
    if (engine::Slider* s = progress.get()) s->SetValue(value);
    if (engine::Image* img = imgProgress.get()) img->fillAmount = value;
}

engine::IEnumerator LoadingScene::LoadAsyncGame(int scene) {
    Show(0);
    co_yield engine::WaitForSeconds{0.3f};
    const int f = FakeCount(engine::Random::Range(0, 10000));
    // A longer count gets a shorter pause: 0.8 s for 60 and 0.04 s for 79. The count must not
    // exceed 80, or the wait would turn negative.
    co_yield engine::WaitForSeconds{3.2f - 0.04f * static_cast<float>(f)};
    // Stops at f - 1, so a load progress of 0 continues the bar with f.
    for (int i = 0; i < f; ++i) {
        Show(i);
        co_yield engine::WaitForSeconds{0.03f};
    }
    co_yield engine::WaitForSeconds{0.5f};
    std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync(scene);
    // Activation is allowed from the start, so the scene switches as soon as it is loaded.
    op->allowSceneActivation = true;
    while (!op->isDone()) {
        Show(LoadPercent(op->progress(), f));
        co_yield nullptr;
    }
}
