#pragma once
// Short vibration pulses of the device, honouring the player's vibration setting. The pulse goes
// to the engine's haptics (a rumble device when the window runner found one, else nothing);
// while vibration is off in the player store, or no store exists to say it is on, nothing is sent.
class Vibration {
public:
    // A pulse of `milliseconds`; zero or less sends nothing.
    static void Vibrate(int milliseconds);
};
