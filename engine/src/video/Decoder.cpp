/*
 * Decodes a video on a worker thread and hands out pictures by clock time. The worker runs
 * Decode(), which reads packets, converts each frame to RGBA and queues it through Push(); the
 * player's side calls Take(). The mutex guards the queue, the error, the end flag and the timing
 * values, and the one condition variable serves both directions: room in the queue for the worker,
 * news for the taker. Setting stop_ ends waits, loops and blocking reads alike.
 */
#include "video/Decoder.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>

#include "video/Ffmpeg.h"

namespace engine::video {
namespace {

// Push() blocks at this many pictures, which bounds the memory held and keeps the worker just
// ahead of the clock.
constexpr size_t kQueued = 4;
constexpr size_t kScalePadding = 64;  // pixels
// How long a headless run waits for one due picture before going on without it.
constexpr auto kWaitLimit = std::chrono::seconds(5);

std::string AvError(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    Ff().av_strerror(code, buf, sizeof buf);
    return buf;
}

// The closers look up the library functions through Ff() and let unique_ptr free each object on
// every return path of Decode().
struct FormatCloser {
    void operator()(AVFormatContext* f) const { Ff().avformat_close_input(&f); }
};
struct CodecCloser {
    void operator()(AVCodecContext* c) const { Ff().avcodec_free_context(&c); }
};
struct PacketFree {
    void operator()(AVPacket* p) const { Ff().av_packet_free(&p); }
};
struct FrameFree {
    void operator()(AVFrame* f) const { Ff().av_frame_free(&f); }
};
struct ScaleFree {
    void operator()(SwsContext* s) const { Ff().sws_freeContext(s); }
};

// Lets a blocking open or read give up as soon as the player stops.
int Interrupted(void* stop) {
    return static_cast<std::atomic<bool>*>(stop)->load() ? 1 : 0;
}

}  // namespace

Decoder::Decoder(std::string url, int width, int height, bool loop)
    : url_(std::move(url)), width_(std::max(0, width)), height_(std::max(0, height)), loop_(loop) {
    // The player reports failures itself, once, naming the address; the libraries stay quiet.
    if (const FfmpegApi* ff = Ffmpeg()) ff->av_log_set_level(AV_LOG_FATAL);
    // Started in the body, when all members are constructed, because Run() uses them at once.
    worker_ = std::thread([this] { Run(); });
}

Decoder::~Decoder() {
    {
        // Under the lock, so a worker between testing stop_ and sleeping cannot miss the wake.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

// ended_ is set on success, on error and after a caught exception, so a taker waiting for a
// picture is always released.
void Decoder::Run() {
    try {
        Decode();
    } catch (const std::exception& e) {
        SetError(e.what());
    }
    std::lock_guard lock(mutex_);
    ended_ = true;
    changed_.notify_all();
}

void Decoder::SetError(std::string message) {
    std::lock_guard lock(mutex_);
    // The first error is kept, since later ones tend to be its consequences.
    if (!error_) error_ = std::move(message);
    changed_.notify_all();
}

void Decoder::Decode() {
    std::string missing;
    if (!Ffmpeg(&missing)) return SetError(missing);
    // Allocated by hand instead of by the open call, because the interrupt callback has to be in
    // place before opening starts to block.
    AVFormatContext* raw = Ff().avformat_alloc_context();
    if (!raw) return SetError("out of memory");
    raw->interrupt_callback.callback = &Interrupted;
    raw->interrupt_callback.opaque = &stop_;
    if (const int rc = Ff().avformat_open_input(&raw, url_.c_str(), nullptr, nullptr); rc < 0)
        return SetError(stop_ ? "stopped" : "cannot open: " + AvError(rc));  // raw is freed on failure
    std::unique_ptr<AVFormatContext, FormatCloser> format(raw);
    if (const int rc = Ff().avformat_find_stream_info(format.get(), nullptr); rc < 0)
        return SetError("cannot read the stream information: " + AvError(rc));
    const AVCodec* codec = nullptr;
    const int index = Ff().av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (index < 0 || !codec) return SetError("no video stream");
    AVStream* stream = format->streams[index];
    std::unique_ptr<AVCodecContext, CodecCloser> ctx(Ff().avcodec_alloc_context3(codec));
    if (!ctx) return SetError("out of memory");
    if (const int rc = Ff().avcodec_parameters_to_context(ctx.get(), stream->codecpar); rc < 0)
        return SetError("bad codec parameters: " + AvError(rc));
    if (const int rc = Ff().avcodec_open2(ctx.get(), codec, nullptr); rc < 0)
        return SetError("cannot open the decoder: " + AvError(rc));

    const AVRational rate = Ff().av_guess_frame_rate(format.get(), stream, nullptr);
    // The frame duration is the inverse of the rate, so 25/1 gives 0.04 s; an unknown rate counts
    // as 30 pictures a second.
    const double frameDuration = rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 1.0 / 30;
    {
        std::lock_guard lock(mutex_);
        frameDuration_ = frameDuration;
    }
    const double timeBase = av_q2d(stream->time_base);
    const std::int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;

    std::unique_ptr<AVPacket, PacketFree> packet(Ff().av_packet_alloc());
    std::unique_ptr<AVFrame, FrameFree> frame(Ff().av_frame_alloc());
    std::unique_ptr<SwsContext, ScaleFree> scale;
    double loopOffset = 0, clipEnd = 0;
    long picturesThisPass = 0;

    // Converts and queues every picture the decoder has ready.
    auto drain = [&]() -> bool {
        while (!stop_) {
            const int rc = Ff().avcodec_receive_frame(ctx.get(), frame.get());
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
            if (rc < 0) {
                SetError("cannot decode: " + AvError(rc));
                return false;
            }
            const int w = width_ > 0 ? width_ : frame->width;
            const int h = height_ > 0 ? height_ : frame->height;
            // The call takes over the old context and returns either the same one or a
            // replacement, having freed the old. Hence release() first: keeping ownership here
            // would free it twice. It also copes with a frame size or format that changes midway.
            scale.reset(Ff().sws_getCachedContext(scale.release(), frame->width, frame->height,
                                                  static_cast<AVPixelFormat>(frame->format), w, h,
                                                  AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
            if (!scale) {
                SetError("cannot convert the pictures");
                return false;
            }
            Picture p;
            p.width = w;
            p.height = h;
            // swscale's vector code may write a little past the last row: room for it, cut after.
            const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
            p.pixels.assign(count + kScalePadding, 0);
            std::uint8_t* dst[4] = {reinterpret_cast<std::uint8_t*>(p.pixels.data()), nullptr, nullptr,
                                    nullptr};
            const int dstStride[4] = {w * 4, 0, 0, 0};
            Ff().sws_scale(scale.get(), frame->data, frame->linesize, 0, frame->height, dst, dstStride);
            p.pixels.resize(count);
            const std::int64_t ts =
                frame->best_effort_timestamp == AV_NOPTS_VALUE ? frame->pts : frame->best_effort_timestamp;
            // A frame without a timestamp is placed by its number in this pass; others are
            // measured from the stream's start time, which need not be 0.
            const double local = ts == AV_NOPTS_VALUE ? static_cast<double>(picturesThisPass) * frameDuration
                                                      : static_cast<double>(ts - start) * timeBase;
            // Times keep rising across loops. Pictures at 0, 0.04 and 0.08 lasting 0.04 each make
            // clipEnd 0.12, so the second pass starts at 0.12.
            p.time = loopOffset + std::max(0.0, local);
            clipEnd = std::max(clipEnd, p.time + frameDuration);
            ++picturesThisPass;
            Ff().av_frame_unref(frame.get());
            Push(std::move(p));
        }
        return false;
    };

    while (!stop_) {
        const int rc = Ff().av_read_frame(format.get(), packet.get());
        if (rc == AVERROR_EOF || (rc < 0 && Ff().avio_feof(format->pb))) {
            // A null packet tells the decoder that the input has ended, so it gives out the
            // pictures it still holds back.
            Ff().avcodec_send_packet(ctx.get(), nullptr);
            if (!drain()) return;
            // Without this check a looping stream that yields no pictures would seek and read
            // forever.
            if (picturesThisPass == 0) return SetError("no pictures in the stream");
            if (!loop_) return;
            if (const int s = Ff().av_seek_frame(format.get(), index, start, AVSEEK_FLAG_BACKWARD); s < 0)
                return SetError("cannot loop: " + AvError(s));
            // After draining, the decoder accepts no new packets until it is flushed.
            Ff().avcodec_flush_buffers(ctx.get());
            loopOffset = clipEnd;
            picturesThisPass = 0;
            continue;
        }
        if (rc < 0) return SetError(stop_ ? "stopped" : "cannot read: " + AvError(rc));
        if (packet->stream_index == index) {
            const int sent = Ff().avcodec_send_packet(ctx.get(), packet.get());
            Ff().av_packet_unref(packet.get());
            if (sent < 0 && sent != AVERROR(EAGAIN)) return SetError("cannot decode: " + AvError(sent));
            if (!drain()) return;
        } else {
            Ff().av_packet_unref(packet.get());
        }
    }
}

// Waits while the queue is full. On stop the picture is dropped, and the caller's loop then sees
// stop_ and ends.
void Decoder::Push(Picture p) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return stop_ || queue_.size() < kQueued; });
    if (stop_) return;
    queue_.push_back(std::move(p));
    changed_.notify_all();
}

// Tells whether a picture should exist by now but is not queued yet; call it with the mutex held.
// After one taken at 1.00 with a duration of 0.04, the next is due from 1.04. Once decoding has
// ended or failed, none is due.
bool Decoder::Due(double clock) const {
    if (!queue_.empty()) return false;
    if (ended_ || error_) return false;
    return lastTaken_ < 0 || lastTaken_ + frameDuration_ <= clock + 1e-9;
}

std::optional<Picture> Decoder::Take(double clock, bool wait) {
    std::unique_lock lock(mutex_);
    std::optional<Picture> out;
    // Fixed before the loop, so repeated waits share one limit.
    const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    for (;;) {
        while (!queue_.empty() && queue_.front().time <= clock + 1e-9) {
            out = std::move(queue_.front());
            queue_.pop_front();
            lastTaken_ = out->time;
            changed_.notify_all();
        }
        if (!wait || !Due(clock)) break;
        // Waiting releases the lock, which lets the worker push; running out of time returns
        // whatever was found so far.
        if (!changed_.wait_until(lock, deadline, [&] { return !Due(clock); })) break;
    }
    return out;
}

std::optional<std::string> Decoder::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

// Pictures still queued count as unfinished, so the tail of the clip is shown after the worker has
// ended.
bool Decoder::finished() const {
    std::lock_guard lock(mutex_);
    return ended_ && queue_.empty();
}

}  // namespace engine::video
