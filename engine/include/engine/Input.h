#pragma once
// Pointer, touch and keyboard state for the current frame. Screen positions are in pixels of
// the game's screen with the origin at the BOTTOM-left (y grows upwards), whatever the window
// system uses. A backend (the SDL window, or an injector in headless runs) feeds the events
// through the Feed* functions during the input phase of the frame.
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

namespace Screen {
int width();
int height();
void SetSize(int width, int height);  // set by the window or the headless runner
// Resizes the game's window, leaving full screen first and entering it after when asked; a run
// without a window takes the size as its screen size. False, with the reason in `error`, when
// the window refused full screen (it keeps the new size).
bool SetResolution(int width, int height, bool fullScreen, std::string* error = nullptr);
}  // namespace Screen

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
struct Touch {
    int fingerId = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
};

namespace Input {
Vector2 mousePosition();
bool GetMouseButton(int button);      // held
bool GetMouseButtonDown(int button);  // went down this frame
bool GetMouseButtonUp(int button);    // went up this frame
// The fingers on the screen this frame, with those that lifted this frame. Without fingers
// (a mouse), a held or just released primary pointer counts as one touch.
int touchCount();
Touch GetTouch(int index);
// Keys by SDL key name in lower case ("a", "left ctrl", "escape", "f1").
bool GetKey(const std::string& key);
bool GetKeyDown(const std::string& key);
bool GetKeyUp(const std::string& key);

// Pointer events of this frame, in order, for the user-interface event system and the
// press-on-collider test. Each is one press, move or release of the primary pointer, or the
// end of a press that the system took away (Cancel: no click, no release over anything).
struct PointerEvent {
    enum Kind { Down, Move, Up, Cancel } kind;
    Vector2 position;
};
const std::vector<PointerEvent>& FramePointerEvents();

// Backends.
void BeginFrame();  // clears this frame's down/up flags and events
void FeedPointerDown(Vector2 screenPos);
void FeedPointerMove(Vector2 screenPos);
void FeedPointerUp(Vector2 screenPos);
// One finger of a touch screen; the primary pointer is fed separately.
void FeedTouch(int fingerId, TouchPhase phase, Vector2 screenPos);
void FeedKey(const std::string& key, bool down);
// Something came in front of the app and owns the pointer now (on a phone, another activity):
// a press under way ends at once for the app (the button reads up, the fingers Canceled) and is
// reported as a Cancel event at the start of the next frame's events; the moves and the
// release of that press are then not the app's. The next press is. Without a press, nothing.
void CancelPointer();
void Reset();
}  // namespace Input

}  // namespace engine
