#include "app/Termination.h"

#include <unistd.h>

#include <csignal>

#include "engine/Log.h"
#include "render/RenderSystem.h"

// Xlib last: its macros (Bool, Status, None) would rewrite the engine's own names.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace engine::app {
namespace {

volatile std::sig_atomic_t stopSignal = 0;
struct sigaction previousTerm {
}, previousInt{};
bool caught = false;

void OnStopSignal(int signal) {
    if (stopSignal != 0) {
        // Asked again while shutting down: the default action, now.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    stopSignal = signal;
}

// Seconds a shutdown after a lost display may take before the process is ended anyway.
constexpr unsigned kDisplayLostGrace = 10;
volatile std::sig_atomic_t displayLost = 0;

int OnDisplayLost(Display*) {
    if (!displayLost) {
        displayLost = 1;
        render::WindowLost();
        Debug::LogError("the connection to the display was lost; the game ends");
        // Nothing should block from here on; if something does, the process still ends.
        ::alarm(kDisplayLostGrace);
    }
    return 0;
}

// Called by Xlib after the handler above; returning keeps the process alive for the loop to end.
void KeepRunning(Display*, void*) {}

}  // namespace

void CatchSignals() {
    if (caught) return;
    caught = true;
    stopSignal = 0;
    struct sigaction a {};
    a.sa_handler = OnStopSignal;
    sigemptyset(&a.sa_mask);
    a.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &a, &previousTerm);
    sigaction(SIGINT, &a, &previousInt);
}

void ReleaseSignals() {
    if (!caught) return;
    caught = false;
    sigaction(SIGTERM, &previousTerm, nullptr);
    sigaction(SIGINT, &previousInt, nullptr);
}

int StopSignal() {
    return stopSignal;
}

void WatchDisplay(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    XSetIOErrorHandler(OnDisplayLost);
    XSetIOErrorExitHandler(info.info.x11.display, KeepRunning, nullptr);
}

bool DisplayLost() {
    return displayLost != 0;
}

void ResetDisplayWatch() {
    displayLost = 0;
}

}  // namespace engine::app
