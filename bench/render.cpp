// The cost of an offscreen frame at the game's 1080 x 1920: a background alone, then scenes of
// rectangles, round shapes, heads (the most detailed drawable), particles and world texts, so
// each kind can be priced against the empty frame and against a plain rectangle.
#include <benchmark/benchmark.h>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Rendering.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextRenderer.h"
#include "engine/Transform.h"
#include "game/data/art/Art.h"

namespace engine {
namespace {

enum Kind { kNone, kRectangles, kCircles, kHeads, kParticles, kTexts };

void Scene(Kind kind, int n) {
    Loop::Reset();
    Random::InitState(3);
    Screen::SetSize(1080, 1920);
    Rendering::UseOffscreen();
    Zorvin::RegisterArt();  // the heads are the game's
    GameObject* cam = GameObject::Create("cam");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 9.6f;
    for (int i = 0; i < n; ++i) {
        const Vector3 at{Random::Range(-5.0f, 5.0f), Random::Range(-9.0f, 9.0f), 0};
        GameObject* g = GameObject::Create("thing");
        g->transform()->SetPosition(at);
        g->transform()->SetEulerZ(Random::Range(0.0f, 360.0f));
        switch (kind) {
            case kRectangles:
            case kCircles: {
                auto* r = g->AddComponent<SpriteRenderer>();
                r->sprite = kind == kRectangles ? Sprite::Rectangle({1, 0.6f}) : Sprite::Circle(0.8f);
                r->color = Color(0.3f, 0.6f, 0.9f);
                break;
            }
            case kHeads: {
                auto* h = g->AddComponent<SkeletonAnimation>();
                h->skeleton.SetSkin(i % 2 ? "spiderman" : "luffy");
                h->state.SetAnimation(0, "z-01-1-be", true);
                break;
            }
            case kParticles: {
                auto* p = g->AddComponent<ParticleSystem>();
                p->rateOverTime = 0;
                p->startLifetime = 100;
                p->Emit(100);
                break;
            }
            case kTexts: {
                auto* t = g->AddComponent<TextRenderer>();
                t->text = "Level " + std::to_string(i);
                break;
            }
            case kNone:
                break;
        }
    }
}

void BM_OffscreenFrame(benchmark::State& state) {
    const auto kind = static_cast<Kind>(state.range(0));
    const int n = static_cast<int>(state.range(1));
    Scene(kind, n);
    Loop::Frame(1.0 / 60);  // text and textures are made in the first frame
    for (auto _ : state) Loop::Frame(1.0 / 60);
    state.counters["triangles"] = static_cast<double>(Rendering::lastFrameStats().triangles);
    Loop::Reset();
    Rendering::UseNull();
}

BENCHMARK(BM_OffscreenFrame)
    ->ArgNames({"kind", "n"})
    ->Args({kNone, 0})
    ->Args({kRectangles, 100})
    ->Args({kCircles, 100})
    ->Args({kHeads, 100})
    ->Args({kParticles, 10})  // 1000 particles
    ->Args({kTexts, 100})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
BENCHMARK_MAIN();
