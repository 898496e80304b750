#pragma once
// Ends that come from outside the game: SIGTERM or SIGINT, and the X display going away.
//
// A first SIGTERM or SIGINT only raises a flag; the frame under way finishes and the program
// shuts down in order (a second one ends the process at once, as if it were not caught). A lost
// display is reported by Xlib from inside whatever call found it: the handler raises a flag,
// the game draws no more, and the loop ends after the frame. Xlib's own handler would instead
// call exit() there, running the static destructors under the feet of the frame.
struct SDL_Window;

namespace engine::app {

// Installs the signal handlers until ReleaseSignals (the handlers found are put back).
void CatchSignals();
void ReleaseSignals();
// The signal that asked the program to stop, or 0.
int StopSignal();

// Watches the window's X connection (nothing for other video drivers).
void WatchDisplay(SDL_Window* window);
bool DisplayLost();
// Forgets a loss (tests).
void ResetDisplayWatch();

}  // namespace engine::app
