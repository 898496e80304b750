#pragma once
// Short vibration pulses: a rumble on a haptic device or a game controller when one is
// connected and the window runner enabled them; otherwise nothing, except the record of calls.
#include <vector>

namespace engine::Haptics {

void Vibrate(int milliseconds);
// Whether a device to rumble was found.
bool Available();
// Looks for a haptic device or controller (the window runner calls it); headless runs never do.
void OpenDevice();
void CloseDevice();

// Every Vibrate since the last ClearRecorded, in milliseconds.
const std::vector<int>& Recorded();
void ClearRecorded();

}  // namespace engine::Haptics
