#include "input/InputPump.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <deque>

#include "core/World.h"
#include "engine/Input.h"
#include "engine/InputInjector.h"
#include "engine/Loop.h"
#include "engine/Time.h"

namespace engine::input {
namespace {

struct Scheduled {
    int frame;
    enum Kind { Down, Move, Up, Key, Finger, FingerEvent } kind;
    Vector2 pos;
    std::string key;
    bool down = false;
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
};

void FeedFinger(std::int64_t finger, TouchPhase phase, Vector2 pos);

struct Pump final : Subsystem {
    // The clock starts again from frame 0: what was scheduled belongs to the old run.
    void Shutdown() override {
        queue.clear();
        fingerDown = false;
    }

    std::deque<Scheduled> queue;  // kept in frame order, stable within a frame
    SDL_Window* window = nullptr;
    std::function<void(const SDL_Event&)> other;
    std::int64_t finger = 0;
    bool fingerDown = false;

    void PumpInput() override {
        Input::BeginFrame();
        if (window) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                // F11 is the window's (fullscreen), not the game's.
                const bool windowKey = e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11;
                if ((windowKey || !Translate(e, window)) && other) other(e);
            }
        }
        const int now = Time::frameCount();
        while (!queue.empty() && queue.front().frame <= now) {
            const Scheduled s = queue.front();
            queue.pop_front();
            switch (s.kind) {
                case Scheduled::Down:
                    Input::FeedPointerDown(s.pos);
                    break;
                case Scheduled::Move:
                    Input::FeedPointerMove(s.pos);
                    break;
                case Scheduled::Up:
                    Input::FeedPointerUp(s.pos);
                    break;
                case Scheduled::Key:
                    Input::FeedKey(s.key, s.down);
                    break;
                case Scheduled::Finger:
                    Input::FeedTouch(s.finger, s.down ? TouchPhase::Began : TouchPhase::Ended, s.pos);
                    break;
                case Scheduled::FingerEvent:
                    FeedFinger(s.finger, s.phase, s.pos);
                    break;
            }
        }
    }
};

Pump& P() {
    static Pump p;
    return p;
}

// With frames 3, 5, 5, 8 queued, a new 5 lands just before the 8, so events of one frame play in
// the order they were scheduled.
void Schedule(Scheduled s) {
    Attach();
    auto& q = P().queue;
    // After every event of the same or an earlier frame.
    auto it =
        std::upper_bound(q.begin(), q.end(), s.frame, [](int f, const Scheduled& e) { return f < e.frame; });
    q.insert(it, std::move(s));
}

// A finger on the touch screen, from the window or the injector: the touch itself, and the first
// finger down drives the pointer exactly as the mouse does, until it lifts.
void FeedFinger(std::int64_t finger, TouchPhase phase, Vector2 pos) {
    Pump& p = P();
    Input::FeedTouch(static_cast<int>(finger), phase, pos);
    if (phase == TouchPhase::Began && !p.fingerDown) {
        p.fingerDown = true;
        p.finger = finger;
        Input::FeedPointerDown(pos);
    } else if (p.fingerDown && finger == p.finger) {
        if (phase == TouchPhase::Moved) {
            Input::FeedPointerMove(pos);
        } else if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
            p.fingerDown = false;
            Input::FeedPointerUp(pos);
        }
    }
}

// Window points to screen pixels with the origin at the bottom-left. With a picture of fixed
// shape in the window (a logical size), SDL has already made them the picture's pixels.
Vector2 ToScreen(SDL_Window* w, float x, float y) {
    if (SDL_Renderer* r = SDL_GetRenderer(w)) {
        int lw = 0, lh = 0;
        SDL_RenderGetLogicalSize(r, &lw, &lh);
        if (lw > 0 && lh > 0) return {x, static_cast<float>(Screen::height()) - y};
    }
    int ww = 1, wh = 1;
    SDL_GetWindowSize(w, &ww, &wh);
    const float sx = static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, ww));
    const float sy = static_cast<float>(Screen::height()) / static_cast<float>(std::max(1, wh));
    return {x * sx, static_cast<float>(Screen::height()) - y * sy};
}

// Gives lower case, so "Space" becomes "space". Injected key names skip this step and are fed as
// written.
std::string KeyName(SDL_Keycode k) {
    std::string s = SDL_GetKeyName(k);
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

void Attach() {
    // First of all subsystems: the physics' press test and the user interface read this
    // frame's pointer events in their own input phase, after the pump has fed them.
    auto& list = World::Get().subsystems;
    if (!list.empty() && list.front() == &P()) return;
    std::erase(list, static_cast<Subsystem*>(&P()));
    list.insert(list.begin(), &P());
}

void UseWindowEvents(SDL_Window* window, std::function<void(const SDL_Event&)> other) {
    Attach();
    P().window = window;
    P().other = std::move(other);
}

void DetachWindow() {
    P().window = nullptr;
    P().other = nullptr;
    // The lift of a finger held now may never be seen; left set, the flag would keep later fingers
    // from becoming the pointer.
    P().fingerDown = false;
}

bool Translate(const SDL_Event& e, SDL_Window* window) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; the mouse copies SDL makes of them are dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                Input::FeedPointerDown(
                    ToScreen(window, static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            else
                Input::FeedPointerUp(
                    ToScreen(window, static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            Input::FeedPointerMove(
                ToScreen(window, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Normalised to the picture (SDL maps them into a logical size), y down.
            const Vector2 pos{e.tfinger.x * static_cast<float>(Screen::width()),
                              (1 - e.tfinger.y) * static_cast<float>(Screen::height())};
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            FeedFinger(e.tfinger.fingerId, phase, pos);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) return true;
            Input::FeedKey(KeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            return true;
        default:
            return false;
    }
}

}  // namespace engine::input

namespace engine::InputInjector {
using input::Scheduled;

void Press(int frame, Vector2 pos) {
    input::Schedule({frame, Scheduled::Down, pos});
}
void Move(int frame, Vector2 pos) {
    input::Schedule({frame, Scheduled::Move, pos});
}
void Release(int frame, Vector2 pos) {
    input::Schedule({frame, Scheduled::Up, pos});
}
void Tap(int frame, Vector2 pos) {
    Press(frame, pos);
    Release(frame + 1, pos);
}
void Drag(int fromFrame, Vector2 from, Vector2 to, int frames, bool release) {
    frames = std::max(1, frames);
    Press(fromFrame, from);
    for (int i = 1; i <= frames; ++i)
        Move(fromFrame + i, Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    if (release) Release(fromFrame + frames, to);
}
void Touches(int frame, const std::vector<Vector2>& positions) {
    for (std::size_t i = 0; i < positions.size(); ++i)
        input::Schedule({frame, Scheduled::Finger, positions[i], {}, true, static_cast<int>(i)});
    for (std::size_t i = 0; i < positions.size(); ++i)
        input::Schedule({frame + 1, Scheduled::Finger, positions[i], {}, false, static_cast<int>(i)});
}
void Finger(int frame, int finger, TouchPhase phase, Vector2 pos) {
    input::Schedule({frame, Scheduled::FingerEvent, pos, {}, false, finger, phase});
}
void FingerDrag(int fromFrame, int finger, Vector2 from, Vector2 to, int frames, bool lift) {
    frames = std::max(1, frames);
    Finger(fromFrame, finger, TouchPhase::Began, from);
    for (int i = 1; i <= frames; ++i)
        Finger(fromFrame + i, finger, TouchPhase::Moved,
               Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    if (lift) Finger(fromFrame + frames, finger, TouchPhase::Ended, to);
}
void Key(int frame, std::string key, bool down) {
    input::Schedule({frame, Scheduled::Key, {}, std::move(key), down});
}
int pending() {
    return static_cast<int>(input::P().queue.size());
}
void Clear() {
    input::P().queue.clear();
}

}  // namespace engine::InputInjector
