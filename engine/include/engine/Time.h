#pragma once
// The frame clock. Game time is scaled by timeScale; unscaled and real time are not.
// In headless runs every value comes from the virtual clock of the loop.
namespace engine::Time {

float time();                  // game time since start, seconds
float deltaTime();             // game time of this frame (0 while timeScale is 0)
float unscaledTime();          // unscaled time since start
float unscaledDeltaTime();     // unscaled time of this frame
float realtimeSinceStartup();  // real (virtual-clock) time since start
float fixedDeltaTime();        // the physics step, 0.02 s
float fixedTime();             // game time of the last physics step
int frameCount();
float timeScale();
void SetTimeScale(float scale);
int targetFrameRate();  // -1: as fast as the display allows
void SetTargetFrameRate(int fps);

}  // namespace engine::Time
