#pragma once
// The app's activity as the advertising SDKs see it: a full-screen advertisement is another
// activity that opens over the app, which goes to the background (engine::Application::
// EnterBackground: focus lost, paused, no frame of the game, sound paused), and the app comes
// back to the foreground when it closes. The window being minimised and restored does the same.
// Listeners hear every change, in order, on the main thread.
#include <cstddef>
#include <functional>

namespace sdk::ads::Activity {

// A full-screen advertisement covers the app / has closed. Covers nest: the app is in the
// foreground again when the last one has closed (and the window is not minimised). A cover
// takes the pointer from the app: a press under way ends for it (engine::Input::CancelPointer).
void Cover();
void Uncover();
bool foreground();
// How many full-screen advertisements cover the app now.
int covers();

// `listener(true)` when the app comes to the foreground, `(false)` when it leaves it.
std::size_t Listen(std::function<void(bool foreground)> listener);
void Unlisten(std::size_t id);

// Forgets listeners and uncovers the app (tests; the SDKs' reset).
void Reset();

}  // namespace sdk::ads::Activity
