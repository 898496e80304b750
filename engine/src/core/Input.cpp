/*
 * Collects fed pointer, touch and key input into one shared state that the query functions read.
 * BeginFrame has to run before a frame's events are fed, because it clears the presses, releases
 * and event list of the frame before. The pointer stands in as a single touch while no fingers are
 * known. CancelPointer takes a press away: the Cancel event follows in the next BeginFrame, and
 * the rest of that gesture is dropped.
 */
#include "engine/Input.h"

#include <algorithm>
#include <set>
#include <utility>

namespace engine {

namespace {
struct State {
    int width = 1080, height = 1920;
    Vector2 mouse;
    bool held = false, down = false, up = false;
    // A press was taken away: its Cancel is still to be reported / its moves and release are
    // not the app's.
    bool cancelDue = false, cancelled = false;
    std::vector<Input::PointerEvent> events;
    std::vector<Touch> fingers;  // in the order they went down
    std::set<std::string> keys, keysDown, keysUp;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

namespace Screen {
int width() {
    return S().width;
}
int height() {
    return S().height;
}
void SetSize(int w, int h) {
    // Kept at 1 or more, so dividing by a screen side is defined.
    S().width = std::max(1, w);
    S().height = std::max(1, h);
}
}  // namespace Screen

namespace Input {
Vector2 mousePosition() {
    return S().mouse;
}
bool GetMouseButton(int button) {
    return button == 0 && S().held;
}
bool GetMouseButtonDown(int button) {
    return button == 0 && S().down;
}
bool GetMouseButtonUp(int button) {
    return button == 0 && S().up;
}
int touchCount() {
    if (!S().fingers.empty()) return static_cast<int>(S().fingers.size());
    // The release frame still counts as one touch, so its Ended phase can be read.
    return S().held || S().up ? 1 : 0;
}
Touch GetTouch(int index) {
    const auto& fingers = S().fingers;
    if (!fingers.empty())
        return index >= 0 && index < static_cast<int>(fingers.size())
                   ? fingers[static_cast<std::size_t>(index)]
                   : Touch{};
    Touch t;
    if (index != 0) return t;
    t.position = S().mouse;
    // A press and release fed in the same frame read as Began.
    t.phase = S().down ? TouchPhase::Began : (S().up ? TouchPhase::Ended : TouchPhase::Moved);
    return t;
}
bool GetKey(const std::string& key) {
    return S().keys.count(key) != 0;
}
bool GetKeyDown(const std::string& key) {
    return S().keysDown.count(key) != 0;
}
bool GetKeyUp(const std::string& key) {
    return S().keysUp.count(key) != 0;
}
const std::vector<PointerEvent>& FramePointerEvents() {
    return S().events;
}

void BeginFrame() {
    S().down = S().up = false;
    S().events.clear();
    if (S().cancelDue) S().events.push_back({PointerEvent::Cancel, S().mouse});
    S().cancelDue = false;
    // A finger that ended stays readable for the frame it ended in and is removed here.
    std::erase_if(S().fingers, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // Fingers with no new event this frame stay Stationary; FeedTouch overwrites the phase of the
    // others.
    for (Touch& t : S().fingers) t.phase = TouchPhase::Stationary;
    S().keysDown.clear();
    S().keysUp.clear();
}
void FeedPointerDown(Vector2 p) {
    S().cancelled = false;
    S().mouse = p;
    S().held = true;
    S().down = true;
    S().events.push_back({PointerEvent::Down, p});
}
void FeedPointerMove(Vector2 p) {
    if (S().cancelled) return;
    S().mouse = p;
    S().events.push_back({PointerEvent::Move, p});
}
void FeedPointerUp(Vector2 p) {
    // Swallows the one release that belongs to a cancelled press and clears the mark. A new press
    // clears it too.
    if (std::exchange(S().cancelled, false)) return;
    S().mouse = p;
    S().held = false;
    S().up = true;
    S().events.push_back({PointerEvent::Up, p});
}
void FeedTouch(int fingerId, TouchPhase phase, Vector2 p) {
    auto& fingers = S().fingers;
    auto it = std::find_if(fingers.begin(), fingers.end(),
                           [fingerId](const Touch& t) { return t.fingerId == fingerId; });
    if (it == fingers.end()) {
        if (phase != TouchPhase::Began) return;  // a finger that went down before a reset
        fingers.push_back({fingerId, p, phase});
        return;
    }
    it->position = p;
    it->phase = phase;
}
void FeedKey(const std::string& key, bool down) {
    if (down) {
        // A key already held is not inserted again, so key repeat gives no second keysDown.
        if (S().keys.insert(key).second) S().keysDown.insert(key);
    } else if (S().keys.erase(key)) {
        S().keysUp.insert(key);
    }
}
void CancelPointer() {
    for (Touch& t : S().fingers) t.phase = TouchPhase::Canceled;
    // With no press held there is nothing to report, though fingers are cancelled either way.
    if (!S().held) return;
    S().held = false;
    S().cancelDue = true;
    S().cancelled = true;
}
// Drops held keys, fingers and pending events; only the screen size survives.
void Reset() {
    const int w = S().width, h = S().height;
    S() = State{};
    S().width = w;
    S().height = h;
}
}  // namespace Input

}  // namespace engine
