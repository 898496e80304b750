#pragma once
// Encodes pictures into a small video file: VP8 in WebM, for the game's own generated clips
// and for tests that need a clip with known pictures. Every picture must have the size given
// at construction. Errors throw std::runtime_error naming the file.
#include <filesystem>
#include <memory>

#include "engine/Texture2D.h"

namespace engine {

class VideoWriter {
public:
    // bitrate in bits per second; pictures are width x height at `fps` pictures per second.
    VideoWriter(const std::filesystem::path& file, int width, int height, int fps, int bitrate = 400'000);
    ~VideoWriter();  // finishes the file when Finish was not called (errors are then lost)
    VideoWriter(const VideoWriter&) = delete;
    VideoWriter& operator=(const VideoWriter&) = delete;

    void Write(const Texture2D& picture);
    // Flushes the encoder and writes the file's index.
    void Finish();

private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace engine
