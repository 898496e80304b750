#pragma once
// Scripted pointer and key input for tests and tools: events scheduled on frames (as
// Time::frameCount() counts them: the next frame is Time::frameCount() + 1) are fed to
// engine::Input during the input phase of that frame, in the order they were scheduled.
// Events for a frame that has already run are fed in the next frame. Positions are screen
// pixels with the origin at the bottom-left.
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"

namespace engine::InputInjector {

void Press(int frame, Vector2 screenPos);
void Move(int frame, Vector2 screenPos);
void Release(int frame, Vector2 screenPos);
// Press and release on consecutive frames.
void Tap(int frame, Vector2 screenPos);
// Presses at `from` on fromFrame, moves in `frames` equal steps on the following frames to
// `to` (reached on fromFrame + frames) and, with release, lets go there on that same frame.
void Drag(int fromFrame, Vector2 from, Vector2 to, int frames, bool release = true);
// Fingers on a touch screen, one per position, all down on `frame` and lifted on the next. They
// do not move the primary pointer.
void Touches(int frame, const std::vector<Vector2>& screenPositions);
// One finger event as the touch screen sends it: it is a touch, and the first finger down drives
// the pointer as the mouse does until it lifts (the window's finger events take the same path).
void Finger(int frame, int finger, TouchPhase phase, Vector2 screenPos);
// A finger put down at `from`, moved as Drag moves the pointer and, with lift, lifted at `to`.
void FingerDrag(int fromFrame, int finger, Vector2 from, Vector2 to, int frames, bool lift = true);
// A key by its SDL name in lower case ("escape", "a").
void Key(int frame, std::string key, bool down);

// Events not fed yet.
int pending();
void Clear();

}  // namespace engine::InputInjector
