#pragma once
// How frames are drawn, chosen once by the program runner (engine::App):
//   Null       nothing is drawn (plain headless runs and tests; the default);
//   Offscreen  drawn by software into memory at engine::Screen's size (headless screenshots);
//   Window     drawn into the game's window.
// Offscreen and window frames go through the same drawing code.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Texture2D.h"

namespace engine::Rendering {

enum class Mode { Null, Offscreen, Window };
Mode mode();

void UseNull();
// False (and the null mode stays) when the software renderer cannot start; the reason is logged.
bool UseOffscreen();

// The last frame drawn; null in the null mode or before the first frame. In a window this
// needs KeepFrames(true) before the frame is drawn.
std::shared_ptr<Texture2D> CaptureFrame();
// Keep a copy of each window frame so CaptureFrame can return it (costs a read-back per frame).
void KeepFrames(bool keep);
// Writes CaptureFrame() as a PNG; false with a reason in `error` when there is no frame or the
// file cannot be written.
bool SaveFrame(const std::filesystem::path& file, std::string* error = nullptr);

struct FrameStats {
    int cameras = 0;
    int renderers = 0;  // renderer draws, summed over the cameras
    long triangles = 0;
};
FrameStats lastFrameStats();

}  // namespace engine::Rendering
