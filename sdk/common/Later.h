#pragma once
// Completions of the stand-ins arrive as a real SDK's do: later, on the main thread, never
// inside the call that asked. Later queues a callback for the next frame (or after some real
// seconds); a runner object that survives scene changes calls it, so a completion still comes
// while a scene is being replaced.
#include <functional>

namespace sdk {

void Later(std::function<void()> fn, float realSeconds = 0);

}  // namespace sdk
