/*
 * Runs the start-up sequence as a coroutine that loads the game scene in the background and holds
 * its activation until the rest is done. LoadScene starts the advertising SDKs first, then the
 * caption loop and the load. LoadAsyncGame moves the bar, waits for the connectivity, remote
 * config and bridge objects, may show the app-open advertisement, and releases the scene as its
 * last act. Objects reached through instance references are looked up again after waits, since
 * they can change between frames.
 */
#include "game/screens/LoadingManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/services/adapters/AdmobController.h"
#include "game/services/adapters/MaxManager.h"
#include "game/services/bridge/BridgeController.h"
#include "game/services/bridge/RemoteConfig.h"
#include "game/services/connectivity/ConnectInternetManager.h"

using Brisalt::ConnectInternetManager;
using Brisalt::Bridge::BridgeController;
using Brisalt::Bridge::RemoteConfig;

void LoadingManager::DeclareFields(engine::FieldList<LoadingManager>& f) {
    f.Ref("txtLoading", &LoadingManager::txtLoading);
    f.Ref("txtProgress", &LoadingManager::txtProgress);
    f.Ref("progress", &LoadingManager::progress);
    f.Ref("progessValue", &LoadingManager::progessValue);
}

// The first loader keeps the slot and a later one destroys itself. OnDestroy compares before
// clearing, so the duplicate's end leaves the first one registered.
void LoadingManager::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(this);
        return;
    }
    instance = this;
}

void LoadingManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void LoadingManager::Start() {
    // The game's window keeps the screen awake by itself.
    engine::Time::SetTargetFrameRate(60);
    if (engine::Text* t = txtProgress.get()) t->text = "0%";
    if (engine::Slider* s = progress.get()) s->SetValue(0.08f);
    if (engine::Image* img = progessValue.get()) img->fillAmount = 0;
}

// Rounds to the nearest whole percent: 0.426 gives "43%", and 0.996 already gives "100%".
std::string LoadingManager::Percent(float v) {
    return std::to_string(static_cast<int>(std::lround(v * 100))) + "%";
}

// Only the bar has the lower limit: Show(0.03) sets the bar to 0.08 but the fill to 0.03 and the
// text to "3%".
void LoadingManager::Show(float v) {
    if (engine::Slider* s = progress.get()) s->SetValue(std::max(v, 0.08f));
    if (engine::Image* img = progessValue.get()) img->fillAmount = v;
    if (engine::Text* t = txtProgress.get()) t->text = Percent(v);
}

void LoadingManager::LoadScene() {
    BridgeController* hub = BridgeController::instance.get();
    // The casts pick out the concrete services; with no hub, or another kind of service in the
    // slot, that SDK is skipped and the load still starts.
    if (auto* max = hub ? dynamic_cast<TolviMobileAds::MaxManager*>(hub->AdsManager.get()) : nullptr)
        max->InitializedMax();
    if (auto* admob = hub ? dynamic_cast<TolviMobileAds::AdmobController*>(hub->Admob.get()) : nullptr)
        admob->InitializeAds();
    if (txtLoading) StartCoroutine(TextLoading());
    StartCoroutine(LoadAsyncGame(kGameScene));
}

// Loops without an end and stops with the component. The captions are padded to equal length, and
// a full round takes 2.4 s.
engine::IEnumerator LoadingManager::TextLoading() {
    static constexpr std::array<const char*, 4> kCaptions = {"Loading   ", "Loading.  ", "Loading.. ",
                                                             "Loading..."};
    for (std::size_t i = 0;; i = (i + 1) % kCaptions.size()) {
        if (engine::Text* t = txtLoading.get()) t->text = kCaptions[i];
        co_yield engine::WaitForSeconds{0.6f};
    }
}

engine::IEnumerator LoadingManager::LoadAsyncGame(int scene) {
    std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync(scene);
    // With activation held back the load stops at 0.9, which is why the loop below ends there and
    // does not wait for isDone.
    op->allowSceneActivation = false;
    const float p = engine::Random::Range(0.08f, 0.58f);
    // A timed phase, independent of the real load: with p = 0.5, step 50 shows 25% and step 100
    // shows 50%.
    for (int i = 0; i <= 100; ++i) {
        Show(p * static_cast<float>(i) / 100);
        co_yield engine::WaitForSeconds{0.01f};
    }
    // The body runs before the test, so the real progress is shown at least once even when the
    // load is already at 0.9.
    do {
        // The load's own progress, as it is: it may be below what the first phase showed.
        const float v = op->progress();
        if (engine::Slider* s = progress.get()) s->SetValue(v);
        if (engine::Image* img = progessValue.get()) img->fillAmount = v;
        if (engine::Text* t = txtProgress.get()) t->text = Percent(v);
        co_yield nullptr;
    } while (op->progress() < 0.9f);
    if (engine::Slider* s = progress.get()) s->SetValue(0.99f);
    if (engine::Image* img = progessValue.get()) img->fillAmount = 0.99f;
    if (engine::Text* t = txtProgress.get()) t->text = "99%";

    // The advertisement decision below reads all three objects, so it has to come after these
    // waits. They have no time limit: the bar stays at 99% until each condition holds.
    co_yield engine::WaitUntil{[] { return static_cast<bool>(ConnectInternetManager::instance); }};
    co_yield engine::WaitUntil{[] { return static_cast<bool>(RemoteConfig::instance); }};
    co_yield engine::WaitUntil{
        [] { return BridgeController::instance && BridgeController::instance->isCheckFirebase; }};

    const bool online = ConnectInternetManager::instance && ConnectInternetManager::instance->isOnline;
    engine::Debug::Log(std::string("isOnline: ") + (online ? "True" : "False"));
    BridgeController* hub = BridgeController::instance.get();
    if (online && hub && hub->CanShowAOA()) {
        const int amountOpen = engine::PlayerPrefs::GetInt("Amount_Open", 0);
        engine::Debug::Log("Amount_Open : " + std::to_string(amountOpen) +
                           "   CountShowAOA : " + std::to_string(hub->CountShowAOA()));
        // The stored count must reach the threshold: with a threshold of 3, counts 0 to 2 skip the
        // advertisement and 3 shows it.
        if (amountOpen >= hub->CountShowAOA()) {
            co_yield engine::WaitUntil{
                [] { return BridgeController::instance && BridgeController::instance->Admob; }};
            // Polls until the ad request has finished. The limit of 600 polls at 0.01 s, about 6 s
            // or more, keeps a slow or failed request from holding up the game.
            for (int poll = 1; poll <= kAppOpenPolls; ++poll) {
                hub = BridgeController::instance.get();
                auto* admob =
                    hub ? dynamic_cast<TolviMobileAds::AdmobController*>(hub->Admob.get()) : nullptr;
                if (admob && admob->isDoneRequest) {
                    // A non-null admob implies a non-null hub. The pacing is read again because
                    // its values may have changed during the wait.
                    if (engine::PlayerPrefs::GetInt("Amount_Open", 0) >= hub->CountShowAOA())
                        admob->ShowAppOpenAd("opengame_aoa");
                    break;
                }
                if (poll == kAppOpenPolls) {
                    engine::Debug::Log("TIME OUT!");
                    break;
                }
                co_yield engine::WaitForSeconds{0.01f};
            }
        }
    }

    // Ten short steps from 0.99 to 0.9909; the text stays at "99%" throughout.
    for (int j = 0; j < 10; ++j) {
        Show(0.99f + 0.01f * static_cast<float>(j) / 100);
        co_yield engine::WaitForSeconds{0.01f};
    }
    engine::Debug::Log("Active!");
    // Must stay last: the game scene now replaces this one, and this coroutine goes with it.
    op->allowSceneActivation = true;
}
