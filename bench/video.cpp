// What a playing promotion clip costs the main thread per frame: a frame of an idle scene, and
// one in which a player shows the next picture of the generated 360 x 640 clip (one new picture
// every frame at its 15 pictures per second; the decoding runs on the player's worker, and a
// frame waits for it only when the picture due is not decoded yet).
#include <benchmark/benchmark.h>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/Paths.h"
#include "engine/VideoPlayer.h"

namespace {

void BM_IdleFrame(benchmark::State& state) {
    engine::Loop::Reset();
    engine::GameObject::Create("Idle");
    for (auto _ : state) engine::Loop::Frame(1.0 / 15);
    engine::Loop::Reset();
}
BENCHMARK(BM_IdleFrame);

void BM_FrameShowingTheNextPicture(benchmark::State& state) {
    engine::Loop::Reset();
    auto* player = engine::GameObject::Create("Video")->AddComponent<engine::VideoPlayer>();
    player->url = (engine::Paths::AssetsDir() / "promo/mossrocket/video.webm").string();
    player->Play();
    engine::Loop::Frame(1.0 / 15);
    const long before = player->frame();
    for (auto _ : state) engine::Loop::Frame(1.0 / 15);
    state.counters["pictures_per_frame"] =
        static_cast<double>(player->frame() - before) / static_cast<double>(state.iterations());
    engine::Loop::Reset();
}
BENCHMARK(BM_FrameShowingTheNextPicture);

}  // namespace

BENCHMARK_MAIN();
