#pragma once
// The worker behind a VideoPlayer: opens an address with libavformat, decodes its video stream
// with libavcodec, scales every picture to RGBA with libswscale and queues a few of them for
// the main thread. Looping restarts from the first packet and keeps the time stamps growing.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine::video {

struct Picture {
    double time = 0;  // seconds since playback started, growing across loops
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // rows top down, RGBA bytes in memory order
};

class Decoder {
public:
    // Starts the worker. width/height 0: pictures keep the video's own size.
    Decoder(std::string url, int width, int height, bool loop);
    // Stops the worker (interrupting a slow open or read) and joins it.
    ~Decoder();
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // The newest picture due at `clock` (the ones before it are dropped), if a new one is due.
    // With `wait`, first blocks until every picture due by then is decoded, the stream ends
    // or fails, or a few seconds pass.
    std::optional<Picture> Take(double clock, bool wait);
    // Why decoding stopped, once it failed.
    std::optional<std::string> error() const;
    // Everything was decoded and taken (never for a looping source that works).
    bool finished() const;

private:
    void Run();
    void Decode();
    void Push(Picture p);
    void SetError(std::string message);
    bool Due(double clock) const;  // with the lock held

    const std::string url_;
    const int width_, height_;
    const bool loop_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Picture> queue_;
    std::optional<std::string> error_;
    bool ended_ = false;
    double frameDuration_ = 1.0 / 30;
    double lastTaken_ = -1;
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

}  // namespace engine::video
