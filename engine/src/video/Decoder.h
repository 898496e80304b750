#pragma once
// The worker behind a VideoPlayer: opens an admitted address (engine/AddressPolicy.h) with
// libavformat, decodes its video stream with libavcodec, scales every picture to RGBA with
// libswscale and queues a few of them for the main thread. Looping restarts from the first
// packet and keeps the time stamps growing.
//
// The libraries may use only the protocols the address needs: file for a local file; http,
// https, tcp and tls for a network address. Opening the source, and every read from it, must
// finish within the timeout, or decoding stops with an error.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/AddressPolicy.h"

namespace engine::video {

struct Picture {
    double time = 0;  // seconds since playback started, growing across loops
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // rows top down, RGBA bytes in memory order
};

class Decoder {
public:
    // Starts the worker. width/height 0: pictures keep the video's own size.
    Decoder(const AddressPolicy::Address& source, int width, int height, bool loop,
            std::chrono::milliseconds timeout);
    // Stops the worker. A local file's worker is joined (it stops at its next packet); a
    // network one may be inside a name lookup that nothing can cut short, so it is left to end
    // on its own, touching nothing but its own state.
    ~Decoder();
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // The newest picture due at `clock` (the ones before it are dropped), if a new one is due.
    // With `wait`, first blocks until every picture due by then is decoded, the stream ends
    // or fails, or a few seconds pass: only for local files, never for a network.
    std::optional<Picture> Take(double clock, bool wait);
    // Why decoding stopped, once it failed.
    std::optional<std::string> error() const;
    // Everything was decoded and taken (never for a looping source that works).
    bool finished() const;
    bool local() const { return local_; }

    struct Shared;

private:
    const bool local_;
    std::shared_ptr<Shared> shared_;
    std::thread worker_;
};

}  // namespace engine::video
