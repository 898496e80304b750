// User-interface costs per frame and per press: hit tests over a long level list against a
// small menu; layout of the list when a setting of its grid changed (all of it), when it
// scrolled (its content moved: only the way down to it) and when nothing changed; and text
// layout against reading a cached layout.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
// Builds small interface trees in code and times hit tests, canvas updates and text layout on
// them. The list benchmarks share one scrolling grid, built with 5 or 108 entries, so their costs
// can be compared by size and by what changed. Building happens before the timed loop, which then
// alters at most one property per iteration before asking for the work. Loop::Reset comes before
// each tree is built and again after the loop, to keep the benchmarks apart.
RectTransform* NewRect(const std::string& name, Transform* parent, Vector2 size) {
    auto* rt = RectTransform::Of(GameObject::Create(name, parent));
    rt->SetSizeDelta(size);
    return rt;
}

// A screen of `entries` buttons, each with a picture and a caption, in a scrolling grid.
RectTransform* BuildList(int entries) {
    Loop::Reset();
    Screen::SetSize(1080, 1920);
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    RectTransform* view = NewRect("view", root->transform(), {1000, 1600});
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<RectMask2D>();
    // The height starts at 0 because the ContentSizeFitter below takes it from the grid. With 108
    // entries the 36 rows of cells alone need 13680 against the view's 1600; with 5, two rows need
    // 760.
    RectTransform* content = NewRect("content", view->transform(), {1000, 0});
    // Anchors and pivot share the top centre, so the content grows downwards as rows are added and
    // its top edge stays put.
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {300, 380};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // Three cells of 300 take 900 of the 1000 width.
    grid->constraintCount = 3;
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < entries; ++i) {
        RectTransform* e = NewRect("entry" + std::to_string(i), content->transform(), {300, 380});
        e->gameObject()->AddComponent<Image>();
        e->gameObject()->AddComponent<Button>();
        NewRect("preview", e->transform(), {260, 260})->gameObject()->AddComponent<Image>();
        auto* t = NewRect("name", e->transform(), {280, 60})->gameObject()->AddComponent<Text>();
        t->text = "Level " + std::to_string(i + 1);
    }
    view->gameObject()->AddComponent<ScrollRect>()->content = content;
    // Pays for the first layout here, outside the timed loops, and gives the hit tests finished
    // positions to work on.
    Canvas::ForceUpdateCanvases();
    return content;
}

void BM_RaycastList(benchmark::State& state) {
    BuildList(static_cast<int>(state.range(0)));
    // The same point for both list sizes, halfway across the 1080 wide screen, so the entry count
    // is what differs.
    for (auto _ : state) benchmark::DoNotOptimize(EventSystem::RaycastAll({540, 1500}));
    Loop::Reset();
}
BENCHMARK(BM_RaycastList)->Arg(5)->Arg(108);

void BM_LayoutList(benchmark::State& state) {
    RectTransform* content = BuildList(static_cast<int>(state.range(0)));
    auto* grid = content->GetComponent<GridLayoutGroup>();
    for (auto _ : state) {
        // Switches between 0 and 1 so that every iteration brings a real change, without the
        // spacing growing over a long run.
        grid->spacing.y = grid->spacing.y == 0 ? 1.0f : 0.0f;
        Canvas::ForceUpdateCanvases();
    }
    Loop::Reset();
}
BENCHMARK(BM_LayoutList)->Arg(5)->Arg(108);

void BM_LayoutScrolledList(benchmark::State& state) {
    RectTransform* content = BuildList(static_cast<int>(state.range(0)));
    float y = 0;
    for (auto _ : state) {
        y = y == 0 ? 1.0f : 0.0f;
        // Moves the content by one unit and back, leaving the grid's own settings and the entries
        // untouched.
        content->SetAnchoredPosition({0, y});
        Canvas::ForceUpdateCanvases();
    }
    Loop::Reset();
}
BENCHMARK(BM_LayoutScrolledList)->Arg(5)->Arg(108);

void BM_LayoutUnchangedList(benchmark::State& state) {
    BuildList(static_cast<int>(state.range(0)));
    // Nothing is altered between calls, so this is the floor for the two benchmarks above.
    for (auto _ : state) Canvas::ForceUpdateCanvases();
    Loop::Reset();
}
BENCHMARK(BM_LayoutUnchangedList)->Arg(5)->Arg(108);

void BM_TextLayout(benchmark::State& state) {
    Loop::Reset();
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    auto* t = NewRect("notice", root->transform(), {800, 200})->gameObject()->AddComponent<Text>();
    t->text = "Ad is not ready!";
    // The first argument chooses a forced layout or a plain read, the second best fit: {1, 1} is a
    // forced layout with best fit on.
    t->bestFit = state.range(1) != 0;
    const bool force = state.range(0) != 0;
    // Taking addresses avoids copying the layout result into the measurement; the call behind the
    // address is what is timed.
    for (auto _ : state) benchmark::DoNotOptimize(force ? &t->ForceMeshUpdate() : &t->textInfo());
    Loop::Reset();
}
BENCHMARK(BM_TextLayout)->Args({0, 0})->Args({1, 0})->Args({1, 1});
}  // namespace

BENCHMARK_MAIN();
