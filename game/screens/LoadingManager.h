#pragma once
// The loader of the loading scene. It waits until LoadScene is called (the consent step's
// completion does that), then starts the mediation SDK and the ad-network SDK, loads the game
// scene behind a progress bar, waits until the monetization services are ready, shows the
// opening app-open advertisement when the pacing allows it, and lets the game scene replace the
// loading scene.
//
// The bar fills in two phases: up to a drawn share p (0.08 to 0.58) in a hundred steps, then
// with the scene load's own progress (it may drop back when the load is slower than the bar).
// The bar never shows less than 0.08; the fill image starts from 0. Every display field may be
// empty; each update skips an empty one.
#include <string>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class LoadingManager : public engine::Component {
    ENGINE_COMPONENT(LoadingManager)
public:
    static inline engine::Ref<LoadingManager> instance;
    static constexpr int kGameScene = 1;
    // The app-open wait: at most this many polls of 0.01 s.
    static constexpr int kAppOpenPolls = 600;

    engine::Ref<engine::Text> txtLoading;     // the animated "Loading" caption
    engine::Ref<engine::Text> txtProgress;    // "42%"
    engine::Ref<engine::Slider> progress;     // the bar
    engine::Ref<engine::Image> progessValue;  // a second display, by fill amount

    // Starts both advertising SDKs and the load of the game scene.
    void LoadScene();

    // Shows `v`: the bar at least 0.08, the fill `v`, the percentage without decimals.
    void Show(float v);
    // The percentage caption of a shown value ("42%").
    static std::string Percent(float v);

    static void DeclareFields(engine::FieldList<LoadingManager>& f);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::IEnumerator TextLoading();
    engine::IEnumerator LoadAsyncGame(int scene);
};
