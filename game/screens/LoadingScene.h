#pragma once
// The simple loader of the loading scene: it starts by itself, shows a made-up progress count
// while it waits a moment, then loads the game scene and lets it replace the loading scene as
// soon as it is ready. Every display field may be empty; each update skips an empty one.
#include <string>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class LoadingScene : public engine::Component {
public:
    ENGINE_COMPONENT(LoadingScene)

    static constexpr int kGameScene = 1;

    engine::Ref<engine::Text> txtLoading;    // the animated "Loading" caption
    engine::Ref<engine::Text> txtProgress;   // "42%"
    engine::Ref<engine::Slider> progress;    // the bar
    engine::Ref<engine::Image> imgProgress;  // a second display, by fill amount

    // The count the bar goes up to before the real load, from a draw of 0..9999: 60 to 79.
    static int FakeCount(int draw);
    // The load progress (0..0.9 while loading) shown on top of the count, at most 100.
    static int LoadPercent(float loadProgress, int fakeCount);

    // Starts the caption and the load of `scene`.
    void LoadLevel(int scene);

    static void DeclareFields(engine::FieldList<LoadingScene>& f);
    void Awake() override;
    void Start() override;

private:
    engine::IEnumerator TextLoading();
    engine::IEnumerator LoadAsyncGame(int scene);
    // Shows `percent` as text and percent / 100 on the bar and the fill.
    void Show(int percent);
};
