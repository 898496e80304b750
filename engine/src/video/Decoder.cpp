#include "video/Decoder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>

#include "video/Ffmpeg.h"

namespace engine::video {

struct Decoder::Shared {
    std::string source;     // what the libraries open
    std::string protocols;  // the only protocols they may use for it
    int width = 0, height = 0;
    bool loop = true;
    std::chrono::milliseconds timeout{};

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Picture> queue;
    std::optional<std::string> error;
    bool ended = false;
    double frameDuration = 1.0 / 30;
    double lastTaken = -1;
    std::atomic<bool> stop{false};
    // While the libraries open or read: when they must give up (steady clock, nanoseconds; 0:
    // no limit), and whether they did because of it.
    std::atomic<std::int64_t> deadline{0};
    std::atomic<bool> timedOut{false};

    void Run();
    void Decode();
    void Push(Picture p);
    void SetError(std::string message);
    bool Due(double clock) const;  // with the lock held
    // The next call into the libraries must end within the timeout.
    void Arm() { deadline = (std::chrono::steady_clock::now() + timeout).time_since_epoch().count(); }
    void Disarm() { deadline = 0; }
    std::string Failure(const std::string& what, int code) const;
};

namespace {

// Push() blocks at this many pictures, which bounds the memory held and keeps the worker just
// ahead of the clock.
constexpr size_t kQueued = 4;
constexpr size_t kScalePadding = 64;  // pixels
// How long a headless run waits for one due picture of a local file before going on without it.
constexpr auto kWaitLimit = std::chrono::seconds(5);

std::string AvError(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    Ff().av_strerror(code, buf, sizeof buf);
    return buf;
}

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
struct DictFree {
    void operator()(AVDictionary* d) const { Ff().av_dict_free(&d); }
};

// Lets a blocking open or read give up as soon as the player stops or the timeout passes. The
// libraries ask this every tenth of a second or so while they wait on a socket.
int Interrupted(void* opaque) {
    auto* s = static_cast<Decoder::Shared*>(opaque);
    if (s->stop.load()) return 1;
    const std::int64_t deadline = s->deadline.load();
    if (deadline != 0 && std::chrono::steady_clock::now().time_since_epoch().count() > deadline) {
        s->timedOut = true;
        return 1;
    }
    return 0;
}

}  // namespace

Decoder::Decoder(const AddressPolicy::Address& source, int width, int height, bool loop,
                 std::chrono::milliseconds timeout)
    : local_(source.local()), shared_(std::make_shared<Shared>()) {
    Shared& s = *shared_;
    // A local file goes to the file protocol by its path; "file:" in front keeps a ':' in the
    // path from reading as another protocol.
    s.source = source.local() ? "file:" + source.file.string() : source.url;
    s.protocols = source.local() ? "file" : "http,https,tcp,tls";
    s.width = std::max(0, width);
    s.height = std::max(0, height);
    s.loop = loop;
    s.timeout = std::max(timeout, std::chrono::milliseconds(1));
    // The player reports failures itself, once, naming the address; the libraries stay quiet.
    if (const FfmpegApi* ff = Ffmpeg()) ff->av_log_set_level(AV_LOG_FATAL);
    worker_ = std::thread([shared = shared_] { shared->Run(); });
}

Decoder::~Decoder() {
    {
        // Under the lock, so a worker between testing stop and sleeping cannot miss the wake.
        std::lock_guard lock(shared_->mutex);
        shared_->stop = true;
    }
    shared_->changed.notify_all();
    if (!worker_.joinable()) return;
    if (local_)
        worker_.join();
    else
        worker_.detach();  // it holds its own share of the state
}

void Decoder::Shared::Run() {
    try {
        Decode();
    } catch (const std::exception& e) {
        SetError(e.what());
    }
    std::lock_guard lock(mutex);
    ended = true;
    changed.notify_all();
}

void Decoder::Shared::SetError(std::string message) {
    std::lock_guard lock(mutex);
    if (!error) error = std::move(message);
    changed.notify_all();
}

std::string Decoder::Shared::Failure(const std::string& what, int code) const {
    if (stop) return "stopped";
    if (timedOut) return what + ": no answer within " + std::to_string(timeout.count()) + " ms";
    return what + ": " + AvError(code);
}

void Decoder::Shared::Decode() {
    std::string missing;
    if (!Ffmpeg(&missing)) return SetError(missing);
    AVFormatContext* raw = Ff().avformat_alloc_context();
    if (!raw) return SetError("out of memory");
    raw->interrupt_callback.callback = &Interrupted;
    raw->interrupt_callback.opaque = this;
    // Only the protocols this address needs, for the source and for anything it leads to (a
    // redirect, a playlist's parts).
    if (Ff().av_opt_set(raw, "protocol_whitelist", protocols.c_str(), 0) < 0) {
        Ff().avformat_free_context(raw);
        return SetError("cannot limit the protocols");
    }
    AVDictionary* rawOptions = nullptr;
    // The libraries' own socket timeout too, in microseconds.
    Ff().av_dict_set(&rawOptions, "rw_timeout",
                     std::to_string(std::chrono::microseconds(timeout).count()).c_str(), 0);
    std::unique_ptr<AVDictionary, DictFree> options(rawOptions);
    Arm();
    rawOptions = options.release();
    const int opened = Ff().avformat_open_input(&raw, source.c_str(), nullptr, &rawOptions);
    options.reset(rawOptions);
    if (opened < 0) return SetError(Failure("cannot open", opened));  // raw is freed on failure
    std::unique_ptr<AVFormatContext, FormatCloser> format(raw);
    Arm();
    if (const int rc = Ff().avformat_find_stream_info(format.get(), nullptr); rc < 0)
        return SetError(Failure("cannot read the stream information", rc));
    Disarm();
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
    const double pictureDuration = rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 1.0 / 30;
    {
        std::lock_guard lock(mutex);
        frameDuration = pictureDuration;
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
        while (!stop) {
            const int rc = Ff().avcodec_receive_frame(ctx.get(), frame.get());
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
            if (rc < 0) {
                SetError("cannot decode: " + AvError(rc));
                return false;
            }
            const int w = width > 0 ? width : frame->width;
            const int h = height > 0 ? height : frame->height;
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
            const double local = ts == AV_NOPTS_VALUE
                                     ? static_cast<double>(picturesThisPass) * pictureDuration
                                     : static_cast<double>(ts - start) * timeBase;
            p.time = loopOffset + std::max(0.0, local);
            clipEnd = std::max(clipEnd, p.time + pictureDuration);
            ++picturesThisPass;
            Ff().av_frame_unref(frame.get());
            Push(std::move(p));
        }
        return false;
    };

    while (!stop) {
        Arm();
        const int rc = Ff().av_read_frame(format.get(), packet.get());
        Disarm();
        if (rc == AVERROR_EOF || (rc < 0 && Ff().avio_feof(format->pb))) {
            Ff().avcodec_send_packet(ctx.get(), nullptr);
            if (!drain()) return;
            if (picturesThisPass == 0) return SetError("no pictures in the stream");
            if (!loop) return;
            Arm();
            const int sought = Ff().av_seek_frame(format.get(), index, start, AVSEEK_FLAG_BACKWARD);
            Disarm();
            if (sought < 0) return SetError(Failure("cannot loop", sought));
            Ff().avcodec_flush_buffers(ctx.get());
            loopOffset = clipEnd;
            picturesThisPass = 0;
            continue;
        }
        if (rc < 0) return SetError(Failure("cannot read", rc));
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

void Decoder::Shared::Push(Picture p) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return stop || queue.size() < kQueued; });
    if (stop) return;
    queue.push_back(std::move(p));
    changed.notify_all();
}

bool Decoder::Shared::Due(double clock) const {
    if (!queue.empty()) return false;
    if (ended || error) return false;
    return lastTaken < 0 || lastTaken + frameDuration <= clock + 1e-9;
}

std::optional<Picture> Decoder::Take(double clock, bool wait) {
    Shared& s = *shared_;
    wait = wait && local_;
    std::unique_lock lock(s.mutex);
    std::optional<Picture> out;
    const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    for (;;) {
        while (!s.queue.empty() && s.queue.front().time <= clock + 1e-9) {
            out = std::move(s.queue.front());
            s.queue.pop_front();
            s.lastTaken = out->time;
            s.changed.notify_all();
        }
        if (!wait || !s.Due(clock)) break;
        if (!s.changed.wait_until(lock, deadline, [&] { return !s.Due(clock); })) break;
    }
    return out;
}

std::optional<std::string> Decoder::error() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->error;
}

bool Decoder::finished() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->ended && shared_->queue.empty();
}

}  // namespace engine::video
