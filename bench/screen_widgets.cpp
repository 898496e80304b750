// What the screen widgets add to a frame: a text laid out again with its letters bent along the
// curve, next to the same text laid out straight; and painting the pictures the screens make
// by code (a settings switch, the logo).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/UISetting.h"
#include "game/screens/widgets/LogoPicture.h"
#include "game/screens/widgets/LogoPng.h"
#include "game/screens/widgets/WarpTMP.h"

namespace {

engine::Text* MakeText(bool bent) {
    engine::GameObject* go = engine::GameObject::Create("Caption");
    engine::RectTransform::Of(go)->SetSizeDelta({900, 200});
    go->SetActive(false);
    auto* t = go->AddComponent<engine::Text>();
    t->text = "Break the stickman!";
    t->fontSize = 80;
    t->wrap = false;
    if (bent) go->AddComponent<WarpTMP>()->CurveScale = 30;
    go->SetActive(true);
    return t;
}

// One full layout per iteration: the text changes every time, as a caption that counts would.
void Layout(benchmark::State& state, bool bent) {
    engine::Loop::Reset();
    engine::Text* t = MakeText(bent);
    int n = 0;
    for (auto _ : state) {
        t->text = "Break the stickman " + std::to_string(++n % 10) + "!";
        benchmark::DoNotOptimize(t->ForceMeshUpdate().characterCount);
    }
    engine::Loop::Reset();
}

void BM_TextLayoutStraight(benchmark::State& state) {
    Layout(state, false);
}
BENCHMARK(BM_TextLayoutStraight);

void BM_TextLayoutBent(benchmark::State& state) {
    Layout(state, true);
}
BENCHMARK(BM_TextLayoutBent);

void BM_PaintSwitchPicture(benchmark::State& state) {
    bool on = false;
    for (auto _ : state) {
        on = !on;
        benchmark::DoNotOptimize(Zorvin::SwitchSprite(on, 120).get());
    }
}
BENCHMARK(BM_PaintSwitchPicture);

// Painting the logo, which the build does once (paint-logo), against reading the picture it
// made, which is what the loading scene pays.
void BM_PaintLogo(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(PaintLogo(512).get());
}
BENCHMARK(BM_PaintLogo)->Iterations(8)->Unit(benchmark::kMillisecond);

void BM_ReadBuiltLogo(benchmark::State& state) {
    for (auto _ : state) {
        engine::Texture2D tex(0, 0);
        benchmark::DoNotOptimize(tex.LoadImage(LogoPng()));
    }
}
BENCHMARK(BM_ReadBuiltLogo)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
