/*
 * Lets UI tests build a small scene and step the engine by hand. The builders hang widgets under a
 * canvas, and the gesture helpers all pass through Frame, which feeds input and then runs one loop
 * step of fixed length, so results don't depend on real time. Recorders attached with Record write
 * into one log shared by the fixture, which keeps the order of events across objects. A derived
 * fixture that overrides SetUp has to call this one first, since it creates the world and the
 * event system.
 */
#pragma once
// A portrait screen with an event system, builders for canvases and widgets, and pointer input
// fed frame by frame the way a window backend feeds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Loop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/WorldTest.h"

namespace uitest {

using namespace engine;

// Writes every pointer event its object handles as "<object>:<event>".
struct Recorder : Component,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler {
    ENGINE_COMPONENT(Recorder)
    std::vector<std::string>* log = nullptr;
    // Filled by drag events only, one entry for each, whether or not a log is attached.
    std::vector<Vector2> dragDeltas;
    void Note(const char* what) {
        // Without a log the event is handled but not written down. A click on an object named
        // "play" is noted as "play:click".
        if (log) log->push_back(gameObject()->name() + ":" + what);
    }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin-drag"); }
    void OnDrag(PointerEventData& e) override {
        Note("drag");
        dragDeltas.push_back(e.delta);
    }
    void OnEndDrag(PointerEventData&) override { Note("end-drag"); }
};

class UiTest : public test_support::WorldTest {
protected:
    // Durations in tests turn into frame counts through this: 0.2 seconds are 12 frames.
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        WorldTest::SetUp();
        events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }

    Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0, float match = 0) {
        GameObject* go = GameObject::Create(name);
        auto* canvas = go->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        go->AddComponent<CanvasScaler>()->matchWidthOrHeight = match;
        return canvas;
    }
    // The parent must not be null. The size is added to the box the anchors span: with the default
    // point anchors it is the full size, while anchors from {0, 0} to {1, 1} with a zero size fill
    // the parent.
    static RectTransform* MakeRect(const std::string& name, Component* parent, Vector2 anchoredPosition,
                                   Vector2 size, Vector2 anchorMin = {0.5f, 0.5f},
                                   Vector2 anchorMax = {0.5f, 0.5f}) {
        GameObject* go = GameObject::Create(name, parent->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(anchoredPosition);
        return rt;
    }
    static Image* MakeImage(const std::string& name, Component* parent, Vector2 anchoredPosition,
                            Vector2 size, Color color = Color::white()) {
        auto* image = MakeRect(name, parent, anchoredPosition, size)->gameObject()->AddComponent<Image>();
        image->color = color;
        return image;
    }
    static Image* MakeFullScreen(const std::string& name, Component* parent) {
        auto* image = MakeRect(name, parent, {}, {}, {0, 0}, {1, 1})->gameObject()->AddComponent<Image>();
        // Covers the parent without showing until a test gives it a colour.
        image->color = Color::clear();
        return image;
    }
    Recorder* Record(Component* c) {
        auto* r = c->gameObject()->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }
    Button* MakeButton(const std::string& name, Component* parent, Vector2 anchoredPosition, Vector2 size,
                       int* clicks) {
        Image* image = MakeImage(name, parent, anchoredPosition, size);
        auto* b = image->gameObject()->AddComponent<Button>();
        // The listener keeps the caller's pointer, so the counter must live as long as the button
        // can be clicked. Null means no counting.
        if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    // One frame in which the backend delivered these pointer events.
    static void Frame(const std::vector<Input::PointerEvent>& pointer = {}) {
        // Has to come before the feeding, so that the events count as this frame's input when the
        // loop runs. They are fed in the order given.
        Input::BeginFrame();
        for (const auto& e : pointer) {
            if (e.kind == Input::PointerEvent::Down) Input::FeedPointerDown(e.position);
            if (e.kind == Input::PointerEvent::Move) Input::FeedPointerMove(e.position);
            if (e.kind == Input::PointerEvent::Up) Input::FeedPointerUp(e.position);
        }
        Loop::Frame(kFrame);
    }
    static void Idle(int frames) {
        for (int i = 0; i < frames; ++i) Frame();
    }
    static void Press(Vector2 p) { Frame({{Input::PointerEvent::Down, p}}); }
    static void MoveTo(Vector2 p) { Frame({{Input::PointerEvent::Move, p}}); }
    static void Release(Vector2 p) { Frame({{Input::PointerEvent::Up, p}}); }
    // Takes two frames, so the press has been handled before the release arrives.
    static void Tap(Vector2 p) {
        Press(p);
        Release(p);
    }
    // Press, move in `steps` frames, release (at the end point unless told not to).
    static void Drag(Vector2 from, Vector2 to, int steps, bool release = true) {
        Press(from);
        // The first move already covers one step: from 800 to 1100 in 6 steps the pointer goes to
        // 850, 900 and so on up to 1100. The cast keeps the division from dropping the fraction.
        for (int i = 1; i <= steps; ++i) MoveTo(Vector2::Lerp(from, to, static_cast<float>(i) / steps));
        // The release takes a frame of its own at the end point. Without it the pointer stays
        // down, and the test has to call Release itself.
        if (release) Release(to);
    }

    EventSystem* events = nullptr;
    std::vector<std::string> log;
};

}  // namespace uitest
