#pragma once
// A stand-in's answer on the frame clock: `fn` runs on the main thread in the first frame after
// this one once `realSeconds` of real time have passed (0: the next frame), from a runner object
// that survives scene changes. No thread is involved, so a test that steps frames sees every
// answer at the same frame each run. What is queued is dropped with the scene objects (the
// loop's reset), and with `alive` when given (the stand-in was reset), never run late.
#include <functional>
#include <memory>

namespace sdk {

void After(float realSeconds, std::function<void()> fn);
void After(float realSeconds, std::function<void()> fn, const std::shared_ptr<int>& alive);
// How many queued answers are already due, so the next frame runs them (tests settle on it).
int AnswersDue();

}  // namespace sdk
